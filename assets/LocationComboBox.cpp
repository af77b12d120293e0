#include "assets/LocationComboBox.h"

#include "assets/ComboBoxRows.h"
#include "database/SqlQuery.h"

#include <QSignalBlocker>

LocationComboBox::LocationComboBox(QWidget* parent) : QComboBox(parent) {}

bool LocationComboBox::load(int siteId, int locationId)
{
    if (siteId == 0) {
        const QSignalBlocker quiet(this);
        clear();
    } else {
        SqlQuery query(QStringLiteral("SELECT Id,Name FROM Location WHERE SiteId=:SiteId ORDER BY Name ASC"));
        query.bindValue(QStringLiteral(":SiteId"), siteId);
        if (!ComboBoxRows::fillIds(this, query, locationId, ComboBoxRows::Blank::Default))
            return false;
    }
    m_siteId = siteId;
    m_locationId = locationId;
    return true;
}

bool LocationComboBox::setLocation(int locationId, int siteId)
{
    const int listed = siteId == m_siteId ? findData(locationId, Qt::UserRole) : -1;
    if (listed >= 0) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(listed);
    } else if (!load(siteId, locationId)) {
        return false;
    }
    m_locationId = locationId;
    return true;
}

bool LocationComboBox::reloadName(int)
{
    return load(m_siteId, m_locationId);
}

bool LocationComboBox::siteChanged(int siteId)
{
    return load(siteId, 0);
}
