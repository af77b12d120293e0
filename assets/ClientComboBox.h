#pragma once

#include <QComboBox>

// The clients of the current database by name, with a blank first item; item
// data is the client's Id (0 for the blank item).
class ClientComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ClientComboBox(QWidget* parent);

    // Selects the client, reading the list afresh only when it is not listed;
    // an unknown id leaves no item current. A load tells nobody: its caller
    // fills the combos below. False when the list could not be read, which
    // then stays as it was.
    bool load(int clientId);
    // Makes the listed client current, telling nobody.
    void select(int clientId);
    // Shows a client's new name without reloading the list; false when it
    // could not be read.
    bool reloadName(int clientId);

signals:
    // The user chose another client.
    void clientChanged(int clientId);

public slots:
    void indexChanged(int index);
};
