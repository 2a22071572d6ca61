#pragma once
// Column names of the suite's lookup tables, and the lookup on one of them.

#include <QString>

// Sets the description, key and extra column of `tabla` from the suite's table
// of lookup definitions (names compared in any letter case, first match wins).
// A name the table does not know leaves the three outputs as they were; the
// result tells whether it knew the name.
bool ColumnasConsulta(const QString& tabla, QString& descripcion, QString& clave, QString& extra);

// ColumnasConsulta, then, with `mostrar`, the lookup dialog over
// "select <descripcion>,<clave> from <tabla> <condicion>" returning the key
// column: `clave` receives the chosen key value, "" when cancelled.
void DefinirConsulta(const QString& tabla, QString& descripcion, QString& clave, QString& extra, bool mostrar,
                     const QString& condicion);
