// The extended grid on the demo database, held by a window as the contact
// picker holds it, worked only with clicks and keys as a new user would; the
// window is saved as a picture for a look.

#include "core/Globales.h"
#include "platform/ui/Conversor.h"
#include "db/CrearBase.h"
#include "gridext/QvDbGridM.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/Anchos.h"
#include "tests/gridext/BaseDemoM.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the search and column tests one shared way to load a grid. The other two tests build their
// own, because one needs a parent window and the other a different query.
class UsuarioM : public PruebaDemoM {
protected:
    // The grid shown on its own over the map-ready accounts, as the contact picker loads it.
    static void mostrarContactos(QvDbGridM& g) {
        g.resize(1100, 500);
        g.setPrimaryKey("Codigo");
        g.setPageSize(20);
        g.setSQL("Select * from VT_PARA_MAPAS ");
        g.setColumnas(true);
        g.show();
        g.activateWindow();
        // ASSERT_TRUE leaves the function with a plain return, so this helper has to stay void.
        // The wait matters because the tests go on to check which widget holds the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.LoadQvDBGrid();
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
    // The steps below turn to page 2, so the view needs at least 21 accounts at 20 to a page.
    ASSERT_GE(ultima, 2);
    auto* etiqueta = g->findChild<QLabel*>("lblPaginas");

    QTest::mouseClick(g->findChild<QToolButton*>("cmdSiguiente"), Qt::LeftButton);
    EXPECT_EQ(g->PaginaActual(), 2);
    FlexGrid& f = *g->MsFlexGrid;
    // Column 0 numbers the rows across the whole result, not within the page: page 2 starts at 1 *
    // 20 + 1 = 21.
    EXPECT_EQ(f.TextMatrix(1, 0), "21");
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_PageUp);
    EXPECT_EQ(g->PaginaActual(), 1);
    QTest::keyClick(&f, Qt::Key_End, Qt::ControlModifier);  // to the last row
    // From the last row, Down carries on into the next page. The two presses together must turn
    // one page only, from 1 to 2.
    QTest::keyClick(&f, Qt::Key_Down);
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);
    // The padding is part of the label's text. With three pages it reads "        Página        2
    // de 3".
    EXPECT_EQ(etiqueta->text(), QString("        Página        2 de %1").arg(ultima));
    g->grab().save("/tmp/grillam_pagina.png");

    // The grid passes a typed letter on to the search box along with the focus. The box must hold
    // exactly "B", neither lost nor doubled.
    QTest::keyClick(&f, Qt::Key_B, Qt::NoModifier);
    auto* buscar = g->findChild<QLineEdit*>("txtBuscar");
    EXPECT_EQ(buscar->text(), "B");
    EXPECT_TRUE(buscar->hasFocus());
    // The "B" was never confirmed with Enter, so F9 reloads the same accounts and has to stay on
    // page 2, with row 21 first.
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
    // The field summed and the column that shows the final total are chosen separately: HsActuales
    // is added up in column 3, and its final total stands under UsoDiario in column 4.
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
    // 28 rows in all: header 0, records 1 to 25, page totals 26 and final total 27. This holds
    // only if page 2 is full, so the view needs at least 50 records.
    ASSERT_EQ(f.Rows(), 1 + 25 + 2);  // the page, its totals row and the final total
    double suma = 0;
    // The expected sum is built from the cells as displayed, so their text goes through the
    // converter before it is added.
    for (int r = 1; r <= 25; ++r) suma += gConversor().ANumero(f.TextMatrix(r, 3));
    EXPECT_NEAR(gConversor().ANumero(f.TextMatrix(26, 3)), suma, 0.0001);
    EXPECT_NEAR(gConversor().ANumero(f.TextMatrix(27, 4)), suma, 0.0001);  // the hours total alone, under UsoDiario
    EXPECT_EQ(f.TextMatrix(27, 3), "Saldo");
    // Brings the two totals rows at the bottom into the picture.
    f.scrollToBottom();
    g.grab().save("/tmp/grillam_totales.png");
}

