#pragma once

#include <QMutex>
#include <QSqlDatabase>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

class QSqlQuery;

// Makes the indexes a register may lack, on a connection and in a thread of
// its own, so that the window goes on meanwhile. The caller's setup makes
// each statement give up at once when another workstation holds a lock it
// needs, rather than wait in line, where it would hold up every read of the
// table that came after it; what was not made is tried a few times more,
// then at the next open. The indexes are made one at a time, spaced, so
// that no other workstation waits for more than one of them.
class LaterIndexes : public QThread
{
    Q_OBJECT
public:
    // source: the name of the connection to copy; use: the statement that
    // selects the database on the copy; made: when given, a statement that
    // reads the names of the indexes there already; setup: run first;
    // indexes: each index's name and the statement that makes it. A failed
    // setup ends the run; a failed index is tried again after the others.
    LaterIndexes(const QString& source, int type, const QString& use, const QString& made, const QStringList& setup,
                 const QList<std::pair<QString, QString>>& indexes);
    // Stops the statement under way and waits for the thread.
    ~LaterIndexes() override;

protected:
    void run() override;

private:
    // Runs statement, which a stop cancels; false when it failed or the
    // thread is stopped.
    bool run(QSqlQuery& query, const QString& statement);
    // Waits ms; false when the thread is stopped.
    bool pause(int ms);

    static constexpr int attempts = 5;
    // Before each attempt, the first included.
    static constexpr int pauseMs = 2000;
    // Between two indexes: more than two of SQLite's longest waits for a lock.
    static constexpr int spacingMs = 250;

    const int m_type;
    const QString m_use;
    const QString m_made;
    const QStringList m_setup;
    const QList<std::pair<QString, QString>> m_indexes;
    QSqlDatabase m_connection;
    QMutex m_mutex;
    QWaitCondition m_wake;
    void* m_handle = nullptr;
    bool m_stopped = false;
};
