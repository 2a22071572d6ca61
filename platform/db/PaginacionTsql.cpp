// The paged grid's statement run as one ordered scan. The grid pages with
//   SELECT list FROM (SELECT TOP n * FROM t WHERE k NOT IN
//     (SELECT TOP m k FROM t W ORDER BY o) AND W' ORDER BY o) AS Paginacion …
// which costs a scan of the m skipped rows twice and a NOT IN probe per row.
// Where k is unique and never Null in t and W' is W, the derived table is the
// rows m+1 to m+n of t in that order: their keys are read by one scan that
// touches only the columns the order and the condition need, and the rows are
// then fetched by key in that same order. A page with no order at all walks
// the key's order, as the server's clustered key would. Any other text stays
// as it is.

#include "platform/db/ConteoSql.h"
#include "platform/db/ReglasTsql.h"

#include <algorithm>

namespace sqlts {
namespace {

// The same token by meaning: a name bracketed or not ([Codigo] is CODIGO).
bool mismoTexto(const Ficha& a, const Ficha& b) {
    if (esNombre(a) && esNombre(b)) return a.nombre().compare(b.nombre(), Qt::CaseInsensitive) == 0;
    if (a.clase != b.clase) return false;
    if (a.clase == Clase::Cadena || a.clase == Clase::Numero) return a.texto == b.texto;
    return a.nombre().compare(b.nombre(), Qt::CaseInsensitive) == 0;
}

// A run of tokens compared by meaning: blanks and remarks apart, names and
// keywords in any case, brackets around names ignored.
QString normal(const Fichas& f, const QVector<int>& s, int desde, int hasta) {
    QString r;
    for (int k = desde; k < hasta; ++k) {
        const Ficha& t = f.at(s.at(k));
        r += (t.clase == Clase::Cadena || t.clase == Clase::Numero) ? t.texto : t.nombre().toLower();
        r += u'\x1f';
    }
    return r;
}

// The conditions joined by a top-level AND in s[desde, hasta), each without
// the brackets that enclose it whole. A condition with a top-level OR is one
// condition. BETWEEN's own AND and CASE's inner words are not joins.
void condiciones(const Fichas& f, const QVector<int>& s, int desde, int hasta, QStringList& salida) {
    while (hasta - desde >= 2 && f.at(s.at(desde)).esSimbolo('(') && cierre(f, s.at(desde)) == s.at(hasta - 1)) {
        ++desde;
        --hasta;
    }
    QVector<int> cortes;
    int nivel = 0, casos = 0;
    bool entre = false, conOr = false;
    for (int k = desde; k < hasta; ++k) {
        const Ficha& t = f.at(s.at(k));
        if (t.esSimbolo('(')) ++nivel;
        else if (t.esSimbolo(')')) --nivel;
        else if (nivel > 0) continue;
        else if (t.es("CASE")) ++casos;
        else if (t.es("END") && casos > 0) --casos;
        else if (casos > 0) continue;
        else if (t.es("BETWEEN")) entre = true;
        else if (t.es("OR")) conOr = true;
        else if (t.es("AND")) {
            if (entre) entre = false;
            else cortes.append(k);
        }
    }
    if (conOr || cortes.isEmpty()) {
        if (hasta > desde) salida.append(normal(f, s, desde, hasta));
        return;
    }
    cortes.append(hasta);
    int inicio = desde;
    for (const int corte : cortes) {
        condiciones(f, s, inicio, corte, salida);
        inicio = corte + 1;
    }
}

QStringList condicionesOrdenadas(const Fichas& f, const QVector<int>& s, int desde, int hasta) {
    QStringList r;
    condiciones(f, s, desde, hasta, r);
    std::sort(r.begin(), r.end());
    return r;
}

// Position in s of the top-level ORDER BY of s[desde, hasta), or hasta.
int ordenDe(const Fichas& f, const QVector<int>& s, int desde, int hasta) {
    int nivel = 0;
    for (int k = desde; k < hasta; ++k) {
        const Ficha& t = f.at(s.at(k));
        if (t.esSimbolo('(')) ++nivel;
        else if (t.esSimbolo(')')) --nivel;
        else if (nivel == 0 && t.es("ORDER") && k + 1 < hasta && f.at(s.at(k + 1)).es("BY")) return k;
    }
    return hasta;
}

// Whether the select list s[desde, hasta) gives one row for each row it reads,
// and reads nothing the derived table would not have: no DISTINCT, no
// aggregate or window function, no subquery, no rowid (a derived table has none).
bool filaPorFila(const Fichas& f, const QVector<int>& s, int desde, int hasta) {
    static const QStringList kAgregados = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"), QStringLiteral("MIN"),
        QStringLiteral("MAX"), QStringLiteral("TOTAL"), QStringLiteral("GROUP_CONCAT"), QStringLiteral("STRING_AGG"),
        QStringLiteral("JSON_GROUP_ARRAY"), QStringLiteral("JSON_GROUP_OBJECT"), QStringLiteral("JSONB_GROUP_ARRAY"),
        QStringLiteral("JSONB_GROUP_OBJECT")};
    static const QStringList kPalabras = {QStringLiteral("DISTINCT"), QStringLiteral("ALL"),    QStringLiteral("OVER"),
                                          QStringLiteral("SELECT"),   QStringLiteral("ROWID"),  QStringLiteral("OID"),
                                          QStringLiteral("_ROWID_")};
    for (int k = desde; k < hasta; ++k) {
        const Ficha& t = f.at(s.at(k));
        if (!esNombre(t)) continue;
        if (kPalabras.contains(t.nombre(), Qt::CaseInsensitive)) return false;
        if (k + 1 < hasta && f.at(s.at(k + 1)).esSimbolo('(') && kAgregados.contains(t.nombre(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Whether an item of the select list s[desde, hasta) takes the key's name
// without being the key's column ("Fecha AS Codigo", "Fecha Codigo",
// "Fecha 'Codigo'"): an ORDER BY on that name then sorts by the item, and
// a read ordered by the column itself would give other rows.
bool renombraClave(const Fichas& f, const QVector<int>& s, int desde, int hasta, const Ficha& clave) {
    int nivel = 0, inicio = desde;
    for (int k = desde; k <= hasta; ++k) {
        if (k < hasta) {
            const Ficha& t = f.at(s.at(k));
            if (t.esSimbolo('(')) ++nivel;
            else if (t.esSimbolo(')')) --nivel;
            if (nivel > 0 || !t.esSimbolo(',')) continue;
        }
        const int n = k - inicio;
        if (n > 1) {
            const Ficha& ultima = f.at(s.at(k - 1));
            const QString nombre = ultima.clase == Clase::Cadena ? ultima.valorCadena()
                                   : esNombre(ultima)            ? ultima.nombre()
                                                                 : QString();
            const bool columna = n == 3 && f.at(s.at(k - 2)).esSimbolo('.') && esNombre(ultima);
            if (!columna && nombre.compare(clave.nombre(), Qt::CaseInsensitive) == 0) return true;
        }
        inicio = k + 1;
    }
    return false;
}

}  // namespace

std::optional<FormasPagina> paginarGrilla(Fichas& f, const ClaveUnica& unica) {
    const QVector<int> s = significativas(f, 0, int(f.size()));
    // Outer statement: SELECT list FROM ( … ) AS Paginacion rest.
    if (s.isEmpty() || !f.at(s.first()).es("SELECT")) return std::nullopt;
    int k = 1, nivel = 0;
    for (; k < s.size(); ++k) {
        const Ficha& t = f.at(s.at(k));
        if (t.esSimbolo('(')) ++nivel;
        else if (t.esSimbolo(')')) --nivel;
        else if (nivel == 0 && t.es("FROM")) break;
    }
    const int kFrom = k;
    ++k;
    if (k >= s.size() || !f.at(s.at(k)).esSimbolo('(')) return std::nullopt;
    const int abre = s.at(k);
    const int cierra = cierre(f, abre);
    const int kCierra = int(std::find(s.begin(), s.end(), cierra) - s.begin());
    if (kCierra + 2 >= s.size() || !f.at(s.at(kCierra + 1)).es("AS") || !f.at(s.at(kCierra + 2)).es("Paginacion")) return std::nullopt;

    // Derived table: SELECT TOP n * FROM t WHERE k NOT IN (SELECT TOP m k FROM t W O) C O.
    int d = k + 1;
    if (!leer(f, s, d, {"SELECT", "TOP"}) || f.at(s.at(d)).clase != Clase::Numero) return std::nullopt;
    const QString filas = f.at(s.at(d++)).texto;
    if (!leer(f, s, d, {"*", "FROM"}) || d >= kCierra || !esNombre(f.at(s.at(d)))) return std::nullopt;
    const Ficha tabla = f.at(s.at(d++));
    if (!leer(f, s, d, {"WHERE"}) || d >= kCierra || !esNombre(f.at(s.at(d)))) return std::nullopt;
    const Ficha clave = f.at(s.at(d++));
    if (!leer(f, s, d, {"NOT", "IN", "("})) return std::nullopt;
    const int abreSub = s.at(d - 1);
    const int kCierraSub = int(std::find(s.begin(), s.end(), cierre(f, abreSub)) - s.begin());
    if (kCierraSub >= kCierra) return std::nullopt;
    if (!leer(f, s, d, {"SELECT", "TOP"}) || f.at(s.at(d)).clase != Clase::Numero) return std::nullopt;
    const QString salto = f.at(s.at(d++)).texto;
    if (d + 2 >= kCierraSub || !mismoTexto(f.at(s.at(d)), clave) || !f.at(s.at(d + 1)).es("FROM") ||
        !mismoTexto(f.at(s.at(d + 2)), tabla))
        return std::nullopt;
    const int inicioW = d + 3;
    const int ordenSub = ordenDe(f, s, inicioW, kCierraSub);
    const int ordenPag = ordenDe(f, s, kCierraSub + 1, kCierra);
    // Without an order the server walks the table by its clustered key, the
    // skipped keys and the page alike; this engine would walk the page in
    // storage order and the skipped keys by the key's index, so pages would
    // repeat and lose rows. Both walk the key's order here.
    if (ordenSub == kCierraSub && ordenPag == kCierra) {
        const Fichas orden = dividir(QStringLiteral(" ORDER BY ") + clave.texto + u' ');
        for (const int antes : {cierra, s.at(kCierraSub)}) f = f.mid(0, antes) + orden + f.mid(antes);
        return paginarGrilla(f, unica);
    }
    if (!unica) return std::nullopt;
    // The same order in both, and one there is: without it no page is defined.
    if (ordenSub == kCierraSub || normal(f, s, ordenSub, kCierraSub) != normal(f, s, ordenPag, kCierra)) return std::nullopt;
    // The same condition in both: W (after its WHERE) and C (after its first AND).
    int desdeW = inicioW;
    if (desdeW < ordenSub && !leer(f, s, desdeW, {"WHERE"})) return std::nullopt;
    int desdeC = kCierraSub + 1;
    if (desdeC < ordenPag && !leer(f, s, desdeC, {"AND"})) return std::nullopt;
    if (condicionesOrdenadas(f, s, desdeW, ordenSub) != condicionesOrdenadas(f, s, desdeC, ordenPag)) return std::nullopt;
    if (!unica(tabla.nombre(), clave.nombre())) return std::nullopt;

    // Ordered by the key itself (ORDER BY k [ASC|DESC]), the key's index is
    // walked in order and the walk stops after the page.
    const bool porClave = ordenSub + 2 < kCierraSub && mismoTexto(f.at(s.at(ordenSub + 2)), clave) &&
                          (ordenSub + 3 == kCierraSub ||
                           (ordenSub + 4 == kCierraSub &&
                            (f.at(s.at(ordenSub + 3)).es("ASC") || f.at(s.at(ordenSub + 3)).es("DESC"))));
    const bool descendente = porClave && ordenSub + 4 == kCierraSub && f.at(s.at(ordenSub + 3)).es("DESC");

    // The keys of the page in order, then each row by its key in that order
    // (CROSS JOIN keeps the keys as the outer loop).
    const QString t = tabla.texto, c = clave.texto;
    const QString w = unir(f, s.at(desdeW), s.at(ordenSub));
    QString condicion = unir(f, s.at(inicioW), s.at(ordenSub));
    // The condition is kept from choosing another index, whose rows would all
    // be sorted first (the planner cannot tell a range that takes every row
    // from one that takes a few).
    const QString cumple = QStringLiteral("CASE WHEN ") + w + QStringLiteral("\nTHEN 1 ELSE 0 END = 1");
    if (desdeW < ordenSub && porClave) condicion = QStringLiteral("WHERE ") + cumple + u' ';
    const auto pagina = [&](const QString& claves, const QString& claveUnida) {
        Fichas r = f.mid(0, abre + 1);
        r += dividir(QStringLiteral("SELECT ") + t + QStringLiteral(".* FROM (") + claves +
                     QStringLiteral("\n) AS qv_pagina CROSS JOIN ") + t + QStringLiteral(" ON ") + t + u'.' + c +
                     QStringLiteral(" = ") + claveUnida);
        r += f.mid(cierra);
        return r;
    };

    std::optional<FormasPagina> formas;
    // A statement with parameters of its own keeps its one form: the engine
    // binds the forms' parameters alone.
    const bool conParametros = std::any_of(s.begin(), s.end(), [&](int i) {
        return f.at(i).esSimbolo('?') || f.at(i).clase == Clase::Variable;
    });
    bool filasOk = false, saltoOk = false;
    const qint64 nFilas = filas.toLongLong(&filasOk), nSalto = salto.toLongLong(&saltoOk);
    // Counted as the engine counts a list, without the joins no condition needs.
    const QString todo = QStringLiteral("SELECT * FROM ") + t;
    const std::optional<QString> total = porClave ? sentenciaDeConteoDirecta(todo) : std::nullopt;
    const std::optional<QString> conteo =
        porClave ? sentenciaDeConteoDirecta(desdeW < ordenSub ? todo + QStringLiteral(" WHERE ") + w + u'\n' : todo)
                 : std::nullopt;
    if (!conParametros && filasOk && saltoOk && total && conteo) {
        const QString siCumple = desdeW < ordenSub ? cumple : QStringLiteral("1");
        const QString sentido = descendente ? QStringLiteral(" DESC") : QString();
        const QString contrario = descendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        const QString desde = QStringLiteral("SELECT ") + c + QStringLiteral(" AS qv_clave FROM ") + t +
                              QStringLiteral(" WHERE ");
        const QString recordada = QStringLiteral("qv_ultima_clave(qv_pagina.qv_clave)");
        const auto adelante = [&](const QString& condicion) {
            return pagina(desde + condicion + QStringLiteral("\nORDER BY ") + c + sentido +
                              QStringLiteral(" LIMIT ?1 OFFSET ?2"),
                          recordada);
        };
        // Read backwards, the keys are put back in order; the LIMIT keeps the
        // planner from dropping an order it would take for no more than a
        // subquery's (the keys must reach the join in page order).
        const auto atras = [&](const QString& condicion) {
            return pagina(QStringLiteral("SELECT qv_clave FROM (") + desde + condicion + QStringLiteral("\nORDER BY ") +
                              c + contrario + QStringLiteral(" LIMIT ?1 OFFSET ?2\n) ORDER BY qv_clave") + sentido +
                              QStringLiteral(" LIMIT ?1"),
                          recordada);
        };
        formas.emplace();
        formas->filas = nFilas;
        formas->salto = nSalto;
        formas->adelante = adelante(siCumple);
        formas->atras = atras(siCumple);
        formas->adelanteTodas = adelante(QStringLiteral("1"));
        formas->atrasTodas = atras(QStringLiteral("1"));
        const QString seek = (descendente ? QStringLiteral(" < ?1") : QStringLiteral(" > ?1"));
        formas->despues = pagina(desde + siCumple + QStringLiteral("\nAND ") + c + seek + QStringLiteral("\nORDER BY ") +
                                     c + sentido + QStringLiteral(" LIMIT ?2"),
                                 recordada);
        // Without the guard that keeps the planner on the key's index: the
        // engine runs this only for a list of few rows reached by an index of
        // its condition.
        if (desdeW < ordenSub)
            formas->ordenada = pagina(desde + w + QStringLiteral("\nORDER BY ") + c + sentido +
                                          QStringLiteral(" LIMIT ?1 OFFSET ?2"),
                                      recordada);
        // Where the outer statement keeps the page's rows as they are (the
        // same condition, the same order, a list of one row per row), the
        // page is read straight from the table or view: one walk of the key's
        // index, each row fetched once, nothing sorted again. Each row the
        // walk passes goes to qv_anotar_clave; the walk stops on the page's
        // last row, so that is the key it keeps (when the rows run out first,
        // none past the page's last holds the condition, and a seek after
        // either key reads the same rows). The engine runs these only while
        // the plan walks the key in order (no sort of its own).
        const int restoFuera = kCierra + 3;
        const int ordenFuera = ordenDe(f, s, restoFuera, int(s.size()));
        int desdeFuera = restoFuera;
        const bool directa =
            ordenFuera < s.size() && normal(f, s, ordenFuera, int(s.size())) == normal(f, s, ordenSub, kCierraSub) &&
            (desdeFuera == ordenFuera || leer(f, s, desdeFuera, {"WHERE"})) &&
            condicionesOrdenadas(f, s, desdeFuera, ordenFuera) == condicionesOrdenadas(f, s, desdeW, ordenSub) &&
            filaPorFila(f, s, 1, kFrom) && !renombraClave(f, s, 1, kFrom, clave);
        if (directa) {
            const auto leida = [&](const QString& condicion, const QString& filas) {
                Fichas r = f.mid(0, s.at(kFrom) + 1);
                r += dividir(u' ' + t + QStringLiteral(" AS Paginacion WHERE ") + siCumple +
                             QStringLiteral(" AND qv_anotar_clave(") + c + u')' + condicion +
                             QStringLiteral("\nORDER BY ") + c + sentido + QStringLiteral(" LIMIT ") + filas);
                return r;
            };
            formas->primera = leida(QString(), QStringLiteral("?1"));
            formas->despuesDirecta = leida(QStringLiteral(" AND ") + c + seek, QStringLiteral("?2"));
        }
        formas->total = dividir(*total);
        formas->conteo = dividir(*conteo);
        formas->claves = dividir(QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + t +
                                 (desdeW < ordenSub ? QStringLiteral(" WHERE ") + w + u'\n' : QString()));
        formas->tabla = tabla.nombre();
        formas->clave = clave.nombre();
        formas->descendente = descendente;
    }

    const QString claves = QStringLiteral("SELECT ") + c + QStringLiteral(" AS qv_clave FROM ") + t + u' ' + condicion +
                           unir(f, s.at(ordenSub), s.at(kCierraSub)) + QStringLiteral(" LIMIT ") + filas +
                           QStringLiteral(" OFFSET ") + salto;
    f = pagina(claves, QStringLiteral("qv_pagina.qv_clave"));
    return formas;
}

}  // namespace sqlts
