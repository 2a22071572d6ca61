// The rules about SELECT: TOP → LIMIT, CONVERT → qv_convert, and the column
// types that the select list itself fixes.

#include "platform/db/ReglasTsql.h"
#include "platform/db/TiposSqlite.h"

namespace sqlts {
namespace {

// The "(" that encloses each token (-1 at the top level).
QVector<int> parentesisQueEncierra(const Fichas& f) {
    QVector<int> r(f.size(), -1);
    QVector<int> pila;
    for (int i = 0; i < f.size(); ++i) {
        // The parenthesis is noted before the stack changes, so a "(" gets the one around it and a
        // ")" gets its own partner. In "a(b)" the four tokens give -1, -1, 1, 1; a ")" with no
        // partner leaves the stack alone.
        r[i] = pila.isEmpty() ? -1 : pila.last();
        if (f.at(i).esSimbolo('(')) pila.append(i);
        else if (f.at(i).esSimbolo(')') && !pila.isEmpty()) pila.removeLast();
    }
    return r;
}

struct Top {
    int desde = -1, hasta = -1;  // tokens of "TOP n" / "TOP (n)"
    QString filas;
};

// "TOP n" right after SELECT [DISTINCT|ALL] at `select`.
Top leerTop(const Fichas& f, int select) {
    Top t;
    int j = siguiente(f, select);
    if (j < f.size() && (f.at(j).es("DISTINCT") || f.at(j).es("ALL"))) j = siguiente(f, j);
    // When nothing is recognised, `desde` stays -1, which both callers test before using the other
    // fields.
    if (j >= f.size() || !f.at(j).es("TOP")) return t;
    int k = siguiente(f, j);
    if (k < f.size() && f.at(k).clase == Clase::Numero) {
        t = Top{j, k, f.at(k).texto};
    } else if (k < f.size() && f.at(k).esSimbolo('(')) {
        const int n = siguiente(f, k), c = siguiente(f, n);
        // Between parentheses a lone number is accepted; "TOP (2 + 3)" or a variable leaves the
        // Top empty and the text as it was.
        if (n < f.size() && f.at(n).clase == Clase::Numero && c < f.size() && f.at(c).esSimbolo(')'))
            t = Top{j, c, f.at(n).texto};
    }
    return t;
}

// A missing length and an unreadable one both reach here as size 0, and the "(" tells them apart:
// "VARCHAR" becomes 30, while "VARCHAR(MAX)" keeps 0.
Columna columnaDeTipo(const QString& tipo) {
    Columna c = columnaDeclarada(QString(), tipo.toUtf8().constData());
    // Text without a length is 30 characters long to the server.
    if ((c.tipo == TipoAdo::adVarWChar || c.tipo == TipoAdo::adVarChar) && c.tamano == 0 && !tipo.contains(u'('))
        c.tamano = 30;
    return c;
}

}  // namespace

// Type text of a CONVERT call starting at token `i`, joined without blanks or comments: "varchar (
// 20 )" gives "varchar(20)". `coma` is the real sign of success: it is the index of the first
// argument's comma, or -1 when this is no CONVERT with at least two arguments. The type can be
// empty while `coma` is set.
QString tipoDeConvert(const Fichas& f, int i, int& coma) {
    coma = -1;
    if (!f.at(i).es("CONVERT")) return QString();
    const int abre = siguiente(f, i);
    if (abre >= f.size() || !f.at(abre).esSimbolo('(')) return QString();
    const int cierra = cierre(f, abre);
    const auto partes = partesPorComas(f, abre + 1, cierra);
    if (partes.size() < 2) return QString();
    coma = partes.first().second;
    QString tipo;
    for (int k = partes.first().first; k < coma; ++k)
        if (f.at(k).significativa()) tipo += f.at(k).texto;
    return tipo;
}

// The walk continues into the arguments of a converted call, so a CONVERT nested in another is
// handled in its turn.
void convertirConvert(Fichas& f) {
    for (int i = 0; i < f.size(); ++i) {
        int coma = -1;
        const QString tipo = tipoDeConvert(f, i, coma);
        if (coma < 0 || tipo.isEmpty()) continue;  // "CONVERT(, x)" is the server's syntax error to report
        f[i].texto = QStringLiteral("qv_convert");
        const int abre = siguiente(f, i);
        borrar(f, abre + 1, coma - 1);
        // A type that is not empty has at least one token before the comma, so this slot lies
        // among those just erased and the comma stays.
        f[abre + 1] = cadena(tipo);
    }
}

// "SELECT TOP 5 a FROM t" becomes "SELECT a FROM t LIMIT 5". Positions in `encierra` and `ins`
// refer to the tokens as first read, so the insertions wait until the loop ends, and borrar must
// leave positions unchanged.
void convertirTop(Fichas& f) {
    const QVector<int> encierra = parentesisQueEncierra(f);
    Inserciones ins;
    for (int i = 0; i < f.size(); ++i) {
        if (!f.at(i).es("SELECT")) continue;
        const Top t = leerTop(f, i);
        if (t.desde < 0) continue;
        // LIMIT closes its own SELECT: before the ")" of a subquery, otherwise at the end of the
        // statement.
        const int fin = encierra[i] >= 0 ? cierre(f, encierra[i]) : finDeSentencia(f);
        ins.antes(fin, QStringLiteral(" LIMIT ") + t.filas + u' ');
        borrar(f, t.desde, t.hasta);
    }
    ins.aplicar(f);
}

// One entry per select-list item, by position, empty where the item does not fix its type. "SELECT
// CONVERT(INT, a), b, t.*, c" gives INT, nothing, and stops at the "*". CONVERT is recognised by
// the name that convertirConvert replaces, so this needs the tokens from before that step.
PistasTipo pistasSeleccion(const Fichas& f) {
    PistasTipo pistas;
    const int select = primera(f);
    if (select >= f.size() || !f.at(select).es("SELECT")) return pistas;
    int desde = siguiente(f, select);
    if (desde < f.size() && (f.at(desde).es("DISTINCT") || f.at(desde).es("ALL"))) desde = siguiente(f, desde);
    const Top t = leerTop(f, select);
    if (t.desde >= 0) desde = t.hasta + 1;
    // The nesting level keeps the FROM of a subquery in the select list from ending the list
    // early.
    int hasta = desde, nivel = 0;
    for (; hasta < f.size(); ++hasta) {
        if (f.at(hasta).esSimbolo('(')) ++nivel;
        else if (f.at(hasta).esSimbolo(')')) --nivel;
        else if (nivel == 0 && (f.at(hasta).es("FROM") || f.at(hasta).es("INTO"))) break;
    }
    for (const auto& parte : partesPorComas(f, desde, hasta)) {
        // Starting one token back makes siguiente return the item's first significant token; an
        // item without one ends the hints.
        const int a = siguiente(f, parte.first - 1);
        if (a >= parte.second) break;
        // A "*" expands to columns unknown here: later positions cannot be told.
        for (int k = a; k < parte.second; ++k)
            if (f.at(k).esSimbolo('*') && siguiente(f, k) >= parte.second) return pistas;
        int coma = -1;
        const QString tipo = tipoDeConvert(f, a, coma);
        if (coma >= 0) {
            pistas.append(columnaDeTipo(tipo));
        } else if (f.at(a).es("getdate")) {
            Columna c;
            c.tipo = TipoAdo::adDBTimeStamp;
            c.tamano = 16;
            pistas.append(c);
        } else {
            pistas.append(std::nullopt);
        }
    }
    return pistas;
}

}  // namespace sqlts
