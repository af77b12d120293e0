#include "assets/ServiceCodeComboBox.h"

#include "assets/ComboBoxRows.h"
#include "database/SqlQuery.h"

#include <QSignalBlocker>

ServiceCodeComboBox::ServiceCodeComboBox(QWidget* parent) : QComboBox(parent) {}

bool ServiceCodeComboBox::load(const QString& code)
{
    const QSignalBlocker quiet(this);
    const int listed = findText(code);
    if (listed >= 0) {
        setCurrentIndex(listed);
        return true;
    }
    SqlQuery query(QStringLiteral("SELECT ServiceCode FROM Asset WHERE DeletedLocation IS NULL "
                                  "GROUP BY ServiceCode ORDER BY ServiceCode ASC"));
    int match = -1;
    if (!ComboBoxRows::fillTexts(this, query, code, &match))
        return false;
    // Recycled assets are left out of the list, yet their own code must show:
    // Apply writes back what the field holds.
    if (match < 0 && isEditable())
        setEditText(code);
    return true;
}
