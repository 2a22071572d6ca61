/*
 * Tests the path from a caught vb::ErrorVB to the operator's answer: the message box, the line
 * added to QVERR.LOG, the masking of passwords, and the two step wrappers that repeat, skip or
 * leave a step according to that answer. No real box appears: answers are queued in Mensajes
 * before the call, and the boxes shown are read back from its register. The log goes to the folder
 * named by TEMP, which the fixture points at a temporary folder. AnalizarErrorGrabacion is tested
 * on top, since it explains some save errors itself and passes the rest to the central message.
 */
#include "core/ErroresGrabacion.h"
#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Secretos.h"
#include "platform/Texto1252.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Mensajes.h"
#include "tests/support/Entorno.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
class MensajeErrorPrueba : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        // MensajeError picks the log folder from TEMP, so this keeps the log inside the test's own
        // folder, where ruta() finds it.
        qputenv("TEMP", carpeta.path().toLocal8Bit());
        liberarAccesoDatos();
    }
    void TearDown() override {
        liberarAccesoDatos();
        PruebaConCarpeta::TearDown();
    }
    // Reads through texto1252 so that accented words such as "Respondió" compare as text and not
    // as single bytes.
    QStringList lineasLog(const QString& archivo) {
        QStringList lineas;
        texto1252::leerLineas(archivo, lineas);
        return lineas;
    }
    QStringList lineasLog() { return lineasLog(ruta("QVERR.LOG")); }
};

// The description is padded with blanks on purpose; the expected box text and log line show it
// trimmed.
const vb::ErrorVB kNoEncontrado(53, " Archivo no encontrado ", "Orvalis");
}  // namespace

