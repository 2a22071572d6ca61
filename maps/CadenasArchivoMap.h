#pragma once
// The connection strings of the address source window, one per kind of file,
// exactly as the old drivers and providers took them (they are shown in the
// window and stored as they stand), and the table name a file gives.

#include <QString>

struct CadenasArchivoMap {
    QString extension;  // the file's, as written (compare it in any case)
    QString tabla;      // the file name up to its first "."
    QString texto;      // txt, csv
    QString sqlite;     // db
    QString excel;      // xls, first form (the ODBC driver)
    QString excelJet;   // xls, other form (Jet provider)
    QString dbase;      // dbf
    QString access;     // mdb
};

// All the strings for the file at `ruta` (already trimmed).
CadenasArchivoMap cadenasArchivoMap(const QString& ruta);
