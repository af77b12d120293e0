#include "database/SteppedWrite.h"

#include "core/Error.h"
#include "core/PendingQuit.h"
#include "database/ConnectionLoss.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/DatabaseAction.h"
#include "database/DialogProgress.h"
#include "database/MySqlDatabase.h"
#include "database/SqliteDatabase.h"
#include "database/WriteLock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {
// Every step is stored whole: Escape and the close button stop the write
// between two of them, as Abort does.
class StepsDialog : public DialogProgress
{
public:
    using DialogProgress::DialogProgress;
    void reject() override { abortBtnClicked(); }
};

// The dialog of a write of more than one step, shown after its first.
class Shown
{
public:
    explicit Shown(const SteppedWrite::Progress& progress) : m_progress(progress) {}

    // Nothing waits for the user while a transaction is open: a write run
    // inside another's gives the window no turn.
    bool shows() const
    {
        const Database* db = Database::instance();
        return m_progress.text && qobject_cast<QApplication*>(QCoreApplication::instance())
               && QThread::currentThread() == QCoreApplication::instance()->thread()
               && !(db && DatabaseTransaction::isOpen(db->connection()));
    }

    // What the window takes while a step runs: before the dialog is there
    // to keep input off the window, none.
    QEventLoop::ProcessEventsFlags turn() const
    {
        return m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    }

    // Shows the dialog, where it is not there yet.
    void appear()
    {
        if (m_dialog || !shows())
            return;
        m_dialog = std::make_unique<StepsDialog>(m_progress.title, Error::dialogParent());
        QObject::connect(m_dialog.get(), &DialogProgress::progressAbortRequest, [this] { m_stopAsked = true; });
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->show();
        if (m_stopAsked)
            m_dialog->abortBtnClicked();
    }

    void update()
    {
        if (!shows())
            return;
        if (!m_dialog) {
            // Making the dialog takes a good part of a step: the window
            // paints between the two, taking no input before the dialog
            // is there to keep it off the window.
            {
                const DatabaseAction::OtherWork other;
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            appear();
        }
        const qsizetype done = m_progress.done ? m_progress.done() : 0;
        if (m_progress.total > 0)
            m_dialog->updateProgress(float(double(done) / double(m_progress.total)));
        m_dialog->setInfo(1, m_progress.text(done));
        // What the window does meanwhile (a timer's read, a page of the
        // list) is no part of the write: its failure is its own.
        const DatabaseAction::OtherWork other;
        QCoreApplication::processEvents();
    }

    bool stopAsked() const { return m_stopAsked; }
    // A quit or a close of the window stops the write as Abort does.
    void stop()
    {
        if (m_dialog && !m_stopAsked)
            m_dialog->abortBtnClicked();
        m_stopAsked = true;
    }

private:
    const SteppedWrite::Progress& m_progress;
    std::unique_ptr<DialogProgress> m_dialog;
    bool m_stopAsked = false;
};
} // namespace

namespace {
// A step's statements name its ids in the text: a part stays well within
// what every back end parses.
constexpr qsizetype firstSlice = 50;
constexpr qsizetype largestSlice = 2000;

// The next slice, sized for milliseconds from the last one's time, at most
// twice or half the last.
qsizetype nextSlice(qsizetype slice, qint64 tookMs, int milliseconds)
{
    const qint64 elapsed = std::max<qint64>(tookMs, 1);
    return std::clamp<qsizetype>(slice * milliseconds / elapsed, std::max<qsizetype>(slice / 2, 1),
                                 std::min(slice * 2, largestSlice));
}
} // namespace

qsizetype SteppedWrite::run(const QList<int>& ids, const std::function<qsizetype(const QList<int>&)>& write,
                           const std::function<void(qsizetype, qsizetype)>& stored, Progress progress)
{
    if (ids.isEmpty())
        return 0;
    qsizetype done = 0;
    qsizetype changed = 0;
    qsizetype taken = 0;
    qsizetype stepChanged = 0;
    progress.total = ids.size();
    progress.done = [&done] { return done; };
    repeat(
        [&](qsizetype slice, bool firstPart) {
            if (firstPart) {
                taken = 0;
                stepChanged = 0;
            }
            const QList<int> part = ids.mid(done + taken, slice);
            stepChanged += write(part);
            taken += part.size();
            return done + taken == ids.size();
        },
        [&] {
            done += taken;
            changed += stepChanged;
            if (stored)
                stored(done, changed);
        },
        progress);
    return done;
}

