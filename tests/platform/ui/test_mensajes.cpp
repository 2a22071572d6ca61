/*
 * Checks the test doubles that stand in for message boxes, input boxes, file dialogs and modal
 * windows, together with the program's exit and the language of the real boxes. A test queues its
 * answers first, the call under test then takes them in order, and a register keeps what was asked
 * so that it can be checked afterwards. A question with no queued answer counts as a test failure
 * and returns the value of a closed box. The boxes' own look is checked apart from the queues, on
 * widgets that are built but not run as dialogs.
 */
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"
#include "platform/ui/TraduccionQt.h"
#include "tests/support/Entorno.h"

#include <QDialog>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTranslator>
#include <memory>
#include <QLineEdit>
#include <gtest/gtest-spi.h>

class Dobles : public PruebaConCarpeta {};

TEST_F(Dobles, MsgBoxDevuelveLasRespuestasEncoladasYLasRegistra) {
    // Answers come out in the order they went in: the first box gets vbRetry and the second vbNo,
    // so swapping these two lines would break both checks below.
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    Mensajes::encolarRespuesta(Respuesta::vbNo);
    EXPECT_EQ(Mensajes::MsgBox("Falló", Estilo::vbAbortRetryIgnore + Estilo::vbCritical, "Error"), Respuesta::vbRetry);
    EXPECT_EQ(Mensajes::MsgBox("¿Sigue?", Estilo::vbYesNo + Estilo::vbQuestion + Estilo::vbDefaultButton2, "Aviso"),
              Respuesta::vbNo);
    // An ASSERT, because the next line reads entry 1 and must not run on a shorter register.
    ASSERT_EQ(Mensajes::registro().size(), 2);
    const auto& r = Mensajes::registro()[1];
    EXPECT_EQ(r.tipo, "MsgBox");
    EXPECT_EQ(r.titulo, "Aviso");
    EXPECT_EQ(r.texto, "¿Sigue?");
    // The style passed in is one sum, and the register keeps it split up: the icon here, the
    // button set below, with vbDefaultButton2 left out of both.
    EXPECT_EQ(r.icono, Estilo::vbQuestion);
    EXPECT_EQ(r.botones, Estilo::vbYesNo);
}

TEST_F(Dobles, UnaCajaSinRespuestaPrevistaFallaLaPruebaEnElActo) {
    // The harness's handler reports a failure and the box answers as if closed.
    EXPECT_NONFATAL_FAILURE(
        {
            const int r = Mensajes::MsgBox("sin respuesta", Estilo::vbYesNoCancel, "T");
            EXPECT_EQ(r, Respuesta::vbCancel);
        },
        "sin respuesta prevista");
    // EXPECT_NONFATAL_FAILURE wants exactly one failure containing this text. If the call returned
    // something other than an empty string, the inner EXPECT_EQ would add a second failure and the
    // line would fail.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Mensajes::InputBox("¿Nombre?"), ""), "InputBox");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Mensajes::GuardarArchivo("Guardar"), ""), "GuardarArchivo");
}

