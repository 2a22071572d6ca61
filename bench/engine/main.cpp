// bench_engine [<filas> [<archivo>]]
// The grid's page statement (SQL Server form, pages of 50) on a table of
// <filas> rows (1,000,000 by default), through the data-access component,
// against the best plan for the same rows: a keyset read (the rows after the
// previous page's last key) with the raw SQLite API on a connection with the
// program's own settings. For reference it also times the statement as
// written, run raw. Each page is measured several times: median (minimum–
// maximum); "página siguiente" is the page after the middle one, each time
// read right after it (the move a user makes most), the others are jumps. The file (default: bench_engine_<filas>.db in the temporary folder)
// is made when missing and reused afterwards; a file that exists without that
// table and row count is left untouched and the benchmark stops.

#include "bench/comun/Medicion.h"
#include "TablaGrande.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

const QString kLista = QStringLiteral(
    "[Codigo] as [Nro], [Detalle], CONVERT(Decimal(10,2),[Horas]) AS [Horas], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], "
    "CODIGO");

// The page statement exactly as the grid builds it for
// «SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo».
QString sentenciaDePagina(long salto) {
    return QStringLiteral("SELECT  ") + kLista +
           QStringLiteral("  FROM (SELECT TOP 50 *  FROM T1 WHERE CODIGO NOT IN (SELECT TOP %1 CODIGO FROM T1 WHERE "
                          "Activo=1   ORDER BY Codigo  )  and Activo=1   ORDER BY Codigo  ) AS Paginacion WHERE "
                          "Activo=1   ORDER BY Codigo  ")
               .arg(salto);
}

// The same rows read after the last key of the page before.
QByteArray mejorPlan(sqlite3* db, long salto) {
    QString despues;
    if (salto > 0) {
        sqlite3_stmt* st = nullptr;
        const QByteArray clave =
            QStringLiteral("SELECT CODIGO FROM T1 WHERE Activo=1 ORDER BY CODIGO LIMIT 1 OFFSET %1").arg(salto - 1).toUtf8();
        sqlite3_prepare_v2(db, clave.constData(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            despues = QStringLiteral(" AND CODIGO > '%1'").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
    }
    return reescribirTsql(QStringLiteral("SELECT TOP 50 ") + kLista + QStringLiteral(" FROM T1 WHERE Activo=1") +
                              despues + QStringLiteral(" ORDER BY CODIGO"),
                          {})
        .sql.toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool esNumero = argc < 2;
    const int filas = argc < 2 ? 1'000'000 : QString::fromLocal8Bit(argv[1]).toInt(&esNumero);
    if (!esNumero || filas < 100) {
        std::fprintf(stderr, "Uso: bench_engine [<filas, 100 o más> [<archivo>]]\n");
        return 2;
    }
    const QString ruta = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                  : QDir::temp().filePath(QStringLiteral("bench_engine_%1.db").arg(filas));
    if (!prepararTablaGrande(ruta, filas)) return 1;
    AccesoDatos ad;
    sqlite3* db = abrirAmbos(ad, ruta);
    if (!db) return 1;

    const long activas = ad.ContarFilas(QStringLiteral("SELECT CODIGO FROM T1 WHERE Activo=1"));
    const long ultima = (activas + 49) / 50;
    std::printf("%d filas, %ld activas, %ld páginas de 50\n", filas, activas, ultima);

    struct Caso {
        const char* nombre;
        long pagina;
        int vueltas;
        bool trasLaAnterior = false;
    };
    const Caso casos[] = {{"página 2", 2, 41},
                          {"página del medio", (ultima + 1) / 2, 11},
                          {"página siguiente", (ultima + 1) / 2 + 1, 11, true},
                          {"última página", ultima, 11}};
    std::printf("%-17s %-30s %-30s %-7s %s\n", "", "AccesoDatos", "mejor plan (sqlite3)", "razón", "escrita, sin reescribir");
    for (const Caso& c : casos) {
        const long salto = 50 * (c.pagina - 1);
        const QString tsql = sentenciaDePagina(salto);
        const QByteArray mejor = mejorPlan(db, salto), escrita = reescribirTsql(tsql, {}).sql.toUtf8();
        Tiempos componente, crudo, comoEscrita;
        for (int v = 0; v < c.vueltas; ++v) {
            long leidas = 0, esperadas = 0;
            if (c.trasLaAnterior) {
                Recordset anterior;
                ad.AbrirConsulta(sentenciaDePagina(salto - 50), anterior);
            }
            componente.agregar(cronometrar([&] {
                Recordset rs;
                ad.AbrirConsulta(tsql, rs);
                leidas = rs.RecordCount();
            }));
            crudo.agregar(cronometrar([&] { esperadas = leerCrudo(db, mejor); }));
            if (v < 3) comoEscrita.agregar(cronometrar([&] { leerCrudo(db, escrita); }));
            if (leidas != esperadas) std::fprintf(stderr, "filas distintas: %ld / %ld\n", leidas, esperadas);
        }
        std::printf("%-17s %-30s %-30s %-7.2f %s\n", c.nombre, qPrintable(componente.resumen()),
                    qPrintable(crudo.resumen()), componente.mediana() / crudo.mediana(), qPrintable(comoEscrita.resumen()));
    }
    sqlite3_close(db);
    return 0;
}