namespace {
// SQLite's own page cache holds a couple of megabytes: a step that deletes
// a few thousand assets spread over the indexes reads most of its pages
// from the file again, and spills its changes to the file before its
// commit. For the write's length it holds the pages that the write goes
// through, and gives them back after.
class WriteCache
{
public:
    WriteCache()
    {
        const Database* db = Database::instance();
        if (!db || db->type() != DatabaseSqlite)
            return;
        m_connection = db->connection();
        QSqlQuery pragma(m_connection);
        if (pragma.exec(QStringLiteral("PRAGMA cache_size")) && pragma.next())
            m_kept = pragma.value(0).toInt();
        pragma.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(cacheKb));
    }
    ~WriteCache()
    {
        if (m_connection.isOpen())
            QSqlQuery(m_connection).exec(QStringLiteral("PRAGMA cache_size=%1").arg(m_kept));
    }

private:
    static constexpr int cacheKb = 64 * 1024;
    QSqlDatabase m_connection;
    int m_kept = -2000;
};
} // namespace

namespace {
// On SQLite a step's commit waits for the disk: tens of milliseconds, and at
// times several hundred on a busy disk, which no size of step keeps within
// a turn of the event loop; steps small enough to come near it pay a commit
// for a few hundred rows each, rewriting the same index pages again and
// again. A server answers a step's statement late now and then, as long.
// So the window's steps run on a thread of their own, on a connection of
// their own, while the window paints and its dialog takes Abort. The window
// waits for each step before it goes on, so a step sees nothing of the
// window change under it; a statement the window runs meanwhile waits for
// the lock as another workstation's would.
class StepsAside : public QThread
{
public:
    // Null where the steps run here. A server's login costs a few round
    // trips, more than the one step of a write of a few rows. The thread's
    // connection is made while the window waits for the first step: on
    // SQLite it may wait for a file that another program holds.
    static std::unique_ptr<StepsAside> start(qsizetype rows)
    {
        const Database* db = Database::instance();
        if (!db || (db->type() != DatabaseSqlite && (db->type() != DatabaseMySql || rows <= firstSlice)))
            return nullptr;
        QStringList session;
        if (const auto* server = qobject_cast<const ServerDatabase*>(db)) {
            if (!server->useStatement().isEmpty())
                session << server->useStatement();
            session << QStringLiteral("SET SESSION innodb_lock_wait_timeout=%1").arg(MySqlDatabase::rowLockWaitSeconds());
        }
        std::unique_ptr<StepsAside> aside(new StepsAside(db->connection().connectionName(), session));
        aside->QThread::start();
        return aside;
    }

