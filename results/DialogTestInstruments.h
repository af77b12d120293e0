#pragma once

#include <QDialog>
#include <QItemSelection>
#include <memory>

class QAbstractButton;
class QItemSelectionModel;
class SqlQueryModel;
namespace Ui { class TestInstruments; }

// The register of test instruments: a list, the chosen instrument's details
// and serial settings, and add, save and delete.
class DialogTestInstruments : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTestInstruments(QWidget* parent);
    ~DialogTestInstruments() override;

public slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void standardButtonClicked(QAbstractButton* button);
    void setModified(int);
    void setModified(const QString&);
    // False when nothing was added: the typed values are still there.
    bool addInstrument();
    void removeInstrument();
    void reject() override;

private:
    void markModified(bool modified);
    // Whether to save typed values: Yes, No or Cancel.
    int askSave();
    void loadInstruments(int selectId);
    int countSerialNumbers(const QString& serialNo);
    // False when the read failed: the editor is left as it was.
    bool loadDetails(int instrumentId);
    // The editor as it opens, with no instrument selected.
    void showNoInstrument();
    // False when the database stayed busy: the edits are still in the form.
    bool saveDetails(int instrumentId);
    int firstSelectedId() const;

    std::unique_ptr<Ui::TestInstruments> ui;
    bool m_modified = false;
    bool m_loading = false;
    SqlQueryModel* m_model;
    QItemSelectionModel* m_selectionModel;
    // The type as stored for the instrument on show: a download may have
    // written one that the type list does not offer.
    int m_storedType = 0;
    // The serial settings the editor opens with.
    struct
    {
        QString baudRate;
        QString dataBits;
        int parity = 0;
        int stopBits = 0;
    } m_blank;
};
