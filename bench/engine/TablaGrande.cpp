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

bool completa(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM T1", -1, &st, nullptr) != SQLITE_OK) return false;
    const bool ok = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == kFilasTablaGrande;
    sqlite3_finalize(st);
    return ok;
}

}  // namespace

bool prepararTablaGrande(const QString& ruta) {
    sqlite3* db = nullptr;
    if (sqlite3_open(ruta.toUtf8().constData(), &db) != SQLITE_OK) return false;
    registrarExtensiones(db);
    if (completa(db)) {
        sqlite3_close(db);
        return true;
    }
    sqlite3_close(db);
    QFile::remove(ruta);
    sqlite3_open(ruta.toUtf8().constData(), &db);
    registrarExtensiones(db);
    std::printf("Generando %d filas en %s ...\n", kFilasTablaGrande, qPrintable(ruta));
    bool ok = ejecutar(db, "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE T1 (CODIGO VARCHAR(25) COLLATE QVTEXTO PRIMARY KEY, "
                           "DETALLE NVARCHAR(60) COLLATE QVTEXTO, HORAS DECIMAL(10,2), FECHA DATETIME COLLATE QVFECHA, "
                           "ACTIVO INT NOT NULL);"
                           "BEGIN;");
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO T1 VALUES (?,?,?,?,?)", -1, &st, nullptr) == SQLITE_OK;
    const QDate inicio(2020, 1, 1);
    for (int i = 1; ok && i <= kFilasTablaGrande; ++i) {
        const QByteArray codigo = QStringLiteral("%1").arg(i, 25).toUtf8();
        const QByteArray detalle = QStringLiteral("Equipo de prueba número %1").arg(i).toUtf8();
        const QByteArray fecha = (inicio.addDays(i % 2000).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")).toUtf8();
        sqlite3_bind_text(st, 1, codigo.constData(), int(codigo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, detalle.constData(), int(detalle.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, (i % 1000) * 0.25);
        sqlite3_bind_text(st, 4, fecha.constData(), int(fecha.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i % 10 == 0 ? 0 : 1);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok = ok && ejecutar(db, "COMMIT;");
    sqlite3_close(db);
    return ok;
}
