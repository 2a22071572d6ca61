// The display after a load: row numbers and the width of their column, column
// widths from the texts, the boxes brought into line, hidden columns shown again.

#include "grid/QvDbGrid.h"
#include "tests/grid/BaseGrilla.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QHeaderView>
#include <QMap>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <functional>

namespace {

class PresentacionGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override {
        return "CREATE TABLE W (CODIGO VARCHAR(5) PRIMARY KEY, Nombre NVARCHAR(30));"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 160)"
               "INSERT INTO W SELECT printf('%03d', i), 'Nombre ' || i FROM n;";
    }
    // Width in twips of n letters X in the control's font.
    static int equis(const QvDbGrid& g, int n) {
        return qRound(QFontMetricsF(g.font()).horizontalAdvance(QString(n, 'X')) * 15);
    }
};

}  // namespace

TEST_F(PresentacionGrilla, NumerosDeFilaDeLaTerceraPagina) {
    QvDbGrid g;
    preparar(g, "SELECT CODIGO, Nombre FROM W ORDER BY CODIGO", 50);
    g.LoadQvDBGrid();
    g.CargarPagina(3);
    FlexGrid& f = *g.MsFlexGrid;
    EXPECT_EQ(f.TextMatrix(1, 0), "101");
    EXPECT_EQ(f.TextMatrix(50, 0), "150");
    EXPECT_EQ(f.ColWidth(0), equis(g, 4));  // "151" has three figures, plus one
    EXPECT_EQ(f.Row(), 1);
    EXPECT_EQ(f.Col(), 1);

    // The boxes after the load.
    EXPECT_EQ(g.findChild<QComboBox*>("CboRegistros")->currentText(), "50");
    auto* campos = g.findChild<QComboBox*>("CboFiltroCampo");
    EXPECT_EQ(campos->currentText(), "Todos");
    EXPECT_EQ(campos->count(), 3);
    EXPECT_EQ(g.findChild<QStatusBar*>("StatusBar1")->findChild<QLabel*>()->text(), " Orden:  ORDER BY CODIGO  ");
}

TEST_F(PresentacionGrilla, AnchosSegunElTextoMasLargo) {
    QvDbGrid g;
    FlexGrid& f = *g.MsFlexGrid;
    f.setRows(3);
    f.setCols(4);
    f.setTextMatrix(0, 1, "A");
    f.setTextMatrix(2, 1, QString(19, 'y'));
    f.setTextMatrix(0, 2, "B");
    f.setTextMatrix(1, 2, QString(20, 'y'));
    f.setColWidth(0, 123);
    g.AjustarColumnas();
    EXPECT_EQ(f.ColWidth(1), equis(g, 19) + 500);
    EXPECT_EQ(f.ColWidth(2), equis(g, 20) - 600);  // narrower than the 19-letter column
    EXPECT_LT(f.ColWidth(2), f.ColWidth(1));
    EXPECT_EQ(f.ColWidth(3), 500);  // nothing in it
    EXPECT_EQ(f.ColWidth(0), 123);  // the row numbers are left alone
}

TEST_F(PresentacionGrilla, ColumnaOcultaReapareceYLaCajaMuestraElTamano) {
    QvDbGrid g;
    preparar(g, "SELECT CODIGO, Nombre FROM W ORDER BY CODIGO", 4000);
    g.setAnchoColFijo(true);
    g.findChild<QComboBox*>("CboRegistros")->setEditText("100");
    g.LoadQvDBGrid();
    EXPECT_EQ(g.findChild<QComboBox*>("CboRegistros")->currentText(), "4000");
    g.MsFlexGrid->setColWidth(2, 0);
    g.CargarGrid();
    EXPECT_EQ(g.MsFlexGrid->ColWidth(2), equis(g, 12));  // twice "Nombre"
}

namespace {

// Texts tied in length in two columns, empty cells, texts of 20 letters and
// more, and an odd number of rows.
class PintadoGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override {
        return "CREATE TABLE W (CODIGO VARCHAR(5) PRIMARY KEY, Nombre NVARCHAR(40), Zona NVARCHAR(40), Nota NVARCHAR(40));"
               "INSERT INTO W VALUES ('001', 'Ana', 'Sur', NULL), ('002', 'Bernardo Quiroga Paz', 'Norte', ''),"
               "('003', NULL, 'Noroeste grande', 'una nota bastante larga'), ('004', 'Eva', NULL, NULL),"
               "('005', 'Gil', 'Este', 'x'), ('006', '', 'Oeste', NULL), ('007', 'Ines', 'Centro y sur', 'y');";
    }