TEST_F(MensajeErrorPrueba, MuestraLaCajaYAgregaLaLineaDelLog) {
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    EXPECT_EQ(MensajeError(kNoEncontrado, kBotonesError, "Cfg"), Respuesta::vbRetry);

    ASSERT_EQ(Mensajes::registro().size(), 1);
    const Mensajes::Registro& caja = Mensajes::registro().first();
    EXPECT_EQ(caja.titulo, "Orvalis - Cfg Aviso al operador!!! - 2 ");
    EXPECT_EQ(caja.texto, "Ha ocurrido el Siguiente Error (53) Archivo no encontrado");
    EXPECT_EQ(caja.icono, Estilo::vbCritical);
    EXPECT_EQ(caja.botones, Estilo::vbAbortRetryIgnore);

    QFile log(ruta("QVERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // Checked on the raw bytes: the accented o must be the single byte F3, as in Windows-1252, and
    // the line must end in CR LF. Reading the file as decoded lines would hide both.
    EXPECT_TRUE(bytes.endsWith("Respondi\xF3 : Reintentar\r\n")) << bytes.toStdString();
    const QString linea = lineasLog().value(0);
    // The date is compared exactly but the time only by its shape, since the second at which the
    // line is written is not known.
    const QString hoy = QDate::currentDate().toString("MM-dd-yyyy");
    EXPECT_TRUE(QRegularExpression("^" + hoy + " \\d\\d:\\d\\d:\\d\\d Rutina: - Cfg Mensaje Ha ocurrido el "
                                   "Siguiente Error \\(53\\) Archivo no encontrado Respondió : Reintentar$")
                    .match(linea)
                    .hasMatch())
        << linea.toStdString();
}

TEST_F(MensajeErrorPrueba, SinRutinaYCadaRespuestaConSuPalabra) {
    // The answers are the MsgBox results 1 to 7. Answer 1, OK, has no word, so its log line ends
    // right after the colon and blank.
    const struct { int respuesta; const char* palabra; } casos[] = {
        {1, ""}, {2, "Cancelar"}, {3, "Abortar"}, {4, "Reintentar"}, {5, "Ignorar"}, {6, "Sí"}, {7, "No"},
    };
    for (const auto& c : casos) {
        Mensajes::encolarRespuesta(c.respuesta);
        EXPECT_EQ(MensajeError(kNoEncontrado), c.respuesta);
    }
    EXPECT_EQ(Mensajes::registro().first().titulo, "Orvalis Aviso al operador!!! - 2 ");
    const QStringList lineas = lineasLog();
    // One line per call shows that the log is appended to and not rewritten.
    ASSERT_EQ(lineas.size(), 7);
    for (int i = 0; i < 7; ++i) {
        // Without a routine name, two blanks remain between "Rutina:" and "Mensaje", and the title
        // loses its " - " part.
        EXPECT_TRUE(lineas[i].contains(" Rutina:  Mensaje Ha ocurrido")) << lineas[i].toStdString();
        EXPECT_TRUE(lineas[i].endsWith(QString(" Respondió : ") + QString::fromUtf8(casos[i].palabra)))
            << lineas[i].toStdString();
    }
}

// Error number 0 means that nothing failed, so the call returns 0 without a box or a log. No
// answer is queued for that reason.
TEST_F(MensajeErrorPrueba, ErrorCeroNoMuestraNiRegistraNada) {
    EXPECT_EQ(MensajeError(vb::ErrorVB(0, "nada")), 0);
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_FALSE(QFile::exists(ruta("QVERR.LOG")));
}

TEST_F(MensajeErrorPrueba, TempEnBlancoUsaLaCarpetaTemporalDelSistema) {
    QDir(carpeta.path()).mkdir("sistema");
    // On Unix, Qt takes the system's temporary folder from TMPDIR, so the fallback can be observed
    // in a subfolder of the test. TEMP holds only blanks, which counts as not set.
    qputenv("TMPDIR", ruta("sistema").toLocal8Bit());
    qputenv("TEMP", "   ");
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    MensajeError(kNoEncontrado);
    EXPECT_EQ(lineasLog(ruta("sistema/QVERR.LOG")).size(), 1);
    EXPECT_FALSE(QFile::exists(ruta("QVERR.LOG")));
}

TEST_F(MensajeErrorPrueba, UnLogQueNoSePuedeEscribirNoCambiaLaRespuesta) {
    // The folder does not exist, so the log cannot be opened. The operator still sees one box and
    // the answer still comes back.
    qputenv("TEMP", ruta("no/existe").toLocal8Bit());
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    EXPECT_EQ(MensajeError(kNoEncontrado), Respuesta::vbIgnore);
    EXPECT_EQ(Mensajes::registro().size(), 1);
}

TEST_F(MensajeErrorPrueba, NingunaClaveLlegaALaCajaNiAlLog) {
    gAccesoDatos().setClaveUsuario("s3creta!");
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    // Passwords appear here in each form that has to be masked: as the value of Password, as the
    // value of pwd with a blank before the equals sign, and as the session's own password standing
    // alone in both description and source.
    MensajeError(vb::ErrorVB(18456, "Login failed: @server=SRV;@Password=otra clave;pwd = tercera; usó s3creta!",
                             "Driver s3creta!"));
    const Mensajes::Registro& caja = Mensajes::registro().first();
    const QString todo = caja.titulo + caja.texto + lineasLog().join("\n");
    for (const char* secreto : {"s3creta!", "otra clave", "tercera"}) {
        EXPECT_FALSE(todo.contains(secreto)) << secreto << " en " << todo.toStdString();
    }
    // Only the values are replaced. The server, the names, the spacing and the semicolons stay,
    // and a value with a blank inside is masked as a whole up to its semicolon.
    EXPECT_TRUE(caja.texto.contains("@server=SRV;@Password=****;pwd =****;")) << caja.texto.toStdString();
}

TEST_F(MensajeErrorPrueba, SinClavesNoTocaLoQueSoloSeParece) {
    // A short password is the hard case: 12 is masked when it stands alone but must not eat into
    // 120. CLAVE is a column name here, so its value stays too.
    gAccesoDatos().setClaveUsuario("12");
    EXPECT_EQ(SinClaves("WHERE CLAVE = 'X' AND ID = 120"), "WHERE CLAVE = 'X' AND ID = 120");
    EXPECT_EQ(SinClaves("ID = 12"), "ID = ****");
}

TEST_F(MensajeErrorPrueba, PasoVigiladoReintentaIgnoraOSale) {
    // The step throws on its first `fallos` runs. With two failures and two retries the third run
    // succeeds, giving Hecho after 3 runs. Ignore ends after the first failure without another
    // run, and abort after a retry leaves on the second.
    const struct { QList<int> respuestas; int fallos; FinPaso fin; int corridas; } casos[] = {
        {{Respuesta::vbRetry, Respuesta::vbRetry}, 2, FinPaso::Hecho, 3},
        {{Respuesta::vbIgnore}, 5, FinPaso::Ignorado, 1},
        {{Respuesta::vbRetry, Respuesta::vbAbort}, 5, FinPaso::Salir, 2},
    };
    for (const auto& c : casos) {
        Mensajes::limpiar();
        for (int r : c.respuestas) Mensajes::encolarRespuesta(r);
        int corridas = 0;
        const FinPaso fin = PasoVigilado("Equias", [&] {
            if (++corridas <= c.fallos) throw vb::ErrorVB(3021, "Sin registro actual");
        });
        EXPECT_EQ(fin, c.fin);
        EXPECT_EQ(corridas, c.corridas);
        // One box per failed run: each queued answer is used by exactly one failure.
        EXPECT_EQ(Mensajes::registro().size(), c.respuestas.size());
        EXPECT_TRUE(Mensajes::registro().first().titulo.endsWith(" - Equias Aviso al operador!!! - 2 "));
    }
}

// The windows' own error dialog: queued answers 4, 5 and 3 act as answered,
// and the box shown is the conversion component's, never logged.
TEST_F(MensajeErrorPrueba, PasoMostrarErrorRespondeConLaCajaDelConversor) {
    // Cancel leaves the step just as abort does. The last case never throws, so no answer is
    // queued and no box may appear.
    const struct { QList<int> respuestas; int fallos; FinPaso fin; int corridas; } casos[] = {
        {{Respuesta::vbRetry}, 1, FinPaso::Hecho, 2},
        {{Respuesta::vbIgnore}, 5, FinPaso::Ignorado, 1},
        {{Respuesta::vbRetry, Respuesta::vbAbort}, 5, FinPaso::Salir, 2},
        {{Respuesta::vbCancel}, 5, FinPaso::Salir, 1},
        {{}, 0, FinPaso::Hecho, 1},
    };
    for (const auto& c : casos) {
        Mensajes::limpiar();
        for (int r : c.respuestas) Mensajes::encolarRespuesta(r);
        int corridas = 0;
        const FinPaso fin = PasoMostrarError("GrabarNovedad", [&] {
            if (++corridas <= c.fallos) throw vb::ErrorVB(3021, "Sin registro actual");
        });
        EXPECT_EQ(fin, c.fin);
        EXPECT_EQ(corridas, c.corridas);
        ASSERT_EQ(Mensajes::registro().size(), c.respuestas.size());
        for (const Mensajes::Registro& caja : Mensajes::registro()) {
            EXPECT_EQ(caja.texto, "Error 3021: Sin registro actual\nRutina: GrabarNovedad");
            EXPECT_EQ(caja.icono, Estilo::vbCritical);
            EXPECT_EQ(caja.botones, Estilo::vbAbortRetryIgnore);
        }
    }
    // Checked once after all the cases, since no failure in any of them may have created the log.
    EXPECT_FALSE(QFile::exists(ruta("QVERR.LOG")));
}

TEST_F(MensajeErrorPrueba, AnalizarErrorGrabacionExplicaLasCausasConocidas) {
    const QString conversion =
        "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
        "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: Fecha";
    // nativo 0 means that no provider error is added, and quedan is how many remain afterwards.
    // Error 3421 is explained by its number alone and leaves the 547 in place, whereas under
    // -2147217900 the native number picks the text and the collection ends up empty.
    const struct { long error; long nativo; const char* titulo; QString texto; int quedan; } casos[] = {
        {3421, 0, "Error en conversion de datos", conversion, 0},
        {3421, 547, "Error en conversion de datos", conversion, 1},
        {-2147217900, 1010, "Error en conversion de datos ", conversion, 0},
        {-2147217900, 515, "Error en conversion de datos - NULOS NO PERMITIDO",
         "Descripcion del Error: 515 - No se admite NULL", 0},
        {-2147217900, 2627, "Clave Duplicada",
         "Descripcion del Error: 2627 - No se admite NULL\r\n\r\nLa grabacion se ha cancelado... Cambie el campo "
         "principal e intente grabar nuevamente",
         0},
    };
    for (const auto& c : casos) {
        Mensajes::limpiar();
        Errores& errores = gAccesoDatos().Conex().Errors();
        // The collection belongs to the shared connection, so errors left by the previous case,
        // such as the 547, must go before the next one.
        errores.Clear();
        if (c.nativo) errores.Agregar(ErrorAdo{c.nativo, "No se admite NULL", "23000"});
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        // The box is answered with OK, yet the result is 0: an error explained here gives the
        // caller no retry or ignore to act on.
        EXPECT_EQ(AnalizarErrorGrabacion(vb::ErrorVB(c.error, "falla"), "Fecha"), 0);
        ASSERT_EQ(Mensajes::registro().size(), 1);
        EXPECT_EQ(Mensajes::registro().first().titulo, c.titulo);
        EXPECT_EQ(Mensajes::registro().first().texto, c.texto);
        EXPECT_EQ(Mensajes::registro().first().icono, Estilo::vbCritical);
        EXPECT_EQ(Mensajes::registro().first().botones, Estilo::vbOKOnly);
        EXPECT_EQ(errores.Count(), c.quedan) << c.nativo;
    }
}

// A native 547 is not among the explained causes, so the error goes to MensajeError under the
// routine name "Actualizar Datos" and the operator's answer is returned unchanged.
TEST_F(MensajeErrorPrueba, AnalizarErrorGrabacionPasaLoDemasAlAvisoCentral) {
    Errores& errores = gAccesoDatos().Conex().Errors();
    errores.Agregar(ErrorAdo{547, "conflicto de clave externa", "23000"});
    for (int respuesta : {Respuesta::vbAbort, Respuesta::vbRetry, Respuesta::vbIgnore}) {
        Mensajes::encolarRespuesta(respuesta);
        EXPECT_EQ(AnalizarErrorGrabacion(vb::ErrorVB(-2147217873, "conflicto"), "Cuenta"), respuesta);
        EXPECT_TRUE(Mensajes::registro().last().titulo.endsWith(" - Actualizar Datos Aviso al operador!!! - 2 "));
    }
    // The error handed on is still in the collection after three calls; only the explained save
    // errors empty it.
    EXPECT_EQ(errores.Count(), 1);

    // With number 0 and no pending errors there is nothing to report, so the result is 0 and no
    // box is shown.
    errores.Clear();
    Mensajes::limpiar();
    EXPECT_EQ(AnalizarErrorGrabacion(vb::ErrorVB(0, ""), "Cuenta"), 0);
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}
