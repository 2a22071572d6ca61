// bench_reparaciones [<database file> [<runs>]]
// The repairs window's search with both boxes blank (F9, the window already on
// the screen) over the large generator's equipment (one in a hundred in
// repair), up to page 1 of 5000 rows shown, against the best plan for the same
// result with the raw SQLite API on a connection with the program's settings:
// the count of the equipment in repair on the equipment table, and the first
// page of the search's columns in the grid's order. Each runs <runs> times
// (default 3): median (minimum–maximum) and the ratio of the medians. The file
// (default: orv_grande.db in the temporary folder) is made by the volume
// generator only when missing.

#include "bench/comun/Medicion.h"
#include "bench/comun/Ventana.h"
#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/CierreReparacion.h"
#include "tracking/FrmReparaciones.h"

#include <QApplication>
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, 1'000'000);
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);

    // The best plan: the count on the table itself, the page read in key order.
    const QByteArray contar = "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Reparacion = 1";
    QString pagina = SentenciaReparaciones(QString(), QString());
    pagina.replace(0, 6, QStringLiteral("SELECT TOP 5000"));
    const QByteArray primera = (reescribirTsql(pagina + QStringLiteral(" ORDER BY Codigo"), {}).sql).toUtf8();

    // One pass over the table first, so that neither side pays for reading the file from disk.
    leerCrudo(db, "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS");
    Tiempos ventana, mejor;
    long enPagina = 0;
    int filasGrilla = 0;
    for (int v = 0; v < vueltas; ++v) {
        FrmReparaciones w;
        mostrarEnPantalla(w);
        ventana.agregar(cronometrar([&] { w.Form_KeyDown(120, 0); }));
        filasGrilla = w.QvDbGrid1->MsFlexGrid->Rows() - 1;
        mejor.agregar(cronometrar([&] {
            leerCrudo(db, contar);
            enPagina = leerCrudo(db, primera);
        }));
    }
    std::printf("Equipos en reparación: página 1 de %d filas en la grilla, %ld en el mejor plan\n", filasGrilla, enPagina);
    std::printf("  %-22s %-28s %-28s %s\n", "", "ventana (F9)", "mejor plan (sqlite3)", "razón");
    std::printf("  %-22s %-28s %-28s %.2f\n", "F9 hasta la página 1", qPrintable(ventana.resumen()),
                qPrintable(mejor.resumen()), ventana.mediana() / mejor.mediana());
    sqlite3_close(db);
    return 0;
}
