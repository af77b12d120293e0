#include "results/DialogComparisonAlerts.h"

#include "ui_DialogComparisonAlerts.h"

#include "database/DatabaseAction.h"
#include "database/DatabaseBusy.h"
#include "database/PendingWrite.h"
#include "results/AlertThresholds.h"
#include "results/ComparisonAlert.h"
#include "results/ThresholdValidator.h"

#include <QMessageBox>

namespace {
const double kPercent = 0.01;

QString turnedBack(qsizetype sets)
{
    return DialogComparisonAlerts::tr("%n result set(s) turned back from Alert to Pass.",
                                      "alerts reset before the reset stopped", int(sets));
}
} // namespace

DialogComparisonAlerts::DialogComparisonAlerts(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogComparisonAlerts>())
{
    ui->setupUi(this);
    showAlertAssets = false;

    const struct
    {
        QLineEdit* edit;
        int index;
        double shown;
        void (DialogComparisonAlerts::*changed)();
    } fields[] = {
        {ui->resistancePercentage, AlertThresholds::ResistanceRelative, 100.0,
         &DialogComparisonAlerts::resistancePercentageChanged},
        {ui->resistanceAbsolute, AlertThresholds::ResistanceAbsolute, 1.0,
         &DialogComparisonAlerts::resistanceAbsoluteChanged},
        {ui->insulationPercentage, AlertThresholds::InsulationRelative, 100.0,
         &DialogComparisonAlerts::insulationPercentageChanged},
        {ui->insulationAbsolute, AlertThresholds::InsulationAbsolute, 1.0,
         &DialogComparisonAlerts::insulationAbsoluteChanged},
        {ui->leakagePercentage, AlertThresholds::LeakageRelative, 100.0,
         &DialogComparisonAlerts::leakagePercentageChanged},
        {ui->leakageAbsolute, AlertThresholds::LeakageAbsolute, 1.0, &DialogComparisonAlerts::leakageAbsoluteChanged},
    };
    for (const auto& field : fields) {
        field.edit->setText(QStringLiteral("%1").arg(AlertThresholds::values[field.index] * field.shown));
        field.edit->setValidator(new ThresholdValidator(0, 1000000, 3, field.edit));
        connect(field.edit, &QLineEdit::editingFinished, this, field.changed);
    }
    connect(ui->removeAlerts, &QPushButton::pressed, this, &DialogComparisonAlerts::removeAlerts);
    connect(ui->findAlerts, &QPushButton::pressed, this, &DialogComparisonAlerts::findAlerts);
}

DialogComparisonAlerts::~DialogComparisonAlerts()
{
    // Hiding moves the focus out of a threshold field, whose editingFinished
    // stores it: that must reach this dialog while it is still whole.
    hide();
}

void DialogComparisonAlerts::setThreshold(int index, const QLineEdit* edit, double scale)
{
    const QString text = edit->text();
    AlertThresholds::values[index] = text.isEmpty() ? 0.0 : ThresholdValidator::value(text) * scale;
}

void DialogComparisonAlerts::resistancePercentageChanged()
{
    setThreshold(AlertThresholds::ResistanceRelative, ui->resistancePercentage, kPercent);
}

void DialogComparisonAlerts::resistanceAbsoluteChanged()
{
    setThreshold(AlertThresholds::ResistanceAbsolute, ui->resistanceAbsolute, 1.0);
}

void DialogComparisonAlerts::insulationPercentageChanged()
{
    setThreshold(AlertThresholds::InsulationRelative, ui->insulationPercentage, kPercent);
}

void DialogComparisonAlerts::insulationAbsoluteChanged()
{
    setThreshold(AlertThresholds::InsulationAbsolute, ui->insulationAbsolute, 1.0);
}

void DialogComparisonAlerts::leakagePercentageChanged()
{
    setThreshold(AlertThresholds::LeakageRelative, ui->leakagePercentage, kPercent);
}

void DialogComparisonAlerts::leakageAbsoluteChanged()
{
    setThreshold(AlertThresholds::LeakageAbsolute, ui->leakageAbsolute, 1.0);
}

