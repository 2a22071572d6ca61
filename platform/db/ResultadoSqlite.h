#pragma once
// Reading a prepared SQLite statement into a recordset snapshot: column names,
// ADO types and sizes, and values in the form callers expect (date-time
// columns as QDateTime, bit columns as Boolean).

#include "platform/db/Recordset.h"

#include <QVariant>
#include <memory>
#include <optional>

struct sqlite3_stmt;

// A column type the SQL text itself fixes (CONVERT's target, getdate()), by
// position in the select list; it wins over what the value alone would say.
using PistasTipo = QVector<std::optional<Columna>>;

// Binds `parametros` to the statement's "?" marks in order.
int enlazar(sqlite3_stmt* st, const QVector<QVariant>& parametros);

// The names and types of a statement's columns, and those whose type the
// values must tell (no declared type). Read once per compiled form of a
// statement: `compilacion` is the statement's count of recompilations when
// it was read (-1 before).
struct Disposicion {
    QVector<Columna> columnas;
    QVector<bool> porValor;
    int compilacion = -1;
};

// Steps the statement to its end into `datos`; SQLite's final result code
// (SQLITE_DONE on success). `disposicion` is read again only when it was not
// read from the statement's current compiled form.
int leerFilas(sqlite3_stmt* st, const PistasTipo& pistas, DatosResultado& datos, Disposicion& disposicion);

// A forward-only source over a prepared statement, which it finalizes when it
// goes. Column types are those of leerFilas; a column without a declared type
// takes the type of its first non-Null value among the first rows read ahead.
std::unique_ptr<FlujoFilas> flujoDe(sqlite3_stmt* st, const PistasTipo& pistas);
