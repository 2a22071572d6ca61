#pragma once
// Connection strings of the old Windows drivers for address files, read as
// they stand (they are shown and stored unchanged): the kind of source from
// the driver or provider named, the file or folder from DBQ=, Database=,
// Dbq= or Data Source=. Keys are compared in any case; values in braces or
// single quotes may hold ";".

#include <QString>

enum class TipoFuente { Ninguno, Texto, Sqlite, Excel, Dbase, Access };

struct CadenaFuente {
    TipoFuente tipo = TipoFuente::Ninguno;
    QString ruta;  // a file, or a folder for text and dBase sources
};

// Ninguno for a string that names no source this program reads.
CadenaFuente leerCadenaFuente(const QString& cadena);
