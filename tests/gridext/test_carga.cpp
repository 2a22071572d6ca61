// The extended grid's loading path on an embedded database: field discovery
// on both paths, the alias table, the page and count statements, the progress
// of a count, the statements run unpaged and the failures of a load.

#include "core/Globales.h"
#include "grid/DescubrirCampos.h"
#include "grid/QvDbGrid.h"
#include "grid/SentenciasGrilla.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Mensajes.h"
#include "tests/gridext/BaseGrillaM.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The picker's view as a table: 120 accounts C001..C120 with a date, a long
// text and an image that no list takes.
class CargaM : public PruebaGrillaM {
protected:
    void SetUp() override {
        PruebaGrillaM::SetUp();
        // The schema has a view of this name; it is dropped so that a table with chosen column
        // types and rows can take its place.
        ejecutar("DROP VIEW VT_PARA_MAPAS");
        ejecutar("CREATE TABLE VT_PARA_MAPAS (Codigo VARCHAR(10) COLLATE QVTEXTO NOT NULL PRIMARY KEY, "
                 "Nombre NVARCHAR(40) COLLATE QVTEXTO, FechaAlta DATETIME COLLATE QVFECHA, Notas NTEXT, Foto IMAGE)");
        // The day is 1 + i % 28, so it stays between 1 and 28 and is valid in March. C001 gets 2
        // March, the 02/03/2024 that several tests expect.
        ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                 "INSERT INTO VT_PARA_MAPAS SELECT printf('C%03d', i), 'Cliente ' || i, "
                 "printf('2024-03-%02d 10:30:00', 1 + i % 28), 'nota', x'00' FROM n");
    }

    // All properties go in before the load, which works from them. With columnas false the chooser
    // button is off and no saved choice is read.
    static void cargarSql(QvDbGridM& g, const QString& sql, qint32 tamano = 50, bool columnas = false) {
        g.setPrimaryKey("Codigo");
        g.setPageSize(tamano);
        g.setColumnas(columnas);
        g.setSQL(sql);
        g.LoadQvDBGrid();
    }
    static QStringList items(QComboBox* combo) {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        return r;
    }
    // Starts at column 0, so the first text is the row number, or an empty one for the header.
    static QStringList fila(const FlexGrid& f, int r) {
        QStringList t;
        for (int c = 0; c < f.Cols(); ++c) t << f.TextMatrix(r, c);
        return t;
    }
    static QString etiqueta(QvDbGridM& g) { return hijo<QLabel>(g, "lblPaginas")->text(); }
};

// Ends in one blank, and the load adds two more, so SQL() gives it back with three.
const QString kPicker = QStringLiteral("Select * from VT_PARA_MAPAS ");

}  // namespace