    ~StepsAside() override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_quit = true;
            m_wake.wakeAll();
        }
        wait();
        QSqlDatabase::removeDatabase(m_name);
        if (QSqlDatabase::contains(viewName()))
            QSqlDatabase::removeDatabase(viewName());
    }

    // Runs work there, the window taking what flags allow meanwhile. False
    // when it failed: the failure is then this thread's, as if the step's
    // own statements had run here.
    // A step that outlasts slowAfter shows what the window is waiting for
    // through appear(), which makes a window that keeps input off the
    // others: the window then takes all input.
    bool step(const std::function<bool()>& work, QEventLoop::ProcessEventsFlags flags,
              const std::function<void()>& appear)
    {
        if (DatabaseAction::failing())
            return false;
        QEventLoop loop;
        QTimer slow;
        slow.setSingleShot(true);
        QObject::connect(&slow, &QTimer::timeout, &loop, [&] {
            appear();
            flags = QEventLoop::AllEvents;
            loop.quit();
        });
        if (flags.testFlag(QEventLoop::ExcludeUserInputEvents))
            slow.start(slowAfterMilliseconds);
        {
            QMutexLocker lock(&m_mutex);
            m_step = work;
            m_done = false;
            m_loop = &loop;
            m_wake.wakeAll();
        }
        // Before the dialog is there, the window shows that it takes no
        // input: a step may wait for a file that another program holds.
        bool busy = flags.testFlag(QEventLoop::ExcludeUserInputEvents);
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        for (;;) {
            {
                QMutexLocker lock(&m_mutex);
                if (m_done) {
                    m_loop = nullptr;
                    break;
                }
            }
            if (busy && !flags.testFlag(QEventLoop::ExcludeUserInputEvents)) {
                QGuiApplication::restoreOverrideCursor();
                busy = false;
            }
            // Once the application has begun to end, no event loop runs any
            // more: the step is waited for here, as the program's end must.
            if (loop.exec(flags) < 0) {
                QMutexLocker lock(&m_mutex);
                while (!m_done)
                    m_wake.wait(&m_mutex);
            }
        }
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        if (m_stored)
            return true;
        DatabaseAction::setLastUnsaved(m_unsaved);
        if (m_told)
            DatabaseAction::failTold(ConnectionLoss::tr("The connection to the database server was lost."));
        else if (!m_why.isEmpty() && DatabaseAction::open())
            DatabaseAction::fail(m_why);
        return false;
    }

protected:
    void run() override
    {
        QSqlDatabase connection = QSqlDatabase::cloneDatabase(m_source, m_name);
        const bool sqlite = connection.driverName() == QLatin1String("QSQLITE");
        if (sqlite)
            connection.setConnectOptions(WriteLock::busyTimeoutOption());
        bool opened = connection.open();
        QSqlError failure = connection.lastError();
        // The connection is the window's twin, or no step runs on it: a
        // set-up that met a held file or a failing disk would leave the
        // steps on another journal, or statements that cannot be prepared.
        if (opened && sqlite) {
            opened = SqliteDatabase::setUpWriting(connection, &failure)
                     && QSqlQuery(connection).exec(QStringLiteral("PRAGMA cache_size=-65536"));
        }
        // A server's session as the window's has it.
        for (qsizetype i = 0; opened && i < m_session.size(); ++i) {
            QSqlQuery statement(connection);
            opened = statement.exec(m_session.at(i));
            if (!opened)
                failure = statement.lastError();
        }
        // The server clears away what each committed step deleted or
        // changed while the next step runs, on the same pages: a write of
        // many steps took a third longer than one transaction. A snapshot
        // kept open meanwhile, reading nothing and locking nothing, leaves
        // that work for later. It is taken anew every few seconds: what
        // waits to be cleared takes the server's memory, and on a server
        // with little of it a long write slowed down by half.
        QSqlDatabase view;
        if (opened && !m_session.isEmpty()) {
            view = QSqlDatabase::cloneDatabase(m_source, viewName());
            if (view.open())
                QSqlQuery(view).exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
        }
        const QString setUpFailed = opened ? QString() : DatabaseAction::reasonOf(failure, connection.driver());
        QElapsedTimer viewAge;
        viewAge.start();
        Database::ThreadConnection use(&connection);
        for (;;) {
            std::function<bool()> step;
            {
                QMutexLocker lock(&m_mutex);
                while (!m_step && !m_quit)
                    m_wake.wait(&m_mutex);
                if (m_quit)
                    break;
                step = std::exchange(m_step, nullptr);
            }
            bool stored = false;
            QString why = setUpFailed;
            const bool whole = opened && DatabaseAction::attempt([&] { stored = step(); }, &why);
            if (view.isOpen() && viewAge.elapsed() > viewMilliseconds) {
                QSqlQuery(view).exec(QStringLiteral("COMMIT"));
                QSqlQuery(view).exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
                viewAge.start();
            }
            QMutexLocker lock(&m_mutex);
            m_stored = whole && stored;
            // A lost connection has been told to the user as it was met.
            m_told = !whole && why.isEmpty();
            m_why = why;
            m_unsaved = DatabaseAction::lastUnsaved();
            m_done = true;
            m_wake.wakeAll();
            if (m_loop)
                QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
        connection.close();
        view.close();
    }

private:
    static constexpr int viewMilliseconds = 2000;
    // How long a step may keep the window from input before its dialog is
    // shown: a file held by another program keeps it for up to the wait.
    static constexpr int slowAfterMilliseconds = 400;
    QString viewName() const { return m_name + QStringLiteral(" view"); }

    StepsAside(const QString& source, const QStringList& session) : m_source(source), m_session(session)
    {
        static std::atomic<int> count{0};
        m_name = QStringLiteral("steps aside %1").arg(++count);
    }

    const QString m_source;
    const QStringList m_session;
    QString m_name;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_quit = false;
    std::function<bool()> m_step;
    bool m_done = false;
    bool m_stored = false;
    bool m_told = false;
    QString m_why;
    QString m_unsaved;
    QPointer<QEventLoop> m_loop;
};
} // namespace

