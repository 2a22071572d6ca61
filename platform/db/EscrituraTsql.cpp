// Values written into date-time and decimal columns go through the conversion
// the server applies on assignment, whatever path wrote them (a literal, a bound
// value, an expression, the rows of INSERT … SELECT): every stored date reads,
// compares and sorts the same way and names a real day, and a decimal column
// keeps its own number of decimals.

#include "platform/db/FechaSql.h"
#include "platform/db/ReglasTsql.h"

#include <algorithm>

namespace sqlts {
namespace {

bool convierte(const ColumnaTabla* c) { return c && (c->esFecha || c->escala >= 0); }

const ColumnaTabla* columna(const QVector<ColumnaTabla>& columnas, const QString& nombre) {
    for (const auto& c : columnas)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QString prefijo(const ColumnaTabla& c) {
    return c.esFecha ? QStringLiteral("qv_a_fecha(") : QStringLiteral("qv_a_decimal(");
}

QString sufijo(const ColumnaTabla& c) {
    return c.esFecha ? QStringLiteral(")") : QStringLiteral(", %1, %2)").arg(c.precision).arg(c.escala);
}

// f[desde, hasta) is the value written into `c`: a date literal becomes ISO
// text, anything else but NULL goes through the conversion.
void envolver(Fichas& f, int desde, int hasta, const ColumnaTabla& c, Inserciones& ins) {
    const int a = siguiente(f, desde - 1);
    if (a >= hasta) return;
    int b = hasta - 1;
    while (b > a && !f.at(b).significativa()) --b;
    if (a == b && f.at(a).es("NULL")) return;
    if (a == b && c.esFecha && f.at(a).clase == Clase::Cadena) {
        if (const auto fecha = leerFechaSql(f.at(a).valorCadena())) {
            f[a] = cadena(textoIso(*fecha));
            return;
        }
    }
    ins.antes(a, prefijo(c));
    ins.antes(b + 1, sufijo(c));
}

// INSERT … SELECT: the rows come through a named step whose columns are then
// converted one by one, whatever the SELECT is (joins, UNION, "*").
void desdeSeleccion(Fichas& f, int insert, int select, bool conWith, const QVector<const ColumnaTabla*>& destino,
                    Inserciones& ins) {
    const int fin = finDeSentencia(f);
    if (fin <= select) return;
    QStringList nombres, valores;
    for (int i = 0; i < destino.size(); ++i) {
        const QString n = QStringLiteral("qv_%1").arg(i + 1);
        nombres << n;
        valores << (convierte(destino[i]) ? prefijo(*destino[i]) + n + sufijo(*destino[i]) : n);
    }
    ins.antes(insert, (conWith ? QStringLiteral(", ") : QStringLiteral("WITH ")) + QStringLiteral("qv_origen(") +
                          nombres.join(QStringLiteral(", ")) + QStringLiteral(") AS (") + unir(f, select, fin) +
                          QStringLiteral(") "));
    borrar(f, select, fin - 1);
    ins.antes(select, QStringLiteral("SELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM qv_origen"));
}

void insertar(Fichas& f, int inicio, bool conWith, const EsquemaTablas& esquema, Inserciones& ins) {
    int t = siguiente(f, inicio);
    if (en(f, t).es("INTO")) t = siguiente(f, t);
    if (t >= f.size()) return;
    const QVector<ColumnaTabla> columnas = esquema(f.at(t).nombre());
    QVector<const ColumnaTabla*> destino;  // by position of the values; nullptr when unknown
    int k = siguiente(f, t);
    if (en(f, k).esSimbolo('(')) {
        const int c = cierre(f, k);
        for (const auto& parte : partesPorComas(f, k + 1, c))
            destino << columna(columnas, en(f, siguiente(f, parte.first - 1)).nombre());
        k = siguiente(f, c);
    } else {
        for (const auto& c : columnas) destino << &c;
    }
    if (std::none_of(destino.cbegin(), destino.cend(), convierte)) return;
    if (en(f, k).es("SELECT")) return desdeSeleccion(f, inicio, k, conWith, destino, ins);
    if (!en(f, k).es("VALUES")) return;
    k = siguiente(f, k);
    while (en(f, k).esSimbolo('(')) {
        const int c = cierre(f, k);
        const auto partes = partesPorComas(f, k + 1, c);
        for (int p = 0; p < partes.size() && p < destino.size(); ++p)
            if (convierte(destino[p])) envolver(f, partes[p].first, partes[p].second, *destino[p], ins);
        const int despues = siguiente(f, c);
        if (!en(f, despues).esSimbolo(',')) break;
        k = siguiente(f, despues);
    }
}

void actualizar(Fichas& f, int inicio, const EsquemaTablas& esquema, Inserciones& ins) {
    const int t = siguiente(f, inicio);
    const int set = siguiente(f, t);
    if (!en(f, set).es("SET")) return;
    int fin = set + 1, nivel = 0;
    for (; fin < f.size(); ++fin) {
        if (f.at(fin).esSimbolo('(')) ++nivel;
        else if (f.at(fin).esSimbolo(')')) --nivel;
        else if (nivel == 0 && (f.at(fin).es("WHERE") || f.at(fin).es("FROM") || f.at(fin).esSimbolo(';'))) break;
    }
    const QVector<ColumnaTabla> columnas = esquema(f.at(t).nombre());
    for (const auto& parte : partesPorComas(f, set + 1, fin)) {
        int igual = parte.first;
        while (igual < parte.second && !f.at(igual).esSimbolo('=')) ++igual;
        if (igual >= parte.second) continue;
        int nombre = igual - 1;  // "alias.COLUMNA =" names the column last
        while (nombre > parte.first && !f.at(nombre).significativa()) --nombre;
        const ColumnaTabla* c = columna(columnas, f.at(nombre).nombre());
        if (convierte(c)) envolver(f, igual + 1, parte.second, *c, ins);
    }
}

// The INSERT or UPDATE at the top level, after a leading WITH and its steps.
int escritura(const Fichas& f, int inicio) {
    if (!f.at(inicio).es("WITH")) return inicio;
    int nivel = 0;
    for (int i = inicio; i < f.size(); ++i) {
        if (f.at(i).esSimbolo('(')) ++nivel;
        else if (f.at(i).esSimbolo(')')) --nivel;
        else if (nivel == 0 && (f.at(i).es("INSERT") || f.at(i).es("UPDATE"))) return i;
    }
    return int(f.size());
}

}  // namespace

void ajustarEscritura(Fichas& f, const EsquemaTablas& esquema) {
    const int inicio = primera(f);
    if (inicio >= f.size() || !esquema) return;
    const int e = escritura(f, inicio);
    Inserciones ins;
    if (en(f, e).es("INSERT")) insertar(f, e, e != inicio, esquema, ins);
    else if (en(f, e).es("UPDATE")) actualizar(f, e, esquema, ins);
    ins.aplicar(f);
}

}  // namespace sqlts
