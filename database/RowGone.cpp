#include "database/RowGone.h"

#include "database/SqlQuery.h"

#include <QMessageBox>

RowGone::State RowGone::check(const char* table, int id)
{
    const bool asset = qstrcmp(table, "Asset") == 0;
    SqlQuery row(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id=:Id%2")
                     .arg(QLatin1String(table), asset ? QStringLiteral(" AND DeletedLocation IS NULL") : QString()));
    row.bindValue(QStringLiteral(":Id"), id);
    if (!row.exec() || !row.next())
        return Unknown;
    const State state = row.value(0).toInt() > 0 ? Stored : Gone;
    row.finish();
    return state;
}

void RowGone::tell(QWidget* parent, const QString& what)
{
    QMessageBox::warning(parent, QString(),
                         tr("%1 was deleted on another workstation.\n\nNothing was saved, and what you typed is "
                            "still here.",
                            "%1 names what was deleted, as the subject of the sentence")
                             .arg(what));
}