bool SteppedWrite::repeat(const std::function<bool(qsizetype, bool)>& part, const std::function<void()>& stored,
                          const Progress& progress)
{
    Shown shown(progress);
    const PendingQuit::Wait wait([&shown] { shown.stop(); });
    const std::unique_ptr<StepsAside> aside = shown.shows() ? StepsAside::start(progress.total) : nullptr;
    std::optional<WriteCache> cache;
    if (!aside)
        cache.emplace();
    // A server's steps keep to their time, aside or not: its lock keeps the
    // other workstations' writes waiting, where SQLite's keeps only other
    // programs.
    const bool longSteps = aside && Database::instance()->type() == DatabaseSqlite;
    qsizetype slice = firstSlice;
    // The last commit's time, which the next step leaves room for.
    qint64 commitMs = 0;
    for (bool firstStep = true;; firstStep = false) {
        bool last = false;
        qint64 partsMs = 0;
        QElapsedTimer took;
        took.start();
        // A commit costs about as much for a few hundred rows as for a few
        // thousand when they sit on the same index pages, as a delete's do:
        // a write whose steps kept to their time would pay more for its
        // commits than for its work. After a commit that took longer than a
        // part, the parts may run on to the longest step, leaving room for
        // a commit of twice the last. Steps that keep nothing from the
        // window run their parts for as long as a step may hold the lock.
        const qint64 budget = longSteps ? asideStepMilliseconds
                              : commitMs > partMilliseconds
                                  ? std::max<qint64>(stepMilliseconds - commitMs, longestStepMilliseconds - 2 * commitMs)
                                  : stepMilliseconds - commitMs;
        const auto step = [&] {
            return DatabaseTransaction::run([&](DatabaseTransaction&) {
                bool firstPart = true;
                // The next part may take as long as the slowest of the step's.
                qint64 longestPart = partMilliseconds;
                // A write's first step is a single part: its commit's time,
                // which the later steps leave room for, is not known before.
                do {
                    QElapsedTimer one;
                    one.start();
                    last = part(slice, std::exchange(firstPart, false));
                    longestPart = std::max(longestPart, one.elapsed());
                    slice = nextSlice(slice, one.elapsed(), partMilliseconds);
                } while (!last && !firstStep && took.elapsed() + longestPart <= budget);
                partsMs = took.elapsed();
            });
        };
        if (!(aside ? aside->step(step, shown.turn(), [&shown] { shown.appear(); }) : step()))
            return false;
        commitMs = took.elapsed() - partsMs;
        stored();
        if (last)
            return true;
        if (betweenSteps)
            std::exchange(betweenSteps, nullptr)();
        shown.update();
        if (shown.stopAsked()) {
            if (progress.stopped)
                *progress.stopped = true;
            return false;
        }
    }
}

void SteppedWrite::tellStopped(QWidget* parent, const QString& done, const QString& notDone)
{
    QMessageBox::information(parent, QString(),
                             tr("Stopped as you asked.\n\nDone and saved: %1\nNot done: %2",
                                "%1 says what was stored, %2 what was not")
                                 .arg(done, notDone));
}
