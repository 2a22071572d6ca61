/*
 * Checks a frameless, translucent notice window with three text lines, a twelve-frame spinner and
 * a cancel button. A timer that runs from construction calls the step that shows the next frame,
 * so the tests either stop it and step by hand or let the event loop drive it. Frames are compared
 * as images, against the shared list that the window takes them from.
 */
#include "core/Lbf_CtrlDisplay.h"

#include "tests/support/Anchos.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The pixmap is turned into a QImage because QImage compares by content, while QPixmap has no
// equality operator.
QImage imagenMostrada(const Lbf_CtrlDisplay& v) { return v.Image1()->pixmap().toImage(); }

// Frames are numbered from 1 in these tests, while the list is indexed from 0.
QImage cuadro(int numero) { return Lbf_CtrlDisplay::ImageList1().at(numero - 1).toImage(); }

}  // namespace

TEST(VentanaCartel, CargaCentradaTranslucidaYSinMarco) {
    Lbf_CtrlDisplay v;
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "Procesando Datos");
    EXPECT_EQ(v.size(), QSize(523, 186));
    EXPECT_TRUE(v.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowStaysOnTopHint);
    // 200 of 255 is about 0.784. The tolerance of 0.01 is wider than one step of 1/255, so
    // rounding of the opacity does not fail the test.
    EXPECT_NEAR(v.windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_EQ(v.palette().color(QPalette::Window), QColor(Qt::white));
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    // Centres are whole pixels, so odd and even sizes can put them slightly apart. Two pixels in
    // total are allowed.
    EXPECT_LE((v.geometry().center() - pantalla.center()).manhattanLength(), 2);

    for (int i = 0; i < 3; ++i) {
        const QLabel* linea = v.LblCtrol(i);
        EXPECT_EQ(linea->objectName(), QString("LblCtrol_%1").arg(i));
        // The lines are 24 pixels apart, with their tops at 8, 32 and 56.
        EXPECT_EQ(linea->geometry(), QRect(0, 8 + 24 * i, 521, 19)) << i;
        EXPECT_TRUE(linea->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(linea->font().bold());
        EXPECT_EQ(linea->text(), "");
    }
    EXPECT_EQ(v.Image1()->geometry(), QRect(232, 88, 32, 32));
    EXPECT_EQ(v.CmdDisplayCancelar()->geometry(), QRect(208, 160, 113, 25));
    EXPECT_EQ(v.CmdDisplayCancelar()->text(), "&Cancelar");
    EXPECT_TRUE(v.Timer1()->isActive());
    EXPECT_EQ(v.Timer1()->interval(), 100);

    v.LblCtrol(0)->setText("Exportando a Excel");
    v.LblCtrol(1)->setText("Registro 12.345 de 1.000.000");
    v.show();
    ComprobarAnchos(&v);
}

TEST(VentanaCartel, ElRayoOscuroAvanzaTreintaGradosPorCuadro) {
    const auto& cuadros = Lbf_CtrlDisplay::ImageList1();
    ASSERT_EQ(cuadros.size(), 12);
    for (const QPixmap& c : cuadros) EXPECT_EQ(c.size(), QSize(32, 32));
    // Points on the spokes at twelve, three, six and nine o'clock.
    const QPoint puntos[4] = {{16, 5}, {27, 16}, {16, 27}, {5, 16}};
    // Twelve frames of thirty degrees make a full turn, so the dark spoke needs three frames for
    // each quarter: twelve o'clock in frame 1, three in frame 4, six in frame 7, nine in frame 10.
    const int cuadroConOscuroEn[4] = {1, 4, 7, 10};
    for (int k = 0; k < 4; ++k) {
        const QImage img = cuadro(cuadroConOscuroEn[k]);
        for (int otro = 0; otro < 4; ++otro) {
            if (otro == k) continue;
            EXPECT_LT(qGray(img.pixel(puntos[k])), qGray(img.pixel(puntos[otro])))
                << "cuadro " << cuadroConOscuroEn[k] << " punto " << otro;
        }
    }
    // The spoke behind the dark one fades: frame 2 keeps twelve o'clock darker than nine.
    const QImage dos = cuadro(2);
    EXPECT_LT(qGray(dos.pixel(puntos[0])), qGray(dos.pixel(puntos[3])));
}

TEST(VentanaCartel, LaAnimacionRecorreLosDoceCuadrosYVuelveAlPrimero) {
    Lbf_CtrlDisplay v;
    // The timer is already running, so it is stopped to keep a stray tick from shifting the
    // sequence.
    v.Timer1()->stop();
    EXPECT_EQ(imagenMostrada(v), cuadro(1));
    // Frame 1 is on show before any tick, and the first tick shows it again, so the second tick is
    // the first to change the picture. After frame 12 the count wraps to 1.
    const int esperados[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2};
    for (int n : esperados) {
        v.Timer1_Timer();
        EXPECT_EQ(imagenMostrada(v), cuadro(n)) << n;
    }
}

TEST(VentanaCartel, ElRelojGiraSoloAlProcesarMensajes) {
    Lbf_CtrlDisplay v;
    QSignalSpy ticks(v.Timer1(), &QTimer::timeout);
    // Two ticks are needed because the first one leaves frame 1 in place. At 100 ms each they come
    // well within the limit of three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }, 3000));
    EXPECT_NE(imagenMostrada(v), cuadro(1));
}

TEST(VentanaCartel, CancelarCambiaSoloElTitulo) {
    Lbf_CtrlDisplay v;
    v.show();
    // The second click checks that the button stays usable and that pressing it again changes
    // nothing more.
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(v.CmdDisplayCancelar(), Qt::LeftButton);
        EXPECT_EQ(v.CmdDisplayCancelar()->text(), "Abortado");
        EXPECT_TRUE(v.CmdDisplayCancelar()->isEnabled());
        EXPECT_TRUE(v.isVisible());
    }
}
