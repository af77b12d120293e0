#pragma once

#include <QCoreApplication>
#include <QSqlError>
#include <QString>
#include <functional>

class QSqlDriver;
class QWidget;

// What the user does with the database, one action at a time: a click on
// an asset, Apply, a tab, a window opened or its load. A statement of it
// that fails for a cause outside this program (another program holds the
// file past the wait, a full disk, an I/O error, a server that refuses or
// times it out) is a failure, never an answer: the statement returns false,
// the failure is recorded on the action, and every later statement of the
// action returns false at once without reaching the database, so that
// nothing is written that was not read and nothing waits a second time. A
// write transaction of a failed action rolls back. When its work returns,
// the action tells the user once what was not done and why, with what they
// typed still in the window.
//
// A failure where no action is open (a view's paint, a worker, a dialog's
// own loop) is told without the user being waited for, and the statement
// returns its failure.
class DatabaseAction
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseAction)
public:
    DatabaseAction();
    // A failure not told yet passes to the action this one runs in.
    ~DatabaseAction();
    DatabaseAction(const DatabaseAction&) = delete;
    DatabaseAction& operator=(const DatabaseAction&) = delete;

    // While it lives, what the event loop runs (processEvents within an
    // action) begins actions of its own: a failure there is never the
    // waiting action's, nor the waiting action's failure theirs.
    class OtherWork
    {
    public:
        OtherWork();
        ~OtherWork();
        OtherWork(const OtherWork&) = delete;
        OtherWork& operator=(const OtherWork&) = delete;
    };

    bool failed() const;
    QString reason() const;
    // Whether the failure was one that a transaction's next attempt may
    // avoid (a deadlock, a lock not granted in time).
    bool transient() const;
    // Whether a transaction holding a share of the write lock met a write
    // that the share does not cover (see DatabaseTransaction::needWholeLock).
    bool wholeLockNeeded() const;
    // Forgets the failure: the action is told by its owner, or begins anew.
    void clear();
    // The failure stays with this action and does not pass on when it ends.
    void keep();

    // Runs work as an action; false when a statement of it failed, why then
    // holding the reason.
    static bool attempt(const std::function<void()>& work, QString* why = nullptr);
    // The same, and a failed action is told: notDone is a sentence saying
    // what was not done.
    static bool run(QWidget* parent, const QString& notDone, const std::function<void()>& work);
    static void tell(QWidget* parent, const QString& notDone, const QString& why);
    // What follows a write that is stored (the list, the tree shown anew):
    // when it cannot be read now, the user is told that the window may
    // show less, and the write stays done.
    static void afterWrite(const std::function<void()>& work);

    // Records a failure for reason on the action open on this thread; where
    // none is open, the user is told without being waited for.
    static void fail(const QString& reason);
    static void failTransient(const QString& reason);
    static void failForWholeLock();
    // Whether an action is open here, one that takes this thread's failures.
    static bool open();
    // Whether the action open on this thread has failed: its statements then
    // no longer run.
    static bool failing();
    // A failure the user has been told of already (a lost connection).
    static void failTold(const QString& reason);
    // Its reason, empty when none.
    static QString failure();

    // Why the last write transaction of this thread stored nothing: empty
    // when it met only other workstations' writes.
    static QString lastUnsaved();
    static void setLastUnsaved(const QString& reason);

    // Whether error, on driver's connection, has its cause outside this
    // program; the failure of a statement with such an error ends its
    // action.
    static bool isOutside(const QSqlError& error, const QSqlDriver* driver);
    // The reason of such a failure, in a user's words.
    static QString reasonOf(const QSqlError& error, const QSqlDriver* driver);

private:
    static DatabaseAction* current();
    void record(const QString& reason, bool transient, bool wholeLock, bool told);

    QString m_reason;
    bool m_failed = false;
    bool m_transient = false;
    bool m_wholeLock = false;
    bool m_told = false;
    bool m_keep = false;
    int m_level = 0;
    DatabaseAction* m_outer = nullptr;
};
