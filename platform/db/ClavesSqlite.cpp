#include "platform/db/ClavesSqlite.h"

#include "platform/db/LexicoSql.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

using namespace sqlts;

namespace {

struct Columna {
    bool existe = false;
    QString colacion;  // upper case; BINARY when none is declared
    bool noNula = false;
    bool aliasDeFila = false;  // INTEGER PRIMARY KEY: the row id itself
};

QByteArray utf8(const QString& t) { return t.toUtf8(); }

// Rows of a one-parameter PRAGMA table function as lists of texts.
QVector<QStringList> filas(sqlite3* db, const char* sql, const QString& argumento) {
    QVector<QStringList> r;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return r;
    const QByteArray a = utf8(argumento);
    sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList fila;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        r.append(fila);
    }
    sqlite3_finalize(st);
    return r;
}

Columna columnaDe(sqlite3* db, const QString& tabla, const QString& columna) {
    Columna c;
    const char *tipo = nullptr, *colacion = nullptr;
    int noNula = 0, primaria = 0, autoinc = 0;
    if (sqlite3_table_column_metadata(db, "main", utf8(tabla).constData(), utf8(columna).constData(), &tipo,
                                      &colacion, &noNula, &primaria, &autoinc) != SQLITE_OK)
        return c;
    c.existe = true;
    c.colacion = QString::fromUtf8(colacion ? colacion : "BINARY").toUpper();
    c.noNula = noNula != 0;
    if (primaria && QString::fromUtf8(tipo ? tipo : "").compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0) {
        int claves = 0;
        for (const QStringList& f : filas(db, "SELECT pk FROM pragma_table_info(?)", tabla))
            if (f.value(0).toInt() > 0) ++claves;
        c.aliasDeFila = claves == 1;
    }
    return c;
}

// Whether the columns (names in lower case) include every column of a full
// unique index of the table whose collations are the columns' own.
bool cubreIndiceUnico(sqlite3* db, const QString& tabla, const QSet<QString>& columnas) {
    for (const QString& c : columnas)
        if (columnaDe(db, tabla, c).aliasDeFila) return true;
    for (const QStringList& indice : filas(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?)", tabla)) {
        if (indice.value(1) != u"1" || indice.value(2) != u"0") continue;
        bool cubre = true;
        for (const QStringList& c : filas(db, "SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1", indice.value(0))) {
            const Columna col = columnaDe(db, tabla, c.value(0));
            if (!columnas.contains(c.value(0).toLower()) || !col.existe || col.colacion != c.value(1).toUpper()) {
                cubre = false;
                break;
            }
        }
        if (cubre) return true;
    }
    return false;
}

// A parsed view: SELECT list FROM base [alias] (LEFT JOIN t [alias] ON cond)* [WHERE …].
class Vista {
public:
    Vista(sqlite3* db, const Fichas& f) : db_(db), f_(f) {
        for (int i = 0; i < f.size(); ++i)
            if (f.at(i).significativa()) s_.append(i);
    }

    // The base table's column that the view's output column `columna` is;
    // empty when the view is not of the proven shape.
    QString columnaBase(const QString& columna, QString& base) {
        if (!deLaForma()) return {};
        base = tablas_.value(primerAlias_);
        return columnaDeLista(inicioLista_, finLista_, columna);
    }

