#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
namespace Ui { class DialogComparisonAlerts; }

// Sets the six comparison-alert thresholds, which take effect as each edit
// is left, and searches or clears the alerts of the whole database.
class DialogComparisonAlerts : public QDialog
{
    Q_OBJECT
public:
    explicit DialogComparisonAlerts(QWidget* parent);
    ~DialogComparisonAlerts() override;

    // Set when the user asked to see the assets that the search found.
    bool showAlertAssets = false;

signals:
    void updateAssetDetails();
    void updateAssetTableView();

public slots:
    void removeAlerts();
    void findAlerts();
    void resistancePercentageChanged();
    void resistanceAbsoluteChanged();
    void insulationPercentageChanged();
    void insulationAbsoluteChanged();
    void leakagePercentageChanged();
    void leakageAbsoluteChanged();

private:
    void setThreshold(int index, const QLineEdit* edit, double scale);
    // Turns every alert back to Pass; false, with the user told what was
    // done and what not, when the database stayed busy or a statement
    // failed. beforeSearch: a search was to follow, and is not made.
    bool resetAlerts(bool beforeSearch);
    // What a reset or a search that stopped midway stored and did not; why
    // is the failure's reason, or empty when the database stayed busy.
    void tellStopped(bool failed, const QString& why, const QString& done, const QString& notDone);

    std::unique_ptr<Ui::DialogComparisonAlerts> ui;
};
