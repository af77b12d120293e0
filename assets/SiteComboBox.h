#pragma once

#include <QComboBox>

// The sites of one client by name, with a blank first item; item data is the
// site's Id (0 for the blank item).
class SiteComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SiteComboBox(QWidget* parent);

    // Always reads the list afresh; an unknown site leaves the blank item
    // current. These tell nobody of the site they make current: their caller
    // fills the locations. False when the list could not be read, which then
    // stays as it was.
    bool load(int clientId, int siteId);
    // Selects the site, reloading only when the client differs or the site is not listed.
    bool setSite(int siteId, int clientId);
    // Shows a site's new name.
    bool reloadName(int siteId);
    // The client whose sites are listed.
    int clientId() const { return m_clientId; }

signals:
    // The user chose another site, or another client emptied the choice.
    void siteChanged(int siteId);

public slots:
    bool clientChanged(int clientId);
    void indexChanged(int index);

private:
    int m_clientId = 0;
    int m_siteId = 0;
};
