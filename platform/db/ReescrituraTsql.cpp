#include "platform/db/ReescrituraTsql.h"

#include "platform/db/ReglasTsql.h"

Reescrita reescribirTsql(const QString& sentencia, const EsquemaTablas& esquema) {
    return reescribirTsql(sqlts::dividir(sentencia), esquema);
}

Reescrita reescribirTsql(sqlts::Fichas f, const EsquemaTablas& esquema) {
    using namespace sqlts;
    Reescrita r;
    quitarSugerencias(f);
    adaptarNombres(f);
    if (auto error = sustituirProcedimiento(f)) {
        r.error = error;
        return r;
    }
    r.pistas = pistasSeleccion(f);
    adaptarDefinicion(f);
    completarDelete(f);
    concatenarTextos(f);
    convertirConvert(f);
    compararComoTexto(f);
    convertirTop(f);
    ajustarEscritura(f, esquema);
    r.sql = unir(f);
    return r;
}
