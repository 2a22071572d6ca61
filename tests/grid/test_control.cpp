// The control's public face: property assignments and their bag, the menu
// marks, the layout, the cell painting and the edit box, and what destroying
// a grid leaves behind.

#include "grid/QvDbGrid.h"
#include "platform/vb.h"
#include "tests/grid/BaseGrilla.h"
#include "tests/support/Anchos.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Three rows are enough here, since these tests look at the control itself. Those that need data
// set the key and the query on their own grid.
class ControlGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override {
        return "CREATE TABLE T (CODIGO VARCHAR(5) PRIMARY KEY, A NVARCHAR(20));"
               "INSERT INTO T VALUES ('1', 'uno'), ('2', 'dos'), ('3', 'tres');";
    }
};

// Takes the menu of the bar's first action, so the search and order menus must stay first in their
// bars.
QStringList textosMenu(QvDbGrid& g, const char* barra) {
    QStringList r;
    for (QAction* a : g.findChild<QToolBar*>(barra)->actions().first()->menu()->actions()) r << a->text();
    return r;
}

}  // namespace

// Each assignment adds one blank to the text it is given and is reported through PropertyChanged.
// The ignored connection string is reported too, which makes three notices: two for SQL and one
// for ConString.
TEST_F(ControlGrilla, SqlGuardaUnBlancoYConStringNoReconecta) {
    QvDbGrid g;
    QSignalSpy avisos(&g, &QvDbGrid::PropertyChanged);
    g.setSQL("SELECT 1");
    EXPECT_EQ(g.SQL(), "SELECT 1 ");
    g.setSQL("SELECT 2");
    EXPECT_EQ(g.SQL(), "SELECT 2 ");

    // The fixture has already connected, so the base name must stay the same and ConString must
    // still read empty.
    const QString antes = gAccesoDatos().NombreBase();
    g.setConString(" ; @server=sqlite; @dbname=otra.db; @usuario=X;");  // connected: ignored
    EXPECT_EQ(gAccesoDatos().NombreBase(), antes);
    EXPECT_EQ(g.ConString(), "");
    ASSERT_EQ(avisos.count(), 3);
    EXPECT_EQ(avisos.at(2).at(0).toString(), "ConString");

    liberarAccesoDatos();  // a new, unconnected instance is connected by the string
    g.setConString(" ; @server=sqlite; @dbname=prueba.db; @usuario=ANA;");
    EXPECT_TRUE(gAccesoDatos().Conectado());
}

TEST_F(ControlGrilla, FindYOrderMuevenLaMarcaDeSuMenu) {
    QvDbGrid g;
    EXPECT_EQ(textosMenu(g, "Toolbar1"), QStringList({"  Buscar en Página Actual", "  Buscar en todas las Páginas"}));
    g.setFind(1);
    // Assigning the property leaves the unmarked entry without its leading blanks, while choosing
    // from the menu gives them back. Both forms are expected, so the texts here differ from those
    // of the menu test.
    EXPECT_EQ(textosMenu(g, "Toolbar1"), QStringList({"» Buscar en Página Actual", "Buscar en todas las Páginas"}));
    g.setFind(2);
    EXPECT_EQ(textosMenu(g, "Toolbar1"), QStringList({"Buscar en Página Actual", "» Buscar en todas las Páginas"}));
    g.setOrder(1);
    EXPECT_EQ(textosMenu(g, "Toolbar2"), QStringList({"» Ordemaniento Individual", "Ordenamiento Múltiple"}));

    // Created after the valid assignments, so it counts only what the failing one reports.
    QSignalSpy avisos(&g, &QvDbGrid::PropertyChanged);
    try {
        // The value is stored before the menu entry is looked up, so the error leaves Find at 3
        // while the marks and the notices stay untouched. The line after it is reached only if no
        // error is raised.
        g.setFind(3);
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 35600);
    }
    EXPECT_EQ(g.Find(), 3);  // stored, menus as they were, nothing reported
    EXPECT_EQ(textosMenu(g, "Toolbar1"), QStringList({"Buscar en Página Actual", "» Buscar en todas las Páginas"}));
    EXPECT_EQ(avisos.count(), 0);
}

