// bench_grid [<database file> [<runs>]]
// The paged grid on the main search's view over a million equipment rows:
// LoadQvDBGrid up to page 1 shown, a move to page 2 and to the last page, and
// a sort by another column, each against the raw SQLite time of the same
// statements (the count and the page statement, as the engine rewrites them)
// measured in the same run. Prints each ratio and the growth of the resident
// memory. The file is made with the volume generator when missing (default:
// orv_grande.db in the temporary folder) and reused afterwards. Each step runs
// <runs> times (default 1) and its median is shown.

#include "bench/comun/Medicion.h"
#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "grid/SentenciasGrilla.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ConteoSql.h"
#include "platform/db/ReescrituraTsql.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kEquipos = 1'000'000;

// The search of the main window with a date range that takes every equipment.
const QString kBusqueda = QStringLiteral(
    "SELECT Clasificacion,NombreCuenta,Localidad,UsoDiario,Codigo as NroEquipo,Matricula,Descripcion,Modelo,TipoAceite,"
    "HsActuales,FhUltimoMantenimiento,TUltMantenimiento,ProximoMp1,TipoMP1,OTReparacion,Ubicacion,Localidad,Cuenta "
    "FROM VT_MANTENIMIENTOS_PRO  WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 AND ( ProximoMp1>='01/01/1900' AND "
    "Proximomp1<='31/12/2999') ORDER BY CODIGO");

// Runs a statement through the raw API, reading every column of every row.
long crudo(sqlite3* db, const QString& tsql) {
    return leerCrudo(db, reescribirTsql(tsql, {}).sql.toUtf8());
}

double milisegundos(const std::function<void()>& accion) {
    QElapsedTimer reloj;
    reloj.start();
    accion();
    return reloj.nsecsElapsed() / 1e6;
}

// The page statement the grid runs for its current state and page.
QString sentenciaDe(const QvDbGrid& g, qint32 pagina) {
    EstadoGrilla copia = const_cast<QvDbGrid&>(g).motor().estado();
    return SentenciaPagina(copia, QString::number(pagina), QStringLiteral("SQLITE"), true);
}

void informar(const char* paso, const std::vector<double>& grilla, const std::vector<double>& sqlite) {
    const double g = mediana(grilla), s = mediana(sqlite);
    std::printf("%-28s grilla %9.1f ms   sqlite3 %9.1f ms   razón %.2f\n", paso, g, s, g / s);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, kEquipos);
    if (!db) return 1;

    const int vueltas = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 1;
    // One pass over the view first, so that neither side pays for reading the
    // file from disk.
    crudo(db, sentenciaDeConteo(kBusqueda));
    const double memoriaAntes = residenteMb();
    std::vector<double> carga, cargaCruda, pagina2, pagina2Cruda, ultima, ultimaCruda, orden, ordenCruda;
    long filas = 0;
    double memoriaMaxima = memoriaAntes;
    for (int v = 0; v < vueltas; ++v) {
        QvDbGrid g;
        g.resize(1200, 800);
        g.show();
        g.setConString(ad.CadenaConexion());
        g.setPrimaryKey(QStringLiteral("CODIGO"));
        g.setPageSize(5000);
        g.setSQL(kBusqueda);
        g.pColorIntercalado = true;
        g.setColumnas(true);

        carga.push_back(milisegundos([&] { g.LoadQvDBGrid(); }));
        const qint32 ultimaPagina = g.UltimaPagina();
        cargaCruda.push_back(milisegundos([&] {
            filas = crudo(db, sentenciaDeConteo(g.SQL()));
            crudo(db, sentenciaDe(g, 1));
        }));
        pagina2.push_back(milisegundos([&] { g.CargarPagina(2); }));
        pagina2Cruda.push_back(milisegundos([&] { crudo(db, sentenciaDe(g, 2)); }));
        ultima.push_back(milisegundos([&] { g.CargarPagina(qint16(ultimaPagina)); }));
        ultimaCruda.push_back(milisegundos([&] { crudo(db, sentenciaDe(g, ultimaPagina)); }));

        g.CargarPagina(1);
        g.MsFlexGrid->modelo()->moverA(1, 2);  // NombreCuenta
        orden.push_back(milisegundos([&] { g.ImgOrdenAsc_Click(); }));
        ordenCruda.push_back(milisegundos([&] { crudo(db, sentenciaDe(g, 1)); }));
        memoriaMaxima = std::max(memoriaMaxima, residenteMb());
        if (v == 0) {
            std::printf("Filas: %ld en %d páginas de 5000; primera fila ordenada: %s\n",
                        long(g.motor().estado().TotalRegistros), ultimaPagina,
                        qPrintable(g.MsFlexGrid->TextMatrix(1, 2)));
        }
    }
    (void)filas;
    informar("LoadQvDBGrid (página 1)", carga, cargaCruda);
    informar("página 2", pagina2, pagina2Cruda);
    informar("última página", ultima, ultimaCruda);
    informar("orden por otra columna", orden, ordenCruda);
    std::printf("Memoria residente: %.1f MB antes, %.1f MB con la grilla cargada (crecimiento %.1f MB)\n", memoriaAntes,
                memoriaMaxima, memoriaMaxima - memoriaAntes);
    sqlite3_close(db);
    return 0;
}