TEST_F(UsuarioM, BuscaOrdenaRefrescaYExporta) {
    QStringList abiertos;
    // Stands in for the desktop's opener: it notes the path and reports success, so the export
    // starts no outside program.
    Sistema::fijarAbridor([&](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    QvDbGridM g;
    mostrarContactos(g);
    FlexGrid& f = *g.MsFlexGrid;
    const int nombre = g.IndexColGrid("RazonSocial", f);
    ASSERT_LT(nombre, f.Cols());
    // The search word comes from the loaded data, so at least row 3 must match. From a name like
    // "Molinos Sur" it takes "Molinos".
    const QString palabra = f.TextMatrix(3, nombre).section(' ', 0, 0);
    ASSERT_FALSE(palabra.isEmpty());

    // 1. A letter typed in the grid starts the search; the word completed, Enter.
    auto* campos = g.findChild<QComboBox*>("CboFiltroCampo");
    // Searching by this one field lets the check on the results look at the name column alone.
    campos->setCurrentIndex(campos->findText("RazonSocial"));
    f.setFocus();
    QTest::keyClick(&f, palabra.at(0).toLatin1());
    auto* caja = g.findChild<QLineEdit*>("txtBuscar");
    ASSERT_TRUE(caja->hasFocus());
    // The first letter already reached the box through the grid, so only the rest is typed: for
    // "Molinos", "M" went to the grid and "olinos" goes here.
    QTest::keyClicks(caja, palabra.mid(1));
    g.grab().save("/tmp/grillam_escribe.png");
    QTest::keyClick(caja, Qt::Key_Return);
    // Counts the matches of the whole search, while the loop below reads only the rows on screen.
    // It is kept to compare with the count after F9.
    const qint32 encontradas = g.motor().estado().TotalRegistros;
    EXPECT_GE(encontradas, 1);
    for (int r = 1; r < f.Rows(); ++r) EXPECT_TRUE(f.TextMatrix(r, nombre).contains(palabra, Qt::CaseInsensitive));
    EXPECT_TRUE(f.hasFocus());

    // 2. Ascending on the name, then the code added in multiple mode.
    f.setCol(nombre);
    // The order buttons act on the grid's current column, so setCol has to come before each click.
    QTest::mouseClick(g.findChild<QLabel*>("ImgOrdenAsc"), Qt::LeftButton);
    // The entry is found by position, the second in the menu of the first action, so a change in
    // the menu's order would trigger something else here.
    g.findChild<QToolBar*>("Toolbar2")->actions().first()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(g.Order(), 2);
    f.setCol(1);
    QTest::mouseClick(g.findChild<QLabel*>("ImgOrdenDesc"), Qt::LeftButton);
    // In multiple mode the second click adds to the order instead of replacing it, and each column
    // keeps its own direction.
    EXPECT_EQ(g.OrderBy(), " Order by [RazonSocial] Asc , [Codigo] Desc ");
    g.grab().save("/tmp/grillam_orden.png");

    // 3. F9 drops the search and keeps the order.
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_TRUE(g.motor().estado().FiltroBusqueda.isEmpty());
    // Equality is allowed, since the word could appear in every account.
    EXPECT_GE(g.motor().estado().TotalRegistros, encontradas);
    EXPECT_EQ(g.OrderBy(), " Order by [RazonSocial] Asc , [Codigo] Desc ");

    // 4. Excel: the page on screen goes to a workbook shown by the desktop.
    QTest::mouseClick(g.findChild<QToolBar*>("Toolbar1")->widgetForAction(
                          g.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>("Excel")),
                      Qt::LeftButton);
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(abiertos[0]));
    g.grab().save("/tmp/grillam_refresca.png");
    // The opener holds a reference to the local `abiertos`, so it is removed before that list goes
    // away.
    Sistema::fijarAbridor({});
}

TEST_F(UsuarioM, EligeColumnasEnElMarco) {
    QvDbGridM g;
    mostrarContactos(g);
    QTest::mouseClick(g.findChild<QPushButton*>("cmdColumnas"), Qt::LeftButton);
    auto* lista = g.findChild<QListWidget*>("LstCampos");
    ASSERT_TRUE(lista->isVisible());
    ComprobarAnchos(&g);

    // Everything ticked, then two unticked with the space bar, and Localidad moved up once.
    QTest::mouseClick(g.findChild<QPushButton*>("cmdTodos"), Qt::LeftButton);
    QTest::mouseClick(g.findChild<QPushButton*>("cmdColumnas"), Qt::LeftButton);
    lista->setFocus();
    for (const char* nombre : {"Sucursal", "Pais"}) {
        lista->setCurrentItem(lista->findItems(nombre, Qt::MatchExactly).first());
        // Space toggles the current item, so it unticks these two only because everything was
        // ticked before.
        QTest::keyClick(lista, Qt::Key_Space);
    }
    lista->setCurrentItem(lista->findItems("Localidad", Qt::MatchExactly).first());
    const int antes = lista->currentRow();
    QTest::mouseClick(g.findChild<QLabel*>("ImgSubir"), Qt::LeftButton);
    EXPECT_EQ(lista->currentRow(), antes - 1);
    lista->currentItem()->setCheckState(Qt::Checked);  // the moved column ticked again
    g.grab().save("/tmp/grillam_columnas.png");
    QTest::mouseClick(g.findChild<QPushButton*>("cmdAplicar"), Qt::LeftButton);

    QStringList cabecera;
    // Starts at 1 because column 0 holds the row numbers, not a field.
    for (int c = 1; c < g.MsFlexGrid->Cols(); ++c) cabecera << g.MsFlexGrid->TextMatrix(0, c);
    EXPECT_FALSE(cabecera.contains("Sucursal"));
    EXPECT_FALSE(cabecera.contains("Pais"));
    // One step up puts Localidad just before CodPostal: if it lands at 5, CodPostal must be at 6.
    EXPECT_EQ(cabecera.indexOf("Localidad") + 1, cabecera.indexOf("CodPostal"));
    // A column ticked by cmdTodos and not touched since must reach the grid.
    EXPECT_TRUE(cabecera.contains("FechaAlta"));
    g.grab().save("/tmp/grillam_elegidas.png");
}
