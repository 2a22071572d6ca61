#pragma once
// What the equipment lists read from a row besides its texts.

#include <QDate>
#include <QString>
#include <QVariant>

class Recordset;
struct Columna;

// A field's text as the lists show it: the value written as the grids
// write it, without leading or trailing blanks ("" for Null).
QString TextoDeCampo(const QVariant& valor);
// The same for column `columna` of the current row of `rs`: a text column's
// text the source gives is trimmed as bytes and made once, without the
// padded value being made first.
QString TextoDeCampo(const Recordset& rs, int columna);
// The day of a date field: the value's own day when the database gives a
// date, else the day its text names in one of the forms the user types (a
// null date for Null, an empty text or a text that is not a date). The same
// day as reading the field's shown text, without writing it first.
QDate DiaDeCampo(const QVariant& valor);
// A column of a text type: its value is the text the source holds
// (FlujoFilas::textoFuente).
bool DeTexto(const Columna& columna);