TEST_F(CargaM, EjemploDelSelectorTextoPorTexto) {
    QvDbGridM g;
    cargarSql(g, kPicker, 100);
    // A reference to the grid's live state, not a copy, so it follows later loads.
    const EstadoGrilla& e = g.motor().estado();
    EXPECT_EQ(g.SQL(), "Select * from VT_PARA_MAPAS   ");
    EXPECT_EQ(TextoSonda(g.SQL(), false), "SELECT TOP 1 * from VT_PARA_MAPAS   ");
    EXPECT_EQ(e.TablaOrigen, "VT_PARA_MAPAS");
    EXPECT_EQ(g.EquiCampo("", true), "");  // the final empty pair
    // The date is turned into text with style 103, day/month/year, under a name with an
    // underscore. The key goes last, without brackets, although the query already brings it, so
    // Codigo shows twice in the grid.
    EXPECT_EQ(g.Campos(), "[Codigo], [Nombre], CONVERT(NVARCHAR,[FechaAlta],103) AS [FechaAlta_], Codigo");
    EXPECT_EQ(e.ListaCampos, "[Codigo], [Nombre],[FechaAlta], Codigo");
    // Positions count from 0 in the list of fields: Codigo 0, Nombre 1, FechaAlta 2.
    EXPECT_EQ(e.ColumnasFecha, "|2|");
    EXPECT_EQ(items(hijo<QComboBox>(g, "CboFiltroCampo")), QStringList({"Todos", "Codigo", "Nombre", "FechaAlta"}));

    // The long text and the image are nowhere; the date shows as day-first text.
    const FlexGrid& f = *g.MsFlexGrid;
    EXPECT_EQ(fila(f, 0), QStringList({"", "Codigo", "Nombre", "FechaAlta_", "Codigo"}));
    EXPECT_EQ(fila(f, 1), QStringList({"1", "C001", "Cliente 1", "02/03/2024", "C001"}));

    // Page 2 at 100 in the SQL Server and Oracle forms, each ending in two blanks.
    EstadoGrilla copia = e;
    // Page 2 at 100 rows leaves out the first (2 - 1) * 100 = 100 keys through NOT IN and takes
    // the next 100. The statement is built on a copy, so the grid's own state is not touched.
    EXPECT_EQ(SentenciaPagina(copia, "2", "SQL Server", false),
              "SELECT  [Codigo], [Nombre], CONVERT(NVARCHAR,[FechaAlta],103) AS [FechaAlta_], Codigo  FROM (SELECT TOP 100 "
              "*  FROM VT_PARA_MAPAS WHERE Codigo NOT IN (SELECT TOP 100 Codigo FROM VT_PARA_MAPAS  )  ) AS Paginacion  ");
    // ROWNUM limits do the work of TOP here, and the outer alias has no AS.
    EXPECT_EQ(SentenciaPagina(copia, "2", "ORACLE", false),
              "SELECT  [Codigo], [Nombre], CONVERT(NVARCHAR,[FechaAlta],103) AS [FechaAlta_], Codigo  FROM (SELECT *  FROM "
              "VT_PARA_MAPAS WHERE ROWNUM<=100 AND Codigo NOT IN (SELECT Codigo FROM VT_PARA_MAPAS  WHERE  ROWNUM<=100 )  )  "
              "Paginacion  ");
}

// The table name ends at the first blank after it, so neither the where nor the order by gets into
// it.
TEST_F(CargaM, TablaOrigenHastaElBlancoSiguiente) {
    const struct {
        const char* sql;
        const char* tabla;
    } casos[] = {
        {"Select * from VT_PARA_MAPAS ", "VT_PARA_MAPAS"},
        {"select NOMBRE from T where CODIGO = 'C001' order by NOMBRE", "T"},
    };
    for (const auto& c : casos) {
        QvDbGridM g;
        cargarSql(g, c.sql);
        EXPECT_EQ(g.motor().estado().TablaOrigen, c.tabla) << c.sql;
    }
}

TEST_F(CargaM, ResetDeLaCargaYSentenciasSinPaginar) {
    // A join and a group by run whole, without pages. The nine groups come from the first nine
    // characters of "Cliente 1".."Cliente 120": "Cliente " takes eight, and the ninth is the first
    // digit, 1 to 9.
    const struct {
        const char* sql;
        int filas;
        bool sinEleccion;
    } casos[] = {
        {"SELECT a.Codigo, b.Nombre FROM VT_PARA_MAPAS a inner join VT_PARA_MAPAS b ON a.Codigo = b.Codigo", 120, true},
        {"SELECT substr(Nombre, 1, 9) AS Grupo, COUNT(*) AS Cuantos FROM VT_PARA_MAPAS group by substr(Nombre, 1, 9)", 9,
         true},
        // A quoted "exec " is a value: the statement is paged as any other.
        {"SELECT Codigo, Nombre FROM VT_PARA_MAPAS WHERE Nombre <> 'exec algo'", 20, false},
    };
    for (const auto& c : casos) {
        QvDbGridM g;
        // Leftovers of an earlier use are planted before the load, which has to clear the search
        // condition and start at page 1.
        g.motor().estado().FiltroBusqueda = " algo";
        g.motor().estado().ColumnaActual = 2;
        cargarSql(g, c.sql, 20, true);
        const EstadoGrilla& e = g.motor().estado();
        EXPECT_EQ(g.MsFlexGrid->Rows() - 1, c.filas) << c.sql;  // the first page: every row when unpaged
        // The chooser was asked for in every case; the load itself turns it off, and hides the
        // order buttons, when the statement cannot be paged.
        EXPECT_EQ(g.Columnas(), !c.sinEleccion) << c.sql;
        EXPECT_EQ(g.OcultarOrdenar(), c.sinEleccion) << c.sql;
        // isHidden tells whether a widget was hidden on its own account. The grid is never shown
        // here, so isVisible would be false for all of them.
        for (const char* oculto : {"cmdColumnas", "ImgOrdenN", "ImgOrdenAsc", "ImgOrdenDesc", "Toolbar2"})
            EXPECT_EQ(hijo<QWidget>(g, oculto)->isHidden(), c.sinEleccion) << c.sql << " " << oculto;
        EXPECT_TRUE(g.isEnabled());
        EXPECT_TRUE(e.FiltroBusqueda.isEmpty()) << c.sql;
        EXPECT_EQ(e.PaginaActual, 1);
    }
}

