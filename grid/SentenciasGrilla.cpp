/*
 * Builds a paged grid's SQL by cutting and joining text, without parsing the statement.
 * SentenciaPagina drives the work: ArmarCondicion stores the clause in CondicionWhere,
 * ArmarPaginacion then wraps the table in a derived table holding one page, and the clause and an
 * order are set again outside it. These steps write to the shared state (CondicionWhere,
 * PrimaryKey, the select lists), so their order matters. Outside Oracle, an empty Desempate means
 * a page cut by NOT IN, and a filled one a page numbered by ROW_NUMBER.
 */
#include "grid/SentenciasGrilla.h"

#include "platform/db/LexicoSql.h"
#include "platform/db/PalabrasSql.h"
#include "platform/vb.h"

using namespace textoSql;

namespace {

// A WHERE clause ("WHERE cond" or " where cond") whose condition holds an OR of
// its own gets the condition in brackets.
QString clausulaAislada(const QString& clausula) {
    const qsizetype p = posicion(clausula, QStringLiteral("where"));
    if (p < 0) return clausula;
    const QString condicion = clausula.mid(p + 5);
    // AND binds tighter than OR: « where a=1 or b=2» followed by « AND c=3» would let through
    // every row with a=1. It comes back as « where (a=1 or b=2) ».
    if (!tieneOrSuelto(condicion)) return clausula;
    return clausula.left(p + 5) + QStringLiteral(" (") + condicion.trimmed() + QStringLiteral(") ");
}

// VB's Mid with a length: a negative length is an invalid call.
QString tramo(const QString& texto, qsizetype desde, qsizetype largo) {
    // QString::mid reads a negative length as "up to the end", so reversed bounds would silently
    // take in the rest of the statement.
    if (largo < 0) throw vb::ErrorVB(vb::ErrLlamadaInvalida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    return texto.mid(desde, largo);
}

// A column's name as an order item compares it: without brackets, in lower case.
QString nombreDeOrden(QString item) {
    item = item.trimmed();
    // The direction goes before the brackets, since «[Fecha] Desc» ends in «]» only once it is
    // cut; the result is «fecha».
    for (const char* sentido : {" asc", " desc"}) {
        if (item.endsWith(QLatin1String(sentido), Qt::CaseInsensitive)) item.chop(qsizetype(qstrlen(sentido)));
    }
    item = item.trimmed();
    if (item.startsWith(u'[') && item.endsWith(u']')) item = item.mid(1, item.size() - 2);
    return item.toLower();
}

// The order items of a numbered page: the grid's order, then the key and
// the columns that break its ties, each column once (the server refuses a
// column named twice in an order), in the direction of the order's last item
// (so that an index of them can be walked one way).
QString ordenNumerado(const EstadoGrilla& e) {
    QStringList items, nombres;
    const qsizetype p = posicion(e.OrderBy, QStringLiteral("order by"));
    if (p >= 0) {
        // Cut at the commas outside brackets and literals.
        const sqlts::Fichas f = sqlts::dividir(e.OrderBy.mid(p + 8));
        for (const auto& [desde, hasta] : sqlts::partesPorComas(f, 0, int(f.size())))
            items << sqlts::unir(f, desde, hasta).trimmed();
        items.removeAll(QString());
        for (const QString& i : items) nombres << nombreDeOrden(i);
    }
    // Read before the key is added, while the last item is still the grid's own. With « Order by
    // [Nombre] Desc », key ID and Desempate {ID} the result is «[Nombre] Desc, [ID] Desc»; without
    // an order it is «[ID]».
    const bool descendente = !items.isEmpty() && items.last().endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
    for (const QString& c : QStringList{e.PrimaryKey} + e.Desempate) {
        const QString nombre = nombreDeOrden(c);
        if (nombres.contains(nombre)) continue;
        nombres << nombre;
        items << (c.startsWith(u'[') ? c : QStringLiteral("[") + c + u']') +
                     (descendente ? QStringLiteral(" Desc") : QString());
    }
    return items.join(QStringLiteral(", "));
}

bool numerada(const EstadoGrilla& e, const QString& motor) {
    // ArmarPaginacion and SentenciaPagina must get the same answer here: the outer «ORDER BY
    // qv_fila» is valid only over the form that makes that column.
    return !e.Desempate.isEmpty() && !contiene(motor, QStringLiteral("ORACLE"));
}

}  // namespace

QString TablaPaginada(const QString& sql) {
    const qsizetype desde = posicion(sql, QStringLiteral("FROM "));
    if (desde < 0) return QString();
    const QString resto = sql.mid(desde + 5);
    const qsizetype blanco = resto.indexOf(' ');
    return (blanco < 0 ? resto : resto.left(blanco)).trimmed();
}

QString ClaveDePagina(const EstadoGrilla& e) { return e.PrimaryKey.isEmpty() ? QStringLiteral("ID") : e.PrimaryKey; }

QStringList DesempateDeClave(const EstadoGrilla& e, bool unica) {
    if (!e.ClaveFilas.isEmpty()) {
        // A single column equal to the key, brackets and case aside, breaks no ties, so the empty
        // list keeps the NOT IN form.
        const bool soloLaClave =
            e.ClaveFilas.size() == 1 && nombreDeOrden(e.ClaveFilas.first()) == nombreDeOrden(e.PrimaryKey);
        return soloLaClave ? QStringList() : e.ClaveFilas;
    }
    // Naming the key again adds no column, since ordenNumerado drops the repeat, but a list that
    // is not empty is what makes numerada choose ROW_NUMBER.
    return unica ? QStringList() : QStringList{ClaveDePagina(e)};
}

void ArmarCondicion(EstadoGrilla& e) {
    const QString& filtro = e.FiltroBusqueda;
    if (!contiene(e.SQL, QStringLiteral("WHERE"))) {
        e.CondicionWhere = filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
        return;
    }
    const qsizetype donde = posicion(e.SQL, QStringLiteral("WHERE"));
    // The clause stops before ORDER BY because the filter is appended to it. An ORDER BY standing
    // before the first WHERE makes the length negative, and tramo throws.
    const QString propia = contiene(e.SQL, QStringLiteral("ORDER BY"))
                               ? tramo(e.SQL, donde, posicion(e.SQL, QStringLiteral("order by")) - donde)
                               : e.SQL.mid(donde);
    e.CondicionWhere = filtro.isEmpty() ? propia : clausulaAislada(propia) + QStringLiteral(" AND ") + filtro;
}

QString ArmarPaginacion(EstadoGrilla& e, const QString& textoPagina, const QString& motor) {
    if (contiene(e.SQL, QStringLiteral(" join ")) || contiene(e.SQL, QStringLiteral(" group by "))) return QString();
    const QString tabla = TablaPaginada(e.SQL);
    // Must precede ordenNumerado, which would turn an empty key into the item «[]».
    if (e.PrimaryKey.isEmpty()) e.PrimaryKey = QStringLiteral("ID");
    const QString& k = e.PrimaryKey;
    const QString n = QString::number(e.PageSize);
    // Rows to skip: PageSize 10 and page «3» give 10 * 3 - 10 = 20, and page «1» gives 0.
    const QString salto = QString::number(vb::CLng(double(e.PageSize) * vb::Val(textoPagina) - e.PageSize));
    const QString& cw = e.CondicionWhere;
    if (numerada(e, motor)) {
        // Rows are numbered after the clause, search included, has chosen them. With 10 rows a
        // page, page 3 takes TOP 10 where qv_fila > 20, rows 21 to 30; ORDER BY qv_fila makes TOP
        // take the lowest numbers.
        return QStringLiteral(" FROM (SELECT TOP ") + n + QStringLiteral(" * FROM (SELECT *, ROW_NUMBER() OVER (ORDER BY ") +
               ordenNumerado(e) + QStringLiteral(") AS qv_fila FROM ") + tabla + QStringLiteral(" ") + cw +
               QStringLiteral(") AS qv_filas WHERE qv_fila > ") + salto +
               QStringLiteral(" ORDER BY qv_fila) AS Paginacion ");
    }
    const QString& filtro = e.FiltroBusqueda;

    // The page's own rows: the search (over all pages) and the statement's condition.
    QString condiciones;
    if (e.Find != 1 && !filtro.isEmpty()) condiciones += QStringLiteral(" and ") + filtro;
    // Only the clause's own keyword goes: a subquery's WHERE, or a searched
    // text holding "where ", must stay whole.
    QString propia = cw;
    qsizetype inicio = 0;
    while (inicio < cw.size() && cw.at(inicio).isSpace()) ++inicio;
    if (QStringView(cw).mid(inicio).startsWith(QStringLiteral("where "), Qt::CaseInsensitive)) propia.remove(inicio, 6);
    // CondicionWhere already includes the filter, so it is taken out to leave the statement's own
    // condition. The form with « and » goes first, or a dangling AND would remain; from « where
    // c=3» with filter «c=3» only a blank is left and nothing is added.
    if (!filtro.trimmed().isEmpty()) {
        propia = reemplazado(propia, QStringLiteral(" and ") + filtro, QString());
        propia = reemplazado(propia, filtro, QString());
    }
    if (!propia.trimmed().isEmpty()) {
        // Joined behind the NOT IN test, a bare OR would bring rows of other pages into this one.
        condiciones += QStringLiteral(" and ") +
                       (tieneOrSuelto(propia) ? QStringLiteral("(") + propia.trimmed() + QStringLiteral(") ") : propia);
    }
    condiciones += QStringLiteral(" ") + e.OrderBy;

    if (contiene(motor, QStringLiteral("ORACLE"))) {
        // ROWNUM is joined to the clause by AND, hence the brackets; an empty clause needs a WHERE
        // instead. Oracle takes no AS before a derived table's alias.
        return QStringLiteral(" FROM (SELECT *  FROM ") + tabla + QStringLiteral(" WHERE ROWNUM<=") + n +
               QStringLiteral(" AND ") + k + QStringLiteral(" NOT IN (SELECT ") + k + QStringLiteral(" FROM ") + tabla +
               QStringLiteral(" ") + clausulaAislada(cw) +
               (cw.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               QStringLiteral(" ROWNUM<=") + salto + QStringLiteral(" ") + e.OrderBy + QStringLiteral(") ") + condiciones +
               QStringLiteral(")  Paginacion ");
    }
    // The first `salto` keys in the grid's order are left out and the next `n` rows kept, so page
    // 3 of 10 rows skips 20 keys. On page 1 TOP 0 gives an empty list, and NOT IN then lets every
    // row pass.
    return QStringLiteral(" FROM (SELECT TOP ") + n + QStringLiteral(" *  FROM ") + tabla + QStringLiteral(" WHERE ") + k +
           QStringLiteral(" NOT IN (SELECT TOP ") + salto + QStringLiteral(" ") + k + QStringLiteral(" FROM ") + tabla +
           QStringLiteral(" ") + cw + QStringLiteral(" ") + e.OrderBy + QStringLiteral(") ") + condiciones +
           QStringLiteral(") AS Paginacion ");
}

QString SentenciaConteo(EstadoGrilla& e, bool listasConBarras) {
    const QString& filtro = e.FiltroBusqueda;
    if (filtro.isEmpty()) return e.SQL;
    QString c;
    // A filter cannot follow an ORDER BY, so the text is cut there with its select list kept; only
    // the other branch rebuilds the list from the state.
    if (contiene(e.SQL, QStringLiteral("Order by"))) {
        c = antesDe(e.SQL, QStringLiteral("Order by"));
    } else {
        QString& lista = e.CamposSel.isEmpty() ? e.Campos : e.CamposSel;
        c = QStringLiteral("SELECT ") + e.Equivalencias.ExpandirAlias(lista) +
            e.SQL.mid(qMax<qsizetype>(0, posicion(e.SQL, QStringLiteral(" FROM"))));
    }
    if (contiene(e.SQL, QStringLiteral("Where"))) {
        const qsizetype donde = posicion(c, QStringLiteral("where"));
        if (donde >= 0) c = c.left(donde) + clausulaAislada(c.mid(donde));
        c += QStringLiteral(" and ") + filtro;
    } else {
        c += QStringLiteral(" where ") + filtro;
    }
    return listasConBarras ? c.replace('|', ',') : c;
}

bool SinPaginar(const QString& sql) {
    return contiene(sql, QStringLiteral("exec ")) || contiene(sql, QStringLiteral(" join ")) ||
           contiene(sql, QStringLiteral(" group by "));
}

QString SentenciaPagina(EstadoGrilla& e, const QString& textoPagina, const QString& motor, bool listasConBarras) {
    // Must run first: ArmarPaginacion and the outer clause both read the CondicionWhere it writes.
    ArmarCondicion(e);
    QString s = QStringLiteral("SELECT ");
    if (listasConBarras) {
        if (!e.CamposSel.isEmpty()) {
            e.CamposSel.replace(',', '|');
        } else {
            // The comma inside the type must not become a separator, so it is hidden meanwhile:
            // «a,Decimal(10,2)» passes through «a|Decimal(10â2)» and ends as «a|Decimal(10,2)».
            e.Campos = reemplazado(e.Campos, QStringLiteral("Decimal(10,2)"), QStringLiteral("Decimal(10â2)"));
            e.Campos.replace(',', '|').replace(QStringLiteral("â"), QStringLiteral(","));
        }
    }
    QString& lista = e.CamposSel.isEmpty() ? e.Campos : e.CamposSel;
    s += QStringLiteral(" ") + e.Equivalencias.ExpandirAlias(lista);
    s += QStringLiteral(" ") + ArmarPaginacion(e, textoPagina, motor);
    // A derived table's order does not carry over to the outer select, so it is given again.
    s += e.CondicionWhere + QStringLiteral(" ") + (numerada(e, motor) ? QStringLiteral("ORDER BY qv_fila ") : e.OrderBy);
    // Only the text is replaced; the clause and lists rewritten above stay changed in the state.
    if (SinPaginar(e.SQL)) s = e.SQL;
    return listasConBarras ? s.replace('|', ',') : s;
}

QString ArmarOrden(const EstadoGrilla& e, const QString& columna) {
    switch (e.OrdenSent) {
    case 0: {
        if (!contiene(e.SQL, QStringLiteral("Order by"))) return QString();
        const qsizetype p = posicion(e.SQL, QStringLiteral(" Order by"));
        return p < 0 ? e.OrderBy : e.SQL.mid(p);
    }
    case 1:
    case 2: {
        const QString sentido = e.OrdenSent == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
        if (e.Order == 1 || e.OrderBy.trimmed().isEmpty()) return QStringLiteral(" Order by ") + columna + sentido;
        if (e.Order != 2) return e.OrderBy;
        // Cumulative: the column leaves its earlier place and goes last.
        QString orden = e.OrderBy;
        // Both directions are tried, as the column may be changing its own. Forms with a comma
        // come first, so the separator leaves with the column: [A] Desc added to « Order by [A]
        // Asc , [B] Desc » gives « Order by  [B] Desc , [A] Desc ».
        for (const char* s : {" Asc ", " Desc "}) {
            const QString d = QString::fromLatin1(s);
            const QString sinBlancoFinal = d.left(d.size() - 1);
            for (const QString& p : {columna + d + ",", ", " + columna + d, ", " + columna + sinBlancoFinal,
                                     " " + columna + d, " " + columna + sinBlancoFinal}) {
                orden = reemplazado(orden, p, QString());
            }
        }
        // If the column was the only one, just «Order by» is left, and a comma after it would
        // break the clause.
        const bool soloClausula = orden.trimmed().compare(QStringLiteral("Order by"), Qt::CaseInsensitive) == 0;
        return orden + (soloClausula ? QStringLiteral(" ") : QStringLiteral(", ")) + columna + sentido;
    }
    default: return e.OrderBy;
    }
}

QString TablaOrigenDe(const QString& sql, bool hastaWhere) {
    const qsizetype p = posicion(sql, QStringLiteral(" FROM "));
    if (p < 0) return QString();
    const qsizetype inicio = p + 6;
    if (hastaWhere) {
        // Cutting at the WHERE keeps a list of tables whole: « FROM A, B where x=1» gives «A, B»,
        // where the cut at a blank gives «A,».
        const qsizetype donde = posicion(sql, QStringLiteral(" where"), inicio);
        if (donde >= 0) return sql.mid(inicio, donde - inicio).trimmed();
    }
    const qsizetype blanco = sql.indexOf(' ', inicio);
    return (blanco < 0 ? sql.mid(inicio) : sql.mid(inicio, blanco - inicio)).trimmed();
}

QString TextoEtiquetaPagina(int pagina, int ultima) {
    return QStringLiteral("        Página        %1 de %2").arg(pagina).arg(ultima);
}
