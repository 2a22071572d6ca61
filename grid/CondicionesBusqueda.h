#pragma once
// The conditions a search over every page adds to a grid's filter. The
// searched text always stays inside its SQL literal: its single quotes are
// doubled, or removed when `quitarComillas` (the extended grid's rule); "%"
// and "_" typed in it keep their LIKE meaning.

#include <QString>
#include <QStringList>
#include <optional>

// One searched column: the expression the database knows it by and whether
// it holds date-times.
struct ColumnaBuscada {
    QString expresion;
    bool esFecha = false;
};

// " CONVERT(NVARCHAR(MAX),col) LIKE '%text%'": the whole text of the value is
// searched, however long.
QString CondicionTexto(const QString& columna, const QString& texto, bool quitarComillas = false);

// The whole day of a day-first date text ("1/2/2020" is 1 February), whatever
// time the stored value carries; the bounds are written ISO so that the
// server's date format cannot turn day and month around. Nothing when the
// text is not a date.
std::optional<QString> CondicionFecha(const QString& columna, const QString& texto);

// The condition on one column: a date column needs a date text (nothing
// otherwise), any other column takes a text condition.
std::optional<QString> CondicionColumna(const ColumnaBuscada& columna, const QString& texto,
                                        bool quitarComillas = false);

// "Todos": " (" + the conditions of the columns that take part, joined by
// " or ", + ") "; nothing when no column takes part.
std::optional<QString> CondicionTodas(const QList<ColumnaBuscada>& columnas, const QString& texto,
                                      bool quitarComillas = false);

// The filter with one more condition, joined by " and " to what it held.
QString FiltroConCondicion(const QString& filtro, const QString& condicion);
