#include "database/Database.h"
#include "database/SqlQuery.h"
#include "database/WriteLock.h"
#include "sequences/DialogEditGlobalTestSequence.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/TestSequence.h"
#include "support/DialogAnswerer.h"
#include "support/SeededDatabase.h"
#include "support/TestEnvironment.h"
#include "ui_TestSequence.h"

#include <QDialogButtonBox>
#include <QIODevice>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

int storeGlobal(const QString& name)
{
    SqlQuery insert;
    insert.prepare(QStringLiteral("INSERT INTO GlobalTestSequence (Name,EquipmentClass,Data) VALUES (?,1,?)"));
    insert.addBindValue(name);
    insert.addBindValue(QByteArray::fromHex("0201"));
    insert.exec();
    return insert.lastInsertId(0);
}

QByteArray listState(const QByteArray& geometry, const QList<qint32>& widths)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << geometry;
    for (qint32 width : widths)
        out << width;
    return state;
}

} // namespace

// The two global-sequence dialogs on their own: what they keep in the
// settings, the selection they report, and the name check.
class TestGlobalSequenceDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowStateIsKept();
    void selectModeReportsTheFirstSelectedRow();
    void namesAreCheckedWithLike();
    void aHeldFileOpensNothingAndWritesNothing_data();
    void aHeldFileOpensNothingAndWritesNothing();

private:
    std::unique_ptr<DialogAnswerer> m_answerer;
};

void TestGlobalSequenceDialogs::init()
{
    TestEnvironment::clearSettings();
    QVERIFY(SeededDatabase::createEmpty(TestEnvironment::instance()->newFolder() + QStringLiteral("/global.db")));
    m_answerer = std::make_unique<DialogAnswerer>();
}

void TestGlobalSequenceDialogs::cleanup()
{
    m_answerer.reset();
    Database::setInstance(nullptr);
}

void TestGlobalSequenceDialogs::windowStateIsKept()
{
    storeGlobal(QStringLiteral("Routine"));
    // Widths out of bounds and a cut-short blob are read without harm.
    QSettings().setValue(QLatin1String(DialogGlobalTestSequences::SettingsKey), listState(QByteArray(), {5, 1001, 10}));
    { DialogGlobalTestSequences dialog(false); }
    QSettings().setValue(QLatin1String(DialogGlobalTestSequences::SettingsKey), QByteArray::fromHex("0000"));
    { DialogGlobalTestSequences dialog(false); }

    {
        DialogGlobalTestSequences dialog(false);
        dialog.resize(520, 330);
    }
    const QByteArray state = QSettings().value(QLatin1String(DialogGlobalTestSequences::SettingsKey)).toByteArray();
    QDataStream in(state);
    QByteArray geometry;
    qint32 widths[3] = {};
    in >> geometry >> widths[0] >> widths[1] >> widths[2];
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QVERIFY(!geometry.isEmpty());
    QVERIFY(widths[1] > 0 && widths[2] > 0);

    {
        DialogEditGlobalTestSequence edit(0);
        edit.resize(640, 430);
    }
    QDataStream editState(QSettings().value(QLatin1String(DialogEditGlobalTestSequence::SettingsKey)).toByteArray());
    editState >> geometry;
    QVERIFY(!geometry.isEmpty());
    QVERIFY(editState.atEnd());
}

