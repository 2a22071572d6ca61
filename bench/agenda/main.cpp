// bench_agenda [<database file> [<runs>]]
// The agenda tab's refresh ("&Ejecutar") over the large generator's
// equipment, with 2,000 events of today added for the benchmark's user (and
// removed at the end) and a date range of about 5,000 due services, against
// the best plan for the same result with the raw SQLite API on a connection
// with the program's settings: the two list queries, each with its names
// joined. Each runs <runs> times (default 3): median (minimum–maximum) and the
// ratio of the medians. The file (default: orv_grande.db in the temporary
// folder) is made by the volume generator only when missing.

#include "bench/comun/Medicion.h"
#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/CamposForm.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"
#include "tracking/FrmSeguimiento.h"

#include <QApplication>
#include <QDateTime>
#include <QComboBox>
#include <QTreeWidget>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEventos = 2000;
const QString kUsuario = QStringLiteral("BENCH_AGENDA");

QString iso(const QDate& d, const char* hora) { return d.toString(Qt::ISODate) + ' ' + QString::fromLatin1(hora); }

QByteArray texto(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    QByteArray r;
    if (sqlite3_step(st) == SQLITE_ROW) r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, 1'000'000);
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);
    gUsuarioLogeado = kUsuario;
    const QDate hoy = QDate::currentDate();

    // Today's events of the benchmark's user, on equipment spread over the table.
    ad.EjecutarComando(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES WHERE USUARIO = ?"), {kUsuario});
    ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION"));
    for (int i = 0; i < kEventos; ++i) {
        ad.EjecutarComando(
            QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, PARA, IDTAREA, CUENTA, DETALLE, "
                           "PRIORIDAD, CodigoEstado, Numero, CodigoMant) SELECT ?, ?, '', '   1', CUENTA, ?, ?, '   2', ?, "
                           "CODIGO FROM V_MA_MANTENIMIENTOS WHERE rowid = ?"),
            {QDateTime(hoy, QTime(8, 0)).addSecs(i * 17), kUsuario, QStringLiteral("Visita %1\r\nsegunda línea").arg(i),
             1 + i % 4, i + 1, 1 + qint64(i) * 487});
    }
    ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"));

    // The range of the due services: from today to the day of the 5,000th (its whole day).
    const QDate hasta = vb::LeerFecha(QString::fromUtf8(
        texto(db, QStringLiteral("SELECT FhProximoMantenimiento FROM V_MA_MANTENIMIENTOS WHERE fhsuspendido IS NULL "
                                 "AND FhProximoMantenimiento >= '%1' ORDER BY FhProximoMantenimiento LIMIT 1 OFFSET 4999")
                      .arg(iso(hoy, "00:00:00"))
                      .toUtf8()))).date();

    const QByteArray novedades =
        QStringLiteral("SELECT n.ID, n.FECHAHORA, n.USUARIO, n.DETALLE, n.PRIORIDAD, n.CodigoEstado, n.Numero, "
                       "n.CodigoMant, m.Descripcion, c.Descripcion, t.DESCRIPCION, s.DESCRIPCION FROM "
                       "MV_AGENDANOVEDADES n LEFT JOIN V_MA_MANTENIMIENTOS m ON n.CodigoMant = m.CODIGO LEFT JOIN "
                       "MA_CUENTAS c ON c.Codigo = n.CUENTA LEFT JOIN V_TA_TAREAS t ON t.IDTAREA = n.IDTAREA LEFT JOIN "
                       "V_TA_STATUS s ON s.CODIGOESTADO = n.CodigoEstado WHERE (n.PARA = '%1' OR n.USUARIO = '%1') AND "
                       "n.CodigoMant IS NOT NULL AND n.CodigoMant <> '' AND n.FECHAHORA >= '%2' AND n.FECHAHORA <= '%3' "
                       "ORDER BY n.FECHAHORA")
            .arg(kUsuario, iso(hoy, "00:00:00"), iso(hoy, "23:59:59"))
            .toUtf8();
    const QByteArray vencimientos =
        QStringLiteral("SELECT m.CODIGO, m.Descripcion, m.FhProximoMantenimiento, c.Descripcion FROM V_MA_MANTENIMIENTOS m "
                       "LEFT JOIN MA_CUENTAS c ON c.Codigo = m.CUENTA WHERE m.fhsuspendido IS NULL AND "
                       "m.FhProximoMantenimiento >= '%1' AND m.FhProximoMantenimiento <= '%2' ORDER BY "
                       "m.FhProximoMantenimiento")
            .arg(iso(hoy, "00:00:00"), iso(hasta, "23:59:59"))
            .toUtf8();

    leerCrudo(db, "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS");
    Tiempos ventana, mejor;
    long filasMejor = 0;
    int filasVentana = 0, vencenVentana = 0;
    FrmSeguimiento w;
    const int hastaCaja = gCamposForm().BuscarIndiceCampo(QStringLiteral("FechaHasta"), w.txtFieldsNov);
    w.txtFieldsNov[hastaCaja]->setText(hasta.toString(QStringLiteral("dd/MM/yyyy")));
    w.cboAgendas->addItems({QStringLiteral("Agenda Grupal"), QStringLiteral("Agenda Personal"), QStringLiteral("Todos")});
    w.cboAgendas->setCurrentIndex(1);
    for (int v = 0; v < vueltas; ++v) {
        ventana.agregar(cronometrar([&] { w.cmdEjecutarNov_Click(); }));
        filasVentana = w.LvwNov->topLevelItemCount();
        vencenVentana = w.LvwNov2->topLevelItemCount();
        mejor.agregar(cronometrar([&] { filasMejor = leerCrudo(db, novedades) + leerCrudo(db, vencimientos); }));
    }
    std::printf("Agenda: %d novedades y %d vencimientos en la ventana, %ld filas en el mejor plan\n", filasVentana,
                vencenVentana, filasMejor);
    std::printf("  %-22s %-28s %-28s %s\n", "", "ventana", "mejor plan (sqlite3)", "razón");
    std::printf("  %-22s %-28s %-28s %.2f\n", "&Ejecutar", qPrintable(ventana.resumen()), qPrintable(mejor.resumen()),
                ventana.mediana() / mejor.mediana());
    ad.EjecutarComando(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES WHERE USUARIO = ?"), {kUsuario});
    sqlite3_close(db);
    return 0;
}
