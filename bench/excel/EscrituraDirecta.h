#pragma once
// The yardsticks of the Excel benchmark: the same cells (header, formats,
// grey rows, total) written with libxlsxwriter in constant-memory mode with
// nothing in between, from the rows read with the SQLite C API, or from the
// recordset the data-access component gives.

#include <QString>

class Recordset;

// Reads the query with the SQLite C API; false when the query or the file
// fails. With `ajustarColumnas` it also fits the column widths to their
// widest values, as the export does.
bool escribirDirecto(const QString& base, const QString& destino, bool ajustarColumnas = false);
// Writes the records of an open recordset (from its first one).
bool escribirDesdeRecordset(const Recordset& rs, const QString& destino);
