#pragma once
// The catalogues every generated database carries (provinces, classifications,
// oil types, agenda tasks and statuses, technicians, users, menu, cash box,
// budget templates, programmed-maintenance rules) and the configuration keys the
// program reads, each with its default or a demo value.

namespace orvdb {

class BaseSqlite;

void cargarCatalogos(BaseSqlite& base);
void cargarConfiguracion(BaseSqlite& base);
// The statistics database's only key: the command time-out.
void cargarConfiguracionEstadisticas(BaseSqlite& base);

}  // namespace orvdb
