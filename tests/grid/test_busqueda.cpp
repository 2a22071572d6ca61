// The search: the conditions it adds to the filter, how they accumulate, what
// they find on an embedded database (quotes, wildcards, long texts, whole
// days), and the colouring of the shown page.

#include "grid/CondicionesBusqueda.h"
#include "grid/QvDbGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/BaseGrilla.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

const ColumnaBuscada kNombre{"[NOMBRE]", false};
const ColumnaBuscada kF{"[F]", true};

TEST(CondicionesBusqueda, EjemplosDelFiltro) {
    // «abc» on NOMBRE, then «x» on every column (F left out: «x» is no date).
    const QString primera = CondicionTexto("[NOMBRE]", "abc");
    EXPECT_EQ(primera, " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%abc%'");
    const QString filtro = FiltroConCondicion(FiltroConCondicion("", primera), *CondicionTodas({kNombre, kF}, "x"));
    EXPECT_EQ(filtro,
              " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%abc%' and  ( CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%x%') ");
    // «01/02/2020» on every column of a fresh filter: F takes the whole 1 February.
    EXPECT_EQ(FiltroConCondicion("", *CondicionTodas({kNombre, kF}, "01/02/2020")),
              " ( CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%01/02/2020%' or  "
              "([F] >= '2020-02-01T00:00:00' AND [F] < '2020-02-02T00:00:00')) ");
}

