#include "database/SteppedWrite.h"

#include "core/Error.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/DialogProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <memory>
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

    void update()
    {
        // Nothing waits for the user while a transaction is open: a write
        // run inside another's gives the window no turn.
        const Database* db = Database::instance();
        if (!m_progress.text || !qobject_cast<QApplication*>(QCoreApplication::instance())
            || QThread::currentThread() != QCoreApplication::instance()->thread()
            || (db && DatabaseTransaction::isOpen(db->connection())))
            return;
        if (!m_dialog) {
            // Making the dialog takes a good part of a step: the window
            // paints between the two, taking no input before the dialog
            // is there to keep it off the window.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_dialog = std::make_unique<StepsDialog>(m_progress.title, Error::dialogParent());
            QObject::connect(m_dialog.get(), &DialogProgress::progressAbortRequest, [this] { m_stopAsked = true; });
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->show();
        }
        const qsizetype done = m_progress.done ? m_progress.done() : 0;
        if (m_progress.total > 0)
            m_dialog->updateProgress(float(double(done) / double(m_progress.total)));
        m_dialog->setInfo(1, m_progress.text(done));
        QCoreApplication::processEvents();
    }

    bool stopAsked() const { return m_stopAsked; }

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

bool SteppedWrite::repeat(const std::function<bool(qsizetype, bool)>& part, const std::function<void()>& stored,
                          const Progress& progress)
{
    Shown shown(progress);
    WriteCache cache;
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
        // a commit of twice the last.
        const qint64 budget =
            commitMs > partMilliseconds
                ? std::max<qint64>(stepMilliseconds - commitMs, longestStepMilliseconds - 2 * commitMs)
                : stepMilliseconds - commitMs;
        const bool storedStep = DatabaseTransaction::run([&](DatabaseTransaction&) {
            bool firstPart = true;
            // The next part may take as long as the slowest of the step's.
            qint64 longestPart = partMilliseconds;
            // A write's first step is a single part: its commit's time, which
            // the later steps leave room for, is not known before.
            do {
                QElapsedTimer one;
                one.start();
                last = part(slice, std::exchange(firstPart, false));
                longestPart = std::max(longestPart, one.elapsed());
                slice = nextSlice(slice, one.elapsed(), partMilliseconds);
            } while (!last && !firstStep && took.elapsed() + longestPart <= budget);
            partsMs = took.elapsed();
        });
        if (!storedStep)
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