    // The base table when the view has one row for each of its rows: the
    // proven shape without a WHERE; empty otherwise.
    QString unaFilaPorFilaDe() { return deLaForma() && !filtra_ ? tablas_.value(primerAlias_) : QString(); }

private:
    // Whether the view is SELECT list FROM base (LEFT JOIN … ON unique key)* [WHERE …].
    bool deLaForma() {
        int k = 0;
        while (k < s_.size() && !t(k).es("SELECT")) ++k;  // past CREATE VIEW name AS
        if (++k >= s_.size() || t(k).es("DISTINCT") || t(k).es("TOP")) return false;
        inicioLista_ = k;
        int nivel = 0;
        for (; k < s_.size(); ++k) {
            if (t(k).esSimbolo('(')) ++nivel;
            else if (t(k).esSimbolo(')')) --nivel;
            else if (nivel == 0 && t(k).es("FROM")) break;
        }
        finLista_ = k;
        if (!leerTabla(++k)) return false;
        k = fin_;
        while (k < s_.size() && t(k).es("LEFT")) {
            if (++k < s_.size() && t(k).es("OUTER")) ++k;
            if (k >= s_.size() || !t(k).es("JOIN") || !leerTabla(++k)) return false;
            k = fin_;
            if (k >= s_.size() || !t(k).es("ON") || !unionUnica(k + 1)) return false;
            k = fin_;
        }
        filtra_ = k < s_.size() && t(k).es("WHERE");
        if (filtra_) {
            for (nivel = 0; k < s_.size(); ++k) {
                if (t(k).esSimbolo('(')) ++nivel;
                else if (t(k).esSimbolo(')')) --nivel;
                else if (nivel == 0 && (t(k).es("GROUP") || t(k).es("HAVING") || t(k).es("UNION") ||
                                        t(k).es("INTERSECT") || t(k).es("EXCEPT") || t(k).es("LIMIT")))
                    return false;
            }
        }
        return k >= s_.size() || t(k).esSimbolo(';');
    }

    const Ficha& t(int k) const { return f_.at(s_.at(k)); }

    // "name [AS] [alias]" at k; fin_ is left after it.
    bool leerTabla(int k) {
        if (k >= s_.size() || (t(k).clase != Clase::Palabra && t(k).clase != Clase::Nombre) || esClave(t(k))) return false;
        const QString tabla = t(k).nombre();
        QString alias = tabla;
        ++k;
        if (k < s_.size() && t(k).es("AS")) ++k;
        if (k < s_.size() && (t(k).clase == Clase::Palabra || t(k).clase == Clase::Nombre) && !esClave(t(k)))
            alias = t(k++).nombre();
        tablas_.insert(alias.toLower(), tabla);
        if (primerAlias_.isEmpty()) primerAlias_ = alias.toLower();
        ultimoAlias_ = alias.toLower();
        fin_ = k;
        return true;
    }

    static bool esClave(const Ficha& f) {
        for (const char* p : {"LEFT", "JOIN", "INNER", "CROSS", "ON", "WHERE", "GROUP", "ORDER", "UNION", "OUTER"})
            if (f.es(p)) return true;
        return false;
    }

    // "alias.column" at k: its alias and column in lower case; fin_ after it.
    bool leerColumna(int k, QString& alias, QString& columna) {
        if (k + 2 >= s_.size() || !t(k + 1).esSimbolo('.')) return false;
        alias = t(k).nombre().toLower();
        columna = t(k + 2).nombre().toLower();
        fin_ = k + 3;
        return tablas_.contains(alias);
    }

    // ON a = b AND … from k: each equality ties a column of the joined table
    // to a literal or to a column of an earlier table, and those columns cover
    // a unique index of the joined table. fin_ is left after the condition.
    bool unionUnica(int k) {
        const QString unida = ultimoAlias_;
        const QString tabla = tablas_.value(unida);
        QSet<QString> columnas;
        for (;;) {
            QString a1, c1, a2, c2, literal;
            if (!leerLado(k, a1, c1)) return false;
            k = fin_;
            if (k >= s_.size() || !t(k).esSimbolo('=')) return false;
            if (!leerLado(k + 1, a2, c2)) return false;
            k = fin_;
            // The equality must be the joined table's column against something else.
            if ((a1 == unida) == (a2 == unida)) return false;
            const QString propia = a1 == unida ? c1 : c2;
            const QString otroAlias = a1 == unida ? a2 : a1, otraColumna = a1 == unida ? c2 : c1;
            const Columna col = columnaDe(db_, tabla, propia);
            if (!col.existe) return false;
            // Compared under the left column's collation: it must be the joined column's.
            if (!otroAlias.isEmpty()) {
                const Columna otra = columnaDe(db_, tablas_.value(otroAlias), otraColumna);
                if (!otra.existe || otra.colacion != col.colacion) return false;
            }
            columnas.insert(propia);
            if (k < s_.size() && t(k).es("AND")) {
                ++k;
                continue;
            }
            break;
        }
        fin_ = k;
        return cubreIndiceUnico(db_, tabla, columnas);
    }

