// The display after a load: row numbers and the width of their column, column
// widths from the texts, the boxes brought into line, hidden columns shown again.

#include "grid/QvDbGrid.h"
#include "tests/grid/BaseGrilla.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QStatusBar>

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
