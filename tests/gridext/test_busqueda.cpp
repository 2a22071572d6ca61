// The extended grid's search, ordering and command toolbar on an embedded
// database: the condition and order texts, the rows they find, the search
// box and its placeholder, and the toolbar's keys.

#include "platform/Sistema.h"
#include "platform/ui/Mensajes.h"
#include "tests/gridext/BaseGrillaM.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {

// The value keeps red in its lowest byte: 0xC0 is the 192 and the two 0xE8 are the 232s.
constexpr long kEncontrada = 0xE8E8C0L;  // RGB(192, 232, 232)

// 30 clients: Nombre "Ana 1".."Ana 15" and "Luis 16".."Luis 30", Codigo
// "K01".."K30", Fecha 1..30 March 2024 at 10:30.
class BusquedaM : public PruebaGrillaM {
protected:
    // The base fixture runs first because it opens the connection that ejecutar works on.
    void SetUp() override {
        PruebaGrillaM::SetUp();
        ejecutar("CREATE TABLE B (Nombre NVARCHAR(20) COLLATE QVTEXTO, Codigo VARCHAR(5) COLLATE QVTEXTO PRIMARY KEY, "
                 "Fecha DATETIME COLLATE QVFECHA)");
        // Codes are padded to two digits so that text order equals number order. Every date
        // carries 10:30, so a search for a day finds its row only through a range, not by equality
        // with midnight.
        ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                 "INSERT INTO B SELECT CASE WHEN i <= 15 THEN 'Ana ' ELSE 'Luis ' END || i, printf('K%02d', i), "
                 "printf('2024-03-%02d 10:30:00', i) FROM n");
    }

    // The two blanks that end the default query count: the order test checks them. The properties
    // are set before the load, which reads them.
    void cargarB(QvDbGridM& g, const QString& sql = QStringLiteral("SELECT * FROM B ORDER BY Codigo  "), qint32 tamano = 10) {
        g.setPrimaryKey("Codigo");
        g.setPageSize(tamano);
        g.setSQL(sql);
        g.LoadQvDBGrid();
    }
    // The keys are the object names of the actions, and findChild compares them with case, so a
    // key must be spelled just as the grid spells it.
    static QAction* boton(QvDbGridM& g, const char* clave) {
        return hijo<QToolBar>(g, "Toolbar1")->findChild<QAction*>(clave);
    }
    // A field the box does not offer is added first, so a test can search for one that heads no
    // column. Setting the text does not move the focus, so the box's focus handling stays out of
    // these searches.
    static void buscar(QvDbGridM& g, const QString& campo, const QString& texto) {
        auto* campos = hijo<QComboBox>(g, "CboFiltroCampo");
        if (campos->findText(campo) < 0) campos->addItem(campo);
        campos->setCurrentIndex(campos->findText(campo));
        hijo<QLineEdit>(g, "txtBuscar")->setText(texto);
        boton(g, "BUSCAR")->trigger();
    }
    static QString estado(QvDbGridM& g) { return hijo<QStatusBar>(g, "StatusBar1")->findChild<QLabel*>()->text(); }
    static QStringList columna(const FlexGrid& f, int c) {
        QStringList r;
        for (int fila = 1; fila < f.Rows(); ++fila) r << f.TextMatrix(fila, c);
        return r;
    }
    // CellBackColor answers for the current cell, so the cell is moved first. A test that checks
    // Row or Col must read them before calling this.
    static long fondo(FlexGrid& f, int r, int c) {
        f.modelo()->moverA(r, c);
        return f.CellBackColor();
    }
    // The handlers sort by the column of the current cell. Column 0 holds the row number, so for B
    // column 1 is Nombre, 2 is Codigo and 3 is Fecha.
    static void ordenar(QvDbGridM& g, int col, bool ascendente) {
        g.MsFlexGrid->setRow(1);
        g.MsFlexGrid->setCol(col);
        ascendente ? g.ImgOrdenAsc_Click() : g.ImgOrdenDesc_Click();
    }
};