TEST_F(Dobles, TextosArchivosYVentanasModales) {
    Mensajes::encolarTexto("ANA");
    // Saving and opening draw on the same queue of files, so the order of the calls decides who
    // gets which: GuardarArchivo runs first and takes a.xlsx, AbrirArchivo takes b.txt. The queued
    // text is separate and is not used up by them.
    Mensajes::encolarArchivo("/tmp/a.xlsx");
    Mensajes::encolarArchivo("/tmp/b.txt");
    EXPECT_EQ(Mensajes::InputBox("Usuario", "Ingreso"), "ANA");
    EXPECT_EQ(Mensajes::GuardarArchivo("Guardar como"), "/tmp/a.xlsx");
    EXPECT_EQ(Mensajes::AbrirArchivo("Abrir"), "/tmp/b.txt");

    QDialog dialogo;
    dialogo.setObjectName("FrmPrueba");
    auto* caja = new QLineEdit(&dialogo);
    // The function runs inside MostrarModal, in place of a user, and what it returns becomes the
    // result of that call. It captures by reference, which holds because the dialog and its field
    // are still alive then.
    Mensajes::encolarModal([&](QWidget* w) {
        EXPECT_EQ(w, &dialogo);
        caja->setText("visto");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Mensajes::MostrarModal(&dialogo), QDialog::Accepted);
    EXPECT_EQ(caja->text(), "visto");
    EXPECT_EQ(Mensajes::registro().last().tipo, "Modal");
    EXPECT_EQ(Mensajes::registro().last().texto, "FrmPrueba");
}

TEST_F(Dobles, LaCajaDeIngresoOcultaLoQueSeEscribeCuandoSeLePide) {
    Mensajes::encolarTexto("clave");
    EXPECT_EQ(Mensajes::InputBox("Ingrese clave", "Clave", QString(), true), "clave");
    EXPECT_TRUE(Mensajes::registro().last().oculto);

    for (const bool oculto : {true, false}) {
        // CajaIngreso hands over a box that the caller must delete, hence the unique_ptr on each
        // turn.
        std::unique_ptr<QInputDialog> caja(Mensajes::CajaIngreso("Ingrese clave", "Clave", "x", oculto));
        EXPECT_EQ(caja->windowTitle(), "Clave");
        EXPECT_EQ(caja->labelText(), "Ingrese clave");
        EXPECT_EQ(caja->textValue(), "x");
        EXPECT_EQ(caja->textEchoMode(), oculto ? QLineEdit::Password : QLineEdit::Normal);
    }
}

TEST_F(Dobles, ProgramaTerminarSeDesenrollaEnPruebas) {
    // The count is compared with its value before the call, so exits made earlier in the same
    // process do not matter.
    const int antes = Programa::terminaciones();
    try {
        Programa::terminar(3);
        ADD_FAILURE() << "terminar() volvió";
    } catch (const ProgramaTerminado& e) {
        EXPECT_EQ(e.codigo, 3);
    }
    EXPECT_EQ(Programa::terminaciones(), antes + 1);
}

namespace {
// The texts of a box's buttons, without their access keys, sorted.
QStringList textosDeBotones(const QMessageBox& caja) {
    QStringList r;
    // Qt marks access keys with an ampersand inside the text, and the order of the buttons depends
    // on the platform's style. Removing the first and sorting the rest lets one expected list
    // serve everywhere.
    for (const QAbstractButton* b : caja.buttons()) r << b->text().remove(QLatin1Char('&'));
    r.sort();
    return r;
}
}  // namespace

// With Qt's Spanish loaded as the program loads it, every kind of box reads
// in Spanish; without the catalogue the program goes on in Qt's English.
TEST_F(Dobles, LosBotonesDeCadaCajaEnCastellano) {
    // The translator has to be in place before a box is built, since the buttons take their texts
    // at that moment.
    QTranslator* traduccion = CargarTraduccionQt();
    ASSERT_NE(traduccion, nullptr) << "falta qtbase_es.qm (qt6-translations-l10n)";
    const struct {
        int botones;
        QStringList textos;
    } casos[] = {
        {Estilo::vbOKOnly, {"Aceptar"}},
        {Estilo::vbOKCancel, {"Aceptar", "Cancelar"}},
        {Estilo::vbAbortRetryIgnore, {"Anular", "Omitir", "Reintentar"}},
        {Estilo::vbYesNoCancel, {"Cancelar", "No", "Sí"}},
        {Estilo::vbYesNo, {"No", "Sí"}},
        {Estilo::vbRetryCancel, {"Cancelar", "Reintentar"}},
    };
    for (const auto& c : casos) {
        // The icon is added to each button set to show that it does not change which buttons
        // appear.
        std::unique_ptr<QMessageBox> caja(Mensajes::CajaMensaje("¿Sigue?", c.botones + Estilo::vbQuestion, "Aviso"));
        EXPECT_EQ(textosDeBotones(*caja), c.textos) << c.botones;
    }
    std::unique_ptr<QMessageBox> caja(
        Mensajes::CajaMensaje("No se pudo grabar el registro.", Estilo::vbAbortRetryIgnore + Estilo::vbCritical, "Error"));
    caja->show();
    caja->grab().save("/tmp/caja_en_castellano.png");
    // The Spanish translator must be gone before the last check, or the box built there would
    // still say Sí instead of Yes.
    QCoreApplication::removeTranslator(traduccion);
    delete traduccion;

    EXPECT_EQ(CargarTraduccionQt(carpeta.path()), nullptr);
    std::unique_ptr<QMessageBox> ingles(Mensajes::CajaMensaje("?", Estilo::vbYesNo, "Aviso"));
    EXPECT_EQ(textosDeBotones(*ingles), (QStringList{"No", "Yes"}));
}
