#pragma once
// The two halves of registrarExtensiones (ExtensionesSqlite.h).

struct sqlite3;

void registrarColaciones(sqlite3* db);  // QVTEXTO, QVFECHA
void registrarFunciones(sqlite3* db);   // like, upper, lower, getdate, len, charindex, qv_isnull, scope_identity, qv_convert

struct sqlite3_context;
struct sqlite3_value;
// qv_convert(type text, value[, style]): CONVERT(type, value[, style]).
void funcionConvertir(sqlite3_context* ctx, int argc, sqlite3_value** argv);