void TestGlobalSequenceDialogs::selectModeReportsTheFirstSelectedRow()
{
    const int first = storeGlobal(QStringLiteral("First"));
    const int second = storeGlobal(QStringLiteral("Second"));
    DialogGlobalTestSequences dialog(true);
    auto* table = dialog.findChild<QTableView*>(QStringLiteral("sequencesTable"));
    auto* select = dialog.findChild<QPushButton*>(QStringLiteral("selectBtn"));
    QCOMPARE(dialog.selectedSequenceId(), 0);
    QVERIFY(!select->isEnabled());
    table->selectRow(0);
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(dialog.selectedSequences(), (QList<int>{first, second}));
    QCOMPARE(dialog.selectedSequenceId(), first);
    QVERIFY(select->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("editBtn"))->isEnabled());
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestGlobalSequenceDialogs::namesAreCheckedWithLike()
{
    const int routine = storeGlobal(QStringLiteral("Routine"));
    storeGlobal(QStringLiteral("Year_2"));
    const struct {
        int id;
        const char* name;
        bool refused;
    } cases[] = {{routine, "Routine", false},  // its own name
                 {0, "routine", true},         // another row in other letter case
                 {0, "Year_2", true},
                 {0, "Year22", false},         // the stored "_" is no pattern: LIKE runs on the typed text
                 {0, "Rout_ne", true},         // the typed "_" stands for any one character
                 {0, "Monthly", false},
                 {routine + 100, "Weekly", true}}; // deleted on another workstation since it was opened
    for (const auto& c : cases) {
        m_answerer->clear();
        DialogEditGlobalTestSequence dialog(c.id);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("name"));
        name->setText(QLatin1String(c.name));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY2(m_answerer->count() == (c.refused ? 1 : 0), c.name);
        QCOMPARE(dialog.result(), c.refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }
    // While the refusal waits for its user, other programs may write.
    QString failure = QStringLiteral("not refused");
    m_answerer->answerNext([&](QWidget* box) {
        failure = SeededDatabase::writtenByAnotherProgram(Database::instance()->connection().databaseName());
        qobject_cast<QDialog*>(box)->accept();
    });
    DialogEditGlobalTestSequence dialog(0);
    dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Routine"));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    SqlQuery count;
    count.exec(QStringLiteral("SELECT COUNT(*) FROM GlobalTestSequence"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 4);  // "Year22" and "Monthly" were added
}

void TestGlobalSequenceDialogs::aHeldFileOpensNothingAndWritesNothing_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("edit") << false;
    QTest::newRow("import") << true;
}

// The sqlite3 shell holds the file for longer than the dialogs wait for it.
void TestGlobalSequenceDialogs::aHeldFileOpensNothingAndWritesNothing()
{
    QFETCH(bool, import);
    const auto restore = qScopeGuard([wait = std::exchange(WriteLock::waitSeconds, 0)] { WriteLock::waitSeconds = wait; });
    QVERIFY(QSqlQuery(Database::instance()->connection()).exec(QStringLiteral("PRAGMA busy_timeout=200")));
    storeGlobal(QStringLiteral("Routine"));
    DialogGlobalTestSequences list(false);
    list.findChild<QTableView*>(QStringLiteral("sequencesTable"))->selectRow(0);
    TestSequence sequence;
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {Database::instance()->connection().databaseName()});
    shell.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
    QVERIFY(shell.waitForReadyRead(30000));
    // An editor that opens anyway gets its OK once the file is free again.
    m_answerer->answerNext([&](QWidget* dialog) {
        shell.write("ROLLBACK;\n");
        if (auto* edit = qobject_cast<DialogEditGlobalTestSequence*>(dialog))
            edit->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        else
            qobject_cast<QDialog*>(dialog)->reject();
    });
    if (import)
        sequence.form()->importBtn->click();
    else
        list.findChild<QPushButton*>(QStringLiteral("editBtn"))->click();
    QTRY_COMPARE(m_answerer->count(), 1);
    QVERIFY2(m_answerer->last().text.contains(import ? "The global test sequences window was not opened."
                                                     : "The global test sequence was not opened."),
             qPrintable(m_answerer->last().text));
    shell.write(".quit\n");
    QVERIFY(shell.waitForFinished(30000));
    SqlQuery stored;
    QVERIFY(stored.exec(QStringLiteral("SELECT Name,EquipmentClass,Data FROM GlobalTestSequence")) && stored.next());
    QCOMPARE(stored.value(0).toString() + stored.value(1).toString() + stored.value(2).toByteArray().toHex(),
             QStringLiteral("Routine10201"));
}

PELVANE_TEST_MAIN(TestGlobalSequenceDialogs)
#include "TestGlobalSequenceDialogs.moc"
