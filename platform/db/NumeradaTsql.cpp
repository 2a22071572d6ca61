// The grid's page of a list whose key may repeat:
//   SELECT TOP n * FROM (SELECT *, ROW_NUMBER() OVER (ORDER BY o) AS qv_fila
//     FROM t W) AS qv_filas WHERE qv_fila > m ORDER BY qv_fila
// numbers the whole list for each page. Its order o tells every row apart, so
// the page is the rows m+1 to m+n of t W in that order: read with LIMIT …
// OFFSET, which stops after the page (and walks an index of o where there is
// one), numbered again from m+1 in the same order. OFFSET still passes every
// row before the page; a page near the end is better read from the end, in o
// turned round, and put back in order: SQLite's DESC is the exact reverse of
// its ASC, Nulls included (first in one, last in the other). The page right
// after one just read starts after that page's last row: its values of o,
// handed to qv_fila_anotada as each row comes, are the seek's.

#include "platform/db/ConteoSql.h"
#include "platform/db/ReglasTsql.h"

namespace sqlts {
namespace {

// Position in s of token index i.
int posicionDe(const QVector<int>& s, int i) { return int(std::find(s.begin(), s.end(), i) - s.begin()); }

// The order f[desde, hasta) as its items' expressions and directions (true:
// descending); nothing when an item says where its Nulls go (neither the
// reverse nor a seek would keep them there).
std::optional<QVector<QPair<QString, bool>>> itemsDeOrden(const Fichas& f, int desde, int hasta) {
    QVector<QPair<QString, bool>> items;
    for (const auto& [a, b] : partesPorComas(f, desde, hasta)) {
        int ultima = -1;
        for (int i = a; i < b; ++i) {
            if (f.at(i).es("NULLS")) return std::nullopt;
            if (f.at(i).significativa()) ultima = i;
        }
        if (ultima < 0) return std::nullopt;
        const bool sentido = f.at(ultima).es("ASC") || f.at(ultima).es("DESC");
        items.append({unir(f, a, sentido ? ultima : ultima + 1).trimmed(), f.at(ultima).es("DESC")});
    }
    return items;
}

// The order with each item's direction turned round.
QString alReves(const QVector<QPair<QString, bool>>& items) {
    QStringList r;
    for (const auto& [e, desc] : items) r << e + (desc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    return r.join(u',');
}

// The rows after the one whose values of the order's items are ?3, ?4, …, in
// that order: each item Null-safe (Nulls come first ascending, last
// descending), so it holds whatever the values are.
QString despuesDe(const QVector<QPair<QString, bool>>& items, int i = 0) {
    const QString e = u'(' + items.at(i).first + u')';
    const QString k = QStringLiteral("?") + QString::number(i + 3);
    const QString pasa = items.at(i).second
                             ? u'(' + e + QStringLiteral(" < ") + k + QStringLiteral(" OR (") + e +
                                   QStringLiteral(" IS NULL AND ") + k + QStringLiteral(" IS NOT NULL))")
                             : u'(' + e + QStringLiteral(" > ") + k + QStringLiteral(" OR (") + k +
                                   QStringLiteral(" IS NULL AND ") + e + QStringLiteral(" IS NOT NULL))");
    if (i + 1 == items.size()) return pasa;
    return u'(' + pasa + QStringLiteral(" OR (") + e + QStringLiteral(" IS ") + k + QStringLiteral(" AND ") +
           despuesDe(items, i + 1) + QStringLiteral("))");
}

// The same as one comparison of row values, which an index of the items can
// seek: right only when every item ascends and no value is Null (a row's Null
// then sorts before the values, as its comparison leaves it out).
QString despuesDeFila(const QVector<QPair<QString, bool>>& items) {
    QStringList e, k;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).second) return QString();
        e << u'(' + items.at(i).first + u')';
        k << QStringLiteral("?") + QString::number(i + 3);
    }
    return u'(' + e.join(QStringLiteral(", ")) + QStringLiteral(") > (") + k.join(QStringLiteral(", ")) + u')';
}

}  // namespace

