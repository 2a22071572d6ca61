// Date literals written into date-time columns are stored in ISO form, so that
// every stored date reads, compares and sorts the same way whatever form the
// SQL text wrote it in.

#include "platform/db/FechaSql.h"
#include "platform/db/ReglasTsql.h"

namespace sqlts {
namespace {

// The string literal that is the whole of f[desde, hasta), or -1.
int literalUnico(const Fichas& f, int desde, int hasta) {
    const int a = siguiente(f, desde - 1);
    if (a >= hasta || f.at(a).clase != Clase::Cadena || siguiente(f, a) < hasta) return -1;
    return a;
}

bool esFecha(const QVector<ColumnaTabla>& columnas, const QString& nombre) {
    for (const auto& c : columnas)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return c.esFecha;
    return false;
}

void aIso(Ficha& t) {
    if (const auto fecha = leerFechaSql(t.valorCadena())) t = cadena(textoIso(*fecha));
}

// Whether any part holds a string literal that reads as a date: only then is the
// table's layout worth asking for.
bool hayFechaCandidata(const Fichas& f, int desde, int hasta) {
    for (int k = desde; k < hasta; ++k)
        if (f.at(k).clase == Clase::Cadena && leerFechaSql(f.at(k).valorCadena())) return true;
    return false;
}

void insertar(Fichas& f, int inicio, const EsquemaTablas& esquema) {
    int t = siguiente(f, inicio);
    if (t < f.size() && f.at(t).es("INTO")) t = siguiente(f, t);
    if (t >= f.size() || !hayFechaCandidata(f, t, int(f.size()))) return;
    const QVector<ColumnaTabla> columnas = esquema(f.at(t).nombre());
    if (columnas.isEmpty()) return;
    QStringList nombres;
    int k = siguiente(f, t);
    if (k < f.size() && f.at(k).esSimbolo('(')) {
        const int c = cierre(f, k);
        for (const auto& parte : partesPorComas(f, k + 1, c)) nombres << f.at(siguiente(f, parte.first - 1)).nombre();
        k = siguiente(f, c);
    } else {
        for (const auto& c : columnas) nombres << c.nombre;
    }
    if (k >= f.size() || !f.at(k).es("VALUES")) return;
    k = siguiente(f, k);
    while (k < f.size() && f.at(k).esSimbolo('(')) {
        const int c = cierre(f, k);
        const auto partes = partesPorComas(f, k + 1, c);
        for (int p = 0; p < partes.size() && p < nombres.size(); ++p) {
            const int lit = literalUnico(f, partes[p].first, partes[p].second);
            if (lit >= 0 && esFecha(columnas, nombres[p])) aIso(f[lit]);
        }
        const int despues = siguiente(f, c);
        if (despues >= f.size() || !f.at(despues).esSimbolo(',')) break;
        k = siguiente(f, despues);
    }
}

void actualizar(Fichas& f, int inicio, const EsquemaTablas& esquema) {
    const int t = siguiente(f, inicio);
    int set = siguiente(f, t);
    if (set >= f.size() || !f.at(set).es("SET")) return;
    int fin = set + 1, nivel = 0;
    for (; fin < f.size(); ++fin) {
        if (f.at(fin).esSimbolo('(')) ++nivel;
        else if (f.at(fin).esSimbolo(')')) --nivel;
        else if (nivel == 0 && (f.at(fin).es("WHERE") || f.at(fin).es("FROM") || f.at(fin).esSimbolo(';'))) break;
    }
    if (!hayFechaCandidata(f, set, fin)) return;
    const QVector<ColumnaTabla> columnas = esquema(f.at(t).nombre());
    for (const auto& parte : partesPorComas(f, set + 1, fin)) {
        int igual = parte.first;
        while (igual < parte.second && !f.at(igual).esSimbolo('=')) ++igual;
        if (igual >= parte.second) continue;
        int columna = igual - 1;  // "alias.COLUMNA =" names the column last
        while (columna > parte.first && !f.at(columna).significativa()) --columna;
        const int lit = literalUnico(f, igual + 1, parte.second);
        if (lit >= 0 && esFecha(columnas, f.at(columna).nombre())) aIso(f[lit]);
    }
}

}  // namespace

void fechasIso(Fichas& f, const EsquemaTablas& esquema) {
    const int inicio = primera(f);
    if (inicio >= f.size() || !esquema) return;
    if (f.at(inicio).es("INSERT")) insertar(f, inicio, esquema);
    else if (f.at(inicio).es("UPDATE")) actualizar(f, inicio, esquema);
}

}  // namespace sqlts
