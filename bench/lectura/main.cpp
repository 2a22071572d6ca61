// bench_lectura <database file> [<runs> [<case>]]
// Reading a result into a recordset through the data-access component, against
// the raw SQLite API stepping the same rewritten statement and reading every
// value once, on the large generator's equipment file (the benchmark only reads it):
// - every equipment with the columns of the main window's annual list (four
//   of them dates);
// - a page of 5000 rows of the equipment view, every column;
// - 10 batches of 500 equipment read by code, as the map's read-ahead asks.
// Each runs <runs> times (default 3): median (minimum–maximum) and the ratio
// of the medians. With <case> (1 to 3) only that one runs, so that what an
// earlier case left in the process's memory does not count.

#include "bench/comun/Medicion.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

// Ten statements of 500 codes each, spread over the table.
QStringList lotesPorCodigo(sqlite3* db) {
    QStringList lotes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODIGO FROM V_MA_MANTENIMIENTOS WHERE rowid % 97 = 5 LIMIT 5000", -1, &st, nullptr);
    QStringList codigos;
    while (sqlite3_step(st) == SQLITE_ROW) {
        codigos << u'\'' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + u'\'';
        if (codigos.size() == 500) {
            lotes << QStringLiteral("SELECT Codigo, Descripcion, Ubicacion, TPROXMANTENIMIENTO1 FROM "
                                    "V_MA_MANTENIMIENTOS WHERE CODIGO IN (") +
                         codigos.join(u',') + u')';
            codigos.clear();
        }
    }
    sqlite3_finalize(st);
    return lotes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Uso: bench_lectura <archivo> [<vueltas> [<caso>]]\n");
        return 2;
    }
    AccesoDatos ad;
    sqlite3* db = abrirAmbos(ad, QString::fromLocal8Bit(argv[1]));
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);
    struct Caso {
        const char* nombre;
        QStringList sentencias;
    };
    const Caso casos[] = {
        {"1M filas, 4 fechas",
         {QStringLiteral("SELECT Codigo, Descripcion, Cuenta, HsActuales, IdClasificacion, FhUltimoMantenimiento, "
                         "ProximoMP1, ProximoMP2, ProximoMP3 FROM VT_MANTENIMIENTOS_PRO")}},
        {"página de 5000", {QStringLiteral("SELECT TOP 5000 * FROM VT_MANTENIMIENTOS_PRO ORDER BY Codigo")}},
        {"10 lotes de 500", lotesPorCodigo(db)},
    };
    leerCrudo(db, "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS");
    std::printf("  %-18s %-30s %-30s %s\n", "", "AbrirConsulta", "mejor plan (sqlite3)", "razón");
    const int solo = argc > 3 ? std::atoi(argv[3]) : 0;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        if (solo && solo != i + 1) continue;
        const Caso& c = casos[i];
        QList<QByteArray> crudas;
        for (const QString& s : c.sentencias) crudas << reescribirTsql(s, {}).sql.toUtf8();
        Tiempos componente, crudo;
        long leidas = 0, esperadas = 0;
        for (int v = 0; v < vueltas; ++v) {
            leidas = esperadas = 0;
            componente.agregar(cronometrar([&] {
                for (const QString& s : c.sentencias) {
                    Recordset rs;
                    ad.AbrirConsulta(s, rs);
                    leidas += rs.RecordCount();
                }
            }));
            crudo.agregar(cronometrar([&] {
                for (const QByteArray& s : crudas) esperadas += leerCrudo(db, s);
            }));
        }
        if (leidas != esperadas) std::fprintf(stderr, "%s: filas distintas %ld / %ld\n", c.nombre, leidas, esperadas);
        informarRazon(c.nombre, componente, crudo, 18);
        std::printf("  %-18s %ld filas\n", "", leidas);
    }
    sqlite3_close(db);
    return 0;
}
