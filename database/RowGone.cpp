#include "database/RowGone.h"

#include "database/SqlQuery.h"

#include <QMessageBox>

namespace {
RowGone::State counted(const QString& statement, int id)
{
    SqlQuery row(statement);
    row.bindValue(QStringLiteral(":Id"), id);
    if (!row.exec() || !row.next())
        return RowGone::Unknown;
    const RowGone::State state = row.value(0).toInt() > 0 ? RowGone::Stored : RowGone::Gone;
    row.finish();
    return state;
}
} // namespace

RowGone::State RowGone::check(const char* table, int id)
{
    return counted(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id=:Id").arg(QLatin1String(table)), id);
}

RowGone::State RowGone::checkAsset(int id, bool inBin)
{
    return counted(QStringLiteral("SELECT COUNT(*) FROM Asset WHERE Id=:Id AND DeletedLocation IS %1")
                       .arg(inBin ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")),
                   id);
}

void RowGone::tell(QWidget* parent, const QString& what)
{
    QMessageBox::warning(parent, QString(),
                         tr("%1 was deleted on another workstation.\n\nNothing was saved, and what you typed is "
                            "still here.",
                            "%1 names what was deleted, as the subject of the sentence")
                             .arg(what));
}