TEST_F(ControlGrilla, BolsaDePropiedadesConSusValoresPorDefecto) {
    QvDbGrid nuevo;
    // A new control and an empty bag have different defaults: InitProperties sets a page size of
    // 4000 and no fixed widths, while reading an empty bag gives 5 and fixed widths.
    nuevo.UserControl_InitProperties();
    EXPECT_EQ(nuevo.PageSize(), 4000);
    EXPECT_FALSE(nuevo.AnchoColFijo());
    EXPECT_EQ(textosMenu(nuevo, "Toolbar1").at(1), "  Buscar en todas las Páginas");  // no mark yet

    QvDbGrid leido;
    leido.UserControl_ReadProperties(BolsaPropiedades());
    EXPECT_EQ(leido.PageSize(), 5);
    EXPECT_TRUE(leido.AnchoColFijo());
    EXPECT_FALSE(leido.Columnas());
    EXPECT_EQ(leido.PrimaryKey(), "ID");
    EXPECT_EQ(leido.FormatDate(), 103);
    EXPECT_EQ(textosMenu(leido, "Toolbar1").at(1), "» Buscar en todas las Páginas");

    nuevo.setSQL("SELECT A FROM T");
    nuevo.setFind(1);
    nuevo.setColumnas(true);
    nuevo.setOcultarOrdenar(true);
    nuevo.setAlignCommandBar(1);
    BolsaPropiedades bolsa;
    nuevo.UserControl_WriteProperties(bolsa);
    // The comparison is exact, so a property added to the bag or dropped from it fails here.
    // Order, ConString and AlignFilterBar are not among those written.
    EXPECT_EQ(bolsa.valores().keys(),
              QStringList({"AlignCommandBar", "AnchoColFijo", "Campos", "CamposSel", "Columnas", "Find", "FormatDate",
                           "OcultarOrdenar", "OrdenSent", "OrderBy", "OrdinalSel", "PageSize", "PrimaryKey", "SQL"}));
    EXPECT_EQ(bolsa.ReadProperty("SQL").toString(), "SELECT A FROM T ");

    QvDbGrid otra;
    otra.UserControl_ReadProperties(bolsa);
    EXPECT_EQ(otra.SQL(), "SELECT A FROM T ");  // no second blank
    EXPECT_EQ(otra.Find(), 1);
    // The bag holds no Order, so this 1 is the default used when reading.
    EXPECT_EQ(otra.Order(), 1);
    EXPECT_EQ(otra.AlignCommandBar(), 1);
    // The stored 4000 wins over the 5 that an empty bag would give.
    EXPECT_EQ(otra.PageSize(), 4000);
    EXPECT_TRUE(otra.Columnas());
    EXPECT_FALSE(otra.OcultarOrdenar());  // written, never read back

    bolsa.WriteProperty("Find", 3);  // a stored value out of range stays stored
    QvDbGrid malo;
    // Unlike setFind(3), reading the same value raises no error here. It is kept, and the first
    // menu entry stays unmarked.
    malo.UserControl_ReadProperties(bolsa);
    EXPECT_EQ(malo.Find(), 3);
    EXPECT_EQ(textosMenu(malo, "Toolbar1").at(0), "  Buscar en Página Actual");
}

