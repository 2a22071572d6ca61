#include "platform/db/FechaSql.h"
#include "platform/db/FuncionesSqlite.h"
#include "platform/db/TextoSql.h"

#include <sqlite3.h>

namespace {

int colacionTexto(void*, int na, const void* a, int nb, const void* b) {
    return textosql::comparar(std::string_view(static_cast<const char*>(a), size_t(na)),
                              std::string_view(static_cast<const char*>(b), size_t(nb)));
}

// Any two texts compare, and the order is total: dates (every form
// leerFechaSql reads) in calendar order, equal when they name the same moment,
// then every other text in the text columns' order. Stored dates are
// "YYYY-MM-DD HH:MM:SS": two of them order as their bytes, which spares
// parsing both sides of every comparison on large tables; a text of that shape
// naming a day that does not exist is not a date and takes the slow path.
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
