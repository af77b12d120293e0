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
    SqlQuery row(QStringLiteral("SELECT CASE WHEN DeletedLocation IS NULL THEN 0 ELSE 1 END FROM Asset WHERE Id=:Id"));
    row.bindValue(QStringLiteral(":Id"), id);
    if (!row.exec())
        return Unknown;
    if (!row.next())
        return row.failedRow() ? Unknown : Gone;
    const bool binned = row.value(0).toInt() != 0;
    row.finish();
    if (binned == inBin)
        return Stored;
    return binned ? Recycled : Restored;
}

void RowGone::tell(QWidget* parent, const QString& what, State state)
{
    QString text;
    if (state == Recycled)
        text = tr("%1 was moved into the recycle bin on another workstation; it can be restored from "
                  "Recycled.\n\nNothing was saved, and what you typed is still here.",
                  "%1 names what was moved, as the subject of the sentence");
    else if (state == Restored)
        text = tr("%1 was restored from the recycle bin on another workstation.\n\nNothing was saved, and what "
                  "you typed is still here.",
                  "%1 names what was restored, as the subject of the sentence");
    else
        text = tr("%1 was deleted on another workstation.\n\nNothing was saved, and what you typed is "
                  "still here.",
                  "%1 names what was deleted, as the subject of the sentence");
    QMessageBox::warning(parent, QString(), text.arg(what));
}
