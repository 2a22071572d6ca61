// The import of last-service data, driven with queued answers on fixture files.

#include "core/Lbf_CtrlDisplay.h"
#include "platform/Ajustes.h"
#include "platform/ui/Mensajes.h"
#include "tests/support/Anchos.h"
#include "tests/tracking/BaseMantenimiento.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/ImportacionUltimos.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <memory>

namespace {

const QString kConfirmacion = "Seleccione el archivo. Este debe componerse por codigo, FhultimoMantenimiento y "
                              "Tipo ult mantenimiento. Separado por tabulaciones";

// Tests of the import run headless: each box takes its answer from a queue filled beforehand, so a
// test queues answers in the order the import will ask for them, and then compares the record of
// boxes shown with the expected list.
class Importacion : public PruebaMantenimiento {
protected:
    void SetUp() override {
        PruebaMantenimiento::SetUp();
        // With no settings file the import uses its built-in password, which the default of
        // responderInicio relies on.
        QFile::remove(Ajustes::archivo());
    }
    void TearDown() override {
        // One test stores its own password in the settings; left behind, it would make the default
        // answer wrong for whatever runs next.
        QFile::remove(Ajustes::archivo());
        PruebaMantenimiento::TearDown();
    }

    // Opened without text mode, so tabs, quotes and CRLF reach the import byte for byte. Each call
    // replaces the previous content, and the file is flushed and closed when f goes out of scope,
    // before the import opens the returned path.
    QString archivo(const QByteArray& bytes) {
        const QString r = ruta("importar.txt");
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return r;
    }
    // Password, Yes to the notice, the file.
    static void responderInicio(const QString& ruta, const QString& clave = "PINO@") {
        // Covers only what is asked before reading starts. The closing box and any error boxes
        // have to be queued by the test after this call.
        Mensajes::encolarTexto(clave);
        Mensajes::encolarRespuesta(Respuesta::vbYes);
        Mensajes::encolarArchivo(ruta);
    }
    // Gives date and type joined by "|", as in "2024-03-05T00:00:00.000|COMPLETO", or an empty
    // string when no row matches. LTRIM is needed because codes are stored padded with blanks on
    // the left.
    QString ultimo(const QString& codigo) {
        const QStringList r = filas(QStringLiteral("SELECT FhUltimoMantenimiento, TUltMantenimiento FROM "
                                                   "V_MA_MANTENIMIENTOS WHERE LTRIM(CODIGO)='%1'")
                                        .arg(codigo));
        return r.value(0);
    }
};

}  // namespace

TEST_F(Importacion, UnArchivoConCadaCaso) {
    equipo("00123", "8", "'01/01/2020'", "'INICIAL'");
    for (const char* c : {"456", "457", "458", "459", "460"}) equipo(c, "10", "'01/01/2020'", "'INICIAL'");
    // Read before the import, because the lines for these two must leave their rows exactly as
    // they were.
    const QString antes457 = ultimo("457"), antes458 = ultimo("458");
    // The unknown code 999 and the blank last line raise no box: the list checked below goes
    // straight from the file dialog to the closing message.
    const QString r = archivo("123\t05/03/2024\tCOMPLETO\r\n"
                              "999\t01/01/2024\tCOMUN\r\n"
                              "456\t10/03/2025\r\n"
                              "457\tabc\tCOMUN\r\n"
                              "458\t45000\tCOMUN\r\n"
                              "459\t01/02/2025\tINI,CIAL\r\n"
                              "\"460\t2/2/2025\tCOMUN\"\r\n"
                              "\r\n");
    responderInicio(r);
    Mensajes::encolarRespuesta(Respuesta::vbOK);  // "Finalizado!"

    ImportarUltimosMantenimientos();

    // Entries read kind:title in the order shown, and registro() has the same order, so index 1 is
    // the notice and index 3 the closing message. The file dialog has no title.
    EXPECT_EQ(CuadrosMostrados(), (QStringList{"InputBox:Clave", "MsgBox:Aviso al Operador", "AbrirArchivo:", "MsgBox:Orvalis"}));
    EXPECT_TRUE(Mensajes::registro()[0].oculto);
    EXPECT_EQ(Mensajes::registro()[1].texto, kConfirmacion);
    EXPECT_EQ(Mensajes::registro()[1].icono, Estilo::vbInformation);
    EXPECT_EQ(Mensajes::registro()[1].botones, Estilo::vbYesNo);
    EXPECT_EQ(Mensajes::registro()[3].texto, "Finalizado!");
    EXPECT_EQ(Mensajes::registro()[3].botones, Estilo::vbOKOnly);

    // Found as 00123 at the third try, its next service from the file's date and type.
    EXPECT_EQ(ultimo("00123"), "2024-03-05T00:00:00.000|COMPLETO");
    // One year after 05/03/2024, with the same type.
    EXPECT_EQ(proximo("00123"), "05/03/2025|COMPLETO");
    const QStringList log = lineasLog();
    ASSERT_FALSE(log.isEmpty());
    // The log holds the text of the update itself, with day-first dates and the code in its padded
    // form. 00123 comes first because its line is first in the file.
    EXPECT_EQ(log.first(), "UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento='05/03/2025', "
                           "TProxMantenimiento1='COMPLETO' WHERE CODIGO='                    00123'");
    // Code and date only: the date with an empty type, and the next service emptied.
    EXPECT_EQ(ultimo("456"), "2025-03-10T00:00:00.000|");
    // A Null date prints as <null>, while the emptied type prints as nothing after the bar.
    EXPECT_EQ(proximo("456"), "<null>|");
    // A date that is none, and a plain number: nothing changes.
    EXPECT_EQ(ultimo("457"), antes457);
    // This is the next service an equipment starts with in this fixture, so finding it means no
    // update took place.
    EXPECT_EQ(proximo("457"), "01/01/2030|ANTERIOR");
    EXPECT_EQ(ultimo("458"), antes458);
    // A comma cuts the line: "INI" is stored, "CIAL" is a code that is not found.
    EXPECT_EQ(ultimo("459"), "2025-02-01T00:00:00.000|INI");
    // A quoted item keeps its tabs; its date is rewritten day-first.
    EXPECT_EQ(ultimo("460"), "2025-02-02T00:00:00.000|COMUN");
    // Six months after 02/02/2025, and COMUN is followed by COMPLETO.
    EXPECT_EQ(proximo("460"), "02/08/2025|COMPLETO");
}

