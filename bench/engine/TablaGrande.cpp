/*
 * Makes the benchmark's table file once and accepts it on later runs if the row count matches.
 * prepararTablaGrande decides between the two paths: an existing file is opened read-only and
 * counted, while a missing one is created and filled inside a single transaction. Failures travel
 * back as false, and a file that this run began but could not finish is removed.
 */
#include "TablaGrande.h"

#include "platform/db/ExtensionesSqlite.h"

#include <QDate>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>

namespace {

bool ejecutar(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

long filasDeT1(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    // A file without T1 fails to prepare and gives -1, which matches no row count the caller asks
    // for.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM T1", -1, &st, nullptr) != SQLITE_OK) return -1;
    const long filas = sqlite3_step(st) == SQLITE_ROW ? long(sqlite3_column_int64(st, 0)) : -1;
    sqlite3_finalize(st);
    return filas;
}

bool llenar(sqlite3* db, int filas) {
    bool ok = ejecutar(db, "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE T1 (CODIGO VARCHAR(25) COLLATE QVTEXTO NOT NULL PRIMARY KEY, "
                           "DETALLE NVARCHAR(60) COLLATE QVTEXTO, HORAS DECIMAL(10,2), FECHA DATETIME COLLATE QVFECHA, "
                           "ACTIVO INT NOT NULL);"
                           "BEGIN;");
    sqlite3_stmt* st = nullptr;
    // Once a step has failed, `ok` skips the ones after it; finalizing a statement that is still
    // null does nothing.
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO T1 VALUES (?,?,?,?,?)", -1, &st, nullptr) == SQLITE_OK;
    const QDate inicio(2020, 1, 1);
    for (int i = 1; ok && i <= filas; ++i) {
        // Padding on the left to 25 characters makes text order follow number order: 9 comes
        // before 10, which unpadded text would reverse.
        const QByteArray codigo = QStringLiteral("%1").arg(i, 25).toUtf8();
        const QByteArray detalle = QStringLiteral("Equipo de prueba número %1").arg(i).toUtf8();
        // Dates repeat every 2000 rows: row 1 has 2020-01-02 and row 2000 has 2020-01-01.
        const QByteArray fecha = (inicio.addDays(i % 2000).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")).toUtf8();
        sqlite3_bind_text(st, 1, codigo.constData(), int(codigo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, detalle.constData(), int(detalle.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, (i % 1000) * 0.25);
        sqlite3_bind_text(st, 4, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i % 10 == 0 ? 0 : 1);
        ok = sqlite3_step(st) == SQLITE_DONE;
        // A statement that has run must be reset before new values can be bound to it for the next
        // row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // On failure the transaction stays open; closing the connection then rolls it back.
    return ok && ejecutar(db, "COMMIT; ANALYZE;");
}

}  // namespace

bool prepararTablaGrande(const QString& ruta, int filas) {
    sqlite3* db = nullptr;
    if (QFile::exists(ruta)) {
        if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "no se pudo abrir %s\n", qPrintable(ruta));
            sqlite3_close(db);
            return false;
        }
        registrarExtensiones(db);
        const long halladas = filasDeT1(db);
        sqlite3_close(db);
        if (halladas == filas) return true;
        std::fprintf(stderr, "%s ya existe y no tiene la tabla T1 con %d filas: no se toca; indique otro archivo\n",
                     qPrintable(ruta), filas);
        return false;
    }
    std::printf("Generando %d filas en %s ...\n", filas, qPrintable(ruta));
    if (sqlite3_open(ruta.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // The table's QVTEXTO and QVFECHA collations are not built into SQLite, so they must be
    // registered on this connection before the table is filled.
    registrarExtensiones(db);
    const bool ok = llenar(db, filas);
    sqlite3_close(db);
    // A half-made file is ours to remove.
    if (!ok) QFile::remove(ruta);
    return ok;
}
