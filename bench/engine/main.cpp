// bench_engine [<database file>]
// The grid's page statement (SQL Server form, page size 50) on a table of a
// million rows, run through the data-access component and, in the same
// process, as the already rewritten statement through the raw SQLite API.
// Prints the time of each and their ratio for page 2 and for the last page,
// and the time the rewrite itself takes. The file is generated when missing
// (default: bench_engine.db in the temporary folder) and reused afterwards.

#include "bench/comun/Medicion.h"
#include "TablaGrande.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The page statement exactly as the grid builds it for
// «SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo».
QString sentenciaDePagina(long salto) {
    return QStringLiteral(
               "SELECT  [Codigo] as [Nro], [Detalle], CONVERT(Decimal(10,2),[Horas]) AS [Horas], "
               "CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CODIGO  FROM (SELECT TOP 50 *  FROM T1 WHERE CODIGO NOT IN "
               "(SELECT TOP %1 CODIGO FROM T1 WHERE Activo=1   ORDER BY Codigo  )  and Activo=1   ORDER BY Codigo  ) "
               "AS Paginacion WHERE Activo=1   ORDER BY Codigo  ")
        .arg(salto);
}

struct Medida {
    double componente, crudo;
};

Medida medir(AccesoDatos& ad, sqlite3* db, const QString& tsql, int vueltas) {
    const QByteArray reescrita = reescribirTsql(tsql, {}).sql.toUtf8();
    std::vector<double> tc, tr;
    QElapsedTimer reloj;
    for (int v = 0; v < vueltas; ++v) {
        Recordset rs;
        reloj.start();
        ad.AbrirConsulta(tsql, rs);
        tc.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.start();
        const int filas = leerCrudo(db, reescrita);
        tr.push_back(reloj.nsecsElapsed() / 1e6);
        if (filas != rs.RecordCount() || filas != 50) std::fprintf(stderr, "filas distintas: %d / %ld\n", filas, rs.RecordCount());
    }
    return {mediana(tc), mediana(tr)};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString ruta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("bench_engine.db"));
    if (!prepararTablaGrande(ruta)) {
        std::fprintf(stderr, "no se pudo preparar %s\n", qPrintable(ruta));
        return 1;
    }
    AccesoDatos ad;
    sqlite3* db = abrirAmbos(ad, ruta);
    if (!db) return 1;

    const long activas = ad.ContarFilas(QStringLiteral("SELECT CODIGO FROM T1 WHERE Activo=1"));
    const long ultima = (activas + 49) / 50;
    std::printf("Filas activas: %ld, páginas de 50: %ld\n", activas, ultima);

    const QString pagina2 = sentenciaDePagina(50);
    QElapsedTimer reloj;
    const int repeticiones = 2000;
    reloj.start();
    for (int i = 0; i < repeticiones; ++i) (void)reescribirTsql(pagina2, {});
    std::printf("Reescritura de la sentencia de página: %.4f ms\n", reloj.nsecsElapsed() / 1e6 / repeticiones);

    struct Caso {
        const char* nombre;
        long salto;
        int vueltas;
    };
    const Caso casos[] = {{"página 2", 50, 51}, {"última página", 50 * (ultima - 1), 5}};
    for (const Caso& c : casos) {
        const Medida m = medir(ad, db, sentenciaDePagina(c.salto), c.vueltas);
        std::printf("%-14s AccesoDatos %9.3f ms   sqlite3 %9.3f ms   razón %.3f\n", c.nombre, m.componente, m.crudo,
                    m.componente / m.crudo);
    }
    sqlite3_close(db);
    return 0;
}
