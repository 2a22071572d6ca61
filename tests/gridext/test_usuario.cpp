// The extended grid on the demo database, held by a window as the contact
// picker holds it, worked only with clicks and keys as a new user would; the
// window is saved as a picture for a look.

#include "core/Globales.h"
#include "platform/ui/Conversor.h"
#include "db/CrearBase.h"
#include "gridext/QvDbGridM.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/Entorno.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class UsuarioM : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath("data"));
        liberarAccesoDatos();
        orvdb::CrearDemo(ruta("data/demo.db"));
        ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, " ; @server=sqlite; @dbname=demo.db; @usuario=ANA;"));
    }
    void TearDown() override {
        liberarAccesoDatos();
        PruebaConCarpeta::TearDown();
    }
};

}  // namespace

TEST_F(UsuarioM, PaginaLasCuentasConClicsYTeclas) {
    QWidget ventana;
    auto* g = new QvDbGridM(&ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(g);
    ventana.resize(g->size());
    g->setPrimaryKey("Codigo");
    g->setPageSize(20);
    g->setSQL("Select * from VT_PARA_MAPAS ");
    g->setColumnas(true);
    g->setGuiaEnabled(false);
    g->setSobreEnabled(false);
    g->AjustarColumnas();
    g->LoadQvDBGrid();
    g->AjustarColumnas();
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    const qint32 ultima = g->UltimaPagina();
    ASSERT_GE(ultima, 2);
    auto* etiqueta = g->findChild<QLabel*>("lblPaginas");

    QTest::mouseClick(g->findChild<QToolButton*>("cmdSiguiente"), Qt::LeftButton);
    EXPECT_EQ(g->PaginaActual(), 2);
    FlexGrid& f = *g->MsFlexGrid;
    EXPECT_EQ(f.TextMatrix(1, 0), "21");
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_PageUp);
    EXPECT_EQ(g->PaginaActual(), 1);
    QTest::keyClick(&f, Qt::Key_End, Qt::ControlModifier);  // to the last row
    QTest::keyClick(&f, Qt::Key_Down);
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(etiqueta->text(), QString("        Página        2 de %1").arg(ultima));
    g->grab().save("/tmp/grillam_pagina.png");

    QTest::keyClick(&f, Qt::Key_B, Qt::NoModifier);
    auto* buscar = g->findChild<QLineEdit*>("txtBuscar");
    EXPECT_EQ(buscar->text(), "B");
    EXPECT_TRUE(buscar->hasFocus());
    QTest::keyClick(buscar, Qt::Key_F9);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(f.TextMatrix(1, 0), "21");
    ventana.grab().save("/tmp/grillam_ventana.png");
}

TEST_F(UsuarioM, TotalesDeHorasAlPasarDePagina) {
    gCantidadDecimales = "2";
    QvDbGridM g;
    g.resize(987, 440);
    g.setPrimaryKey("CODIGO");
    g.setPageSize(25);
    g.setSQL("SELECT CODIGO, Descripcion, HsActuales, UsoDiario FROM VT_MANTENIMIENTOS_PRO");
    g.pCamposTotalizar = "HsActuales";
    g.gTotalFinal = true;
    g.gColumnaTotalF = "UsoDiario";
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.LoadQvDBGrid();
    FlexGrid& f = *g.MsFlexGrid;
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_PageDown);
    ASSERT_EQ(g.PaginaActual(), 2);
    ASSERT_EQ(f.Rows(), 1 + 25 + 2);  // the page, its totals row and the final total
    double suma = 0;
    for (int r = 1; r <= 25; ++r) suma += gConversor().ANumero(f.TextMatrix(r, 3));
    EXPECT_NEAR(gConversor().ANumero(f.TextMatrix(26, 3)), suma, 0.0001);
    EXPECT_NEAR(gConversor().ANumero(f.TextMatrix(27, 4)), suma, 0.0001);  // the hours total alone, under UsoDiario
    EXPECT_EQ(f.TextMatrix(27, 3), "Saldo");
    f.scrollToBottom();
    g.grab().save("/tmp/grillam_totales.png");
}
