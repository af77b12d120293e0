#include "assets/ComboBoxRows.h"

#include "database/SqlQuery.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ComboBoxRows {

namespace {

struct Row
{
    QString text;
    QVariant id;
};

bool readAll(SqlQuery& query, int textColumn, QList<Row>* rows)
{
    if (!query.exec())
        return false;
    while (query.next())
        rows->append({query.value(textColumn).toString(), textColumn > 0 ? query.value(0) : QVariant()});
    return !query.failedRow();
}

} // namespace

bool fillIds(QComboBox* combo, SqlQuery& query, int wantedId, Blank blank)
{
    QList<Row> rows;
    if (!readAll(query, 1, &rows))
        return false;
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (blank != Blank::None)
        combo->addItem(QString(), 0);
    int match = -1;
    for (const Row& row : rows) {
        const int id = row.id.toInt();
        combo->addItem(row.text, id);
        if (id == wantedId && match < 0)
            match = combo->count() - 1;
    }
    combo->setCurrentIndex(match < 0 && blank == Blank::Default ? 0 : match);
    return true;
}

bool fillTexts(QComboBox* combo, SqlQuery& query, const QString& wanted, int* match)
{
    QList<Row> rows;
    if (!readAll(query, 0, &rows))
        return false;
    const QSignalBlocker quiet(combo);
    combo->clear();
    *match = -1;
    for (const Row& row : rows) {
        combo->addItem(row.text);
        if (row.text == wanted && *match < 0)
            *match = combo->count() - 1;
    }
    combo->setCurrentIndex(*match);
    return true;
}

} // namespace ComboBoxRows
