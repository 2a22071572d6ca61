#pragma once
// The statement that counts the rows of a SELECT without reading them:
// SELECT COUNT(*) over it, its final ORDER BY dropped (an order means nothing
// to a count, and SQL Server refuses it in a derived table without TOP).

#include <QString>
#include <optional>

QString sentenciaDeConteo(const QString& select);

// For the embedded engine: the same count over "SELECT 1" and the statement's
// FROM part, kept as a subquery of its own, so that SQLite leaves out a
// LEFT JOIN none of the conditions needs. Only for a plain SELECT (no
// DISTINCT, TOP, aggregate, grouping or compound); nothing otherwise.
std::optional<QString> sentenciaDeConteoDirecta(const QString& select);
