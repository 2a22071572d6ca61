/*
 * Gives a SQLite connection two text orderings by passing the engine's length-counted buffers on
 * to textosql::comparar and compararFechas.
 */
#include "platform/db/FechaSql.h"
#include "platform/db/FuncionesSqlite.h"
#include "platform/db/TextoSql.h"

#include <sqlite3.h>

namespace {

// The buffers need not end in a null, so the lengths bound them.
int colacionTexto(void*, int na, const void* a, int nb, const void* b) {
    return textosql::comparar(std::string_view(static_cast<const char*>(a), size_t(na)),
                              std::string_view(static_cast<const char*>(b), size_t(nb)));
}

int colacionFecha(void*, int na, const void* a, int nb, const void* b) {
    return compararFechas(std::string_view(static_cast<const char*>(a), size_t(na)),
                          std::string_view(static_cast<const char*>(b), size_t(nb)));
}

}  // namespace

// Collations belong to one connection, so SQL that names them needs this call first.
void registrarColaciones(sqlite3* db) {
    sqlite3_create_collation_v2(db, "QVTEXTO", SQLITE_UTF8, nullptr, colacionTexto, nullptr);
    sqlite3_create_collation_v2(db, "QVFECHA", SQLITE_UTF8, nullptr, colacionFecha, nullptr);
}
