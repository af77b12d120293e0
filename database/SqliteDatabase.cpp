#include "database/SqliteDatabase.h"

#include "core/AppPaths.h"
#include "core/Error.h"
#include "database/ExecSqlScriptThread.h"
#include "database/WriteLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <iterator>
#include <sqlite3.h>

const QString SqliteDatabase::schemaScript = QStringLiteral("Schemas/schema.sqlite.sql");

SqliteDatabase::SqliteDatabase() : Database(DatabaseSqlite) {}

SqliteDatabase::~SqliteDatabase() = default;

namespace {
// Waits as SQLite's own busy time-out does, and shows the window busy from
// the first wait on: a file another program holds keeps the window from
// answering for as long as the wait lasts. The cursor comes back once the
// window's event loop runs again, when the action that waited has ended.
int waitShowingBusy(void*, int count)
{
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int steps = int(std::size(delays));
    const qint64 timeout = qint64(WriteLock::waitSeconds) * 1000;
    qint64 waited = 0;
    for (int i = 0; i < count && waited < timeout; ++i)
        waited += delays[qMin(i, steps - 1)];
    if (waited >= timeout)
        return 0;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (count == 0 && app && QThread::currentThread() == app->thread()) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        QMetaObject::invokeMethod(app, [] { QGuiApplication::restoreOverrideCursor(); }, Qt::QueuedConnection);
    }
    sqlite3_sleep(int(qMin<qint64>(delays[qMin(count, steps - 1)], timeout - waited)));
    return 1;
}
} // namespace

// A file that another program keeps locked past the wait (a long write of
// its own, or a program that holds it open in a transaction) is no damaged
// one and no reason to re-install: the user is told who has it and how long
// Pelvane waited, and it is not opened. Read once, before the schema's probes
// would each wait as long again.
bool SqliteDatabase::heldByAnother()
{
    QSqlQuery first(m_connection);
    if (first.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
        return false;
    const int primary = first.lastError().nativeErrorCode().toInt() & 0xff;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
        return false;
    Error::report(QStringLiteral("SqliteDatabase::open"),
                  tr("Another program holds the database file \"%1\": Pelvane waited %n second(s) for it to let go, "
                     "and did not open it. This is no sign of damage, and nothing in the file was changed.\n\n"
                     "Once the other program has finished with it, open it with Connect to Database.",
                     "%1 is the file, %n the seconds waited", WriteLock::waitSeconds)
                      .arg(QDir::toNativeSeparators(m_connection.databaseName())),
                  ErrorWarning, 0, __FILE__, __LINE__);
    m_connection.close();
    return true;
}

int SqliteDatabase::open(const QString& path, bool allowMissing)
{
    if (!allowMissing && !QFileInfo::exists(path))
        return 1;
    m_connectionName = path;
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    m_connection.setDatabaseName(path);
    // Another program writing to the file makes this one wait, not fail.
    m_connection.setConnectOptions(WriteLock::busyTimeoutOption());
    if (!m_connection.open())
        return 1;
    m_filePath = path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    m_fileName = slash < 0 ? path : path.mid(slash + 1);
    QSqlQuery pragma(m_connection);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (!allowMissing && heldByAnother())
        return 1;
    // Another program's file is left as it was found: the journal mode below
    // would be written into a file that keeps a write-ahead log. Its caller
    // finds the schema missing and closes it.
    if (!allowMissing && !checkSchema())
        return 0;
    setUpWriting(m_connection);
    if (!allowMissing)
        addLaterIndexes();
    // Last: a busy_timeout pragma would put SQLite's own wait back.
    if (const QVariant handle = m_connection.driver()->handle();
        handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (auto* file = *static_cast<sqlite3* const*>(handle.constData()))
            sqlite3_busy_handler(file, &waitShowingBusy, nullptr);
    return 0;
}

bool SqliteDatabase::setUpWriting(QSqlDatabase& connection, QSqlError* error)
{
    // A rollback journal, never a write-ahead log: that would be written into
    // the user's file for good, leave -wal and -shm files beside it and fail
    // on a network share. TRUNCATE lasts for this connection only and spares
    // each commit creating and deleting the journal. Every commit waits for
    // the disk, so a record counted as stored survives a power cut.
    for (const char* setting : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = TRUNCATE", "PRAGMA synchronous = FULL"}) {
        QSqlQuery pragma(connection);
        if (!pragma.exec(QLatin1String(setting))) {
            if (error)
                *error = pragma.lastError();
            return false;
        }
    }
    return true;
}

namespace {
// The current database's file, however the path is spelt.
bool isOpenNow(const QString& path)
{
    const auto* current = qobject_cast<const SqliteDatabase*>(Database::instance());
    if (!current || current->filePath().isEmpty())
        return false;
    const QFileInfo wanted(path), open(current->filePath());
    return wanted.absoluteFilePath() == open.absoluteFilePath()
           || (wanted.exists() && wanted.canonicalFilePath() == open.canonicalFilePath());
}
} // namespace

int SqliteDatabase::create(const QString& path)
{
    // Registering a connection under the open file's name would take the
    // connection away from the database in use.
    if (isOpenNow(path)) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("The database \"%1\" is open now and cannot be created anew. "
                           "Choose another file for the new database.")
                            .arg(path),
                        QMessageBox::Ok, Error::dialogParent());
        box.exec();
        return 1;
    }
    const bool existed = QFileInfo::exists(path);
    if (open(path, true) != 0)
        return 1;
    bool reported;
    {
        ExecSqlScriptThread thread(shippedPath(schemaScript), &m_connection, Error::dialogParent());
        thread.exec();
        reported = thread.hasError();
    }
    m_filePath = path;
    if (!checkSchema()) {
        // A file without our tables is no database of ours: say so (once)
        // rather than hand out an empty file as a new database.
        if (!reported)
            Error::report(QStringLiteral("SqliteDatabase::create"),
                          tr("The new database could not be created from the schema script \"%1\".")
                              .arg(schemaScript),
                          ErrorCritical, 0, __FILE__, __LINE__);
        m_connection.close();
        if (!existed)
            QFile::remove(path);
        return 1;
    }
    return 0;
}

void SqliteDatabase::writeCreateScript(QTextStream& out)
{
    QFile file(shippedPath(schemaScript));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        out << file.readAll();
}
