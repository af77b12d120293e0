#include "assets/SiteComboBox.h"

#include "assets/ComboBoxRows.h"
#include "database/SqlQuery.h"

#include <QSignalBlocker>

SiteComboBox::SiteComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &SiteComboBox::indexChanged);
}

bool SiteComboBox::load(int clientId, int siteId)
{
    SqlQuery query(QStringLiteral("SELECT Id,Name FROM Site WHERE ClientId=:ClientId ORDER BY Name ASC"));
    query.bindValue(QStringLiteral(":ClientId"), clientId);
    if (!ComboBoxRows::fillIds(this, query, siteId, ComboBoxRows::Blank::Default))
        return false;
    m_clientId = clientId;
    m_siteId = siteId;
    return true;
}

bool SiteComboBox::setSite(int siteId, int clientId)
{
    const int listed = clientId == m_clientId ? findData(siteId, Qt::UserRole) : -1;
    if (listed >= 0) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(listed);
    } else if (!load(clientId, siteId)) {
        return false;
    }
    m_siteId = siteId;
    return true;
}

bool SiteComboBox::reloadName(int siteId)
{
    return load(m_clientId, siteId);
}

bool SiteComboBox::clientChanged(int clientId)
{
    if (!load(clientId, 0))
        return false;
    emit siteChanged(0);
    return true;
}

void SiteComboBox::indexChanged(int index)
{
    emit siteChanged(itemData(index, Qt::UserRole).toInt());
}
