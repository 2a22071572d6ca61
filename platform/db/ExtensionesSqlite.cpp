/*
 * Registers collations and functions on a connection; the settings text is only defined here, not
 * run.
 */
#include "platform/db/ExtensionesSqlite.h"

#include "platform/db/FuncionesSqlite.h"

void registrarExtensiones(sqlite3* db) {
    registrarColaciones(db);
    registrarFunciones(db);
}

const char* const kAjustesConexion =
    "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;";
