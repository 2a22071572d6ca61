#pragma once
// The benchmark's data: a table T1 shaped like the grid's worked example
// (25-character right-aligned codes as its key, a description, a decimal, a
// date and an active flag, every tenth row inactive).

#include <QString>

// Makes the file with `filas` rows when it does not exist. An existing file
// is used as it is when it holds that table with that many rows, and is never
// changed, replaced or deleted otherwise: false, with the reason on standard
// error.
bool prepararTablaGrande(const QString& ruta, int filas);
