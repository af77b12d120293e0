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
    // A lock that another workstation holds for a moment, a list being read
    // just after the open among them, makes an attempt give up: a few more
    // are made a while apart before it waits for the next open.
    for (int attempt = 0; going && !left.isEmpty() && attempt < attempts; ++attempt) {
        if (attempt > 0 && !pause())
            break;
        while (!left.isEmpty() && run(query, left.first().second))
            left.removeFirst();
    }
    query.finish();
    m_connection.close();
}

bool LaterIndexes::pause()
{
    QMutexLocker lock(&m_mutex);
    if (!m_stopped)
        m_wake.wait(&m_mutex, QDeadlineTimer(pauseMs));
    return !m_stopped;
}
