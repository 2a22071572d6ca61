// The recalculation of every equipment's next service when something else
// happens at the same time: another copy of the program saving events on the
// same file, the process killed in the middle of the pass, a statement that
// ends the whole transaction. Afterwards every "OK" of the maintenance log
// names a row stored as its statement says, and every stored row has its
// mirror row with the same next service.

#include "db/CrearBase.h"
#include "platform/Texto1252.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/ui/Mensajes.h"
#include "core/MensajeError.h"
#include "tests/concurrencia/Copias.h"
#include "tests/maps/BaseDemo.h"
#include "tracking/BusquedaMantenimiento.h"
#include "tracking/V_MA_MANT.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <sqlite3.h>

namespace {

// The next service every equipment holds before the pass; no calculation writes this type.
constexpr const char* kAnterior = "ANTERIOR";

class Recalculo : public PruebaDemo {
protected:
    // Every equipment back to the old next service, no mirror rows, no log;
    // 00511's hours a day within a band, so that the pass shows no box.
    void prepararEquipos() {
        ejecutar("UPDATE V_MA_MANTENIMIENTOS SET HsDiario = 8 WHERE LTRIM(CODIGO) = '00511'");
        ejecutar(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento = '01/01/2001', "
                                "TProxMantenimiento1 = '%1'").arg(QLatin1String(kAnterior)));
        ejecutar("DELETE FROM V_MA_MANTENIMIENTOS_AUX");
        QFile::remove(RutaLogMantenimiento());
    }
    // A statement run on the file past the program's engine.
    void crudo(const QString& archivo, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &db), SQLITE_OK);
        registrarExtensiones(db);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    static QStringList lineasLog() {
        QStringList lineas;
        if (QFile::exists(RutaLogMantenimiento())) texto1252::leerLineas(RutaLogMantenimiento(), lineas);
        return lineas;
    }
    // Every "OK" follows the statement it reports; the row its WHERE names
    // holds the type the statement set. Returns how many "OK" lines there are.
    static int okConFilaGuardada() {
        static const QRegularExpression sentencia(
            QStringLiteral(R"(^UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento=.*, TProxMantenimiento1='(.*)' WHERE CODIGO='(.*)'$)"));
        const QStringList log = lineasLog();
        int ok = 0;
        for (int i = 0; i < log.size(); ++i) {
            if (log[i] != QLatin1String("OK")) continue;
            ++ok;
            const QRegularExpressionMatch m = i > 0 ? sentencia.match(log[i - 1]) : QRegularExpressionMatch();
            if (!m.hasMatch()) {
                ADD_FAILURE() << "un OK sin su sentencia en la línea " << i + 1;
                continue;
            }
            EXPECT_EQ(filas("SELECT TProxMantenimiento1 FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" + m.captured(2) + "'"),
                      QStringList{m.captured(1)})
                << m.captured(2).trimmed().toStdString();
        }
        return ok;
    }
    // Rows whose next service was stored, each with its mirror row alike (a
    // date cleared in the record is an empty text in the mirror, whatever
    // that reads as); their count.
    static int guardadasConEspejo() {
        const QString guardadas = QStringLiteral("FROM V_MA_MANTENIMIENTOS m LEFT JOIN V_MA_MANTENIMIENTOS_AUX a ON "
                                                 "a.CODIGO = m.CODIGO WHERE m.TProxMantenimiento1 <> '%1'")
                                      .arg(QLatin1String(kAnterior));
        EXPECT_EQ(filas("SELECT LTRIM(m.CODIGO) " + guardadas +
                        " AND (a.CODIGO IS NULL OR a.TProxMantenimiento1 <> m.TProxMantenimiento1 OR "
                        "substr(a.FhProximoMantenimiento, 1, 10) <> substr(m.FhProximoMantenimiento, 1, 10))"),
                  QStringList());
        return filas("SELECT COUNT(*) " + guardadas).value(0).toInt();
    }
    // The code, date and type of every equipment, the date by its day.
    static QStringList proximos() {
        return filas("SELECT CODIGO, substr(FhProximoMantenimiento, 1, 10), TProxMantenimiento1 FROM "
                     "V_MA_MANTENIMIENTOS ORDER BY CODIGO");
    }
};

}  // namespace