TEST(CondicionesBusqueda, CasosDeTexto) {
    struct Caso {
        ColumnaBuscada columna;
        QString texto;
        std::optional<QString> condicion;
    } casos[] = {
        {kNombre, "O'Brien", " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%O''Brien%'"},
        {kNombre, "'; DROP TABLE P; --", " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%''; DROP TABLE P; --%'"},
        {kNombre, "5_%", " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%5_%%'"},
        {kF, "31/12/2020 10:15", " ([F] >= '2020-12-31T00:00:00' AND [F] < '2021-01-01T00:00:00')"},
        {kF, "12/31/2020", std::nullopt},
        {kF, "x", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(CondicionColumna(c.columna, c.texto), c.condicion) << c.texto.toStdString();
    EXPECT_EQ(CondicionTodas({kF, kF}, "abc"), std::nullopt);
}

// NOMBRE holds a long text whose match lies past the 30th character, a
// quote and a percent sign; F holds times on 1 February and a 2 January.
const char* kEsquema = R"(
CREATE TABLE P (CODIGO VARCHAR(5) COLLATE QVTEXTO PRIMARY KEY, NOMBRE NVARCHAR(80) COLLATE QVTEXTO,
  F DATETIME COLLATE QVFECHA);
INSERT INTO P VALUES ('1', 'Bomba abc', '2020-02-01 10:30:00');
INSERT INTO P VALUES ('2', 'Compresor de aire para el taller norte ABC', '2020-02-01 00:00:00');
INSERT INTO P VALUES ('3', 'Llave de O''Brien', '2020-01-02 00:00:00');
INSERT INTO P VALUES ('4', 'Filtro 50% usado', '2020-02-02 00:00:00');
INSERT INTO P VALUES ('5', 'Motor xab', '2020-02-01 23:59:59');
CREATE TABLE D (F DATETIME COLLATE QVFECHA);
INSERT INTO D VALUES ('2020-02-01 00:00:00');
)";

class BusquedaGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override { return kEsquema; }

    void cargar(QvDbGrid& g, const QString& sql = "SELECT NOMBRE, F FROM P") {
        preparar(g, sql, 2);
        g.LoadQvDBGrid();
    }
    // The user picks a field, types the text and presses Enter.
    void buscar(QvDbGrid& g, const QString& campo, const QString& texto) {
        auto* campos = g.findChild<QComboBox*>("CboFiltroCampo");
        campos->setCurrentIndex(campos->findText(campo));
        auto* caja = g.findChild<QLineEdit*>("txtBuscar");
        caja->setText(texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    static QString filtro(QvDbGrid& g) { return g.motor().estado().FiltroBusqueda; }
    static long total(QvDbGrid& g) { return g.motor().estado().TotalRegistros; }
};

TEST_F(BusquedaGrilla, LasBusquedasSeAcumulanYActualizarLasQuita) {
    QvDbGrid g;
    cargar(g);
    ASSERT_EQ(total(g), 5);
    ASSERT_EQ(g.UltimaPagina(), 3);

    buscar(g, "NOMBRE", "abc");
    EXPECT_EQ(filtro(g), " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%abc%'");
    EXPECT_EQ(total(g), 2);  // the second match lies past the 30th character
    EXPECT_EQ(g.findChild<QLineEdit*>("txtBuscar")->text(), "");
    EXPECT_EQ(columna(*g.MsFlexGrid, 3), QStringList({"1", "2"}));

    buscar(g, "Todos", "norte");
    EXPECT_EQ(filtro(g), " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%abc%' and  ( CONVERT(NVARCHAR(MAX),[NOMBRE]) "
                         "LIKE '%norte%' or  CONVERT(NVARCHAR(MAX),[CODIGO]) LIKE '%norte%') ");
    EXPECT_EQ(total(g), 1);
    EXPECT_EQ(g.UltimaPagina(), 1);

    g.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>("ACTUALIZAR")->trigger();
    EXPECT_EQ(filtro(g), "");
    EXPECT_EQ(total(g), 5);
    EXPECT_EQ(g.UltimaPagina(), 3);
}

TEST_F(BusquedaGrilla, ComillasComodinesYDiasEnteros) {
    QvDbGrid g;
    cargar(g);
    const struct {
        const char* campo;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {"NOMBRE", "O'Brien", {"3"}},
        {"NOMBRE", "50%", {"4"}},
        {"NOMBRE", "x_b", {"5"}},
        {"F", "1/2/2020", {"1", "2", "5"}},
        {"Todos", "01/02/2020", {"1", "2", "5"}},
    };
    for (const auto& c : casos) {
        buscar(g, c.campo, c.texto);
        // The search keeps the page number in force: the pages are read from the first.
        QStringList codigos;
        for (qint16 p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            codigos += columna(*g.MsFlexGrid, 3);
        }
        EXPECT_EQ(codigos, c.codigos) << c.texto;
        g.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>("ACTUALIZAR")->trigger();
    }
}

TEST_F(BusquedaGrilla, TextoQueNoEsFechaNoBuscaNada) {
    QvDbGrid g;
    cargar(g);
    buscar(g, "NOMBRE", "abc");
    const QString antes = filtro(g);

    Mensajes::encolarRespuesta(Respuesta::vbOK);
    buscar(g, "F", "abc");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().last().texto, "Debe Ingresar un Formato de Fecha Válido.");
    EXPECT_EQ(Mensajes::registro().last().titulo, "Aviso al Usuario");
    EXPECT_EQ(Mensajes::registro().last().icono, Estilo::vbInformation);
    EXPECT_EQ(filtro(g), antes);
    EXPECT_EQ(g.findChild<QLineEdit*>("txtBuscar")->text(), "abc");

    // Every column a date column: nothing can hold the text, no « () » is sent.
    QvDbGrid d;
    d.setConString(gAccesoDatos().CadenaConexion());
    d.setPrimaryKey("F");
    d.setPageSize(10);
    d.setSQL("SELECT F FROM D");
    d.LoadQvDBGrid();
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    buscar(d, "Todos", "abc");
    EXPECT_EQ(Mensajes::registro().last().titulo, "Aviso al Usuario");
    EXPECT_EQ(filtro(d), "");
    EXPECT_EQ(total(d), 1);
}

TEST_F(BusquedaGrilla, BusquedaCanceladaNoQuedaEnElFiltro) {
    QvDbGrid g;
    cargar(g, "SELECT NOMBRE, F FROM P ORDER BY CODIGO");
    buscar(g, "NOMBRE", "r");
    const QString antes = filtro(g);
    const QString consultaAntes = g.motor().estado().SqlConsulta;
    ASSERT_EQ(total(g), 4);

    // The user cancels the count of the next search: the grid goes on showing
    // the rows of the first one, and its pages and export stay those of the first.
    auto* cancelar = g.findChild<QPushButton*>("CmdCancel");
    QTimer::singleShot(0, cancelar, [cancelar] { cancelar->click(); });
    buscar(g, "NOMBRE", "abc");
    EXPECT_EQ(filtro(g), antes);
    EXPECT_EQ(g.motor().estado().SqlConsulta, consultaAntes);
    EXPECT_EQ(g.findChild<QLineEdit*>("txtBuscar")->text(), "abc");  // kept, to search again
    EXPECT_EQ(g.UltimaPagina(), 2);
    g.CargarPagina(2);
    EXPECT_EQ(columna(*g.MsFlexGrid, 3), QStringList({"4", "5"}));
}

TEST_F(BusquedaGrilla, TextoVacioPreguntaYEnLaPaginaColorea) {
    QvDbGrid g;
    cargar(g, "SELECT NOMBRE, F FROM P ORDER BY CODIGO");
    g.setFind(1);
    Mensajes::encolarTexto("ABC");
    buscar(g, "NOMBRE", "  ");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().last().tipo, "InputBox");
    EXPECT_EQ(Mensajes::registro().last().texto,
              "Campo seleccionado: NOMBRE\r\nIngrese el texto que desea buscar para el campo seleccionado: ");
    FlexGrid& f = *g.MsFlexGrid;
    EXPECT_EQ(filtro(g), "");
    EXPECT_EQ(g.UltimaPagina(), 3);  // nothing loaded
    for (int c = 0; c < f.Cols(); ++c) {
        for (int r = 1; r < f.Rows(); ++r) {
            f.modelo()->moverA(r, c);
            const bool marcada = c == 1;  // "Bomba abc" and the long name, both on page 1
            EXPECT_EQ(f.CellBackColor() == 0xE8E8C0L, marcada) << r << "," << c;
        }
    }

    // Searching all pages with no text only counts again with the filter in force.
    g.setFind(2);
    buscar(g, "NOMBRE", "abc");
    Mensajes::encolarTexto("");
    buscar(g, "NOMBRE", "");
    EXPECT_EQ(filtro(g), " CONVERT(NVARCHAR(MAX),[NOMBRE]) LIKE '%abc%'");
    EXPECT_EQ(total(g), 2);
}

}  // namespace
