/*
 * Builds the SQL text a grid selects with and reads such text back, opening nothing itself.
 * TextoSonda makes the small statement whose columns the caller reads; those columns feed
 * ListasSinEleccion, ListasConEleccion or ListasDeEleccion, which grow a select list and a plain
 * list side by side in the same field order. A key that is added goes last and without brackets,
 * the place where NombresDeLista and EleccionPosible look for it. Nothing is kept between calls.
 */
#include "grid/DescubrirCampos.h"

#include "platform/db/PalabrasSql.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <algorithm>

using namespace textoSql;

namespace {

// Long text and binary fields stay out of both lists and of the search names; ListasDeEleccion
// does not ask this.
bool seLista(int tipo) { return tipo != TipoAdo::adLongVarWChar && tipo != TipoAdo::adLongVarBinary; }
bool esDecimal(int tipo) { return tipo == TipoAdo::adNumeric || tipo == TipoAdo::adCurrency; }

// The entry of the key column, unless the plain list already names a field ID.
void agregarClave(ListasDeCampos& l, const QString& clave, bool tambienAlFinal) {
    // The brackets keep a field such as [CLID] from passing for the ID. With tambienAlFinal false
    // an [ID] that closes the list does not count, so "[a], [ID]" becomes "[a], [ID], ID" and
    // still ends in an entry NombresDeLista can drop.
    const bool tieneId = contiene(l.ListaCampos, QStringLiteral("[ID],")) ||
                         (tambienAlFinal && contiene(l.ListaCampos, QStringLiteral(", [ID]")));
    if (tieneId) return;
    const QString k = clave.isEmpty() ? QStringLiteral("ID") : clave;
    l.ListaCampos += l.ListaCampos.isEmpty() ? k : QStringLiteral(", ") + k;
    l.Campos += l.Campos.isEmpty() ? k : QStringLiteral(", ") + k;
}

}  // namespace

QString TextoSonda(const QString& sql, bool hayEleccion) {
    if (contiene(sql, QStringLiteral("Order by"))) {
        if (!hayEleccion && contiene(sql, QStringLiteral("SELECT TOP"))) return sql;
        return reemplazado(antesDe(sql, QStringLiteral("Order By")), QStringLiteral("SELECT"),
                           QStringLiteral("SELECT TOP 1"));
    }
    // SQL Server accepts neither a second TOP nor a TOP written before DISTINCT, so these
    // statements go out untouched.
    if (contiene(sql, QStringLiteral("SELECT TOP")) || contiene(sql, QStringLiteral("DISTINCT"))) return sql;
    // Every SELECT keyword of the statement's own text, subqueries included.
    QString sonda = sql;
    const QString select = QStringLiteral("SELECT");
    // Resuming at p + 1 steps past the word just replaced, so it is not found again. "SELECT a,
    // (SELECT b FROM t) x FROM u" becomes "SELECT TOP 1 a, (SELECT TOP 1 b FROM t) x FROM u".
    for (qsizetype p = posicion(sonda, select); p >= 0; p = posicion(sonda, select, p + 1)) {
        // Only a whole word counts, so a column named SELECTED is left alone; p == 0 is tested
        // first because no character stands before it.
        const bool suelta = (p == 0 || sonda.at(p - 1).isSpace() || sonda.at(p - 1) == u'(') &&
                            p + select.size() < sonda.size() && sonda.at(p + select.size()).isSpace();
        if (suelta) sonda.replace(p, select.size(), QStringLiteral("SELECT TOP 1"));
    }
    return sonda;
}

