#pragma once

#include <QString>

class QComboBox;
class SqlQuery;

// Fills the database combo boxes from a query. Every row is read before the
// combo changes: a list read in part is no list, and the combo keeps what it
// showed (its signals stay quiet, since a fill is no choice of the user's).
namespace ComboBoxRows {

// A blank first item of Id 0: none, listed (current only when wanted), or
// current where no row is wanted.
enum class Blank { None, Listed, Default };

// Runs query and makes its rows the combo's items (column 1 as text, column 0
// as Id in the user role); the item whose Id is wantedId becomes current.
// False when the statement or a row could not be read.
bool fillIds(QComboBox* combo, SqlQuery& query, int wantedId, Blank blank);

// The same with column 0 as text, repeats kept; *match is the index of the
// first item whose text is wanted exactly, or -1, and is made current.
bool fillTexts(QComboBox* combo, SqlQuery& query, const QString& wanted, int* match);

} // namespace ComboBoxRows
