/*
 * Turns one T-SQL statement into the text SQLite runs, working on tokens until the final join.
 * Hints and names are adapted first, then the two paging rules may each give alternative forms of
 * the page. The main statement and each nonempty form then pass through the same remaining rules
 * in terminar(). An error in the main statement leaves its SQL empty and both page structures
 * unset.
 */
#include "platform/db/ReescrituraTsql.h"

#include "platform/db/ReglasTsql.h"

Reescrita reescribirTsql(const QString& sentencia, const EsquemaTablas& esquema, const ClaveUnica& unica) {
    return reescribirTsql(sqlts::dividir(sentencia), esquema, unica);
}

namespace {

// The rules after the page's.
Reescrita terminar(sqlts::Fichas f, const EsquemaTablas& esquema) {
    using namespace sqlts;
    Reescrita r;
    if (auto error = sustituirProcedimiento(f)) {
        r.error = error;
        return r;
    }
    // Read before convertirConvert() below, while the CONVERT calls that fix a column's type still
    // stand in the tokens.
    r.pistas = pistasSeleccion(f);
    adaptarDefinicion(f);
    completarDelete(f);
    concatenarTextos(f);
    convertirConvert(f);
    // Has to follow convertirConvert(), since it looks for the rewritten name qv_convert;
    // qv_isnull is already in place from adaptarNombres().
    compararComoTexto(f);
    convertirTop(f);
    ajustarEscritura(f, esquema);
    r.sql = unir(f);
    return r;
}

}  // namespace

Reescrita reescribirTsql(sqlts::Fichas f, const EsquemaTablas& esquema, const ClaveUnica& unica) {
    using namespace sqlts;
    quitarSugerencias(f);
    adaptarNombres(f);
    const std::optional<FormaNumerada> numerada = numerarPorLimite(f);
    const std::optional<FormasPagina> formas = paginarGrilla(f, unica);
    // The tokens are given away here, so both paging rules must have read them before this line.
    Reescrita r = terminar(std::move(f), esquema);
    // An empty form stays an empty text, which tells the engine that this form is not available.
    const auto texto = [&](const Fichas& forma) {
        return forma.isEmpty() ? QString() : terminar(forma, esquema).sql;
    };
    if (numerada && !r.error) {
        r.numerada = PaginaNumerada{numerada->filas,         numerada->salto,          texto(numerada->atras),
                                    texto(numerada->conteo), texto(numerada->adelante), texto(numerada->despuesFila),
                                    texto(numerada->despues), texto(numerada->empatadas), numerada->valores};
    }
    if (formas && !r.error) {
        r.pagina = PaginaPorClave{formas->filas,
                                  formas->salto,
                                  texto(formas->adelante),
                                  texto(formas->atras),
                                  texto(formas->adelanteTodas),
                                  texto(formas->atrasTodas),
                                  texto(formas->despues),
                                  texto(formas->conteo),
                                  texto(formas->total),
                                  texto(formas->claves),
                                  texto(formas->primera),
                                  texto(formas->despuesDirecta),
                                  texto(formas->ordenada),
                                  formas->tabla,
                                  formas->clave,
                                  formas->descendente};
    }
    return r;
}
