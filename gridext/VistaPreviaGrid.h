#pragma once
// The extended grid's print preview page: a grid's rows as an HTML table in a
// file of the temporary folder, Windows-1252 with CR LF, which the control's
// browser loads and previews.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class ModeloFlexGrid;

// "C" + day, month, year, hour, minute and second without leading zeros + ".htm"
// (14:30:05 on 15/12/2026 gives "C1512202614305.htm").
QString NombreArchivoPrevia(const QDateTime& momento);

// The page's head line: the product name `producto`, the date `hoy` as
// "dd-mm-yyyy", the title, the stylesheet link, and "<BODY>" unless `conMarcos`.
QString CabeceraHTML(const QString& titulo, bool conMarcos, const QString& producto, const QDate& hoy);

// A colour number's decimal text as "#RRGGBB" (a system colour &H800000nn as
// "#nn0000"); a negative number counts as its 32-bit two's complement.
// Raises vb::ErrorVB(13) when the text is no whole number.
QString ColorHTML(const QString& color);

// The page of the grid, line by line: the head line `cabecera`, the table of
// every row with its columns 1 to Cols − 2, each cell in its back colour and
// its text as page text (texto1252::html)
// (read by row and column, the current cell untouched), and the closing lines.
QStringList LineasPrevia(const ModeloFlexGrid& grilla, const QString& cabecera);
