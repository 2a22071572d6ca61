// Row numbers, totals rows and column widths of the extended grid: the
// totals and the final total on grids filled here, the widths rules, and the
// same through the engine's page load.

#include "core/Globales.h"
#include "core/Moneda.h"
#include "gridext/TotalesGrilla.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "tests/gridext/BaseGrillaM.h"

#include <QFontMetricsF>

namespace {

class Totales : public PruebaGrillaM {
protected:
    void SetUp() override {
        PruebaGrillaM::SetUp();
        gCantidadDecimales = "2";
    }
    // A grid of the given headers (column 0 first) and record rows.
    static void llenar(ModeloFlexGrid& m, const QStringList& cabecera, const QList<QStringList>& filas) {
        m.setCols(cabecera.size());
        m.setRows(1 + filas.size());
        for (int c = 0; c < cabecera.size(); ++c) m.setTextMatrix(0, c, cabecera[c]);
        for (int r = 0; r < filas.size(); ++r)
            for (int c = 0; c < filas[r].size(); ++c) m.setTextMatrix(r + 1, c, filas[r][c]);
    }
    static QStringList fila(const ModeloFlexGrid& m, int r) {
        QStringList t;
        for (int c = 0; c < m.Cols(); ++c) t << m.TextMatrix(r, c);
        return t;
    }
    static long colorDe(ModeloFlexGrid& m, int r, int c) {
        m.moverA(r, c);
        return m.CellBackColor();
    }
    static QString importe(const QString& t) { return FmtMoneda(t, Decimales::kConfigurados, false); }
};

}  // namespace

TEST_F(Totales, LeyendasDeLasColumnasSumadas) {
    const struct {
        const char* leyendas;
        QStringList cabecera;
        QStringList totales;  // the totals row, or empty for none
    } casos[] = {
        {"   ", {"", "Importe", "B"}, {}},
        {"Importe", {"", "IMPORTE", "B"}, {"", importe("112.5"), ""}},
        {"B, x", {"", " x", "x"}, {"", importe("112.5"), ""}},  // " x" matches " x" only; "B" matches nothing
        {"x,Nada", {"", "x", "x"}, {"", "", importe("12")}},    // the last column of that caption
    };
    for (const auto& c : casos) {
        ModeloFlexGrid m;
        llenar(m, c.cabecera, {{"1", "100", "4"}, {"2", "", "8"}, {"3", "12,5", ""}});
        VariablesTotales v;
        v.pCamposTotalizar = c.leyendas;
        SumarTotales(m, v);
        if (c.totales.isEmpty()) {
            EXPECT_EQ(m.Rows(), 4) << c.leyendas;
            EXPECT_EQ(fila(m, 2), QStringList({"2", "", "8"})) << c.leyendas;
            continue;
        }
        ASSERT_EQ(m.Rows(), 5) << c.leyendas;
        EXPECT_EQ(fila(m, 4), c.totales) << c.leyendas;
        EXPECT_EQ(m.Row(), 4) << c.leyendas;  // the totals row is current
        const int col = c.totales[1].isEmpty() ? 2 : 1;
        EXPECT_EQ(m.TextMatrix(col == 1 ? 2 : 3, col), importe("")) << c.leyendas;  // an empty cell: zero with the decimals
        EXPECT_EQ(colorDe(m, 4, col), 0x0000FFFFL) << c.leyendas;
        EXPECT_EQ(colorDe(m, 4, 0), 0) << c.leyendas;
    }
}

