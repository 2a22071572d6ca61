/*
 * Builds a counting statement from the tokens dividir gives, in two shapes. sentenciaDeConteo
 * wraps the statement whole and cuts only its tail, while sentenciaDeConteoDirecta also drops the
 * column list and gives up when it meets a clause it does not handle. Both follow the parenthesis
 * depth, so that a subquery's clauses are not taken for the statement's own, and both end in
 * marcasDe, which trims the bound values to the tokens kept.
 */
#include "platform/db/ConteoSql.h"

#include "platform/db/LexicoSql.h"

using namespace sqlts;

namespace {

// The values of the marks among the tokens [desde, hasta) of `f`, the count
// keeping that part of the statement alone.
void marcasDe(const Fichas& f, int desde, int hasta, QVector<QVariant>* parametros) {
    if (!parametros) return;
    // With "SELECT ?, a FROM t WHERE b = ?" cut at FROM, antes and dentro are both 1, so the
    // second value alone stays.
    int antes = 0, dentro = 0;
    for (int i = 0; i < hasta && i < f.size(); ++i) {
        if (f.at(i).esSimbolo('?')) ++(i < desde ? antes : dentro);
    }
    *parametros = parametros->mid(antes, dentro);
}

bool esAgregado(const Ficha& t) {
    for (const char* p : {"COUNT", "COUNT_BIG", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT", "STRING_AGG"})
        if (t.es(p)) return true;
    return false;
}

}  // namespace

QString sentenciaDeConteo(const QString& select, QVector<QVariant>* parametros) {
    const Fichas f = dividir(select);
    int nivel = 0, orden = -1, fin = int(f.size());
    bool conTop = false;
    for (int i = 0; i < f.size(); ++i) {
        const Ficha& t = f.at(i);
        if (t.esSimbolo('(')) ++nivel;
        else if (t.esSimbolo(')')) --nivel;
        else if (nivel == 0 && t.es("TOP")) conTop = true;
        else if (nivel == 0 && t.es("ORDER") && en(f, siguiente(f, i)).es("BY")) orden = i;
        else if (nivel == 0 && t.esSimbolo(';')) {
            fin = i;
            break;
        }
    }
    // Beside TOP the order stays, since it decides which rows are taken.
    if (orden >= 0 && !conTop) fin = orden;
    marcasDe(f, 0, fin, parametros);
    // The line break ends a closing "--" remark of the statement before the parenthesis.
    return QStringLiteral("SELECT COUNT(*) FROM (") + unir(f, 0, fin) + QStringLiteral("\n) AS Cuenta");
}

std::optional<QString> sentenciaDeConteoDirecta(const QString& select, QVector<QVariant>* parametros) {
    const Fichas f = dividir(select);
    const int inicio = siguiente(f, -1);
    if (inicio >= f.size() || !f.at(inicio).es("SELECT")) return std::nullopt;
    const int primera = siguiente(f, inicio);
    if (primera < f.size() && (f.at(primera).es("DISTINCT") || f.at(primera).es("TOP"))) return std::nullopt;
    int nivel = 0, desde = -1, orden = -1;
    for (int i = primera; i < f.size(); ++i) {
        const Ficha& t = f.at(i);
        if (t.esSimbolo('(')) {
            ++nivel;
            continue;
        }
        if (t.esSimbolo(')')) {
            --nivel;
            continue;
        }
        // Tested at any depth, before the nivel check: ISNULL(SUM(x), 0) makes one row of many
        // although SUM sits inside parentheses. Once FROM is found, a subquery in the conditions
        // may aggregate freely.
        if (desde < 0 && ((esAgregado(t) && siguiente(f, i) < f.size() && f.at(siguiente(f, i)).esSimbolo('(')) ||
                          t.es("OVER") || t.es("INTO")))
            return std::nullopt;
        if (nivel > 0) continue;
        if (desde < 0 && t.es("FROM")) desde = i;
        else if (t.es("GROUP") || t.es("HAVING") || t.es("UNION") || t.es("INTERSECT") || t.es("EXCEPT") ||
                 t.es("LIMIT") || t.es("OFFSET") || t.es("FOR") || t.esSimbolo(';'))
            return std::nullopt;
        else if (desde >= 0 && t.es("ORDER") && siguiente(f, i) < f.size() && f.at(siguiente(f, i)).es("BY"))
            orden = i;
    }
    if (desde < 0) return std::nullopt;
    const int hasta = orden >= 0 ? orden : int(f.size());
    // Reached only after the last refusal, so the values are untouched when the answer is nothing.
    marcasDe(f, desde, hasta, parametros);
    // A negative LIMIT means no limit to SQLite, yet its presence keeps the subquery from being
    // merged into the outer count.
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 ") + unir(f, desde, hasta) +
           QStringLiteral("\nLIMIT -1) AS Cuenta");
}
