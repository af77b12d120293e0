#include "database/LaterIndexes.h"

#include "database/Database.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <atomic>

#include <mysql.h>
#include <sqlite3.h>
#include <sys/socket.h>

LaterIndexes::LaterIndexes(const QString& source, int type, const QString& use, const QString& made,
                           const QStringList& setup, const QList<std::pair<QString, QString>>& indexes)
    : m_type(type), m_use(use), m_made(made), m_setup(setup), m_indexes(indexes)
{
    static std::atomic<int> count{0};
    m_connection = QSqlDatabase::cloneDatabase(source, QStringLiteral("later indexes %1").arg(++count));
    if (m_connection.driver())
        m_connection.driver()->moveToThread(this);
}

LaterIndexes::~LaterIndexes()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopped = true;
        m_wake.wakeAll();
        // SQLite stops at once; MySQL's client library stops waiting for the
        // server, which finishes or drops the index on its own.
        if (m_handle && m_type == DatabaseSqlite)
            sqlite3_interrupt(static_cast<sqlite3*>(m_handle));
        else if (m_handle)
            ::shutdown(mysql_get_socket(static_cast<MYSQL*>(m_handle)), SHUT_RDWR);
    }
    wait();
    const QString name = m_connection.connectionName();
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool LaterIndexes::run(QSqlQuery& query, const QString& statement)
{
    // SQL Server's statement handle is made by the run itself: a stop waits
    // for its statement.
    const QVariant handle = m_type == DatabaseMsSql ? QVariant() : m_connection.driver()->handle();
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return false;
        m_handle = handle.isValid() && handle.data() ? *static_cast<void* const*>(handle.constData()) : nullptr;
    }
    const bool done = query.exec(statement);
    QMutexLocker lock(&m_mutex);
    m_handle = nullptr;
    return done && !m_stopped;
}

void LaterIndexes::run()
{
    if (!m_connection.open())
        return;
    QSqlQuery query(m_connection);
    QStringList made;
    bool going = m_use.isEmpty() || run(query, m_use);
    if (going && !m_made.isEmpty() && (going = run(query, m_made))) {
        while (query.next())
            made << query.value(0).toString();
    }
    for (qsizetype i = 0; going && i < m_setup.size(); ++i)
        going = run(query, m_setup.at(i));
    QList<std::pair<QString, QString>> left;
    for (const auto& index : m_indexes) {
        if (!made.contains(index.first, Qt::CaseInsensitive))
            left << index;
    }
    // Each index's build holds what it needs whole: on SQLite the file's
    // write lock, which another workstation waits for a tenth of a second
    // at a time at most. So one is built at a time, a while after the last,
    // and that workstation writes between two of them rather than after
    // all. The first waits for the open's own reads of the list, which
    // would make it give up at its end. An index that cannot be made now
    // (another workstation making it or holding a lock on its table) is
    // left for the next attempt, the others made meanwhile.
    for (int attempt = 0; going && !left.isEmpty() && attempt < attempts; ++attempt) {
        going = pause(pauseMs);
        for (qsizetype i = 0; going && i < left.size();) {
            if (run(query, left.at(i).second))
                left.removeAt(i);
            else
                ++i;
            going = i >= left.size() || pause(spacingMs);
        }
    }
    query.finish();
    m_connection.close();
}

bool LaterIndexes::pause(int ms)
{
    QMutexLocker lock(&m_mutex);
    if (!m_stopped)
        m_wake.wait(&m_mutex, QDeadlineTimer(ms));
    return !m_stopped;
}
