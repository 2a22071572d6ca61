#pragma once
// The row counts of lists lately counted by any embedded connection of this
// process, by database file and count statement (blanks and remarks apart).
// A grid counts its list on a connection of its own before it asks for the
// list's pages on another. A count kept here may be out of date: alone it
// chooses between plans that give the same rows, never what a page holds.
// With it goes the file's WAL state just before the count, when the count
// ran outside any transaction: while the file is still in that state, the
// count is the list's exact count for any connection without one open.

#include "platform/db/EstadoWal.h"

#include <QString>
#include <QtGlobal>

namespace conteos {

struct Conteo {
    qint64 filas = -1;
    std::optional<EstadoWal> estado;  // the file's state the count holds for
};

void anotar(const QString& archivo, const QString& sql, const Conteo& conteo);
// The rows last counted by `sql` on `archivo`; -1 rows when none was.
Conteo reciente(const QString& archivo, const QString& sql);

}  // namespace conteos
