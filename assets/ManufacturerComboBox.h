#pragma once

#include <QComboBox>

// Every manufacturer of the Equipment table, once per row that names it.
class ManufacturerComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ManufacturerComboBox(QWidget* parent);

    // Selects the manufacturer, reading the list afresh only when it is not
    // listed; an unknown name leaves no item current. A load tells nobody:
    // its caller fills the models. False when the list could not be read,
    // which then stays as it was.
    bool load(const QString& manufacturer);

signals:
    // The user chose another manufacturer.
    void manufacturerChanged(const QString& manufacturer);

public slots:
    void indexChanged(int index);
};