TEST_F(CargaM, AliasConBlancosQueCuentanYColumnaDesconocida) {
    QvDbGridM g;
    cargarSql(g, "SELECT Nombre as Cliente, Codigo FROM VT_PARA_MAPAS ORDER BY Codigo");
    // With false the alias gives the field behind it, and with true the field gives its alias. A
    // name with no match comes back unchanged.
    EXPECT_EQ(g.EquiCampo("[Cliente]", false), "[Nombre]");
    EXPECT_EQ(g.EquiCampo("[Nombre]", true), "[Cliente]");
    EXPECT_EQ(g.EquiCampo("[ Cliente]", false), "[ Cliente]");  // blanks count
    EXPECT_EQ(g.EquiCampo("[CLIENTE]", false), "[Nombre]");     // case does not
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(0, 1), "Cliente");
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 50);  // paged: the alias expands over the raw rows

    // A date under an alias: the page cannot name it, the statement is shown whole.
    QvDbGridM fechas;
    cargarSql(fechas, "SELECT FechaAlta as Alta, Codigo FROM VT_PARA_MAPAS ORDER BY Codigo");
    // The page count still comes from 120 rows at 50 a page, which makes 3, although the grid
    // holds all the rows at once.
    EXPECT_EQ(fechas.UltimaPagina(), 3);
    EXPECT_EQ(fechas.MsFlexGrid->Rows() - 1, 120);
    EXPECT_EQ(fechas.MsFlexGrid->TextMatrix(0, 1), "Alta");
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(CargaM, TiposLargosYReglasDelId) {
    ejecutar("CREATE TABLE CON_ID (ID INTEGER PRIMARY KEY, Nombre NVARCHAR(20), Notas NTEXT)");
    ejecutar("CREATE TABLE ID_AL_FINAL (Nombre NVARCHAR(20), ID INTEGER PRIMARY KEY)");
    ejecutar("INSERT INTO CON_ID VALUES (1, 'uno', 'x')");
    ejecutar("INSERT INTO ID_AL_FINAL VALUES ('uno', 1)");
    // A list that has ID, first or last, does not get the configured key added; a list without it
    // does, even where the table has no Codigo column. The long text Notas is left out as well.
    const struct {
        const char* sql;
        const char* campos;
    } casos[] = {
        {"SELECT * FROM CON_ID", "[ID], [Nombre]"},
        {"SELECT * FROM ID_AL_FINAL", "[Nombre], [ID]"},
        {"SELECT Nombre FROM CON_ID", "[Nombre], Codigo"},
    };
    for (const auto& c : casos) {
        QvDbGridM g;
        cargarSql(g, c.sql);
        EXPECT_EQ(g.Campos(), c.campos) << c.sql;
    }
}

