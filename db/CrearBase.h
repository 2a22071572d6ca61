#pragma once
// Creation of the system's SQLite database files from the schema (compiled in as
// resources) and, for the demo and the benchmarks, their data. Every function
// refuses to overwrite an existing file, leaves nothing behind when it fails, and
// reports failures as orvdb::ErrorBase.

#include "db/BaseSqlite.h"

#include <QDate>
#include <QString>

namespace orvdb {

enum class Esquema {
    Principal,              // db/schema-sqlite.sql
    Estadisticas,           // db/schema-estadisticas-sqlite.sql
    PrincipalSqlServer,     // db/schema-sqlserver.sql
    EstadisticasSqlServer,  // db/schema-estadisticas-sqlserver.sql
};

// The text of a schema script.
QString textoEsquema(Esquema esquema);

// The statistics database QV_ESTADISTICAS.db in the folder of a main database.
QString rutaEstadisticas(const QString& rutaPrincipal);

// An empty main database (schema only).
void CrearBase(const QString& ruta);
// An empty statistics database (schema only).
void CrearBaseEstadisticas(const QString& ruta);

// The demo database, dated relative to `hoy`, and beside it the statistics database
// with its settings unless one is already there.
void CrearDemo(const QString& ruta, const QDate& hoy = QDate::currentDate());

// A database for the performance work: the catalogues, `equipos` equipment rows
// and one customer for every ten of them, in one transaction; the statistics
// database beside it as for the demo. With `sucursales`, two customers of three
// get a second branch and one of three a third (branches "1" and "2", at the
// main address), as the contact picker meets them.
void CrearVolumen(const QString& ruta, int equipos, const QDate& hoy = QDate::currentDate(), bool sucursales = false);

}  // namespace orvdb
