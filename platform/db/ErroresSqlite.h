#pragma once
// SQLite failures as the system's callers know them: SQL Server's native
// numbers (2627 duplicate key, 515 Null into a NOT NULL column, 547 foreign key
// or check, 207 unknown column, 208 unknown object, 102 syntax …) and a
// Spanish description followed by the engine's own text.

#include "platform/db/AccesoDatos.h"

#include <QByteArray>

// The error of a failed SQLite call: extended result code and message.
ErrorAdo errorSqlite(int codigoExtendido, const QString& mensaje);

// A message for sqlite3_result_error that carries its own native number, so
// that a failure raised by one of our functions maps back to that number.
QByteArray mensajeConNativo(long nativo, const QString& texto);

// An error of the component itself (not from the engine).
ErrorAdo errorPropio(long nativo, const QString& descripcion, const QString& estado = QStringLiteral("HY000"));

// SQL Server's companion of statement-ending errors: "the statement has been terminated".
ErrorAdo errorInstruccionTerminada();
