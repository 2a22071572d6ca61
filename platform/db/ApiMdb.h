#pragma once
// The few mdbtools calls the Access reader makes, behind an interface so that
// tests can stand in for them (no program on this platform writes an .mdb).

#include "platform/db/OrigenFuente.h"

#include <functional>
#include <memory>

class ApiMdb {
public:
    virtual ~ApiMdb() = default;
    // Opens the database file; false when it cannot be read as one.
    virtual bool abrir(const QString& ruta) = 0;
    // Every table of the catalog, the system ones ("MSys…") included.
    virtual QStringList tablas() = 0;
    // Reads one table of the catalog into `destino` (values as texts, Null
    // for an empty cell); false when the catalog has no such table.
    virtual bool leer(const QString& tabla, DestinoTabla& destino) = 0;
    // Closes the file (also done on destruction).
    virtual void cerrar() = 0;
};

// What makes each reader's ApiMdb: mdbtools by default; tests install theirs.
// An empty function restores the default.
void fijarApiMdb(std::function<std::unique_ptr<ApiMdb>()> fabrica);
std::unique_ptr<ApiMdb> crearApiMdb();
