#include "platform/db/FechaSql.h"
#include "platform/db/FuncionesSqlite.h"
#include "platform/db/TextoSql.h"

#include <sqlite3.h>

namespace {

int colacionTexto(void*, int na, const void* a, int nb, const void* b) {
    return textosql::comparar(std::string_view(static_cast<const char*>(a), size_t(na)),
                              std::string_view(static_cast<const char*>(b), size_t(nb)));
}

// Stored date-times are "YYYY-MM-DD HH:MM:SS": two of them order as their bytes,
// which spares parsing both sides of every comparison on large tables.
bool esIsoCompleta(std::string_view t) {
    if (t.size() != 19) return false;
    for (size_t i = 0; i < 19; ++i) {
        const char c = t[i];
        switch (i) {
        case 4: case 7: if (c != '-') return false; break;
        case 10: if (c != ' ') return false; break;
        case 13: case 16: if (c != ':') return false; break;
        default: if (c < '0' || c > '9') return false;
        }
    }
    return true;
}

int colacionFecha(void*, int na, const void* a, int nb, const void* b) {
    const std::string_view ta(static_cast<const char*>(a), size_t(na));
    const std::string_view tb(static_cast<const char*>(b), size_t(nb));
    if (esIsoCompleta(ta) && esIsoCompleta(tb)) {
        const int c = ta.compare(tb);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const auto fa = leerFechaSql(ta);
    const auto fb = leerFechaSql(tb);
    if (fa && fb) {
        const qint64 ka = claveFecha(*fa), kb = claveFecha(*fb);
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    if (fa) return -1;
    if (fb) return 1;
    return textosql::comparar(ta, tb);
}

}  // namespace

void registrarColaciones(sqlite3* db) {
    sqlite3_create_collation_v2(db, "QVTEXTO", SQLITE_UTF8, nullptr, colacionTexto, nullptr);
    sqlite3_create_collation_v2(db, "QVFECHA", SQLITE_UTF8, nullptr, colacionFecha, nullptr);
}
