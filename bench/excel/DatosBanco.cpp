/*
 * Creates the export benchmark's table and fills it with values computed from the row number, so
 * equal row counts give equal data. Creation and filling share one transaction, and a file that
 * already holds DATOS makes the call fail.
 */
#include "bench/excel/DatosBanco.h"

#include <QFile>
#include <cstdio>
#include <sqlite3.h>

bool crearDatosBanco(const QString& ruta, int filas) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(ruta).constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "no se pudo crear %s\n", qPrintable(ruta));
        sqlite3_close(db);
        return false;
    }
    // Row 1 gets code 0000001, amount -287.5, date 2024-02-02, price 1.99 and state BAJA. Days
    // stop at 28, so they exist in every month.
    const char* ddl =
        "CREATE TABLE DATOS (ID INTEGER PRIMARY KEY, CODIGO NVARCHAR(10), NOMBRE NVARCHAR(60), "
        "IMPORTE DECIMAL(12,2), CANTIDAD INT, FECHA DATETIME, PRECIO MONEY, ESTADO NVARCHAR(10), "
        "NOTAS NVARCHAR(100));"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO DATOS SELECT i, printf('%07d', i), 'Equipo número ' || i, (i % 1000) * 12.5 - 300, "
        "i % 97, printf('2024-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28), (i % 50) + 0.99, "
        "CASE i % 3 WHEN 0 THEN 'ACTIVO' WHEN 1 THEN 'BAJA' ELSE 'REVISION' END, "
        "'Observación del equipo ' || i FROM n;";
    bool bien = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    const char* resto = ddl;
    while (bien && resto && *resto) {
        sqlite3_stmt* st = nullptr;
        // Prepares one statement and moves `resto` to the text after it. sqlite3_exec could not
        // bind the row count.
        bien = sqlite3_prepare_v2(db, resto, -1, &st, &resto) == SQLITE_OK;
        if (!st) break;
        // Only the INSERT has a parameter, the last row number.
        if (sqlite3_bind_parameter_count(st) > 0) sqlite3_bind_int(st, 1, filas);
        bien = bien && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    bien = bien && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!bien) std::fprintf(stderr, "datos: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return bien;
}
