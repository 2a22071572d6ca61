// The grid on the demo database, worked only with keys and clicks as a new
// user would: a search in one column and then in every column, paging with
// the keyboard, choosing columns and sorting; the window is saved as a
// picture for a look.

#include "db/CrearBase.h"
#include "grid/FrmCampos.h"
#include "grid/QvDbGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/BaseGrilla.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Connected to the demo database instead of the test's own.
class UsuarioGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override { return "CREATE TABLE VACIA (X INT);"; }
    void SetUp() override {
        PruebaGrilla::SetUp();
        liberarAccesoDatos();
        orvdb::CrearDemo(ruta("data/demo.db"));
        ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, " ; @server=sqlite; @dbname=demo.db; @usuario=ANA;"));
    }

    static long contar(const QString& condicion) {
        Recordset rs;
        gAccesoDatos().AbrirConsulta("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE " + condicion, rs);
        return rs.valor(0).toInt();
    }
    // Clicks the middle of a widget.
    static void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Clicks the header of a grid column (in the view, row 0 is the header).
    static void clicCabecera(FlexGrid& f, int columna) {
        const int x = f.columnViewportPosition(columna) + f.columnWidth(columna) / 2;
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, QPoint(x, f.rowViewportPosition(1) + 2));
        f.modelo()->moverA(1, columna);
    }
    // The user goes to the search-field box, Home for "Todos", then types the
    // field's first letters.
    static void elegirCampo(QvDbGrid& g, const QString& campo) {
        auto* caja = g.findChild<QComboBox*>("CboFiltroCampo");
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Home);
        if (campo != "Todos") QTest::keyClicks(caja, campo);
        ASSERT_EQ(caja->currentText(), campo);
    }
    static void escribirYBuscar(QvDbGrid& g, const QString& texto) {
        auto* caja = g.findChild<QLineEdit*>("txtBuscar");
        clic(caja);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
};

TEST_F(UsuarioGrilla, BuscarPaginarElegirColumnasYOrdenar) {
    QWidget ventana;
    ventana.resize(900, 420);
    QvDbGrid g(&ventana);
    g.setConString(gAccesoDatos().CadenaConexion());
    g.setPrimaryKey("CODIGO");
    g.setPageSize(10);
    g.setColumnas(true);
    g.setSQL("SELECT Descripcion, modelo, matricula, fecha_inicio FROM V_MA_MANTENIMIENTOS");
    g.setGeometry(0, 0, 900, 420);
    ventana.show();
    g.LoadQvDBGrid();
    FlexGrid& f = *g.MsFlexGrid;
    const long todos = contar("1=1");
    ASSERT_GT(todos, 20);
    EXPECT_EQ(g.UltimaPagina(), (todos + 9) / 10);

    // "abc" in one column, then a model text in every column narrows it.
    elegirCampo(g, "Descripcion");
    escribirYBuscar(g, "abc");
    const long conAbc = contar("Descripcion LIKE '%abc%'");
    EXPECT_EQ(g.motor().estado().TotalRegistros, conAbc);
    g.findChild<QToolBar*>("Toolbar1")->widgetForAction(g.findChild<QAction*>("ACTUALIZAR"))->setFocus();
    clic(g.findChild<QToolBar*>("Toolbar1")->widgetForAction(g.findChild<QAction*>("ACTUALIZAR")));
    EXPECT_EQ(g.motor().estado().TotalRegistros, todos);

    const QString modelo = f.TextMatrix(1, 2);
    ASSERT_FALSE(modelo.isEmpty());
    elegirCampo(g, "Todos");
    escribirYBuscar(g, modelo);
    const long conModelo = contar("Descripcion LIKE '%" + modelo + "%' OR modelo LIKE '%" + modelo +
                                  "%' OR matricula LIKE '%" + modelo + "%' OR CODIGO LIKE '%" + modelo + "%'");
    EXPECT_EQ(g.motor().estado().TotalRegistros, conModelo);
    for (int r = 1; r < f.Rows(); ++r) {
        const QString fila = f.TextMatrix(r, 1) + f.TextMatrix(r, 2) + f.TextMatrix(r, 3) + f.TextMatrix(r, 5);
        EXPECT_TRUE(fila.contains(modelo, Qt::CaseInsensitive)) << fila.toStdString();
    }
    clic(g.findChild<QToolBar*>("Toolbar1")->widgetForAction(g.findChild<QAction*>("ACTUALIZAR")));

    // The keyboard turns the pages.
    clic(f.viewport());
    QTest::keyClick(&f, Qt::Key_PageDown);
    QTest::keyClick(&f, Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(f.TextMatrix(1, 0), "21");
    f.modelo()->moverA(1, 1);
    QTest::keyClick(&f, Qt::Key_Up);
    QTest::keyClick(&f, Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 2);

    // Columns: model, then description; the key stays last.
    Mensajes::encolarModal([](QWidget* w) {
        auto* v = qobject_cast<FrmCampos*>(w);
        v->show();
        QListWidget* lista = v->lista();
        lista->setFocus();
        lista->setCurrentRow(1);  // modelo
        QTest::keyClick(lista, Qt::Key_Space);
        clic(v->findChild<QWidget*>("ImgSube"));  // moved up, it must be ticked again
        QTest::keyClick(lista, Qt::Key_Space);
        lista->setCurrentRow(1);  // Descripcion
        QTest::keyClick(lista, Qt::Key_Space);
        v->grab().save("/tmp/grilla_columnas.png");
        clic(v->findChild<QWidget*>("CmdAplica"));
        return 0;
    });
    clic(g.findChild<QPushButton*>("cmdColumnas"));
    EXPECT_EQ(cabecera(f), QStringList({"", "modelo", "Descripcion", "CODIGO"}));

    // Sort by the description, descending, then look at the page.
    clicCabecera(f, 2);
    clic(g.findChild<QLabel*>("ImgOrdenDesc"));
    EXPECT_EQ(g.OrderBy(), " Order by [Descripcion] Desc ");
    QStringList descripciones = columna(f, 2);
    QStringList ordenadas = descripciones;
    std::sort(ordenadas.begin(), ordenadas.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
    EXPECT_EQ(descripciones, ordenadas);
    ventana.grab().save("/tmp/grilla_comandos.png");
}

}  // namespace
