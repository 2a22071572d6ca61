/*
 * Searches and edits statement text by splitting it into tokens, marking the positions inside
 * closed ones, and rejecting matches that start or end on a mark. Marks are indexes into the text
 * as given, so they hold only while it is unchanged. The OR check reads the tokens directly.
 */
#include "platform/db/PalabrasSql.h"

#include "platform/db/LexicoSql.h"

#include <vector>

namespace textoSql {
namespace {

using sqlts::Clase;

// For each position 0..size of the text, whether it lies strictly inside a
// literal, a quoted name or a comment (after its first character, before its end).
std::vector<bool> posicionesCerradas(const QString& sql) {
    // One slot beyond the text, since a match at its very end looks up position size.
    std::vector<bool> cerrada(size_t(sql.size()) + 1, false);
    qsizetype inicio = 0;
    for (const sqlts::Ficha& f : sqlts::dividir(sql)) {
        const qsizetype fin = inicio + f.texto.size();
        // In "a 'b'" positions 3 and 4 are marked; 2 and 5 stay open, so a match may hold the
        // whole literal.
        if (f.clase == Clase::Cadena || f.clase == Clase::Nombre || f.clase == Clase::Comentario)
            for (qsizetype k = inicio + 1; k < fin; ++k) cerrada[size_t(k)] = true;
        inicio = fin;
    }
    return cerrada;
}

qsizetype buscar(const QString& sql, const std::vector<bool>& cerrada, const QString& buscado, qsizetype desde) {
    qsizetype p = sql.indexOf(buscado, desde, Qt::CaseInsensitive);
    while (p >= 0 && (cerrada[size_t(p)] || cerrada[size_t(p + buscado.size())]))
        p = sql.indexOf(buscado, p + 1, Qt::CaseInsensitive);
    return p;
}

}  // namespace

qsizetype posicion(const QString& sql, const QString& buscado, qsizetype desde) {
    if (buscado.isEmpty()) return sql.indexOf(buscado, desde);
    return buscar(sql, posicionesCerradas(sql), buscado, desde);
}

QString reemplazado(const QString& sql, const QString& de, const QString& a) {
    // An empty match would never advance hecho, and the loop would not end.
    if (de.isEmpty()) return sql;
    const std::vector<bool> cerrada = posicionesCerradas(sql);
    QString r;
    qsizetype hecho = 0;
    // The search stays on the original text, so inserted text is not searched again.
    for (qsizetype p = buscar(sql, cerrada, de, 0); p >= 0; p = buscar(sql, cerrada, de, hecho)) {
        r += QStringView(sql).mid(hecho, p - hecho);
        r += a;
        hecho = p + de.size();
    }
    r += QStringView(sql).mid(hecho);
    return r;
}

QString antesDe(const QString& sql, const QString& buscado) {
    const qsizetype p = posicion(sql, buscado);
    return p < 0 ? sql : sql.left(p);
}

bool tieneOrSuelto(const QString& condicion) {
    int nivel = 0;
    // "(a OR b) AND c" gives false, "a OR (b)" true.
    for (const sqlts::Ficha& f : sqlts::dividir(condicion)) {
        if (f.esSimbolo('(')) ++nivel;
        else if (f.esSimbolo(')')) --nivel;
        else if (nivel == 0 && f.es("OR")) return true;
    }
    return false;
}

}  // namespace textoSql
