#pragma once
// Where the embedded engine's database files live. A relative name resolves
// against the program folder's "data"; a name without an extension gets
// ".db". The statistics database "QV_ESTADISTICAS" is the file
// QV_ESTADISTICAS.db beside the main database last opened by any instance
// (the program folder's "data" before any was opened).

#include <QString>

QString rutaBaseSqlite(const QString& nombreBase);
bool esBaseEstadisticas(const QString& nombreBase);
void recordarBasePrincipal(const QString& ruta);