    // One side of an equality: a qualified column, or a text or number literal (alias empty).
    bool leerLado(int k, QString& alias, QString& columna) {
        if (k < s_.size() && (t(k).clase == Clase::Cadena || t(k).clase == Clase::Numero)) {
            alias.clear();
            columna.clear();
            fin_ = k + 1;
            return true;
        }
        return leerColumna(k, alias, columna);
    }

    // The base column behind output column `columna`: "alias.col [AS name]".
    QString columnaDeLista(int desde, int hasta, const QString& columna) {
        int inicio = desde, nivel = 0;
        for (int k = desde; k <= hasta; ++k) {
            if (k < hasta && t(k).esSimbolo('(')) ++nivel;
            else if (k < hasta && t(k).esSimbolo(')')) --nivel;
            if (k < hasta && (nivel > 0 || !t(k).esSimbolo(','))) continue;
            QString alias, col;
            const bool simple = leerColumna(inicio, alias, col);
            int resto = fin_;
            QString nombre = col;
            if (simple && resto < k && t(resto).es("AS")) ++resto;
            if (simple && resto + 1 == k) nombre = t(resto).nombre().toLower();
            else if (simple && resto != k) nombre.clear();
            if (simple && nombre == columna.toLower()) return alias == primerAlias_ ? col : QString();
            inicio = k + 1;
        }
        return {};
    }

    sqlite3* db_;
    const Fichas& f_;
    QVector<int> s_;
    QHash<QString, QString> tablas_;  // alias in lower case → table
    QString primerAlias_, ultimoAlias_;
    int fin_ = 0;
    int inicioLista_ = 0, finLista_ = 0;  // the select list's tokens
    bool filtra_ = false;                 // the view has a WHERE
};

// The tokens of view `vista`'s definition; empty when there is no such view.
Fichas definicionDeVista(sqlite3* db, const QString& vista) {
    const QVector<QStringList> sql =
        filas(db, "SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = ? COLLATE NOCASE", vista);
    return sql.size() == 1 ? dividir(sql.first().value(0)) : Fichas();
}

// The table and column a view's column `columna` comes from, through views of
// the proven shape; false when there is none.
bool columnaBaseDeVista(sqlite3* db, const QString& vista, const QString& columna, QString& tabla, QString& base) {
    const Fichas f = definicionDeVista(db, vista);
    base = f.isEmpty() ? QString() : Vista(db, f).columnaBase(columna, tabla);
    return !base.isEmpty();
}

QString tablaDeFilas(sqlite3* db, const QString& tabla, int profundidad) {
    if (!filas(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", tabla).isEmpty())
        return tabla;
    const Fichas f = definicionDeVista(db, tabla);
    const QString base = f.isEmpty() || profundidad > 4 ? QString() : Vista(db, f).unaFilaPorFilaDe();
    return base.isEmpty() ? QString() : tablaDeFilas(db, base, profundidad + 1);
}

bool unica(sqlite3* db, const QString& tabla, const QString& columna, int profundidad) {
    const Columna c = columnaDe(db, tabla, columna);
    if (c.existe) return (c.noNula || c.aliasDeFila) && cubreIndiceUnico(db, tabla, {columna.toLower()});
    QString base, columnaBase;
    return profundidad <= 4 && columnaBaseDeVista(db, tabla, columna, base, columnaBase) &&
           unica(db, base, columnaBase, profundidad + 1);
}

QString colacion(sqlite3* db, const QString& tabla, const QString& columna, int profundidad) {
    const Columna c = columnaDe(db, tabla, columna);
    if (c.existe) return c.colacion;
    QString base, columnaBase;
    if (profundidad > 4 || !columnaBaseDeVista(db, tabla, columna, base, columnaBase)) return {};
    return colacion(db, base, columnaBase, profundidad + 1);
}

}  // namespace

bool claveUnicaSqlite(sqlite3* db, const QString& tabla, const QString& columna) {
    return unica(db, tabla, columna, 0);
}

QString colacionDeClave(sqlite3* db, const QString& tabla, const QString& columna) {
    return colacion(db, tabla, columna, 0);
}

QString tablaConSusFilas(sqlite3* db, const QString& tabla) { return tablaDeFilas(db, tabla, 0); }
