#include "platform/db/ExtensionesSqlite.h"

#include "platform/db/FuncionesSqlite.h"

void registrarExtensiones(sqlite3* db) {
    registrarColaciones(db);
    registrarFunciones(db);
}
