/*
 * Drives a progress notice through Dll_Display and checks the result on the Lbf_CtrlDisplay window
 * behind it. CartelInicio shows the window, CartelMostrar changes its three lines and reports a
 * cancel through its bool argument, and CartelCerrar destroys it. CartelMostrar and
 * Siempre_Visible also work with no window open, by creating one that stays hidden. The tests look
 * the window up among the application's top-level widgets, so a null result shows that it is
 * really gone.
 */
#include "core/Dll_Display.h"
#include "core/Lbf_CtrlDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The notice's window, when one exists.
Lbf_CtrlDisplay* ventana() {
    // topLevelWidgets also lists hidden windows, so a notice that was loaded but not shown is
    // found too.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<Lbf_CtrlDisplay*>(w)) return v;
    }
    return nullptr;
}

// A window must exist when this is called, since ventana() returns null without one.
QStringList lineas() {
    Lbf_CtrlDisplay* v = ventana();
    return {v->LblCtrol(0)->text(), v->LblCtrol(1)->text(), v->LblCtrol(2)->text()};
}

// A press on the button that waits in the queue, as a user's click does until
// the program lets messages run.
void clicEnCola(QPushButton* boton) {
    const QPointF centro = QRectF(boton->rect()).center();
    const QPointF global = boton->mapToGlobal(centro);
    // postEvent takes ownership of the event, so nothing is deleted here. The release must follow
    // the press, because a push button counts as clicked only on release.
    QCoreApplication::postEvent(boton, new QMouseEvent(QEvent::MouseButtonPress, centro, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(boton, new QMouseEvent(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}

class Cartel : public ::testing::Test {
protected:
    void TearDown() override { liberarCartel(); }
};

}  // namespace

TEST_F(Cartel, CambiaLasLineasDadasYConservaLasOmitidas) {
    Dll_Display cartel;
    // Starting from true shows that CartelMostrar itself writes the false checked below.
    bool cancelado = true;
    cartel.CartelInicio("Exportando a Excel", false);
    ASSERT_NE(ventana(), nullptr);
    EXPECT_TRUE(ventana()->isVisible());
    EXPECT_EQ(ventana()->windowTitle(), "Exportando a Excel");
    EXPECT_FALSE(ventana()->CmdDisplayCancelar()->isVisible());
    EXPECT_FALSE(ventana()->windowFlags() & Qt::WindowStaysOnTopHint);

    cartel.CartelMostrar(cancelado, "Exportando a Excel", "Espere Por Favor", 250);
    EXPECT_EQ(lineas(), QStringList({"Exportando a Excel", "Espere Por Favor", "250"}));
    EXPECT_FALSE(cancelado);

    // An omitted line and an empty one differ: std::nullopt keeps the first text, while a null
    // QVariant counts as given and blanks the second.
    cartel.CartelMostrar(cancelado, std::nullopt, QVariant(), "1 de 250");
    EXPECT_EQ(lineas(), QStringList({"Exportando a Excel", "", "1 de 250"}));

    cartel.CartelMostrar(cancelado);
    EXPECT_EQ(lineas(), QStringList({"Exportando a Excel", "", "1 de 250"}));
    EXPECT_FALSE(cancelado);
}

TEST_F(Cartel, ElCancelarSeInformaEnLaLlamadaSiguienteYDuraHastaCerrar) {
    Dll_Display cartel;
    bool cancelado = true;
    cartel.CartelInicio("Exportando a Excel", true);
    // QPointer turns null when its object is deleted, which is how the close further down is
    // proved.
    QPointer<Lbf_CtrlDisplay> primera = ventana();
    QPushButton* boton = primera->CmdDisplayCancelar();
    EXPECT_TRUE(boton->isVisible());
    EXPECT_EQ(boton->text(), "&Cancelar");
    cartel.CartelMostrar(cancelado, "Exportando a Excel");
    EXPECT_FALSE(cancelado);

    clicEnCola(boton);
    // This call reads the cancel state first and only then lets the queued click through, so it
    // still reports false although the button already says "Abortado"; the next call reports true.
    cartel.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado) << "the state is read before the click is delivered";
    EXPECT_EQ(boton->text(), "Abortado");
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);

    // Starting again without closing keeps the same window, lines and state.
    cartel.CartelInicio("Otra vez", true);
    EXPECT_EQ(ventana(), primera.data());
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(lineas().first(), "Exportando a Excel");

    cartel.CartelCerrar();
    EXPECT_TRUE(primera.isNull());
    EXPECT_EQ(ventana(), nullptr);

    // Only closing ends a cancel: the new window has its button text back, three empty lines and a
    // state of false.
    cartel.CartelInicio("Exportando a Excel", true);
    ASSERT_NE(ventana(), nullptr);
    EXPECT_EQ(ventana()->CmdDisplayCancelar()->text(), "&Cancelar");
    EXPECT_EQ(lineas(), QStringList({"", "", ""}));
    cartel.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado);
}

TEST_F(Cartel, SinCartelInicioLaVentanaExisteOculta) {
    Dll_Display cartel;
    bool cancelado = true;
    cartel.CartelMostrar(cancelado, "Iniciando Aplicacion");
    ASSERT_NE(ventana(), nullptr);
    EXPECT_FALSE(ventana()->isVisible());
    EXPECT_EQ(lineas().first(), "Iniciando Aplicacion");
    EXPECT_FALSE(cancelado);
    cartel.CartelCerrar();
    EXPECT_EQ(ventana(), nullptr);

    // Closing with no window leaves nothing behind either.
    cartel.CartelCerrar();
    EXPECT_EQ(ventana(), nullptr);
}

TEST_F(Cartel, SiempreVisibleSoloCambiaElOrden) {
    Dll_Display cartel;
    cartel.CartelInicio("Conectando Base de Datos", false);
    // Qt hides a visible widget when its window flags change, so the place and the visibility are
    // both checked again after each switch.
    const QRect lugar = ventana()->geometry();
    for (bool siempre : {true, false}) {
        cartel.Siempre_Visible(siempre);
        EXPECT_EQ(bool(ventana()->windowFlags() & Qt::WindowStaysOnTopHint), siempre);
        EXPECT_EQ(ventana()->geometry(), lugar);
        EXPECT_TRUE(ventana()->isVisible());
    }
    cartel.CartelCerrar();
    cartel.Siempre_Visible(true);
    EXPECT_FALSE(ventana()->isVisible()) << "a fresh window is loaded, not shown";
}

TEST_F(Cartel, ElCartelCompartidoSeCreaAlUsarloYSeLiberaConSuVentana) {
    // Asking for the shared notice creates the object but no window; that waits for the first call
    // that needs one.
    Dll_Display* primero = &gCartel();
    EXPECT_EQ(&gCartel(), primero);
    EXPECT_EQ(ventana(), nullptr);
    gCartel().CartelInicio("Conectando Base de Datos", false);
    QPointer<Lbf_CtrlDisplay> v = ventana();
    ASSERT_FALSE(v.isNull());

    liberarCartel();
    EXPECT_TRUE(v.isNull());
    bool cancelado = true;
    // gCartel() is called afresh here because primero still holds the address of the released
    // instance.
    gCartel().CartelMostrar(cancelado, "Iniciando Aplicacion");
    EXPECT_FALSE(ventana()->isVisible()) << "the new instance starts with no notice shown";
    EXPECT_FALSE(cancelado);
}