// The condition is left open after the first %, and each case adds its text and the closing quote.
// The leading blank is part of the expected text.
const QString kNombre = QStringLiteral(" CONVERT(NVARCHAR(MAX),[Nombre]) LIKE '%");
const QString kCodigo = QStringLiteral(" CONVERT(NVARCHAR(MAX),[Codigo]) LIKE '%");

}  // namespace

TEST_F(BusquedaM, CondicionesDeTodosYDeUnCampoConLasFilasQueEncuentran) {
    const struct {
        const char* campo;
        const char* texto;
        QString filtro;
        long filas;
    } casos[] = {
        // A quote is dropped; the date column takes no part with a text that is no date.
        {"Todos", "K'1", " (" + kNombre + "K1%' or " + kCodigo + "K1%' or " + kCodigo + "K1%') ", 10},
        // A valid date adds the whole day of [Fecha] in its grid place.
        {"Todos", "02/03/2024",
         " (" + kNombre + "02/03/2024%' or " + kCodigo +
             "02/03/2024%' or  ([Fecha] >= '2024-03-02T00:00:00' AND [Fecha] < '2024-03-03T00:00:00') or " + kCodigo +
             "02/03/2024%') ",
         1},
        {"Nombre", "luis", kNombre + "luis%'", 15},
    };
    for (const auto& c : casos) {
        // Searches on one grid add up, so each case starts with a new one.
        QvDbGridM g;
        cargarB(g);
        buscar(g, c.campo, c.texto);
        EXPECT_EQ(g.motor().estado().FiltroBusqueda, c.filtro) << c.texto;
        EXPECT_EQ(g.motor().estado().TotalRegistros, c.filas) << c.texto;
        EXPECT_EQ(hijo<QLineEdit>(g, "txtBuscar")->text(), "Ingrese el texto a buscar...");
    }
}

TEST_F(BusquedaM, ColumnaDeFechaNombreGuionOrdenaYBuscaPaginada) {
    QvDbGridM g;
    cargarB(g, "SELECT * FROM B");
    // The header of a date column gets an underscore, while the order and the condition below name
    // the real column, [Fecha].
    ASSERT_EQ(g.MsFlexGrid->TextMatrix(0, 3), "Fecha_");
    ordenar(g, 3, false);
    EXPECT_EQ(g.OrderBy(), " Order by [Fecha] Desc ");
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 10);  // still paged
    // K30 has the latest date and would be on the last page by code, so seeing it first shows that
    // the sort covers the whole table and not just the ten rows loaded.
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 2), "K30");
    EXPECT_EQ(estado(g), " Orden:  Order by [Fecha] Desc ");

    buscar(g, "Fecha", "05/03/2024");
    EXPECT_EQ(g.motor().estado().FiltroBusqueda,
              " ([Fecha] >= '2024-03-05T00:00:00' AND [Fecha] < '2024-03-06T00:00:00')");
    EXPECT_EQ(columna(*g.MsFlexGrid, 2), QStringList({"K05"}));

    // Two searches add up; "ACTUALIZAR" drops them and keeps the order.
    QvDbGridM dos;
    cargarB(dos);
    buscar(dos, "Nombre", "Ana");
    buscar(dos, "Codigo", "1");
    // The second condition keeps its own leading blank after the joining "and", so two blanks
    // stand there.
    EXPECT_EQ(dos.motor().estado().FiltroBusqueda, kNombre + "Ana%' and " + kCodigo + "1%'");
    EXPECT_EQ(dos.motor().estado().TotalRegistros, 7);  // K01, K10..K15
    boton(dos, "ACTUALIZAR")->trigger();
    EXPECT_TRUE(dos.motor().estado().FiltroBusqueda.isEmpty());
    EXPECT_EQ(dos.motor().estado().TotalRegistros, 30);
}