    // Everything a load leaves in the grid that a host can read.
    static QStringList estado(const FlexGrid& f) {
        const ModeloFlexGrid& m = *f.modelo();
        QStringList r{QString("actual %1,%2 selección %3,%4").arg(m.Row()).arg(m.Col()).arg(m.RowSel()).arg(m.ColSel())};
        for (int c = 0; c < m.Cols(); ++c) r << QString("ancho %1: %2").arg(c).arg(m.ColWidth(c));
        for (int f = 0; f < m.Rows(); ++f) {
            for (int c = 0; c < m.Cols(); ++c) {
                r << QString("%1,%2 '%3' %4 %5")
                         .arg(f)
                         .arg(c)
                         .arg(m.TextMatrix(f, c))
                         .arg(m.CellBackColorEn(f, c))
                         .arg(m.data(m.index(qMax(0, f - 1), qMax(0, c - 1)), Qt::FontRole).isValid());
            }
        }
        return r;
    }
};

}  // namespace

TEST_F(PintadoGrilla, FranjasEnUnPasoDejanLoMismoQueCeldaPorCelda) {
    // Without anyone hearing the cell events the stripes are painted a row at
    // a time; a host listening in any of these ways keeps the walk of the
    // current cell, with its events. Both leave the same grid, page after page.
    const QString sql = "SELECT CODIGO, Nombre, Zona, Nota FROM W ORDER BY CODIGO";
    QvDbGrid solo;
    preparar(solo, sql, 4);
    solo.LoadQvDBGrid();
    const QStringList pagina1 = estado(*solo.MsFlexGrid);
    solo.CargarPagina(2);
    const QStringList pagina2 = estado(*solo.MsFlexGrid);
    EXPECT_NE(pagina1, pagina2);
    EXPECT_EQ(solo.MsFlexGrid->modelo()->CellBackColorEn(2, 3), 0x8000000FL);
    EXPECT_EQ(solo.MsFlexGrid->modelo()->CellBackColorEn(3, 3), solo.MsFlexGrid->BackColor());

    const std::pair<const char*, std::function<void(QvDbGrid&, int&)>> oyentes[] = {
        {"el evento del control", [](QvDbGrid& g, int& n) { QObject::connect(&g, &QvDbGrid::MsFlexGridEnterCell, [&n] { ++n; }); }},
        {"la grilla interior", [](QvDbGrid& g, int& n) { QObject::connect(g.MsFlexGrid, &FlexGrid::RowColChange, [&n] { ++n; }); }},
        {"su modelo", [](QvDbGrid& g, int& n) { QObject::connect(g.MsFlexGrid->modelo(), &ModeloFlexGrid::SelChange, [&n] { ++n; }); }},
    };
    for (const auto& [nombre, conectar] : oyentes) {
        SCOPED_TRACE(nombre);
        QvDbGrid oido;
        preparar(oido, sql, 4);
        int eventos = 0;
        conectar(oido, eventos);
        oido.LoadQvDBGrid();
        EXPECT_EQ(estado(*oido.MsFlexGrid), pagina1);
        EXPECT_GE(eventos, 2 * 4);  // two striped rows of four data columns, walked
        oido.CargarPagina(2);
        EXPECT_EQ(estado(*oido.MsFlexGrid), pagina2);
    }
}

namespace {

// The paint events each watched widget receives.
class Pinturas : public QObject {
public:
    explicit Pinturas(const QList<QWidget*>& partes) {
        for (QWidget* w : partes) {
            w->installEventFilter(this);
            cuenta_[w] = 0;
        }
    }
    QList<int> cuentas() const { return cuenta_.values(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++cuenta_[objeto];
        return false;
    }

private:
    QMap<QObject*, int> cuenta_;
};

}  // namespace

TEST_F(PresentacionGrilla, CadaPaginaSePintaUnaSolaVez) {
    // The first page brings the scroll bars out and resizes every column; the
    // grid (enabled beforehand, as after an earlier search) is painted once
    // for it before the load returns, and not again.
    QvDbGrid g;
    g.resize(700, 400);
    g.setEnabled(true);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QTest::qWait(20);
    preparar(g, "SELECT CODIGO, Nombre FROM W ORDER BY CODIGO", 50);
    FlexGrid& f = *g.MsFlexGrid;
    const Pinturas pinturas({f.viewport(), f.horizontalHeader()->viewport(), f.verticalHeader()->viewport(),
                             f.verticalScrollBar()});
    g.LoadQvDBGrid();
    EXPECT_EQ(pinturas.cuentas(), QList<int>({1, 1, 1, 1}));
    QTest::qWait(50);
    EXPECT_EQ(pinturas.cuentas(), QList<int>({1, 1, 1, 1}));
    g.CargarPagina(2);
    QTest::qWait(50);
    EXPECT_EQ(pinturas.cuentas(), QList<int>({2, 2, 2, 2}));
    EXPECT_TRUE(f.verticalScrollBar()->isVisible());
}
