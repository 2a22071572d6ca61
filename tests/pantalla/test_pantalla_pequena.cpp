// Every window of the program on a 1024x768 screen, whatever place and size
// its code or saved settings give it, lies inside the screen's available area.

#include "agenda/FrmNovedades.h"
#include "agenda/FrmQz_Recurrencias.h"
#include "core/Dll_Display.h"
#include "maps/FrmMapa.h"
#include "maps/FrmPrincipalMapas.h"
#include "maps/InstanciaMapa.h"
#include "platform/ui/LugarVentanas.h"
#include "platform/ui/Mensajes.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/FrmReparaciones.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// Opens the program's windows on a small screen and checks that their frames, borders included,
// lie inside the available area. SetUp turns on MantenerVentanasEnPantalla() before any window is
// shown, and fuera() then lists each visible top-level window that sticks out, with its place and
// size, so a failure names the culprit. The placing rule is also checked alone, through
// LugarDentro().
class PantallaPequena : public PruebaVentana {
protected:
    void SetUp() override {
        PruebaVentana::SetUp();
        MantenerVentanasEnPantalla();
    }
    void TearDown() override {
        liberarFrmMapa();
        PruebaVentana::TearDown();
    }
    // The program's windows that are up now, by name, outside the screen's area.
    static QStringList fuera() {
        QStringList r;
        for (QWidget* v : QApplication::topLevelWidgets()) {
            if (!v->isVisible() || !v->isWindow()) continue;
            const QRect area = v->screen()->availableGeometry();
            if (!area.contains(v->frameGeometry()))
                r << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(v->objectName())
                         .arg(v->frameGeometry().x())
                         .arg(v->frameGeometry().y())
                         .arg(v->frameGeometry().width())
                         .arg(v->frameGeometry().height());
        }
        return r;
    }
};

}  // namespace

TEST_F(PantallaPequena, LaPantallaEsLaPequena) {
    // The other checks assume this size; on a larger screen, windows that are too big for 1024x768
    // would pass unnoticed.
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
}

// Moved in first; made smaller only where it is larger than the area.
TEST_F(PantallaPequena, ElLugarDentroDelArea) {
    const QRect area(0, 0, 1024, 768);
    const struct {
        QRect ventana, lugar;
    } casos[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{560, 415, 1040, 600}, {0, 168, 1024, 600}},
        {{-50, -20, 300, 200}, {0, 0, 300, 200}},
        {{900, 700, 300, 200}, {724, 568, 300, 200}},
        {{10, 10, 2000, 1000}, {0, 0, 1024, 768}},
    };
    // In the second case the width 1040 exceeds 1024, so x becomes 0 and the width 1024. The
    // height 600 fits and is kept, and y moves up from 415 to 768 - 600 = 168.
    for (const auto& c : casos) EXPECT_EQ(LugarDentro(c.ventana, area), c.lugar) << c.ventana.x() << "," << c.ventana.y();
}

TEST_F(PantallaPequena, CadaVentanaDelProgramaCabeEnLaPantalla) {
    FrmSeguimiento& w = abrir();
    w.boton("OTROS")->menu()->actions()[1]->trigger();
    EXPECT_TRUE(frmEquiposSinRep().isVisible());

    FrmReparaciones reparaciones;
    reparaciones.show();
    FrmQz_Recurrencias recurrencias;
    recurrencias.show();
    // The user and the business unit are set before the form is built and loaded.
    gUsuarioLogeado = QStringLiteral("DEMO");
    gUnidadNegocio = QStringLiteral("   1");
    FrmNovedades novedades;
    novedades.Id = QStringLiteral("0");
    novedades.Form_Load();
    novedades.show();

    FrmMapa& mapa = frmMapa();
    mapa.show();
    FrmPrincipalMapas::Abrir(mapa);
    // Found as a child of the map window, so it must be looked up there and not among the locals.
    auto* selector = mapa.findChild<FrmPrincipalMapas*>();
    ASSERT_TRUE(selector && selector->isVisible());
    selector->grab().save("/tmp/selector_pantalla_pequena.png");

    gCartel().CartelInicio(QStringLiteral("Calculando Mantenimientos"), true);
    // Two hundred letters without a blank give no place to break between words, which makes the
    // box as wide as it can get.
    std::unique_ptr<QMessageBox> caja(Mensajes::CajaMensaje(QString(200, QLatin1Char('x')), Estilo::vbYesNo, "Aviso"));
    caja->show();

    // A window whose saved place lies past the screen's corner, larger than it.
    QWidget guardada;
    guardada.setObjectName(QStringLiteral("guardada"));
    guardada.setGeometry(560, 415, 1040, 600);
    guardada.show();

    // Lets the pending show and move events run before the frames are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(fuera(), QStringList());
    // Being inside the area is not enough: 1040 must have been cut to exactly 1024, not to less.
    EXPECT_EQ(guardada.frameGeometry().width(), 1024);
    gCartel().CartelCerrar();
}