TEST_F(BusquedaM, BusquedaEnLaPaginaColoreaSinRecargar) {
    QvDbGridM g;
    cargarB(g);
    g.setFind(1);
    int cargas = 0;
    // Connected after the first load, so the counter sees only loads caused by the search.
    QObject::connect(&g, &QvDbGridM::PaginaCargada, [&](qint16&) { ++cargas; });
    buscar(g, "Fecha", "03");  // "Fecha" heads its column as "Fecha_"
    FlexGrid& f = *g.MsFlexGrid;
    EXPECT_EQ(cargas, 0);
    EXPECT_EQ(f.Row(), 10);  // the last cell found
    EXPECT_EQ(f.Col(), 3);
    // This comes after the checks of Row and Col because fondo moves the current cell. The page
    // shows 01/03/2024 to 10/03/2024, so "03" is in all ten rows and not only in row 3.
    EXPECT_EQ(fondo(f, 3, 3), kEncontrada);
    EXPECT_EQ(fondo(f, 2, 3), kEncontrada);  // every date of March
    EXPECT_NE(fondo(f, 3, 1), kEncontrada);

    QvDbGridM otro;
    cargarB(otro);
    otro.setFind(1);
    buscar(otro, "Nada", "K");  // no column headed so
    for (int r = 1; r < otro.MsFlexGrid->Rows(); ++r)
        for (int c = 1; c < otro.MsFlexGrid->Cols(); ++c) EXPECT_NE(fondo(*otro.MsFlexGrid, r, c), kEncontrada);
}

TEST_F(BusquedaM, OrdenIndividualMultipleYNatural) {
    QvDbGridM g;
    cargarB(g);
    ordenar(g, 1, true);
    ordenar(g, 2, false);
    // Here the second order replaces the first; with setOrder(2) below they are joined.
    EXPECT_EQ(g.OrderBy(), " Order by [Codigo] Desc ");

    QTest::mouseClick(hijo<QLabel>(g, "ImgOrdenN"), Qt::LeftButton);
    EXPECT_EQ(g.OrderBy(), " ORDER BY Codigo    ");  // the query's own clause, blanks included
    g.setOrder(2);
    ordenar(g, 1, true);
    EXPECT_EQ(g.OrderBy(), " ORDER BY Codigo    , [Nombre] Asc ");

    QvDbGridM m;
    cargarB(m, "SELECT * FROM B");
    QTest::mouseClick(hijo<QLabel>(m, "ImgOrdenN"), Qt::LeftButton);
    EXPECT_EQ(estado(m), " Orden: ");
    m.setOrder(2);
    ordenar(m, 1, true);
    ordenar(m, 2, false);
    ordenar(m, 1, false);
    // Nombre is ordered twice: its Asc entry goes out and the Desc one is added last. Codigo
    // therefore leads the order, and K30 comes first.
    EXPECT_EQ(m.OrderBy(), " Order by  [Codigo] Desc , [Nombre] Desc ");
    EXPECT_EQ(columna(*m.MsFlexGrid, 2).first(), "K30");
}

TEST_F(BusquedaM, MarcaAbreLaCajaDeEntradaYCancelarRecuentaIgual) {
    QvDbGridM g;
    cargarB(g);
    buscar(g, "Nombre", "Ana");
    Mensajes::encolarTexto("");  // Cancel
    // The prompt counts as no text, whatever its case, so the input box opens. Its answer has to
    // be in the queue before the search starts.
    buscar(g, "Nombre", "INGRESE EL TEXTO A BUSCAR...");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].tipo, "InputBox");
    EXPECT_EQ(Mensajes::registro()[0].texto,
              "Campo seleccionado: Nombre\r\nIngrese el texto que desea buscar para el campo seleccionado: ");
    EXPECT_EQ(g.motor().estado().FiltroBusqueda, kNombre + "Ana%'");
    EXPECT_EQ(g.motor().estado().TotalRegistros, 15);

    Mensajes::limpiar();
    Mensajes::encolarTexto(" 1");  // used untrimmed
    buscar(g, "Nombre", "");
    // A trimmed "1" would find the same seven rows, so it is this text and not the count that
    // shows the blank was kept.
    EXPECT_EQ(g.motor().estado().FiltroBusqueda, kNombre + "Ana%' and " + kNombre + " 1%'");
    EXPECT_EQ(g.motor().estado().TotalRegistros, 7);  // Ana 1, Ana 10..15
}

