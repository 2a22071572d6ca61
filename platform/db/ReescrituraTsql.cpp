#include "platform/db/ReescrituraTsql.h"

#include "platform/db/ReglasTsql.h"

Reescrita reescribirTsql(const QString& sentencia, const EsquemaTablas& esquema) {
    using namespace sqlts;
    Reescrita r;
    Fichas f = dividir(sentencia);
    quitarSugerencias(f);
    adaptarNombres(f);
    if (auto error = sustituirProcedimiento(f)) {
        r.error = error;
        return r;
    }
    r.pistas = pistasSeleccion(f);
    adaptarDefinicion(f);
    completarDelete(f);
    convertirConvert(f);
    convertirTop(f);
    fechasIso(f, esquema);
    r.sql = unir(f);
    return r;
}
