#pragma once
// The best plans on raw SQLite for the contact picker's view VT_PARA_MAPAS.
// The view filters the accounts on their type through the type's index; on the
// generator's files every account is a customer, and the planner, believing
// the index picks few of them, walks it and then sorts the whole view in a
// temporary tree for any ORDER BY Codigo. The same rows come from the view's
// own definition (db/schema-sqlite.sql) with the type compared apart from its
// index: a range of the accounts' key then needs no sort. Each of these plans
// is measured beside the view's own statement, and the faster one counts.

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
