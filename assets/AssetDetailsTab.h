#pragma once

#include "assets/AssetTabBase.h"

#include <memory>

class QComboBox;

class QPushButton;
namespace Ui { class AssetDetailsTab; }

// The asset's own fields, its equipment and its place. Apply checks the
// name, finds or creates client, site, location and equipment and updates
// the asset, or inserts it when the editor holds a new one.
class AssetDetailsTab : public AssetTabBase
{
    Q_OBJECT
public:
    explicit AssetDetailsTab(QWidget* parent = nullptr);
    ~AssetDetailsTab() override;

    // The asset's name as the editor shows it, edits included.
    QString assetName() const;

    // Prepares an empty asset under a tree node (client, site or location);
    // false, the editor emptied, when its place could not be read.
    bool selectLocationPath(int nodeType, int id);

    // A client, site or location was renamed in the tree: show the new name
    // without marking the asset modified; false when it could not be read.
    bool clientNameChanged(int clientId);
    bool siteNameChanged(int siteId);
    bool locationNameChanged(int locationId);

    QPushButton* apConfigViewButton() const;

signals:
    void updateAsset(int assetId);
    void equipmentClassChanged(int equipmentClass);
    void newAssetCreated(int assetId);
    // The list below a combo the user chose in could not be read (notDone
    // says which, why the reason): the choice was taken back, and the rest
    // of what was typed is still there.
    void choiceNotRead(const QString& notDone, const QString& why);

public slots:
    void reset(int assetId) override;
    bool apply() override;
    void clear() override;
    void setModified(const QString& text);
    void setModified(int value);
    void equipmentIndexChanged(int index);

private:
    void clientChosen(int clientId);
    void siteChosen(int siteId);
    void manufacturerChosen(const QString& manufacturer);
    // Shows item index again (text where none is), telling nobody.
    static void takeBack(QComboBox* combo, int index, const QString& text = QString());
    bool isDuplicate(const QString& name, const QString& serial) const;
    void updateExisting(const QString& name, const QString& serial, int locationId, int equipmentId);

    std::unique_ptr<Ui::AssetDetailsTab> ui;
    bool m_namesRefreshing = false;
    // Whether the asset shown was in the recycle bin when it was read.
    bool m_inBin = false;
};
