#pragma once
// The best plans on raw SQLite for the contact picker's view VT_PARA_MAPAS:
// the view's own definition (db/schema-sqlite.sql) over its base tables, the
// accounts' type compared apart from its index, so that a range of the
// accounts' key needs no sort. Each of these plans is measured beside the
// view's own statement, and the faster one counts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace contactos {

// "SELECT * FROM" the view's definition over its base tables, the type kept
// off its index, followed by `resto` (a WHERE, ORDER BY or LIMIT on the view's
// columns).
QByteArray porSusTablas(const QString& resto);

// Statements that count the view's rows: the view itself, and its definition
// without the province, whose LEFT JOIN on its key neither adds nor drops a
// row, walking the accounts by the type's index or by their table.
std::vector<QByteArray> conteos();

// The account code and branch of every row of a statement whose first two
// columns they are, in order, each pair as "code|branch": what a page shows.
QStringList claves(sqlite3* db, const QByteArray& sql);

}  // namespace contactos
