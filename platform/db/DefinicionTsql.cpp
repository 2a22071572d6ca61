// CREATE TABLE and ALTER TABLE … ADD in SQL Server form: the same declared
// types and collations as the shipped schema, so that a table made by SQL text
// compares, sorts and reads like the shipped ones.

#include "platform/db/FechaSql.h"
#include "platform/db/ReglasTsql.h"

namespace sqlts {
namespace {

enum class Familia { Otra, Texto, Fecha };

Familia familiaDe(const QString& tipo) {
    static const char* const textos[] = {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT", "SYSNAME"};
    static const char* const fechas[] = {"DATETIME", "SMALLDATETIME", "DATE", "DATETIME2"};
    for (const char* t : textos)
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return Familia::Texto;
    for (const char* t : fechas)
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return Familia::Fecha;
    return Familia::Otra;
}

// A table constraint rather than a column: "CONSTRAINT …", "PRIMARY KEY (…)" …
bool esRestriccion(const Ficha& t) {
    return t.es("CONSTRAINT") || t.es("PRIMARY") || t.es("UNIQUE") || t.es("FOREIGN") || t.es("CHECK") ||
           t.es("INDEX");
}

// Index of the KEY of "PRIMARY KEY" within [desde, hasta), -1 when absent.
int clavePrimaria(const Fichas& f, int desde, int hasta) {
    for (int k = desde; k < hasta; ++k)
        if (f.at(k).es("PRIMARY") && siguiente(f, k) < hasta && f.at(siguiente(f, k)).es("KEY")) return siguiente(f, k);
    return -1;
}

struct ClaveDeTabla {
    int desde = -1, hasta = -1;  // the constraint's tokens, its leading comma included
    QStringList columnas;
};

ClaveDeTabla claveDeTabla(const Fichas& f, const QVector<QPair<int, int>>& partes) {
    ClaveDeTabla c;
    for (int p = 0; p < partes.size(); ++p) {
        const int a = siguiente(f, partes[p].first - 1);
        if (a >= partes[p].second || !esRestriccion(f.at(a))) continue;
        const int key = clavePrimaria(f, a, partes[p].second);
        if (key < 0) continue;
        c.desde = p > 0 ? partes[p].first - 1 : partes[p].first;
        c.hasta = partes[p].second - 1;
        for (int k = key + 1; k < partes[p].second; ++k) {
            const Ficha& t = f.at(k);
            if (t.clase == Clase::Nombre || (t.clase == Clase::Palabra && !t.es("ASC") && !t.es("DESC")))
                c.columnas << t.nombre();
        }
    }
    return c;
}

// One column definition in [desde, hasta).
void adaptarColumna(Fichas& f, int desde, int hasta, ClaveDeTabla* claveTabla, Inserciones& ins) {
    const int nombre = siguiente(f, desde - 1);
    const int tipo = siguiente(f, nombre);
    if (tipo >= hasta) return;
    int finTipo = tipo;
    const int abre = siguiente(f, tipo);
    if (abre < hasta && f.at(abre).esSimbolo('(')) {
        finTipo = cierre(f, abre);
        const int arg = siguiente(f, abre);
        if (en(f, arg).es("MAX")) {
            // VARCHAR(MAX) and the like are the long types.
            const QString t = f.at(tipo).nombre().toUpper();
            f[tipo].texto = t == u"NVARCHAR" ? QStringLiteral("NTEXT") : t == u"VARCHAR" ? QStringLiteral("TEXT")
                                                                                       : QStringLiteral("IMAGE");
            borrar(f, abre, finTipo);
        }
    }
    const Familia familia = familiaDe(f.at(tipo).nombre());
    const QString colacion = familia == Familia::Texto ? QStringLiteral("QVTEXTO") : QStringLiteral("QVFECHA");
    bool conColacion = false, identidad = false;
    const int key = clavePrimaria(f, finTipo + 1, hasta);
    for (int k = finTipo + 1; k < hasta; ++k) {
        const Ficha& t = f.at(k);
        if (t.es("COLLATE")) {
            const int c = siguiente(f, k);
            if (familia != Familia::Otra && c < hasta) f[c] = Ficha{Clase::Palabra, colacion};
            conColacion = true;
        } else if (t.es("IDENTITY")) {
            identidad = true;
            const int a = siguiente(f, k);
            borrar(f, k, a < hasta && f.at(a).esSimbolo('(') ? cierre(f, a) : k);
        } else if (t.es("DEFAULT")) {
            // SQLite takes a function call as a default only between parentheses.
            const int v = siguiente(f, k), a = siguiente(f, v);
            if (v < hasta && f.at(v).clase == Clase::Palabra && a < hasta && f.at(a).esSimbolo('(')) {
                ins.antes(v, QStringLiteral("("));
                ins.antes(cierre(f, a) + 1, QStringLiteral(")"));
            } else if (familia == Familia::Fecha && v < hasta && f.at(v).clase == Clase::Cadena) {
                // A default date is stored like any other date, ISO.
                if (const auto fecha = leerFechaSql(f.at(v).valorCadena())) f[v] = cadena(textoIso(*fecha));
            }
        }
    }
    if (familia != Familia::Otra && !conColacion) ins.antes(finTipo + 1, QStringLiteral(" COLLATE ") + colacion);
    if (!identidad) return;
    f[tipo].texto = QStringLiteral("INTEGER");
    if (finTipo != tipo) borrar(f, tipo + 1, finTipo);
    if (key >= 0) {
        ins.antes(key + 1, QStringLiteral(" AUTOINCREMENT"));
        return;
    }
    const QString columna = f.at(nombre).nombre();
    if (claveTabla && claveTabla->desde >= 0) {
        if (claveTabla->columnas.size() != 1 || claveTabla->columnas.first().compare(columna, Qt::CaseInsensitive) != 0)
            return;  // the key is made of other columns: the identity cannot be the row id
        borrar(f, claveTabla->desde, claveTabla->hasta);
    }
    ins.antes(finTipo + 1, QStringLiteral(" PRIMARY KEY AUTOINCREMENT"));
}

void adaptarTabla(Fichas& f, int tabla, Inserciones& ins) {
    int abre = siguiente(f, tabla);
    while (abre < f.size() && !f.at(abre).esSimbolo('(')) abre = siguiente(f, abre);
    if (abre >= f.size()) return;
    const int cierra = cierre(f, abre);
    // Storage clauses after the definition (ON [PRIMARY], TEXTIMAGE_ON …) mean nothing here.
    for (int k = cierra + 1; k < f.size(); ++k)
        if (f.at(k).significativa() && !f.at(k).esSimbolo(';')) borrar(f, k, k);
    const auto partes = partesPorComas(f, abre + 1, cierra);
    ClaveDeTabla claveTabla = claveDeTabla(f, partes);
    for (const auto& parte : partes) {
        const int a = siguiente(f, parte.first - 1);
        if (a < parte.second && !esRestriccion(f.at(a))) adaptarColumna(f, parte.first, parte.second, &claveTabla, ins);
    }
}

}  // namespace

void adaptarDefinicion(Fichas& f) {
    const int inicio = primera(f);
    if (inicio >= f.size()) return;
    const bool crear = f.at(inicio).es("CREATE"), alterar = f.at(inicio).es("ALTER");
    if (!crear && !alterar) return;
    for (int k = inicio; k < f.size(); ++k)
        if (f.at(k).es("CLUSTERED") || f.at(k).es("NONCLUSTERED")) borrar(f, k, k);
    const int tabla = siguiente(f, inicio);
    if (tabla >= f.size() || !f.at(tabla).es("TABLE")) return;
    Inserciones ins;
    if (crear) {
        adaptarTabla(f, tabla, ins);
    } else {
        for (int k = siguiente(f, tabla); k < f.size(); k = siguiente(f, k)) {
            if (!f.at(k).es("ADD")) continue;
            int desde = k + 1;
            if (en(f, siguiente(f, k)).es("COLUMN")) desde = siguiente(f, k) + 1;
            adaptarColumna(f, desde, int(f.size()), nullptr, ins);
            break;
        }
    }
    ins.aplicar(f);
}

}  // namespace sqlts
