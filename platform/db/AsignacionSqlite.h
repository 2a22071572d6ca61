#pragma once
// What the server does to a value written into a date-time or a decimal
// column, and to CONVERT's argument: the value becomes a date (stored ISO) or
// an exact number, or the statement fails with the server's error (241 text
// that is not a date, 242 a date that does not exist, 8114 text that is not a
// number, 8115 a number too large for its column).

#include "platform/db/FechaSql.h"

struct sqlite3_context;
struct sqlite3_value;

// The date a value stands for; false, with the error set on `ctx`, when there is none.
// Text as leerFechaSql reads it (blank text is 01/01/1900, as on the server), a
// number as days since 01/01/1900.
bool fechaDeValor(sqlite3_context* ctx, sqlite3_value* v, FechaSql& fecha);

// The number a value stands for as DECIMAL(precision, escala); false, with the
// error set on `ctx`, when there is none.
bool decimalDeValor(sqlite3_context* ctx, sqlite3_value* v, int precision, int escala, double& numero);

// qv_a_fecha(value): the value as a date-time column stores it; NULL stays NULL.
void funcionAFecha(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// qv_a_decimal(value, precision, scale): the value as a DECIMAL column stores it.
void funcionADecimal(sqlite3_context* ctx, int argc, sqlite3_value** argv);
