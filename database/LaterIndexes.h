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
// then at the next open.
class LaterIndexes : public QThread
{
    Q_OBJECT
public:
    // source: the name of the connection to copy; use: the statement that
    // selects the database on the copy; made: when given, a statement that
    // reads the names of the indexes there already; setup: run first;
    // indexes: each index's name and the statement that makes it. The first
    // statement that fails ends the run.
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
    // Waits between two attempts; false when the thread is stopped.
    bool pause();

    static constexpr int attempts = 5;
    static constexpr int pauseMs = 2000;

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