std::optional<FormaNumerada> numerarPorLimite(Fichas& f) {
    const QVector<int> s = significativas(f, 0, int(f.size()));
    for (int k0 = 0; k0 < s.size(); ++k0) {
        int k = k0;
        if (!leer(f, s, k, {"SELECT", "TOP"}) || k >= s.size() || f.at(s.at(k)).clase != Clase::Numero) continue;
        const QString filas = f.at(s.at(k++)).texto;
        if (!leer(f, s, k, {"*", "FROM", "("})) continue;
        const int abre = s.at(k - 1), cierra = cierre(f, abre);
        if (!leer(f, s, k, {"SELECT", "*", ",", "ROW_NUMBER", "(", ")", "OVER", "("})) continue;
        const int cierraOrden = cierre(f, s.at(k - 1));
        if (!leer(f, s, k, {"ORDER", "BY"})) continue;
        const QString orden = unir(f, s.at(k), cierraOrden);
        const std::optional<QVector<QPair<QString, bool>>> items = itemsDeOrden(f, s.at(k), cierraOrden);
        k = posicionDe(s, cierraOrden) + 1;
        if (!leer(f, s, k, {"AS", "qv_fila", "FROM"})) continue;
        const QString fuente = unir(f, s.at(k), cierra);
        k = posicionDe(s, cierra) + 1;
        if (!leer(f, s, k, {"AS", "qv_filas", "WHERE", "qv_fila", ">"}) || k >= s.size() ||
            f.at(s.at(k)).clase != Clase::Numero)
            continue;
        const QString salto = f.at(s.at(k++)).texto;
        if (!leer(f, s, k, {"ORDER", "BY", "qv_fila"}) || k >= s.size() || !f.at(s.at(k)).esSimbolo(')')) continue;
        const int fin = s.at(k - 1);
        const QString numeradas = QStringLiteral("SELECT *, ROW_NUMBER() OVER (ORDER BY ") + orden + QStringLiteral(") + ") +
                                  salto + QStringLiteral(" AS qv_fila FROM (SELECT * FROM ");
        const Fichas antes = f.mid(0, s.at(k0)), despues = f.mid(fin + 1);
        const Fichas nueva = dividir(numeradas + fuente + QStringLiteral("\nORDER BY ") + orden + QStringLiteral(" LIMIT ") +
                                     filas + QStringLiteral(" OFFSET ") + salto + QStringLiteral(") AS qv_filas"));
        f = antes + nueva + despues;
        const std::optional<QString> conteo = sentenciaDeConteoDirecta(QStringLiteral("SELECT * FROM ") + fuente);
        bool filasOk = false, saltoOk = false;
        const qint64 nFilas = filas.toLongLong(&filasOk), nSalto = salto.toLongLong(&saltoOk);
        if (!items || !conteo || !filasOk || !saltoOk) return std::nullopt;
        // The engine's own forms: ?1 rows before the page, ?2 its rows, ?3 … the
        // last row's values of the order before it. They number nothing: the
        // page's rows come as its ORDER BY gives them (a subquery with an
        // OFFSET is never merged into the query around it, but read row by
        // row as it gives them), the condition hands each one's values to
        // qv_fila_anotada as it comes, and the engine numbers them, as
        // ROW_NUMBER() does; the grid's outer order by that number goes. Only
        // where nothing else around the page names the number. The rows keep
        // the page's order only where the query around it reads the page alone
        // ("SELECT … FROM (page) AS name ORDER BY qv_fila"), and the engine's
        // own parameters are theirs only where the statement has none.
        const auto soloSignificativas = [](const Fichas& fichas) {
            Fichas r;
            for (const Ficha& t : fichas)
                if (t.significativa()) r.append(t);
            return r;
        };
        const Fichas previas = soloSignificativas(antes), finales = soloSignificativas(despues);
        const qsizetype n = finales.size();
        const bool soloLaPagina =
            previas.size() >= 4 && previas.first().es("SELECT") && previas.at(previas.size() - 2).es("FROM") &&
            previas.last().esSimbolo('(') &&
            std::count_if(previas.begin(), previas.end(), [](const Ficha& t) { return t.es("FROM"); }) == 1 &&
            (n == 5 || (n == 6 && finales.at(1).es("AS"))) && finales.first().esSimbolo(')') &&
            esNombre(finales.at(n - 4)) &&
            finales.at(n - 3).es("ORDER") && finales.at(n - 2).es("BY") && finales.at(n - 1).es("qv_fila");
        const auto nombraNumero = [](const Fichas& fichas) {
            return std::any_of(fichas.begin(), fichas.end(), [](const Ficha& t) { return t.es("qv_fila"); });
        };
        // What follows the page, without that order.
        Fichas sinOrden = despues;
        if (soloLaPagina) {
            while (!sinOrden.last().es("ORDER")) sinOrden.removeLast();
            sinOrden.removeLast();
        }
        const auto conParametros = [](const Fichas& fichas) {
            return std::any_of(fichas.begin(), fichas.end(),
                               [](const Ficha& t) { return t.clase == Clase::Variable || t.esSimbolo('?'); });
        };
        const bool propiasDelMotor =
            soloLaPagina && !nombraNumero(antes) && !conParametros(antes) && !conParametros(dividir(fuente));
        QStringList valores;
        for (const auto& item : *items) valores << u'(' + item.first + u')';
        const QString anotada = QStringLiteral(") AS qv_filas WHERE qv_fila_anotada(") + valores.join(QStringLiteral(", ")) + u')';
        const QString sinNumero = QStringLiteral("SELECT *, 0 AS qv_fila FROM (SELECT * FROM ");
        const auto forma = [&](const QString& pagina) {
            if (!propiasDelMotor || pagina.isEmpty()) return Fichas();
            return antes + dividir(sinNumero + pagina + anotada) + sinOrden;
        };
        const auto tras = [&](const QString& condicion) {
            if (condicion.isEmpty()) return Fichas();
            return forma(QStringLiteral("(SELECT * FROM ") + fuente + QStringLiteral(") AS qv_fuente WHERE ") + condicion +
                         QStringLiteral("\nORDER BY ") + orden + QStringLiteral(" LIMIT ?2 OFFSET 0"));
        };
        // Whether another row of the list holds the same values of the order
        // (?1 …): only the host's columns tell every row apart, and a seek past
        // a row tied with others would pass them over.
        QStringList iguales;
        for (int i = 0; i < valores.size(); ++i)
            iguales << valores.at(i) + QStringLiteral(" IS ?") + QString::number(i + 1);
        const Fichas empatadas =
            dividir(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM (SELECT * FROM ") + fuente +
                    QStringLiteral(") AS qv_fuente WHERE ") + iguales.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 2)"));
        return FormaNumerada{nFilas,
                             nSalto,
                             forma(QStringLiteral("(SELECT * FROM ") + fuente + QStringLiteral("\nORDER BY ") +
                                   alReves(*items) + QStringLiteral(" LIMIT ?1)\nORDER BY ") + orden +
                                   QStringLiteral(" LIMIT -1 OFFSET 0")),
                             dividir(*conteo),
                             forma(fuente + QStringLiteral("\nORDER BY ") + orden + QStringLiteral(" LIMIT ?2 OFFSET ?1")),
                             tras(despuesDeFila(*items)),
                             tras(despuesDe(*items)),
                             empatadas,
                             int(items->size())};
    }
    return std::nullopt;
}

}  // namespace sqlts