// Sizes are worked out in twips, 15 to a pixel, and cut to whole pixels. The grid's height of 4145
// gives 276, and the command bar's top of 4145 + 400 gives 303. The cancel button starts at 7575 -
// 1320 - 100 = 6155, which is 410 pixels.
TEST_F(ControlGrilla, DisposicionSegunLasBarras) {
    QvDbGrid g;
    g.show();
    g.resize(600, 360);  // 9000 x 5400 twips
    auto* grilla = g.findChild<QWidget*>("MSFlexGrid1");
    auto* comandos = g.findChild<QFrame*>("FrmComandos");
    auto* filtros = g.findChild<QFrame*>("FrmFiltros");
    auto* pbar = g.findChild<QProgressBar*>("Pbar");
    auto* cancelar = g.findChild<QPushButton*>("CmdCancel");
    auto* estado = g.findChild<QStatusBar*>("StatusBar1");
    EXPECT_EQ(grilla->geometry(), QRect(0, 32, 593, 276));   // top 480; 8900 x 4145
    EXPECT_EQ(comandos->geometry(), QRect(4, 303, 593, 40));  // grid height + 400
    EXPECT_EQ(filtros->geometry(), QRect(3, -4, 593, 36));    // design top -60
    EXPECT_EQ(estado->geometry(), QRect(0, 343, 600, 17));
    EXPECT_EQ(pbar->geometry(), QRect(505, 347, 88, 11));
    EXPECT_EQ(cancelar->pos(), QPoint(410, 347));             // left of the bar by its width + 100

    g.setAlignCommandBar(1);
    g.setAlignFilterBar(2);
    // Qt sends no resize event when the size stays the same, so the grid grows by one pixel and
    // comes back to have the layout worked out with the new alignments.
    g.resize(600, 361);
    g.resize(600, 360);
    EXPECT_EQ(comandos->y(), 0);
    // The grid now starts right below the command bar, which is 40 pixels high.
    EXPECT_EQ(grilla->y(), 40);
    EXPECT_EQ(filtros->y(), 316);  // grid height + 600

    // The grid still follows the window: 100 pixels wider and 40 higher give 693 x 316. The
    // command bar keeps both its place and its old width of 593.
    g.setAlignCommandBar(7);  // no rule: the command bar keeps its place
    g.resize(700, 400);
    EXPECT_EQ(comandos->geometry(), QRect(4, 0, 593, 40));
    EXPECT_EQ(grilla->size(), QSize(693, 316));
}

TEST_F(ControlGrilla, LasBarrasMuestranCadaTextoEntero) {
    QvDbGrid g;
    // One row per page gives three pages, so the page controls have real texts to measure once the
    // load has filled them.
    preparar(g, "SELECT CODIGO, A FROM T ORDER BY CODIGO", 1);
    g.show();
    g.LoadQvDBGrid();
    // The controls that only some grids or a running load show.
    g.findChild<QPushButton*>("cmdColumnas")->show();
    g.findChild<QPushButton*>("CmdCancel")->show();
    ComprobarAnchos(&g);
}

