#pragma once
// The two halves of registrarExtensiones (ExtensionesSqlite.h).

struct sqlite3;

void registrarColaciones(sqlite3* db);  // QVTEXTO, QVFECHA
void registrarFunciones(sqlite3* db);   // like, upper, lower, getdate, len, charindex, qv_isnull, scope_identity, qv_convert,
                                        // qv_a_fecha, qv_a_decimal

struct sqlite3_context;
struct sqlite3_value;

#include <QString>

// Helpers of the functions: a value's text, a text result, a failure that
// carries the server's native error number.
QString textoDeValor(sqlite3_value* v);
void resultadoTexto(sqlite3_context* ctx, const QString& texto);
void resultadoError(sqlite3_context* ctx, long nativo, const QString& texto);

// qv_convert(type text, value[, style]): CONVERT(type, value[, style]).
void funcionConvertir(sqlite3_context* ctx, int argc, sqlite3_value** argv);
