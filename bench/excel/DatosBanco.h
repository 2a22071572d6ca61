#pragma once
// The data the Excel benchmark exports: a SQLite file with one table of
// eight exported columns (texts, decimals, an integer, a date) plus "ID".

#include <QString>

// The query both exports run.
inline const char* kConsultaBanco =
    "SELECT ID, CODIGO, NOMBRE, IMPORTE, CANTIDAD, FECHA, PRECIO, ESTADO, NOTAS FROM DATOS ORDER BY ID";

// Creates the file with `filas` rows; false with a message on stderr when it fails.
bool crearDatosBanco(const QString& ruta, int filas);
