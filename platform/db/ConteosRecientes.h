#pragma once
// The row counts of lists lately counted by any embedded connection of this
// process, by database file and count statement (blanks and remarks apart). A grid counts its list on a
// connection of its own before it asks for the list's pages on another, and
// counts it again each time it reloads. A count kept here may be out of
// date: alone it chooses between plans that give the same rows, never what
// a page holds or a grid shows. With it goes the file's WAL state just
// before the count, when the count ran outside any transaction on a
// connection whose every name is the file's: while the file is still in
// that state, the count is the list's exact count for any such connection.

#include "platform/db/EstadoWal.h"

#include <QString>
#include <QtGlobal>
#include <optional>

struct sqlite3;

namespace conteos {

// The file's state as `db` finds it, when a count `db` makes now would hold
// for any connection to the file: `db` has no transaction open, no
// temporary object (which a name would reach before the file's) and no
// other database attached. Nothing otherwise.
std::optional<EstadoWal> estadoComun(sqlite3* db);

// Keeps `filas` as what `sql` counted on the file of `db`; `estado`, the
// file's state estadoComun gave just before the count, if any. A count that
// can change with nothing written (its statement, or a view it reads, calls
// the clock or random numbers) is kept for reciente alone.
void anotar(sqlite3* db, const QString& sql, qint64 filas, const std::optional<EstadoWal>& estado);
// Forgets the counts of the file of `db`, which is being closed. A file is
// not replaced while a connection holds it open (SQLite's rule), but once
// the last one closes it may be made again under the same name, its WAL
// index starting in the very state the old one's did (as any index starts
// before its file's first commit).
void olvidar(sqlite3* db);
// The rows last counted by `sql` on the file of `db`, maybe out of date; -1
// when none was.
qint64 reciente(sqlite3* db, const QString& sql);
// The same, only when it is the count `sql` would give on `db` now: the
// count's state is `ahora`, what estadoComun(db) gives now; -1 otherwise.
qint64 vigente(sqlite3* db, const QString& sql, const std::optional<EstadoWal>& ahora);

}  // namespace conteos
