#pragma once
// Looking for a word in a statement's text, as the grid cuts and rewrites its
// statements: every search finds the first occurrence, letter case ignored.
// Only the statement's own text counts: an occurrence that begins or ends
// inside a string literal, a [bracketed] or "quoted" name or a comment is not
// one, so a value a user typed ('… order by …') is never taken for a clause.
// An occurrence that holds such a token whole (" AS [Fecha]") is one.

#include <QString>

namespace textoSql {

// Position of the first occurrence of `buscado` at or after `desde`; -1 when none.
qsizetype posicion(const QString& sql, const QString& buscado, qsizetype desde = 0);
inline bool contiene(const QString& sql, const QString& buscado) { return posicion(sql, buscado) >= 0; }
// The text with every occurrence of `de` replaced by `a`, left to right.
QString reemplazado(const QString& sql, const QString& de, const QString& a);
// The text before the first occurrence of `buscado` (all of it when absent).
QString antesDe(const QString& sql, const QString& buscado);

// Whether a condition holds an OR outside brackets, so that joining it to
// another with AND needs brackets.
bool tieneOrSuelto(const QString& condicion);

}  // namespace textoSql
