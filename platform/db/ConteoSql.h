#pragma once
// The statement that counts the rows of a SELECT without reading them:
// SELECT COUNT(*) over it, its final ORDER BY dropped (an order means nothing
// to a count, and SQL Server refuses it in a derived table without TOP).

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// `parametros`, when given, holds the values of the statement's "?" marks in
// order and is left with those of the marks the count keeps.
QString sentenciaDeConteo(const QString& select, QVector<QVariant>* parametros = nullptr);

// For the embedded engine: the same count over "SELECT 1" and the statement's
// FROM part, kept as a subquery of its own, so that SQLite leaves out a
// LEFT JOIN none of the conditions needs. Only for a plain SELECT (no
// DISTINCT, TOP, aggregate, grouping or compound); nothing otherwise.
std::optional<QString> sentenciaDeConteoDirecta(const QString& select, QVector<QVariant>* parametros = nullptr);
