#include "assets/ManufacturerComboBox.h"

#include "assets/ComboBoxRows.h"
#include "database/SqlQuery.h"

#include <QSignalBlocker>

ManufacturerComboBox::ManufacturerComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ManufacturerComboBox::indexChanged);
}

bool ManufacturerComboBox::load(const QString& manufacturer)
{
    const int listed = findText(manufacturer);
    if (listed >= 0) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(listed);
        return true;
    }
    SqlQuery query(QStringLiteral("SELECT Manufacturer FROM Equipment"));
    int match = -1;
    return ComboBoxRows::fillTexts(this, query, manufacturer, &match);
}

void ManufacturerComboBox::indexChanged(int index)
{
    emit manufacturerChanged(itemText(index));
}