bool DialogComparisonAlerts::resetAlerts(bool beforeSearch)
{
    qsizetype reset = 0;
    qsizetype left = 0;
    bool whole = false;
    bool stopped = false;
    QString why;
    const QString notSearched = beforeSearch ? tr("No alerts were searched for.") : QString();
    const QString noneReset = (tr("No alert was reset to Pass.") + QLatin1Char(' ') + notSearched).trimmed();
    auto notReset = [&notSearched](qsizetype sets) {
        return (tr("%n result set(s) still marked Alert.", "alerts not reset", int(sets)) + QLatin1Char(' ')
                + notSearched)
            .trimmed();
    };
    // A lost connection is told as it is met, naming the write it may have
    // stopped: the step sent last may have been stored.
    const QString andSearch = beforeSearch ? tr(", and the search for alerts after it") : QString();
    PendingWrite pending(tr("the reset of the earlier alerts to Pass") + andSearch);
    const bool ran = DatabaseAction::attempt(
        [&] {
            whole = ComparisonAlert::removeAllAlerts(
                &reset, &left, {windowTitle(), 0, turnedBack, {}, &stopped}, [&](qsizetype turned, qsizetype rest) {
                    pending.describe(tr("the reset of the other %n result set(s) marked Alert", "alerts not reset yet",
                                        int(rest))
                                         + andSearch,
                                     turnedBack(turned));
                });
        },
        &why);
    if (ran && whole)
        return true;
    if (reset == 0 && !stopped) {
        if (ran)
            DatabaseBusy::tell(this);
        else
            DatabaseAction::tell(this, noneReset, why);
        return false;
    }
    if (stopped)
        SteppedWrite::tellStopped(this, turnedBack(reset), notReset(left));
    else
        tellStopped(!ran, why, turnedBack(reset), notReset(left));
    emit updateAssetDetails();
    emit updateAssetTableView();
    return false;
}

void DialogComparisonAlerts::tellStopped(bool failed, const QString& why, const QString& done, const QString& notDone)
{
    if (!failed)
        DatabaseBusy::tellStoppedMidway(this, done, notDone);
    else
        DatabaseAction::tell(this,
                             tr("Done and saved: %1\nNot done: %2", "%1 says what was stored, %2 what was not")
                                 .arg(done, notDone),
                             why);
}

void DialogComparisonAlerts::findAlerts()
{
    if (!resetAlerts(true))
        return;
    QList<ComparisonAlert*> alerts;
    bool searched = false;
    QString why;
    auto found = [](qsizetype assets) {
        return tr("The earlier alerts were reset to Pass, and %n asset(s) were found with alerts before the search "
                  "stopped.",
                  "alerts found before the search stopped", int(assets));
    };
    const QString notSearched = tr("The search through the other results.", "what the stopped alert search did not do");
    // A lost connection is told as it is met: in the words told below.
    PendingWrite pending(notSearched);
    pending.describe(notSearched, found(0));
    const bool ran = DatabaseAction::attempt(
        [&] {
            searched = ComparisonAlert::findAllAlerts(
                &alerts, [&](qsizetype assets) { pending.describe(notSearched, found(assets)); });
        },
        &why);
    const int count = int(alerts.size());
    qDeleteAll(alerts);
    if (!ran || !searched) {
        tellStopped(!ran, why, found(count), notSearched);
    } else if (count > 0) {
        QMessageBox box(QMessageBox::Question, QString(),
                        QStringLiteral("The search found %1 alert(s). Would you like to view these assets now?")
                            .arg(count),
                        QMessageBox::Yes | QMessageBox::No, this);
        if (box.exec() == QMessageBox::Yes) {
            showAlertAssets = true;
            accept();
        }
    } else {
        QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("No results raised any alerts."),
                        QMessageBox::Ok, this);
        box.exec();
    }
    // The search first turned every earlier alert back to pass, so the views change either way.
    emit updateAssetDetails();
    emit updateAssetTableView();
}

void DialogComparisonAlerts::removeAlerts()
{
    if (!resetAlerts(false))
        return;
    QMessageBox box(QMessageBox::Information, QString(),
                    QStringLiteral("All assets results with Alert status have now been reset to Pass status."),
                    QMessageBox::Ok, this);
    box.exec();
    emit updateAssetDetails();
    emit updateAssetTableView();
}
