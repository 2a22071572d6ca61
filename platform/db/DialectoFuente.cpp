/*
 * Rewrites a statement token by token, so that an operator inside a string literal stays as it is.
 * The source type picks one of three paths: unchanged, "&" replaced, or the FoxPro rules.
 */
#include "platform/db/DialectoFuente.h"

#include "platform/db/LexicoSql.h"

QString dialectoFuente(const QString& sql, TipoFuente tipo) {
    if (tipo == TipoFuente::Sqlite || tipo == TipoFuente::Ninguno) return sql;
    sqlts::Fichas f = sqlts::dividir(sql);
    const sqlts::Ficha unir{sqlts::Clase::Simbolo, QStringLiteral("||")};
    if (tipo != TipoFuente::Dbase) {
        for (sqlts::Ficha& t : f)
            if (t.esSimbolo('&')) t = unir;
        return sqlts::unir(f);
    }
    // Must come before the "+" pass, which recognises a text join by the literals made here.
    for (sqlts::Ficha& t : f)
        if (t.clase == sqlts::Clase::Nombre && t.texto.startsWith(u'"')) t = sqlts::cadena(t.nombre());
    int anterior = -1;  // previous significant token
    for (int i = 0; i < f.size(); ++i) {
        if (!f.at(i).significativa()) continue;
        if (f.at(i).esSimbolo('+')) {
            const int sig = sqlts::siguiente(f, i);
            // One literal neighbour is enough, blanks skipped: nombre + ' ' joins, n + 1 still
            // adds.
            const bool junto = (anterior >= 0 && f.at(anterior).clase == sqlts::Clase::Cadena) ||
                               (sig < f.size() && f.at(sig).clase == sqlts::Clase::Cadena);
            if (junto) f[i] = unir;
        }
        anterior = i;
    }
    return sqlts::unir(f);
}
