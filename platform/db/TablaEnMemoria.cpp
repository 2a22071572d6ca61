/*
 * Serves TablaEnMemoria objects to SQLite as a virtual table module. ModuloEnMemoria::crear leaves
 * the table and its column list in the module and runs CREATE VIRTUAL TABLE; SQLite calls the
 * static crear during that statement, which takes them over. From then on the virtual table owns
 * the data. A scan opens a cursor, filtrar puts it on row 0, and fin, columna and siguiente walk
 * it to the end.
 */
#include "platform/db/TablaEnMemoria.h"

#include <sqlite3.h>

// The table as SQLite sees it: a full scan in row order is the only plan.
struct VirtualEnMemoria {
    // Must stay the first member: SQLite holds a pointer to it, and the callbacks cast that
    // pointer back to the whole object. The same holds for Cursor.
    sqlite3_vtab base{};
    std::unique_ptr<TablaEnMemoria> tabla;

    struct Cursor {
        sqlite3_vtab_cursor base{};
        qint64 fila = 0;
    };

    static int crear(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** vtab, char**) {
        auto* modulo = static_cast<ModuloEnMemoria*>(aux);
        // A table can be made only while ModuloEnMemoria::crear has one waiting; a CREATE or a
        // reconnection at another moment ends in an error.
        if (!modulo->siguiente_) return SQLITE_ERROR;
        const QByteArray declaracion = QStringLiteral("CREATE TABLE x(%1)").arg(modulo->columnas_).toUtf8();
        const int rc = sqlite3_declare_vtab(db, declaracion.constData());
        if (rc != SQLITE_OK) return rc;
        auto* v = new VirtualEnMemoria;
        // Ownership moves after SQLite has accepted the columns, so on a refusal the table is
        // still in the module, which frees it.
        v->tabla = std::move(modulo->siguiente_);
        *vtab = &v->base;
        return SQLITE_OK;
    }

    static int desconectar(sqlite3_vtab* vtab) {
        delete reinterpret_cast<VirtualEnMemoria*>(vtab);
        return SQLITE_OK;
    }

    // No constraint or ordering is claimed, so SQLite checks WHERE and sorts by itself. The row
    // count lets it weigh this scan against others in a join.
    static int plan(sqlite3_vtab* vtab, sqlite3_index_info* info) {
        const double filas = double(reinterpret_cast<VirtualEnMemoria*>(vtab)->tabla->filas());
        info->estimatedCost = filas + 1;
        info->estimatedRows = sqlite3_int64(filas);
        return SQLITE_OK;
    }

    static int abrir(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
        *cursor = &(new Cursor)->base;
        return SQLITE_OK;
    }

    static int cerrar(sqlite3_vtab_cursor* cursor) {
        delete reinterpret_cast<Cursor*>(cursor);
        return SQLITE_OK;
    }

    // SQLite may call this again on an open cursor, as for the inner table of a join, so the row
    // is reset here and not just on opening.
    static int filtrar(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
        reinterpret_cast<Cursor*>(cursor)->fila = 0;
        return SQLITE_OK;
    }

    static int siguiente(sqlite3_vtab_cursor* cursor) {
        ++reinterpret_cast<Cursor*>(cursor)->fila;
        return SQLITE_OK;
    }

    static const TablaEnMemoria& de(sqlite3_vtab_cursor* cursor) {
        return *reinterpret_cast<VirtualEnMemoria*>(cursor->pVtab)->tabla;
    }

    // With ">=" an empty table ends before any cell is asked for.
    static int fin(sqlite3_vtab_cursor* cursor) {
        return reinterpret_cast<Cursor*>(cursor)->fila >= de(cursor).filas();
    }

    static int columna(sqlite3_vtab_cursor* cursor, sqlite3_context* contexto, int i) {
        de(cursor).valor(reinterpret_cast<Cursor*>(cursor)->fila, i, contexto);
        return SQLITE_OK;
    }

    // Row ids count from 1: row 0 has id 1.
    static int idFila(sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
        *id = reinterpret_cast<Cursor*>(cursor)->fila + 1;
        return SQLITE_OK;
    }

    static const sqlite3_module* modulo() {
        // SQLite keeps the pointer to this structure, hence the static. xUpdate stays null, which
        // makes the tables read-only.
        static const sqlite3_module m = [] {
            sqlite3_module x{};
            x.iVersion = 1;
            x.xCreate = crear;
            x.xConnect = crear;
            x.xBestIndex = plan;
            x.xDisconnect = desconectar;
            x.xDestroy = desconectar;
            x.xOpen = abrir;
            x.xClose = cerrar;
            x.xFilter = filtrar;
            x.xNext = siguiente;
            x.xEof = fin;
            x.xColumn = columna;
            x.xRowid = idFila;
            return x;
        }();
        return &m;
    }
};

ModuloEnMemoria::ModuloEnMemoria(sqlite3* db) : db_(db) {
    // SQLite keeps `this` for later calls, so the object must stay at its address while tables can
    // be created on the connection.
    sqlite3_create_module_v2(db, "en_memoria", VirtualEnMemoria::modulo(), this, nullptr);
}

bool ModuloEnMemoria::crear(const QString& nombre, const QString& columnas, std::unique_ptr<TablaEnMemoria> tabla) {
    siguiente_ = std::move(tabla);
    columnas_ = columnas;
    const QByteArray sql = QStringLiteral("CREATE VIRTUAL TABLE %1 USING en_memoria").arg(nombre).toUtf8();
    const bool ok = sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Frees the table if the statement failed before taking it; after a success the pointer is
    // already empty.
    siguiente_.reset();
    return ok;
}
