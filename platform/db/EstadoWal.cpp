#include "platform/db/EstadoWal.h"

#include <cstring>
#include <sqlite3.h>

namespace {

// The WAL index is mapped in regions of this size; its header opens the first.
constexpr int kRegion = 32 * 1024;

bool enWal(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* modo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        wal = modo && std::strcmp(modo, "wal") == 0;
    }
    sqlite3_finalize(st);
    return wal;
}

}  // namespace

std::optional<EstadoWal> estadoWal(sqlite3* db) {
    // Outside WAL mode the file has no index, and asking the VFS for it would make one.
    if (!enWal(db)) return std::nullopt;
    sqlite3_file* archivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK || !archivo ||
        !archivo->pMethods || archivo->pMethods->iVersion < 2 || !archivo->pMethods->xShmMap ||
        !archivo->pMethods->xShmBarrier)
        return std::nullopt;
    volatile void* region = nullptr;
    if (archivo->pMethods->xShmMap(archivo, 0, kRegion, 0, &region) != SQLITE_OK || !region) return std::nullopt;
    // The header is kept twice; a writer writes the second copy, then the
    // first. Read the other way round, two equal copies are a whole header.
    const auto* copias = static_cast<const volatile unsigned char*>(region);
    EstadoWal primera, segunda;
    for (size_t i = 0; i < primera.size(); ++i) primera[i] = copias[i];
    archivo->pMethods->xShmBarrier(archivo);
    for (size_t i = 0; i < segunda.size(); ++i) segunda[i] = copias[segunda.size() + i];
    // Byte 12 says whether the index has been built at all.
    if (primera != segunda || primera[12] == 0) return std::nullopt;
    return primera;
}

bool sinTransaccion(sqlite3* db) { return sqlite3_txn_state(db, nullptr) == SQLITE_TXN_NONE; }
