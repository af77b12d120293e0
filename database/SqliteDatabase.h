#pragma once

#include "database/Database.h"

class QSqlError;

// A database kept in one local file, named after the file.
class SqliteDatabase : public Database
{
    Q_OBJECT
public:
    SqliteDatabase();
    ~SqliteDatabase() override;

    int open(const QString& path, bool allowMissing);
    int create(const QString& path);

    const QString& databaseName() const override { return m_fileName; }
    void writeCreateScript(QTextStream& out) override;

    const QString& filePath() const { return m_filePath; }

    static const QString schemaScript;

    // What every connection that writes to the file needs: the foreign keys
    // that delete an asset's results with it, and commits that reach the
    // disk (see open()). False, with error, when the file did not take them.
    static bool setUpWriting(QSqlDatabase& connection, QSqlError* error = nullptr);

private:
    bool heldByAnother();

    QString m_filePath;
    QString m_fileName;
};
