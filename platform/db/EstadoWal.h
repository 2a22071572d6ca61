#pragma once
// What every connection to a database file in WAL mode shares: the header of
// the file's WAL index, which SQLite writes again with each transaction
// committed on the file, by any connection of any process (it holds a count
// of those changes, the last frame of the log and their checksums). The same
// header read at two moments means that nothing was committed between them,
// whichever connection read it.

#include <array>
#include <optional>

struct sqlite3;

using EstadoWal = std::array<unsigned char, 48>;

// The header as `db` finds it now; nothing when its main database is not in
// WAL mode or the header is being written at this very moment.
std::optional<EstadoWal> estadoWal(sqlite3* db);

// Whether `db` holds no transaction open, not even a statement's read: its
// reads then see the file as it was last committed.
bool sinTransaccion(sqlite3* db);
