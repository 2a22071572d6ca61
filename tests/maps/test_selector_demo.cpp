// The contact picker as a new user meets it on the demo database: from the
// map window's contact lookup to the marker page of the accounts it sent.

#include "gridext/QvDbGridM.h"
#include "maps/FrmMapa.h"
#include "maps/FrmPrincipalMapas.h"
#include "maps/InstanciaMapa.h"
#include "maps/VistaLista.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseDemo.h"
#include "tests/support/Anchos.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

class SelectorDemo : public PruebaDemo {
protected:
    void TearDown() override {
        liberarFrmMapa();
        PruebaDemo::TearDown();
    }
};

TEST_F(SelectorDemo, DeBuscarContactosALosMarcadores) {
    QStringList abiertos;
    Sistema::fijarAbridor([&](const QString& r) {
        abiertos << r;
        return true;
    });
    // The marker pages' template, as the build installs it beside the program.
    ASSERT_TRUE(QFile::copy(rutaFuente("maps/Modelo01.html"), ruta("Modelo01.html")));
    FrmMapa& m = frmMapa();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));

    // 1. txtDetalle has the focus; "[F5] Buscar Contactos" opens the picker.
    QLineEdit* detalle = m.findChild<QLineEdit*>("txtDetalle");
    QTest::mouseClick(detalle, Qt::LeftButton);
    QTest::mouseClick(m.findChild<QPushButton*>("CmdBuscar"), Qt::LeftButton);
    auto* s = m.findChild<FrmPrincipalMapas*>();
    ASSERT_TRUE(s && s->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    const FlexGrid& g = *s->QvDbGridM1().MsFlexGrid;
    const int cuentas = g.Rows() - 1;
    ASSERT_GT(cuentas, 0);
    ComprobarAnchos(s);
    s->grab().save(QStringLiteral("/tmp/selector_demo.png"));

    // 2. "Agregar al Mapa", then "Salir".
    auto* comandos = s->QvDbGridM1().findChild<QToolBar*>("Toolbar3");
    const auto pulsar = [&](const char* clave) {
        QTest::mouseClick(comandos->widgetForAction(comandos->findChild<QAction*>(clave)), Qt::LeftButton);
    };
    ASSERT_TRUE(comandos);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    pulsar("MAPA");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, QString("Se agregaron al mapa %1 direcciones").arg(cuentas));
    EXPECT_EQ(m.lvwDB().Filas(), cuentas);
    pulsar("SALIR");
    EXPECT_FALSE(s->isVisible());
    m.grab().save(QStringLiteral("/tmp/selector_mapa_lista.png"));

    // 3. "Generar Marcadores": one marker per account sent.
    QTest::mouseClick(m.findChild<QPushButton*>("CmdGenera"), Qt::LeftButton);
    ASSERT_FALSE(abiertos.isEmpty());
    QStringList lineas;
    ASSERT_TRUE(texto1252::leerLineas(abiertos.last(), lineas));
    EXPECT_EQ(lineas.filter("MostrarDireccion('").size(), cuentas);
}

}  // namespace