TEST_F(Importacion, UnaClaveEquivocadaTerminaSinUnaPalabra) {
    // A missing last character, nothing at all, and a trailing blank: the typed text is not
    // trimmed before it is compared.
    for (const char* clave : {"pino", "", "pino@ "}) {
        Mensajes::limpiar();
        Mensajes::encolarTexto(clave);
        ImportarUltimosMantenimientos();
        EXPECT_EQ(CuadrosMostrados(), QStringList{"InputBox:Clave"}) << clave;
    }
    // A stored password replaces the built-in one. It is typed below in another case and still
    // accepted, which shows in the notice appearing; answering No then ends the import before any
    // file is asked for.
    Ajustes::fijar("ClaveImportacion", "Otra#1");
    Mensajes::limpiar();
    Mensajes::encolarTexto("otra#1");
    Mensajes::encolarRespuesta(Respuesta::vbNo);
    ImportarUltimosMantenimientos();
    EXPECT_EQ(CuadrosMostrados(), (QStringList{"InputBox:Clave", "MsgBox:Aviso al Operador"}));
}

TEST_F(Importacion, UnArchivoQueNoSePuedeLeer_ElCuadroDeErroresConSusRespuestas) {
    const QString r = ruta("no-existe.txt");
    // Retry reads again and fails again; Ignore goes on and ends the import.
    responderInicio(r);
    // One answer per box: the first error is retried, the second ignored, and the last answer
    // closes the final message.
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    ImportarUltimosMantenimientos();
    EXPECT_EQ(CuadrosMostrados(), (QStringList{"InputBox:Clave", "MsgBox:Aviso al Operador", "AbrirArchivo:", "MsgBox:Error",
                                      "MsgBox:Error", "MsgBox:Orvalis"}));
    EXPECT_TRUE(Mensajes::registro()[3].texto.contains("no-existe.txt"));
    EXPECT_FALSE(QApplication::activeWindow() && QApplication::activeWindow()->isVisible() &&
                 qobject_cast<Lbf_CtrlDisplay*>(QApplication::activeWindow()));

    // Abort leaves at once, without "Finalizado!".
    Mensajes::limpiar();
    responderInicio(r);
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    ImportarUltimosMantenimientos();
    EXPECT_EQ(CuadrosMostrados().last(), "MsgBox:Error");
    // Goes through all top-level windows, since a progress notice left open need not be the active
    // one.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Lbf_CtrlDisplay*>(w) && w->isVisible()) << "el aviso quedó abierto";
}

TEST_F(Importacion, UnRegistroQueNoSePuedeEscribir_ElCuadroDeErroresYElSiguienteEquipo) {
    equipo("1", "8", "'01/01/2020'", "'INICIAL'");
    equipo("2", "8", "'01/01/2020'", "'INICIAL'");
    // Makes a folder at the log's own path, so the log cannot be opened as a file and every write
    // to it fails.
    ASSERT_TRUE(QDir().mkpath(rutaLog()));
    responderInicio(archivo("1\t05/03/2024\tCOMUN\r\n2\t05/03/2024\tCOMUN\r\n"));
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);  // first equipment: go on with the next
    Mensajes::encolarRespuesta(Respuesta::vbAbort);   // second: leave
    ImportarUltimosMantenimientos();
    // Skips the password, the notice and the file dialog. One error for each equipment remains,
    // and no closing message, as Abort leaves at once.
    EXPECT_EQ(CuadrosMostrados().mid(3), (QStringList{"MsgBox:Error", "MsgBox:Error"}));
    EXPECT_TRUE(Mensajes::registro()[3].texto.contains("MantenimientosLog.log"));
    // The last service was stored; the next one could not be, with no log to write it to.
    EXPECT_EQ(ultimo("1"), "2024-03-05T00:00:00.000|COMUN");
    EXPECT_EQ(proximo("1"), "01/01/2030|ANTERIOR");
}

