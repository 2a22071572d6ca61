#pragma once
// The row counts of lists lately counted by any embedded connection of this
// process, by database file and count statement (blanks and remarks apart).
// A grid counts its list on a connection of its own before it asks for the
// list's first page on another: the page is read by the plan that fits a
// list of that size. A count kept here may be out of date: it chooses between
// plans that give the same rows, never what a page holds.

#include <QString>
#include <QtGlobal>

namespace conteos {

void anotar(const QString& archivo, const QString& sql, qint64 filas);
// The rows last counted by `sql` on `archivo`; -1 when none was.
qint64 reciente(const QString& archivo, const QString& sql);

}  // namespace conteos
