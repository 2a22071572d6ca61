#pragma once
// The mapping query of the address source window: one SELECT over the chosen
// table or sheet whose result columns carry the map's field names (Nombre,
// Direccion, CodPostal, Localidad, Provincia, Pais, Mantenimiento), wrapped as
// the derived table "a". It is what the window stores and the import runs.

#include <QString>
#include <QStringList>

// The aliases of the seven column combos, in index order.
extern const char* const kAliasMapeo[7];

// `conexion` (a FoxPro string, containing "vfpoledb", takes no brackets and
// FoxPro's text join), the table text as typed, and the seven combo texts as
// they stand; a text that is blank or "Seleccionar" maps nothing.
QString sentenciaMapeo(const QString& conexion, const QString& tabla, const QStringList& combos);