// Before: the recalculation's batch read, the other copy committed an event,
// and the batch's first write failed at once with "database is locked".
TEST_F(Recalculo, JuntoAOtraCopiaQueGuardaNovedades_NadaFallaNiSePierde) {
    prepararEquipos();
    Copias copias;
    copias.iniciar(ruta("demo.db"), {"recalcular", "40"});
    copias.iniciar(ruta("demo.db"), {"novedades", "200", "C"});
    EXPECT_EQ(copias.esperar(240), QStringList());

    EXPECT_EQ(filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE LIKE 'C %'"), QStringList{"200"});
    // What the other copy left is what one more pass stores.
    const QStringList dejados = proximos();
    EXPECT_TRUE(dejados.filter(QLatin1String(kAnterior)).size() < dejados.size() / 2);
    EXPECT_EQ(RecalcularMantenimientos(QString()), FinPaso::Hecho);
    EXPECT_EQ(proximos(), dejados);
    EXPECT_EQ(okConFilaGuardada() > 0, true);
    guardadasConEspejo();
}

// Before: the open batch's rows were logged "OK" as they ran; the kill rolled
// them back.
TEST_F(Recalculo, MuertoAMitadDePasada_CadaOkNombraUnaFilaGuardada) {
    const QString archivo = ruta("volumen.db");
    orvdb::CrearVolumen(archivo, 30000);
    crudo(archivo, "UPDATE V_MA_MANTENIMIENTOS SET TProxMantenimiento1 = 'ANTERIOR'; DELETE FROM V_MA_MANTENIMIENTOS_AUX");
    QFile::remove(RutaLogMantenimiento());
    Copias copias;
    copias.iniciar(archivo, {"recalcular", "1"});
    QElapsedTimer reloj;
    reloj.start();
    while (!lineasLog().contains(QStringLiteral("OK")) && copias.primeraCorriendo() && reloj.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(copias.primeraCorriendo()) << "la pasada terminó antes de matarla";
    copias.matarPrimera();

    liberarAccesoDatos();
    AccesoDatos& acceso = gAccesoDatos();
    acceso.setNombreServidor("sqlite");
    acceso.setNombreBase(archivo);
    acceso.setNombreUsuario("demo");
    ASSERT_TRUE(acceso.Conectar());
    const int ok = okConFilaGuardada();
    EXPECT_GT(ok, 0);
    const int guardadas = guardadasConEspejo();
    EXPECT_GE(guardadas, ok);
    EXPECT_LT(guardadas, 30000);
}

// Before: the trigger's rollback undid the rows before it in the batch, which
// the log had called "OK", and the batch's COMMIT failed unreported.
TEST_F(Recalculo, UnaSentenciaQueDeshaceLaTransaccion_LoDemasSeGuardaYEllaSeInforma) {
    prepararEquipos();
    // An equipment well inside the first batch, in the order the pass reads them.
    const QString codigo =
        filas("Select CODIGO, TUltMantenimiento from V_MA_MANTENIMIENTOS ").value(100).section(u'|', 0, 0);
    crudo(ruta("demo.db"), QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE OF FhProximoMantenimiento ON "
                                          "V_MA_MANTENIMIENTOS WHEN OLD.CODIGO = '%1' BEGIN SELECT RAISE(ROLLBACK, "
                                          "'Equipo bloqueado'); END")
                               .arg(codigo)
                               .toUtf8()
                               .constData());
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    EXPECT_EQ(RecalcularMantenimientos(QString()), FinPaso::Hecho);

    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Error al Actualizar Ultimo MP");
    EXPECT_TRUE(Mensajes::registro()[0].texto.contains("Equipo bloqueado"));
    const QStringList log = lineasLog();
    const QStringList errores = log.filter(QRegularExpression("^ERROR : "));
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(log[log.indexOf(errores[0]) - 1].endsWith("WHERE CODIGO='" + codigo + "'"));
    const int ok = okConFilaGuardada();
    EXPECT_GT(ok, 100);
    // Every row but the refused one is stored, and that one keeps its old next service.
    EXPECT_EQ(guardadasConEspejo(), ok);
    EXPECT_EQ(filas("SELECT TProxMantenimiento1 FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" + codigo + "'"),
              QStringList{kAnterior});
}