TEST_F(Totales, TotalFinalDeCienTreintaYVeinte) {
    gCantidadDecimales = "4";
    const struct {
        const char* operacion;
        QString resultado;
        const char* columnaTotal;
        int destino, leyenda;
    } casos[] = {
        {"+", importe("150"), "A", 1, 2},   {"-", importe("50"), "A", 1, 2},  {"*", importe("60000"), "A", 1, 2},
        {"/", importe("0.1667"), "A", 1, 2}, {" +", importe("100"), "A", 1, 2}, {"+", importe("150"), " d ", 5, 4},
    };
    for (const auto& c : casos) {
        ModeloFlexGrid m;
        llenar(m, {"", "A", "B", "C", "X", "D"}, {{"1", "100", "30", "20", "9", ""}});
        VariablesTotales v;
        v.gCamposSum = "A,B,C";
        v.gOperacion = c.operacion;
        v.gColumnaTotalF = c.columnaTotal;
        TotalizadorFinal(m, v);
        ASSERT_EQ(m.Rows(), 3) << c.operacion;
        EXPECT_EQ(m.TextMatrix(2, c.destino), c.resultado) << c.operacion;
        EXPECT_EQ(m.TextMatrix(2, c.leyenda), "Saldo") << c.operacion;
        EXPECT_EQ(v.gColorTot, 16776960L);
        EXPECT_EQ(colorDe(m, 2, c.destino), 0x00FFFF00L);
        EXPECT_EQ(colorDe(m, 2, c.leyenda), 0x00FFFF00L);
        EXPECT_EQ(colorDe(m, 2, 3), 0);  // only with gPintarFila
    }

    ModeloFlexGrid m;  // the defaults written back, the whole row painted
    llenar(m, {"", "Importe", "Saldo"}, {{"1", "7", ""}});
    VariablesTotales v;
    v.gPintarFila = true;
    v.gColorTot = 255;
    TotalizadorFinal(m, v);
    EXPECT_EQ(v.gOperacion, "+");
    EXPECT_EQ(v.gColumnaTotalF, "Saldo");
    EXPECT_EQ(fila(m, 2), QStringList({"", "Saldo", importe("7")}));  // the legend left of the total
    for (int c = 0; c < 3; ++c) EXPECT_EQ(colorDe(m, 2, c), 255);
}

TEST_F(Totales, DivisionPorCeroOTextoVaAlAvisoDeError) {
    for (const char* divisor : {"0", "abc"}) {
        Mensajes::limpiar();
        Mensajes::encolarRespuesta(Respuesta::vbAbort);
        ModeloFlexGrid m;
        llenar(m, {"", "A", "B"}, {{"1", "100", divisor}});
        VariablesTotales v;
        v.gCamposSum = "A,B";
        v.gOperacion = "/";
        v.gColumnaTotalF = "A";
        TotalizadorFinal(m, v);
        ASSERT_EQ(Mensajes::registro().size(), 1) << divisor;
        EXPECT_EQ(Mensajes::registro().at(0).texto, "Ha ocurrido el Siguiente Error (11) División por cero") << divisor;
        EXPECT_EQ(fila(m, 1), QStringList({"1", "100", divisor}));  // the record stays as it was
        EXPECT_EQ(m.TextMatrix(2, 1), "100");                      // left where the division failed
        EXPECT_EQ(m.TextMatrix(2, 2), "");
    }
}

TEST_F(Totales, AnchosIdOcultoYColumnasEstiradas) {
    ModeloFlexGrid m;
    llenar(m, {"", " id ", "A", "B", "C", "D"}, {});
    const auto anchos = [&] {
        QList<int> a;
        for (int c = 0; c < m.Cols(); ++c) a << m.ColWidth(c);
        return a;
    };
    for (int c = 1; c < 6; ++c) m.setColWidth(c, 2000);
    m.setColWidth(0, -1);  // the default width takes no part
    OcultarIdYAjustar(m, 10000);
    EXPECT_EQ(anchos(), QList<int>({-1, 0, 2400, 2400, 2400, 2400}));  // 8000 of 10000: 20 % more each

    for (const int grilla : {9600, 5000}) {  // as wide as the columns, or narrower
        AjustarGrid(m, grilla);
        EXPECT_EQ(anchos(), QList<int>({-1, 0, 2400, 2400, 2400, 2400})) << grilla;
    }
    for (int c = 2; c < 6; ++c) m.setColWidth(c, 0);
    AjustarGrid(m, 10000);  // all hidden
    EXPECT_EQ(anchos(), QList<int>({-1, 0, 0, 0, 0, 0}));

    m.setColWidth(2, 1001);  // halves to even: 1001 x 0.5 = 500.5 more
    AjustarGrid(m, 2002);
    EXPECT_EQ(m.ColWidth(2), 1502);
    EXPECT_EQ(IndexColGrid(" ID", m), 1);
    EXPECT_EQ(IndexColGrid("nada", m), 6);
}

