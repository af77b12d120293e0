#include "assets/ModelComboBox.h"

#include "assets/ComboBoxRows.h"
#include "database/SqlQuery.h"

#include <QSignalBlocker>

ModelComboBox::ModelComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ModelComboBox::indexChanged);
}

bool ModelComboBox::load(const QString& manufacturer, const QString& model)
{
    const int listed = manufacturer == m_manufacturer ? findText(model) : -1;
    if (listed >= 0) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(listed);
        return true;
    }
    SqlQuery query(QStringLiteral("SELECT Model FROM Equipment WHERE Manufacturer=:Manufacturer"));
    query.bindValue(QStringLiteral(":Manufacturer"), manufacturer);
    int match = -1;
    if (!ComboBoxRows::fillTexts(this, query, model, &match))
        return false;
    if (match < 0 && count() > 0) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(0);
    }
    m_manufacturer = manufacturer;
    return true;
}

bool ModelComboBox::manufacturerChanged(const QString& manufacturer)
{
    if (!load(manufacturer, QString()))
        return false;
    emit modelChanged(currentText());
    return true;
}

void ModelComboBox::indexChanged(int index)
{
    emit modelChanged(itemText(index));
}