TEST_F(CargaM, EleccionGuardadaSinAplicarDejaTodosSoloYFechaConSuNombre) {
    // A choice saved for this user and run, never applied in this control.
    {
        // This grid only saves the choice and is gone before the others load, so what they show
        // was read back from the database.
        QvDbGridM g;
        g.setCamposSel("[Nombre],CONVERT(NVARCHAR,[FechaAlta],103)AS[FechaAlta],Codigo");
        g.GrabaCampos();
    }
    QvDbGridM sinColumnas;
    cargarSql(sinColumnas, kPicker, 50, false);
    EXPECT_TRUE(sinColumnas.CamposSel().isEmpty());  // the row is read only while the chooser button shows

    QvDbGridM g;
    cargarSql(g, kPicker, 50, true);
    EXPECT_EQ(g.CamposSel(), "[Nombre],CONVERT(NVARCHAR,[FechaAlta],103)AS[FechaAlta],Codigo");
    // The saved choice names the date column itself, so its header has no underscore. Column 2 is
    // its place in the choice, after Nombre.
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(0, 2), "FechaAlta");

    g.LoadQvDBGrid();  // the chosen-fields path
    // Campos lists all the statement's fields, while the grid still shows the chosen ones: the
    // date stays in column 2, where Campos has Nombre.
    EXPECT_EQ(g.Campos(), "[Codigo], [Nombre],CONVERT(NVARCHAR,[FechaAlta],103) as [FechaAlta], Codigo");
    EXPECT_EQ(items(hijo<QComboBox>(g, "CboFiltroCampo")), QStringList({"Todos"}));
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 2), "02/03/2024");

    // The paged grid lists the statement's fields there, as it always did.
    QvDbGrid paginada;
    paginada.setPrimaryKey("Codigo");
    paginada.setColumnas(true);
    paginada.setSQL(kPicker);
    paginada.LoadQvDBGrid();
    // As above, the first load reads the saved choice and the second one starts with it in place.
    paginada.LoadQvDBGrid();
    QComboBox* filtro = paginada.findChild<QComboBox*>("CboFiltroCampo");
    EXPECT_EQ(items(filtro), QStringList({"Todos", "Codigo", "Nombre", "FechaAlta"}));
}

TEST_F(CargaM, BarraEnUnaBusquedaLlegaComoBarra) {
    ejecutar("UPDATE VT_PARA_MAPAS SET Nombre = 'a|b' WHERE Codigo = 'C007'");
    // This row is the trap: if the bar in the search became a comma on its way, C008 would be
    // found instead of C007.
    ejecutar("UPDATE VT_PARA_MAPAS SET Nombre = 'a,b' WHERE Codigo = 'C008'");
    QvDbGridM g;
    cargarSql(g, kPicker);
    EstadoGrilla& e = g.motor().estado();
    e.FiltroBusqueda = " CONVERT(NVARCHAR(MAX),[Nombre]) LIKE '%a|b%'";
    // A count that is already known is kept, so it is set to 0 to make CargarPaginas count again
    // with the new condition.
    e.TotalRegistros = 0;
    g.CargarPaginas();
    EXPECT_EQ(e.TotalRegistros, 1);
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 1);
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "C007");
}

TEST_F(CargaM, PaginasVaciasYTamanoSinRecuento) {
    QvDbGridM vacia;
    cargarSql(vacia, "SELECT Codigo, Nombre FROM VT_PARA_MAPAS WHERE Codigo = 'no'");
    EXPECT_EQ(items(hijo<QComboBox>(vacia, "cboPagSelect")), QStringList({"1"}));
    EXPECT_EQ(etiqueta(vacia), "        Página        1 de 1");
    // With no rows found the grid keeps its header and one blank row, and the page box still
    // offers page 1.
    EXPECT_EQ(vacia.MsFlexGrid->Rows(), 2);
    EXPECT_EQ(fila(*vacia.MsFlexGrid, 0).mid(1, 3), QStringList({"Codigo", "Nombre", "Codigo"}));
    EXPECT_EQ(vacia.MsFlexGrid->TextMatrix(1, 1), "");

    QvDbGridM g;
    cargarSql(g, kPicker, 50);
    EXPECT_EQ(items(hijo<QComboBox>(g, "cboPagSelect")), QStringList({"1", "2", "3"}));
    // Choosing an entry in the box loads that page: index 2 is page 3, which holds the last 120 -
    // 100 = 20 rows.
    hijo<QComboBox>(g, "cboPagSelect")->setCurrentIndex(2);
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 20);  // page 3 skips 100 keys
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "C101");

    // Rows added behind the grid's back: a new page size keeps the count.
    ejecutar("INSERT INTO VT_PARA_MAPAS (Codigo, Nombre) VALUES ('C121', 'x'), ('C122', 'y')");
    g.setPageSize(40);
    g.CargarPaginas();
    // The 120 rows counted before make 3 pages of 40. A new count would find 122 and make 4.
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(g.motor().estado().TotalRegistros, 120);
}

