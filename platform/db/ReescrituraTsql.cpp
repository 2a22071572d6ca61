#include "platform/db/ReescrituraTsql.h"

#include "platform/db/ReglasTsql.h"

Reescrita reescribirTsql(const QString& sentencia, const EsquemaTablas& esquema, const ClaveUnica& unica) {
    return reescribirTsql(sqlts::dividir(sentencia), esquema, unica);
}

Reescrita reescribirTsql(sqlts::Fichas f, const EsquemaTablas& esquema, const ClaveUnica& unica) {
    using namespace sqlts;
    Reescrita r;
    quitarSugerencias(f);
    adaptarNombres(f);
    paginarGrilla(f, unica);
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
