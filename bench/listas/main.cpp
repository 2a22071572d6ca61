// bench_listas [<database file> [<runs>]]
// The main window's two equipment lists over the large generator's
// equipment, against the best plan for the same result with the raw SQLite
// API on a connection with the program's settings. The generator leaves every
// hour counter under 120000, so 1,000 equipment spread over the table are
// lifted above it for the run (and put back at the end).
// - The list of equipment without integral repair (the start-up warning's
//   work): one statement with the work orders of an integral repair read once
//   as a set, and the classification's colour joined.
// - The annual list: one pass over the equipment table counting the four
//   dates inside the year, the classification's colour joined.
// Each runs once untimed, then <runs> times (default 5; the short warning
// five times as many):
// median (minimum–maximum) and the ratio of the medians. The file (default: orv_grande.db in the temporary folder)
// is made by the volume generator only when missing.

#include "bench/comun/Medicion.h"
#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/FrmEquiposSinRep.h"
#include "tracking/FrmSeguimiento.h"

#include <QApplication>
#include <QDate>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kElevados = 1000;

// The rowids of the lifted equipment, spread over the table.
qint64 elevado(int i, qint64 filas) { return 1 + qint64(i) * (filas / kElevados); }

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, 1'000'000);
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv, 5);

    // The lift, the earlier counters kept aside to put them back.
    const qint64 filas = leerNumero(db, "SELECT MAX(rowid) FROM V_MA_MANTENIMIENTOS");
    ad.EjecutarComando(QStringLiteral("DROP TABLE IF EXISTS temp.BENCH_HORAS"));
    ad.EjecutarComando(QStringLiteral("CREATE TEMP TABLE BENCH_HORAS (fila INTEGER PRIMARY KEY, horas)"));
    ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION"));
    for (int i = 0; i < kElevados; ++i) {
        const qint64 fila = elevado(i, filas);
        ad.EjecutarComando(
            QStringLiteral("INSERT INTO temp.BENCH_HORAS SELECT rowid, HsActuales FROM V_MA_MANTENIMIENTOS WHERE rowid = ?"),
            {fila});
        ad.EjecutarComando(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsActuales = ? WHERE rowid = ?"),
                           {120000 + i * 7, fila});
    }
    ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"));

    const QByteArray sinReparacion =
        "SELECT m.CODIGO, m.Descripcion, m.CUENTA, m.HsActuales, cl.Color FROM V_MA_MANTENIMIENTOS m "
        "LEFT JOIN TA_CLASIFICACIONES cl ON cl.CODIGO = m.IdClasificacion "
        "WHERE m.HsActuales >= 120000 AND (m.Reparacion = 0 OR m.Reparacion IS NULL) AND LTRIM(m.CODIGO) NOT IN "
        "(SELECT LTRIM(CODIGOMANT) FROM V_MV_CPTE WHERE CODIGOMANT IS NOT NULL AND TC = 'OT' AND "
        "substr(IDCOMPROBANTE, 1, 4) = '0005' AND substr(IDCOMPROBANTE, 13, 1) = 'E')";
    const int anio = QDate::currentDate().year();
    QString enElAnio;
    for (const char* c : {"FhProximoMantenimiento", "FhProximoMantenimiento2", "FhProximoMantenimiento3",
                          "FhUltimoMantenimiento"}) {
        enElAnio += QStringLiteral("%1IFNULL(m.%2 BETWEEN '%3-01-01' AND '%3-12-31 23:59:59', 0)")
                        .arg(enElAnio.isEmpty() ? QString() : QStringLiteral(" + "), QString::fromLatin1(c))
                        .arg(anio);
    }
    const QByteArray anual = (QStringLiteral("SELECT m.CODIGO, m.Descripcion, m.CUENTA, m.HsActuales, "
                                             "m.FhUltimoMantenimiento, m.FhProximoMantenimiento, "
                                             "m.FhProximoMantenimiento2, m.FhProximoMantenimiento3, cl.Color FROM "
                                             "V_MA_MANTENIMIENTOS m LEFT JOIN TA_CLASIFICACIONES cl ON cl.CODIGO = "
                                             "m.IdClasificacion WHERE ") +
                              enElAnio + QStringLiteral(" = 1"))
                                 .toUtf8();

    Tiempos aviso, avisoMejor, anualVentana, anualMejor;
    long filasAviso = 0, filasAnual = 0;
    int enLista = 0, enAnual = 0;
    FrmSeguimiento w;
    // Each side once untimed before its timed runs: each connection maps the
    // file on its own, and its first scan through the mapping pays a fault
    // for every page it reads (a first timed run of the annual list took
    // about half again as long on the raw side and twice as long in the
    // program).
    const auto enBlanco = [&](const std::function<void()>& programa, const QByteArray& mejor) {
        programa();
        leerCrudo(db, mejor);
    };
    // The warning's runs first, as the program runs it at start: not right
    // after a list of 745,000 rows was freed, whose freed memory the next
    // large allocation would pay to merge.
    enBlanco([&] {
        QString codigos;
        w.EquiposSinRepInt(codigos);
    }, sinReparacion);
    for (int v = 0; v < 5 * vueltas; ++v) {
        liberarFrmEquiposSinRep();
        QString codigos;
        aviso.agregar(cronometrar([&] { w.EquiposSinRepInt(codigos); }));
        enLista = codigos.isEmpty() ? 0 : int(codigos.count(QLatin1Char(',')) + 1);
        avisoMejor.agregar(cronometrar([&] { filasAviso = leerCrudo(db, sinReparacion); }));
    }
    enBlanco([&] { w.VerEquiposAnual(); }, anual);
    for (int v = 0; v < vueltas; ++v) {
        anualVentana.agregar(cronometrar([&] { w.VerEquiposAnual(); }));
        enAnual = frmEquiposSinRep().MSFlexGrid1->Rows() - 1;
        anualMejor.agregar(cronometrar([&] { filasAnual = leerCrudo(db, anual); }));
    }
    liberarFrmEquiposSinRep();

    ad.EjecutarComando(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsActuales = (SELECT horas FROM temp.BENCH_HORAS "
                                      "b WHERE b.fila = V_MA_MANTENIMIENTOS.rowid) WHERE rowid IN (SELECT fila FROM "
                                      "temp.BENCH_HORAS)"));
    ad.EjecutarComando(QStringLiteral("DROP TABLE temp.BENCH_HORAS"));

    std::printf("Sin reparación integral: %d equipos en la lista, %ld filas en el mejor plan\n", enLista, filasAviso);
    std::printf("Anual: %d filas en la ventana, %ld en el mejor plan\n", enAnual, filasAnual);
    std::printf("  %-34s %-28s %-28s %s\n", "", "programa", "mejor plan (sqlite3)", "razón");
    informarRazon("EquiposSinRepInt (aviso inicial)", aviso, avisoMejor, 34);
    std::printf("  %-34s %s (meta: menos de 1 s)\n", "trabajo del aviso", qPrintable(aviso.resumen()));
    informarRazon("VerEquiposAnual", anualVentana, anualMejor, 34);
    sqlite3_close(db);
    return 0;
}
