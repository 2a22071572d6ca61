#pragma once
// Text surgery on SQL as the grid does it: every search finds the first
// occurrence and every search and replacement ignores letter case.

#include <QString>

namespace textoSql {

inline bool contiene(const QString& texto, const QString& buscado) {
    return texto.contains(buscado, Qt::CaseInsensitive);
}
inline qsizetype posicion(const QString& texto, const QString& buscado, qsizetype desde = 0) {
    return texto.indexOf(buscado, desde, Qt::CaseInsensitive);
}
// The text with every occurrence of `de` replaced by `a`, left to right.
inline QString reemplazado(QString texto, const QString& de, const QString& a) {
    return de.isEmpty() ? texto : texto.replace(de, a, Qt::CaseInsensitive);
}
// The text before the first occurrence of `buscado` (all of it when absent).
inline QString antesDe(const QString& texto, const QString& buscado) {
    const qsizetype p = posicion(texto, buscado);
    return p < 0 ? texto : texto.left(p);
}

// Whether a condition holds an OR outside brackets, string literals and
// [identifiers], so that joining it to another with AND needs brackets.
bool tieneOrSuelto(const QString& condicion);

}  // namespace textoSql
