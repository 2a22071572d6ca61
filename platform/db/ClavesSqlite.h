#pragma once
// Which columns of the embedded database identify a row: the proof the grid's
// page rewrite needs before it trusts a key (ReescrituraTsql.h).

#include <QString>

struct sqlite3;

// True when `columna` of `tabla` is never Null and no two rows hold values
// equal under the column's own collation: a table's INTEGER PRIMARY KEY, or a
// NOT NULL column that alone makes a full unique index of that collation. For
// a view, the column must be such a key of the view's first table, and every
// other table must come in by LEFT JOIN on equalities that cover a unique
// index of it (so each row of the first table gives exactly one row). Anything
// it cannot prove (views with DISTINCT, GROUP BY, compound selects, inner
// joins, subqueries in FROM) is false.
bool claveUnicaSqlite(sqlite3* db, const QString& tabla, const QString& columna);

// The collation, in upper case, that compares `columna` of `tabla` (for a view
// of the shape above, its first table's column); empty when it cannot tell.
QString colacionDeClave(sqlite3* db, const QString& tabla, const QString& columna);

// The table with exactly as many rows as `tabla`: itself, or for a view of the
// shape above with no WHERE, that of its first table; empty otherwise.
QString tablaConSusFilas(sqlite3* db, const QString& tabla);