TEST_F(Importacion, LaClaveOcultaYElAvisoConSusTresLineas) {
    // The last argument hides what is typed. The caller owns the returned dialog, hence the
    // unique_ptr.
    std::unique_ptr<QInputDialog> caja(Mensajes::CajaIngreso("Ingrese clave", "Clave", QString(), true));
    caja->setTextValue("pino@");
    caja->show();
    ComprobarAnchos(caja.get());
    caja->grab().save("/tmp/importacion_clave.png");

    gCartel().CartelInicio("Cargando", false);
    bool cancelado = false;
    // The three texts fill the notice's three lines, counted from 0, so LblCtrol(2) is the type.
    gCartel().CartelMostrar(cancelado, QString("123"), QString("05/03/2024"), QString("COMPLETO"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* aviso = qobject_cast<Lbf_CtrlDisplay*>(w)) {
            EXPECT_EQ(aviso->LblCtrol(2)->text(), "COMPLETO");
            aviso->grab().save("/tmp/importacion_aviso.png");
        }
    }
    gCartel().CartelCerrar();
}

namespace {
// Runs on the demo database instead of equipment made by the test, to reach odd rows found there.
class ImportacionDemo : public PruebaVentana {
protected:
    // The condition goes into the WHERE as it is. The first match is returned, or an empty string
    // when there is none, which the test asserts against before using the codes.
    QString codigo(const QString& condicion) {
        const QStringList r = filas("SELECT LTRIM(CODIGO) FROM V_MA_MANTENIMIENTOS WHERE " + condicion);
        return r.value(0);
    }
};
}  // namespace

TEST_F(ImportacionDemo, LosEquiposRarosDelDemo) {
    // Chosen by their data, not by fixed codes: zero daily hours, 8.5 hours, PEM with no last
    // date, and a type outside the known list.
    const QString cero = codigo("HsDiario = 0"), medio = codigo("HsDiario = 8.5"),
                  pem = codigo("TUltMantenimiento = 'PEM' AND FhUltimoMantenimiento IS NULL"),
                  raro = codigo("TUltMantenimiento NOT IN ('PEM','INICIAL','1 SERVICIO','2 SERVICIO','COMPLETO',"
                                "'COMUN','E12','E24')");
    for (const QString& c : {cero, medio, pem, raro}) ASSERT_FALSE(c.isEmpty());
    const QString tipoRaro = filas("SELECT TUltMantenimiento FROM V_MA_MANTENIMIENTOS WHERE LTRIM(CODIGO)='" + raro + "'")[0];
    const QString r = ruta("demo.txt");
    // The order of these lines fixes the order of the log checked below, two log lines for each
    // equipment.
    texto1252::escribirLineas(r, {cero + "\t01/06/2025\tCOMUN", medio + "\t01/06/2025\tCOMUN",
                                  pem + "\t01/06/2025\tPEM", raro + "\t01/06/2025\t" + tipoRaro});
    Mensajes::encolarTexto("pino@");
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    Mensajes::encolarArchivo(r);
    Mensajes::encolarRespuesta(Respuesta::vbOK);  // the hours of 8.5 are out of the bands
    Mensajes::encolarRespuesta(Respuesta::vbOK);  // "Finalizado!"

    ImportarUltimosMantenimientos();

    // Password, notice, file dialog, the box about the 8.5 hours, and the closing message. Zero
    // hours only go to the log, without a box.
    ASSERT_EQ(Mensajes::registro().size(), 5);
    EXPECT_EQ(Mensajes::registro()[3].titulo, "ERROR");
    QStringList log;
    texto1252::leerLineas(RutaLogMantenimiento(), log);
    ASSERT_EQ(log.size(), 8);
    EXPECT_EQ(log[0], "El equipo no puede calcularse ya que las horas de uso son 0!");
    EXPECT_EQ(log[2], "El equipo no puede calcularse ya que las horas actuales no son correctas!");
    EXPECT_EQ(log[3], "Horas : 8.5");
    // PEM is followed by INICIAL, even though this equipment had no earlier service date.
    EXPECT_TRUE(log[4].contains("TProxMantenimiento1='INICIAL'")) << log[4].toStdString();
    EXPECT_EQ(log[5], "OK");
    // For a type the calculation does not know, the next date is set to NULL and the next type
    // emptied, and the update still ends in OK.
    EXPECT_TRUE(log[6].contains("FhProximoMantenimiento=NULL, TProxMantenimiento1=''")) << log[6].toStdString();
    EXPECT_EQ(log[7], "OK");
}