ListasDeCampos ListasSinEleccion(const QVector<Columna>& campos, const QString& sonda, const QString& clave,
                                 int formato, const OpcionesGrilla& opciones) {
    ListasDeCampos l;
    const QString f = QString::number(formato);
    int listados = 0;
    for (const Columna& campo : campos) {
        if (!seLista(campo.tipo)) continue;
        const QString& n = campo.nombre;
        l.filtro << n;
        const bool primero = l.Campos.isEmpty();
        const QString enLista = (l.ListaCampos.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + "]";
        if (campo.tipo == TipoAdo::adDBTimeStamp) {
            l.Campos += (primero ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) + n +
                        "]," + f + ") AS [" + n + opciones.sufijoAliasFecha + "]";
            l.ListaCampos += enLista;
            // The position is zero-based and skipped fields do not move it: for a, a long text m
            // and a date d, d gets "|1|".
            l.ColumnasFecha += QStringLiteral("|%1|").arg(listados);
            l.fechas << n;
        } else if (esDecimal(campo.tipo)) {
            const bool conAlias = contiene(sonda, QStringLiteral(" AS ") + n) ||
                                  contiene(sonda, QStringLiteral(" AS [") + n + "]");
            if (opciones.convertirDecimales && !conAlias) {
                l.Campos += (primero ? QStringLiteral(" CONVERT(decimal(10â2),[") : QStringLiteral(", CONVERT(Decimal(10â2),[")) +
                            n + "]) AS [" + n + "]";
            } else {
                l.Campos += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
            }
            l.ListaCampos += enLista;
        } else {
            l.Campos += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
            l.ListaCampos += (l.ListaCampos.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
        }
        ++listados;
    }
    agregarClave(l, clave, true);
    return l;
}

// Walks the fields as ListasSinEleccion does, but decimals are not converted, a date keeps its own
// name as alias and ColumnasFecha stays empty.
ListasDeCampos ListasConEleccion(const QVector<Columna>& campos, const QString& listaElegida,
                                 const QString& clave, int formato, const OpcionesGrilla& opciones) {
    ListasDeCampos l;
    const QString f = QString::number(formato);
    for (const Columna& campo : campos) {
        if (!seLista(campo.tipo)) continue;
        const QString& n = campo.nombre;
        const bool primero = l.Campos.isEmpty();
        if (campo.tipo == TipoAdo::adDBTimeStamp) {
            const QString convertir =
                opciones.fechaElegidaMayusculas ? QStringLiteral("CONVERT(NVARCHAR,[") : QStringLiteral("convert(nvarchar,[");
            l.Campos += (primero ? QString() : QStringLiteral(",")) + convertir + n + "]," + f + ") as [" + n + "]";
            l.fechas << n;
            l.ListaCampos += (l.ListaCampos.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + "]";
        } else {
            l.Campos += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
            l.ListaCampos += (l.ListaCampos.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
        }
    }
    // The key goes in before the names are taken, because NombresDeLista drops the last entry of
    // whatever it is given.
    agregarClave(l, clave, false);
    if (!listaElegida.trimmed().isEmpty()) l.filtro = NombresDeLista(listaElegida, opciones.filtroCortaEnComa);
    else if (!opciones.filtroSoloTodosSinEleccion) l.filtro = NombresDeLista(l.ListaCampos, opciones.filtroCortaEnComa);
    return l;
}

bool EleccionPosible(const QString& camposSel, const QStringList& columnas) {
    static const QRegularExpression entreCorchetes(QStringLiteral("\\[([^\\]]*)\\]"));
    QStringList nombres;
    for (const QRegularExpressionMatch& m : entreCorchetes.globalMatch(camposSel)) nombres << m.captured(1);
    const QString ultima = camposSel.section(',', -1).trimmed();
    // A last piece with a bracket was already read by the pattern, and one with ")" is the tail of
    // an expression, as "103)" is. An empty choice yields no names and so passes.
    if (!ultima.isEmpty() && !ultima.contains('[') && !ultima.contains(')')) nombres << ultima;
    return std::all_of(nombres.cbegin(), nombres.cend(),
                       [&](const QString& n) { return columnas.contains(n.trimmed(), Qt::CaseInsensitive); });
}

QStringList NombresDeLista(const QString& lista, bool cortaEnComa) {
    QString resto = QString(lista).replace(QStringLiteral(", "), QStringLiteral("|"));
    // "[a], [b],[F], KEY" gives a, b and F when every comma cuts; otherwise only a comma plus
    // blank does, and the names are a and "b,F".
    if (cortaEnComa) resto.replace(',', '|');
    // The closing bar makes sure each round of the loop finds a separator; an empty list yields
    // one empty name, which removeLast takes away again.
    resto += '|';
    QStringList nombres;
    while (!resto.trimmed().isEmpty()) {
        const qsizetype barra = resto.indexOf('|');
        nombres << resto.left(barra).remove('[').remove(']');
        resto = resto.mid(barra + 1);
    }
    if (!nombres.isEmpty()) nombres.removeLast();
    return nombres;
}

ListasElegidas ListasDeEleccion(const QVector<Columna>& campos, const QString& clave, int formato) {
    ListasElegidas l;
    const QString f = QString::number(formato);
    // The last field is left out because the key is written in its place below; with one field or
    // none both lists hold the key alone.
    for (qsizetype i = 0; i + 1 < campos.size(); ++i) {
        const QString& n = campos.at(i).nombre;
        if (campos.at(i).tipo == TipoAdo::adDBTimeStamp) {
            l.ListaCamposSel += (l.ListaCamposSel.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + "]";
            l.CamposSel += (l.CamposSel.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) +
                           n + "]," + f + ") AS [" + n + "]";
        } else {
            l.ListaCamposSel += (l.ListaCamposSel.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
            l.CamposSel += (l.CamposSel.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + "]";
        }
    }
    const QString k = clave.isEmpty() ? QStringLiteral("ID") : clave;
    l.ListaCamposSel += (l.ListaCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + k;
    l.CamposSel += (l.CamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + k;
    return l;
}
