#include "assets/ClientComboBox.h"

#include "assets/ComboBoxRows.h"
#include "database/SqlQuery.h"

#include <QSignalBlocker>

ClientComboBox::ClientComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ClientComboBox::indexChanged);
}

bool ClientComboBox::load(int clientId)
{
    const int listed = findData(clientId, Qt::UserRole);
    if (listed >= 0) {
        select(clientId);
        return true;
    }
    SqlQuery query(QStringLiteral("SELECT Id,Name FROM Client ORDER BY Name ASC"));
    return ComboBoxRows::fillIds(this, query, clientId, ComboBoxRows::Blank::Listed);
}

void ClientComboBox::select(int clientId)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(clientId, Qt::UserRole));
}

bool ClientComboBox::reloadName(int clientId)
{
    const int index = findData(clientId, Qt::UserRole);
    if (index < 0)
        return true;
    SqlQuery query(QStringLiteral("SELECT Name FROM Client WHERE Id=:ClientId"));
    query.bindValue(QStringLiteral(":ClientId"), clientId);
    if (!query.exec())
        return false;
    const QSignalBlocker quiet(this);
    if (query.next())
        setItemText(index, query.value(0).toString());
    return !query.failedRow();
}

void ClientComboBox::indexChanged(int index)
{
    emit clientChanged(itemData(index, Qt::UserRole).toInt());
}