TEST_F(CargaM, PaginaCargadaPorReferenciaYProgresoDeLaCarga) {
    QvDbGridM g;
    auto* barra = hijo<QProgressBar>(g, "Pbar");
    auto* cancelar = hijo<QPushButton>(g, "CmdCancel");
    QList<int> valores;
    QList<bool> cancelarVisto;
    Qt::CursorShape durante = Qt::ArrowCursor;
    // Connected before the load to catch every value. valueChanged fires only when the value
    // changes, so a step that repeats the value before it would not be listed.
    QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) {
        valores << v;
        // The size check picks the first 30, as the value comes again later while the page loads.
        // The timer of 0 waits for the next turn of the event loop, so the cursor is read while
        // the load is still running.
        cancelarVisto << !cancelar->isHidden();
        // The next pump after 30 is inside the count.
        if (v == 30 && valores.size() == 1) QTimer::singleShot(0, &g, [&] { durante = g.cursor().shape(); });
    });
    // The page number is passed by reference, and what the handler writes there becomes the
    // current page, hence the 7 at the end.
    QObject::connect(&g, &QvDbGridM::PaginaCargada, [](qint16& pagina) { pagina = 7; });
    cargarSql(g, kPicker);
    // The count gives the first four values and the page gives those from 10 on; the closing 0
    // sets the bar back.
    EXPECT_EQ(valores, QList<int>({30, 70, 90, 100, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
    EXPECT_TRUE(cancelarVisto.at(1));  // shown from 30 on, through the count
    EXPECT_TRUE(cancelar->isHidden());
    EXPECT_EQ(durante, Qt::WaitCursor);
    EXPECT_EQ(g.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(g.PaginaActual(), 7);
}

TEST_F(CargaM, TablaQueNoExisteVaAlCuadroSinRutinaYLaGrillaSigueUsable) {
    // Each inner list holds the answers for one failing load, in the order its error boxes take
    // them. They are queued before the load because the boxes open during it.
    const QList<QList<int>> respuestas = {
        {Respuesta::vbAbort, Respuesta::vbAbort},
        {Respuesta::vbIgnore, Respuesta::vbIgnore, Respuesta::vbIgnore, Respuesta::vbIgnore},
        {Respuesta::vbRetry, Respuesta::vbAbort, Respuesta::vbAbort},
    };
    for (const auto& lista : respuestas) {
        Mensajes::limpiar();
        for (int r : lista) Mensajes::encolarRespuesta(r);
        QvDbGridM g;
        cargarSql(g, "SELECT A FROM NoExiste");
        const auto& r = Mensajes::registro();
        ASSERT_FALSE(r.isEmpty());
        for (const auto& caja : r) {
            // 208 is SQL Server's number for an object that does not exist, given here although
            // the database is SQLite.
            EXPECT_TRUE(caja.texto.startsWith("Ha ocurrido el Siguiente Error (208) ")) << caja.texto.toStdString();
            EXPECT_TRUE(caja.titulo.endsWith(" Aviso al operador!!! - 2 ")) << caja.titulo.toStdString();
            EXPECT_FALSE(caja.titulo.contains("Cargar")) << caja.titulo.toStdString();
        }
        EXPECT_LE(g.MsFlexGrid->Rows(), 2);
        Mensajes::limpiar();
        // The same grid loads a good query next, which shows that the failure left nothing behind,
        // whichever answer was given.
        cargarSql(g, kPicker);
        EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "C001");
        EXPECT_TRUE(Mensajes::registro().isEmpty());
    }
}

TEST_F(CargaM, PaginaQueFallaConservaLaGrillaYAvisaSinRutina) {
    QvDbGridM g;
    cargarSql(g, kPicker);
    // The table goes after the first load, so the grid already has its count and a page on screen
    // when the next page fails.
    ejecutar("DROP TABLE VT_PARA_MAPAS");
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    QTest::mouseClick(hijo<QToolButton>(g, "cmdSiguiente"), Qt::LeftButton);
    // One answer is queued and one box is expected: turning the page fails once and does not go on
    // to further statements.
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("Ha ocurrido el Siguiente Error (208) "));
    EXPECT_FALSE(Mensajes::registro()[0].titulo.contains("CargarGrid"));
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "C001");  // the previous page stays
    // A failed load must also give the control back, or the user could not try again.
    EXPECT_TRUE(g.isEnabled());
}