TEST_F(ControlGrilla, PintadoDeCeldaYCajaDeEdicion) {
    QvDbGrid g;
    // Nothing is loaded in this test, so the grid is enabled and given its cells by hand. While
    // the control is disabled, the edit box inside it could not take the focus.
    g.setEnabled(true);
    g.show();
    FlexGrid& f = *g.MsFlexGrid;
    f.setRows(4);
    f.setCols(3);
    QStringList eventos;
    QObject::connect(&g, &QvDbGrid::MsFlexGridClick, [&] { eventos << "Click"; });
    QObject::connect(&g, &QvDbGrid::MsFlexGridEnterCell, [&] { eventos << "EnterCell"; });
    QObject::connect(&g, &QvDbGrid::MSFlexGridLeaveCell, [&] { eventos << "LeaveCell"; });

    // One move reports LeaveCell for the old cell and then EnterCell for the new one. Click comes
    // from the emitted signal.
    f.modelo()->moverA(2, 1);  // painting off: the events only
    emit f.Click();
    EXPECT_EQ(f.CellBackColor(), 0);
    EXPECT_EQ(eventos, QStringList({"LeaveCell", "EnterCell", "Click"}));

    g.pPintaFilaSel = true;
    f.modelo()->moverA(3, 2);  // entered: marked and bold
    EXPECT_EQ(f.CellBackColor(), 0xFFFF00);
    EXPECT_TRUE(f.CellFontBold());
    // The Cell properties describe the current cell, so reading (3, 2) means going back to it.
    // Painting is turned off first, or the return would mark the cell again and hide whether
    // leaving it had whitened it.
    f.modelo()->moverA(1, 1);  // left: white and not bold
    g.pPintaFilaSel = false;
    f.modelo()->moverA(3, 2);
    EXPECT_EQ(f.CellBackColor(), 0xFFFFFF);
    EXPECT_FALSE(f.CellFontBold());
    g.pPintaFilaSel = true;
    emit f.Click();
    EXPECT_EQ(f.CellBackColor(), 0xFFFF00);

    // The edit box, given the focus, whitens the grid's current cell whatever
    // pPintaFilaSel says, and shows itself marked.
    g.TxtEdit->show();
    int focos = 0, movimientos = 0;
    QObject::connect(&g, &QvDbGrid::txtEditGotFocus, [&] { ++focos; });
    QObject::connect(&g, &QvDbGrid::txtEditMouseDown, [&](int&, int&, float&, float&) { ++movimientos; });
    g.activateWindow();
    g.TxtEdit->setFocus();
    // Activating the window and giving the focus can need queued events, so these are processed
    // before the focus count is read.
    QApplication::processEvents();
    EXPECT_EQ(focos, 1);
    EXPECT_EQ(f.CellBackColor(), 0xFFFFFF);
    EXPECT_FALSE(f.CellFontBold());
    // The same colour as the 0xFFFF00 of a marked cell, whose bytes run blue, green, red.
    EXPECT_EQ(g.TxtEdit->palette().color(QPalette::Base), QColor(0, 255, 255));
    for (const QPoint p : {QPoint(5, 5), QPoint(9, 6)}) {
        // Qt drops moves without a pressed button for a widget that does not track the mouse, even
        // when they are sent directly, so this also needs tracking to stay on in the edit box.
        QMouseEvent mover(QEvent::MouseMove, p, g.TxtEdit->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.TxtEdit, &mover);
    }
    EXPECT_EQ(movimientos, 2);  // every movement, no button needed
}

// The inner block destroys the grid before the last check, which must find the shared connection
// still open. Before that, Inicializa has to empty the cells, disable the control and hide the
// edit box.
TEST_F(ControlGrilla, InicializaYDestruirLaGrillaNoSueltaLaConexion) {
    {
        QvDbGrid g;
        g.setPrimaryKey("CODIGO");
        g.setSQL("SELECT A FROM T ORDER BY CODIGO");
        g.LoadQvDBGrid();
        EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "uno");
        g.Inicializa();
        EXPECT_FALSE(g.isEnabled());
        EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "");
        EXPECT_EQ(g.OrdenSent(), 3);
        EXPECT_TRUE(g.TxtEdit->isHidden());
    }
    EXPECT_TRUE(gAccesoDatos().Conectado());  // other windows go on with it
}

TEST_F(ControlGrilla, TeclaDeLaGrillaPasaPorElAnfitrionPorReferencia) {
    QvDbGrid g;
    g.setPrimaryKey("CODIGO");
    g.setSQL("SELECT A FROM T ORDER BY CODIGO");
    g.LoadQvDBGrid();
    g.show();
    FlexGrid& f = *g.MsFlexGrid;
    // The handler reads this by reference, so the same connection first cancels the key and then
    // lets it through. One event object is sent twice, and only the second sending moves from row
    // 1 to row 2.
    bool anular = true;
    QObject::connect(&g, &QvDbGrid::MSFlexGridKeyDown, [&](int& codigo, int&) {
        if (anular) codigo = 0;
    });
    f.modelo()->moverA(1, 1);
    QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&f, &abajo);
    EXPECT_EQ(f.Row(), 1);  // the host cleared the key: the grid did not move
    anular = false;
    QApplication::sendEvent(&f, &abajo);
    EXPECT_EQ(f.Row(), 2);
}
