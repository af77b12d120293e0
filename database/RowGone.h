#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The row that an editor or an action writes was deleted by another
// workstation since it was read: with several workstations an everyday
// event, not a fault. Nothing is written, and the user is told what and why.
class RowGone
{
    Q_DECLARE_TR_FUNCTIONS(RowGone)
public:
    enum State
    {
        Stored,
        // Deleted, or for an asset moved into or out of the recycle bin
        // since it was shown: an edit of it would land where the user no
        // longer sees it.
        Gone,
        // The check could not be read: its action has failed, and nothing
        // is to be written on a guess.
        Unknown,
        // An asset shown out of the recycle bin that another workstation
        // moved into it, or shown in it and restored there: gone from where
        // it was shown, yet not deleted.
        Recycled,
        Restored
    };
    // Whether table still holds the row of id. Asked inside the write's
    // transaction, whose lock keeps the answer true until the commit; an
    // UPDATE's count of rows changed would not do, since MySQL counts only
    // the rows whose values changed.
    static State check(const char* table, int id);
    // The same for an asset shown in the recycle bin (inBin) or out of it:
    // Recycled or Restored where it went the other way.
    static State checkAsset(int id, bool inBin);
    // For an editor's Apply: what was gone (a whole sentence's subject, such
    // as "The asset Pump 1") and where to (state), and that its typed values
    // are still there.
    static void tell(QWidget* parent, const QString& what, State state = Gone);
};