TEST_F(Totales, NumerosYAnchosPorElMotor) {
    ejecutar("WITH RECURSIVE n(i) AS (SELECT 121 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
             "INSERT INTO T SELECT printf('C%03d', i), 'n' || i FROM n");
    QvDbGridM g;
    g.show();
    g.resize(60, 300);  // columns wider than the grid: no stretching
    g.pColorIntercalado = true;
    cargar(g);
    FlexGrid& f = *g.MsFlexGrid;
    const auto equis = [&](int n) { return qRound(QFontMetricsF(g.font()).horizontalAdvance(QString(n, 'X')) * 15); };
    g.CargarPagina(3);
    EXPECT_EQ(f.TextMatrix(1, 0), "101");
    EXPECT_EQ(f.TextMatrix(50, 0), "150");
    EXPECT_EQ(f.ColWidth(0), equis(4));  // 151 has three digits
    f.modelo()->moverA(1, 1);
    EXPECT_EQ(f.CellBackColor(), 0);  // row 1 plain
    f.modelo()->moverA(2, 1);
    EXPECT_EQ(f.CellBackColor(), 0x8000000FL);  // row 2 striped

    g.pCamposTotalizar = "NOMBRE";  // a text column: every cell an amount of 0
    g.CargarPagina(2);
    EXPECT_EQ(f.Rows(), 52);
    EXPECT_EQ(f.ColWidth(0), equis(4));  // sized before the totals row
    EXPECT_EQ(f.TextMatrix(51, 0), "");  // the totals row is not numbered
    EXPECT_EQ(f.Row(), 51);

    f.setTextMatrix(0, 1, "x");
    f.setTextMatrix(1, 1, QString(19, 'a'));
    f.setRows(2);
    g.AjustarColumnas();
    EXPECT_EQ(f.ColWidth(1), equis(19) + 500);
    f.setTextMatrix(1, 1, QString(20, 'a'));
    g.AjustarColumnas();
    EXPECT_EQ(f.ColWidth(1), equis(20) - 600);

    g.pCamposTotalizar.clear();
    f.setRows(1);  // a page without records and no totals: nothing numbered, no move to row 1
    f.modelo()->moverA(0, 1);
    g.AsignarOrdinal();
    EXPECT_EQ(f.Row(), 0);
    EXPECT_EQ(f.ColWidth(0), equis(3));  // (2 - 1) x 50 + 1 has two digits
}

TEST_F(Totales, ColumnaIdOcultaYLuegoEnsanchadaAlCargar) {
    ejecutar("CREATE TABLE P (ID INTEGER PRIMARY KEY, NOMBRE NVARCHAR(20), IMPORTE DECIMAL(10,2))");
    ejecutar("INSERT INTO P VALUES (1, 'uno', 10.5), (2, 'dos', 20.25), (3, 'tres', NULL)");
    QvDbGridM g;
    g.show();
    g.resize(60, 300);
    g.pCamposTotalizar = "Importe";
    g.setPrimaryKey("ID");
    g.setPageSize(50);
    g.setSQL("SELECT ID, NOMBRE, IMPORTE FROM P");
    g.LoadQvDBGrid();
    FlexGrid& f = *g.MsFlexGrid;
    ASSERT_EQ(f.TextMatrix(0, 1), "ID");
    EXPECT_EQ(f.Rows(), 5);
    EXPECT_EQ(f.TextMatrix(4, 3), importe("30.75"));
    EXPECT_EQ(f.TextMatrix(3, 3), importe(""));
    const int ancho = qRound(QFontMetricsF(g.font()).horizontalAdvance("XXXX") * 15);
    EXPECT_EQ(f.ColWidth(1), ancho);  // hidden, then widened again by the bars' synchronisation
    g.AjustarColumnas();
    EXPECT_EQ(f.ColWidth(1), 0);
}