TEST_F(BusquedaM, FechaNoValidaAvisaYNoCambiaNada) {
    QvDbGridM g;
    cargarB(g);
    int cargas = 0;
    QObject::connect(&g, &QvDbGridM::PaginaCargada, [&](qint16&) { ++cargas; });
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    buscar(g, "Fecha", "ayer");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, "Debe Ingresar un Formato de Fecha Válido.");
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Aviso al Usuario");
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbInformation);
    EXPECT_EQ(cargas, 0);
    EXPECT_TRUE(g.motor().estado().FiltroBusqueda.isEmpty());
    EXPECT_EQ(hijo<QLineEdit>(g, "txtBuscar")->text(), "ayer");
}

TEST_F(BusquedaM, CajaDeBusquedaColoresFocoYEnter) {
    QvDbGridM g;
    cargarB(g);
    g.show();
    g.activateWindow();
    // Focus events need an active window, so the colours below cannot be checked before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    auto* caja = hijo<QLineEdit>(g, "txtBuscar");
    const auto color = [&](QPalette::ColorRole parte) { return caja->palette().color(parte); };
    // The prompt is written in (2, 0, 0) and typed text in pure black. They look the same on
    // screen, so the exact values are compared.
    EXPECT_EQ(color(QPalette::Text), QColor(2, 0, 0));

    caja->setFocus();
    EXPECT_EQ(caja->text(), "");
    EXPECT_EQ(color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(color(QPalette::Text), QColor(0, 0, 0));
    QTest::keyClicks(caja, "Luis");
    EXPECT_EQ(color(QPalette::Text), QColor(0, 0, 0));
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(g.motor().estado().TotalRegistros, 15);
    EXPECT_TRUE(g.MsFlexGrid->hasFocus());
    EXPECT_EQ(caja->text(), "Ingrese el texto a buscar...");
    EXPECT_EQ(color(QPalette::Text), QColor(2, 0, 0));
    EXPECT_EQ(color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(BusquedaM, TeclasDeLaBarraDeComandos) {
    QStringList abiertos;
    // Takes the place of opening the file: it notes the path and reports success.
    Sistema::fijarAbridor([&](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    int previas = 0;
    QvDbGridM g;
    cargarB(g);
    // The preview of the inner grid's page (its own tests: test_vistaprevia.cpp).
    Mensajes::encolarModal([&](QWidget*) {
        ++previas;
        return 0;
    });
    boton(g, "ViSTAPREVIA")->trigger();
    EXPECT_EQ(previas, 1);

    boton(g, "Excel")->trigger();  // the page on screen
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].endsWith(".xlsx"));
    EXPECT_GT(QFileInfo(abiertos[0]).size(), 0);

    // A marked menu item changes nothing; any other key does nothing.
    QMenu* menu = boton(g, "BUSCAR")->menu();
    menu->actions().at(1)->trigger();
    EXPECT_EQ(g.Find(), 2);
    EXPECT_TRUE(menu->actions().at(1)->text().startsWith("» "));
    QAction otra;
    otra.setObjectName("OTRA");
    // The signal is emitted by hand with an action that is not in the toolbar, which brings an
    // unknown key to the handler.
    hijo<QToolBar>(g, "Toolbar1")->actionTriggered(&otra);
    EXPECT_EQ(previas, 1);
    // The opener refers to the local list, so it is taken out before the list is destroyed.
    Sistema::fijarAbridor({});
}
