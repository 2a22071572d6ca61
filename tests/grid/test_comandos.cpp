// The command bar and the filter bar as the user works them: page buttons
// and keys, the page size with its limits, the two menus, the order images,
// fitting the columns and the Excel export of the filtered query.

#include "grid/QvDbGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/BaseGrilla.h"
#include "tests/grid/LectorLibroExcel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <malloc.h>

namespace {

// Twelve rows C01..C12; GRUPO alternates B, A; N runs 12 down to 1.
const char* kEsquema = R"(
CREATE TABLE Q (CODIGO VARCHAR(5) COLLATE QVTEXTO PRIMARY KEY, GRUPO NVARCHAR(5) COLLATE QVTEXTO, N INT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)
INSERT INTO Q SELECT printf('C%02d', i), CASE i % 2 WHEN 1 THEN 'B' ELSE 'A' END, 13 - i FROM n;
)";

// Each test builds its own grid over Q and drives it through its child widgets, which are found by
// object name. The assertions read GRUPO in column 1, N in column 2 and CODIGO in column 3,
// although the query in cargar does not name CODIGO.
class ComandosGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override { return kEsquema; }

    // At the default size the twelve rows fill three pages of 5, 5 and 2 rows. The page counts and
    // first codes expected below rest on that.
    void cargar(QvDbGrid& g, qint32 tamano = 5) {
        preparar(g, "SELECT GRUPO, N FROM Q", tamano);
        g.LoadQvDBGrid();
    }
    // findChild gives null when no child has both this type and this name, and the callers use the
    // result without a check. The object names in the tests must therefore match the grid's
    // exactly.
    template <class T>
    static T* hijo(QvDbGrid& g, const char* nombre) { return g.findChild<T*>(nombre); }
    static QAction* boton(QvDbGrid& g, const char* barra, const char* clave) {
        return hijo<QToolBar>(g, barra)->findChild<QAction*>(clave);
    }
    // The texts keep their two leading characters, which hold the mark, so one comparison covers
    // the entries, their order and which of them is marked.
    static QStringList menu(QvDbGrid& g, const char* barra, const char* clave) {
        QStringList r;
        for (QAction* a : boton(g, barra, clave)->menu()->actions()) r << a->text();
        return r;
    }
    static QString etiqueta(QvDbGrid& g) { return hijo<QLabel>(g, "lblPaginas")->text(); }
    // Every row of every page, from the first, as "CODIGO" texts.
    static QStringList todas(QvDbGrid& g) {
        QStringList r;
        for (qint16 p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            r += columna(*g.MsFlexGrid, 3);
        }
        return r;
    }
    // The name serves only the failure message. By the time hacer returns, the grid behind its
    // reference may be gone, so an action must not touch it after the call that can destroy it.
    struct Accion {
        const char* nombre;
        std::function<void(QvDbGrid&)> hacer;
    };
    // Each action on a new loaded grid that `cerrar` arranges to be destroyed
    // meanwhile. Freed memory is overwritten, so that a grid used after its
    // window closed fails here at once.
    void cerrandoDurante(std::initializer_list<Accion> acciones,
                         const std::function<void(const QPointer<QvDbGrid>&)>& cerrar) {
        // With glibc this fills freed blocks with the byte 0xA5. The setting belongs to the whole
        // process and is not put back here, so tests that run later in the same process keep it.
        mallopt(M_PERTURB, 0xA5);
        for (const Accion& a : acciones) {
            // On the heap, because cerrar deletes the grid. The QPointer turns null by itself when
            // that happens.
            QPointer<QvDbGrid> g = new QvDbGrid;
            cargar(*g);
            // Armed after the load and before the action; otherwise the load inside cargar could
            // already destroy the grid.
            cerrar(g);
            a.hacer(*g);
            // Null proves that the grid died during the action. Without this check, an action that
            // never reached the closing would pass without having tried anything.
            EXPECT_TRUE(g.isNull()) << a.nombre;
            // Does nothing when the grid is already gone, and frees one that survived. A timer
            // still waiting then finds its own QPointer null.
            delete g.data();
        }
    }
    static QStringList codigos(std::initializer_list<int> numeros) {
        QStringList r;
        for (int n : numeros) r << QString::asprintf("C%02d", n);
        return r;
    }
};

// The steps share one grid, and each starts on the page the step before left, so their order
// matters. The pages run 1, 1, 2, 3, 3, 3, 2, 1: the first two clicks push against the first page,
// the fifth and sixth against the last.
TEST_F(ComandosGrilla, BotonesDePaginaSinEfectoEnLosExtremos) {
    QvDbGrid g;
    cargar(g);
    ASSERT_EQ(g.UltimaPagina(), 3);
    const auto pulsar = [&](const char* nombre) { QTest::mouseClick(hijo<QToolButton>(g, nombre), Qt::LeftButton); };
    const struct {
        const char* boton;
        qint16 pagina;
        // The code in the first data row. Page p starts at row 5 * (p - 1) + 1, so page 3 starts
        // at C11.
        QString primera;
    } pasos[] = {
        {"cmdAnterior", 1, "C01"}, {"cmdPrimero", 1, "C01"}, {"cmdSiguiente", 2, "C06"}, {"cmdUltimo", 3, "C11"},
        {"cmdSiguiente", 3, "C11"}, {"cmdUltimo", 3, "C11"}, {"cmdAnterior", 2, "C06"}, {"cmdPrimero", 1, "C01"},
    };
    for (const auto& p : pasos) {
        pulsar(p.boton);
        EXPECT_EQ(g.PaginaActual(), p.pagina) << p.boton;
        EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 3), p.primera) << p.boton;
        EXPECT_EQ(etiqueta(g), QString("        Página        %1 de 3").arg(p.pagina));
        EXPECT_EQ(hijo<QComboBox>(g, "cboPagSelect")->currentText(), QString::number(p.pagina));
    }
}

TEST_F(ComandosGrilla, TamanoDePaginaEscritoEntreUnoYDosMil) {
    QvDbGrid g;
    cargar(g);
    QLineEdit* caja = hijo<QComboBox>(g, "CboRegistros")->lineEdit();
    ASSERT_EQ(caja->text(), "5");
    QTest::keyClicks(caja, "a-b.");
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "5");  // neither letters nor Backspace get in

    const QString menor = "El tamaño de la página en registos no puede ser menor a 1 por página.";
    const QString mayor = "El tamaño de la página en registros no puede superar los 2000 por página.";
    // A size out of range shows its message and becomes the nearest limit: 2500 gives 2000, and an
    // empty box counts as 0 and gives 1. The pages are 12 divided by the size, rounded up, so 7
    // gives 2.
    const struct {
        const char* escrito;
        QString mensaje;
        qint32 tamano;
        qint16 paginas;
    } casos[] = {{"0", menor, 1, 12}, {"", menor, 1, 12}, {"2500", mayor, 2000, 1}, {"7", "", 7, 2}, {"2000", "", 2000, 1}};
    for (const auto& c : casos) {
        Mensajes::limpiar();
        // Only the cases that warn get an answer queued. The clearing just before makes the
        // register hold the messages of this case alone.
        if (!c.mensaje.isEmpty()) Mensajes::encolarRespuesta(Respuesta::vbOK);
        // Selecting everything and pressing Delete empties the box, since Backspace is refused.
        // The "" case depends on it, as typing an empty text sends no keys and would leave the
        // previous size standing.
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, c.escrito);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(g.PageSize(), c.tamano) << c.escrito;
        EXPECT_EQ(g.UltimaPagina(), c.paginas) << c.escrito;
        EXPECT_EQ(caja->text(), QString::number(c.tamano));  // the next load shows the size in force
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(Mensajes::registro().isEmpty()) << c.escrito;
        } else {
            ASSERT_EQ(Mensajes::registro().size(), 1) << c.escrito;
            EXPECT_EQ(Mensajes::registro().at(0).texto, c.mensaje);
            EXPECT_EQ(Mensajes::registro().at(0).titulo, "Aviso al Usuario");
            EXPECT_EQ(Mensajes::registro().at(0).icono, Estilo::vbInformation);
        }
    }
    EXPECT_EQ(g.motor().estado().TotalRegistros, 12);  // the rows were not counted again

    // A size chosen from the list needs no check.
    QComboBox* lista = hijo<QComboBox>(g, "CboRegistros");
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // emitted by hand with the index of the entry. Twelve rows at 10 per page give 2 pages.
    lista->setCurrentIndex(-1);
    emit lista->activated(1);  // "10"
    EXPECT_EQ(g.PageSize(), 10);
    EXPECT_EQ(g.UltimaPagina(), 2);
}

TEST_F(ComandosGrilla, TeclasDeLaGrillaPasanPagina) {
    QvDbGrid g;
    cargar(g);
    g.show();
    FlexGrid& f = *g.MsFlexGrid;
    f.setFocus();
    const auto tecla = [&](Qt::Key k) { QTest::keyClick(&f, k); };

    tecla(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 2);
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(g.PaginaActual(), 1);

    // Row 0 holds the headings, so with five rows on the page row 5 is the last one. Only from
    // there can Down lead to the next page.
    f.modelo()->moverA(5, 1);  // last row
    tecla(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 1);  // the first press only arms
    tecla(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(f.TextMatrix(1, 3), "C06");

    // The first Up arms, the Down disarms, and the second Up only arms again, so the page is still
    // 2. The Up after that is the second in a row and turns to page 1. The cell goes back to row 1
    // before each key because an arrow only counts towards a page turn at the edge.
    f.modelo()->moverA(1, 1);
    tecla(Qt::Key_Up);
    f.modelo()->moverA(1, 1);
    tecla(Qt::Key_Down);  // an arrow the other way disarms
    f.modelo()->moverA(1, 1);
    tecla(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 2);
    f.modelo()->moverA(1, 1);
    tecla(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 1);

    // A host that clears the key code stops the page turn.
    QObject::connect(&g, &QvDbGrid::MSFlexGridKeyDown, &g, [](int& codigo, int&) { codigo = 0; });
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_F(ComandosGrilla, FlechaDerechaEnLaUltimaColumnaSeQueda) {
    QvDbGrid g;
    cargar(g);
    g.show();
    FlexGrid& f = *g.MsFlexGrid;
    f.setFocus();
    f.modelo()->moverA(2, f.Cols() - 1);
    // Created after the cell was placed, so that the move itself is not counted. The single entry
    // comes from the key: the column stays the same, yet EnterCell is still reported.
    QSignalSpy entradas(&g, &QvDbGrid::MsFlexGridEnterCell);
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(f.Col(), f.Cols() - 1);
    EXPECT_EQ(entradas.count(), 1);

    // Left from a hidden column lands on the visible one before it.
    f.setColWidth(2, 0);
    f.modelo()->moverA(2, 2);
    // keyClick sends a press and a release. The column is noted while the release is being
    // reported, so it is the one a host would see in its own KeyUp handler.
    int columnaAlSoltar = -1;
    QObject::connect(&g, &QvDbGrid::MSFlexGridKeyUp, &g, [&](int&, int&) { columnaAlSoltar = f.Col(); });
    QTest::keyClick(&f, Qt::Key_Left);
    EXPECT_LT(columnaAlSoltar, 2);
}

// The zero timer fires when events are next processed. If that happens inside the action, the grid
// is deleted while its own methods are still running, and they must notice it before touching a
// member again.
TEST_F(ComandosGrilla, GrillaCerradaMientrasCuentaNoSeTocaDespues) {
    // The user closes the window while the rows are being counted.
    cerrandoDurante(
        {
            {"buscar",
             [](QvDbGrid& g) {
                 auto* campos = hijo<QComboBox>(g, "CboFiltroCampo");
                 // The search needs a field as well as a text, so GRUPO is chosen before Return is
                 // pressed.
                 campos->setCurrentIndex(campos->findText("GRUPO"));
                 auto* caja = hijo<QLineEdit>(g, "txtBuscar");
                 caja->setText("A");
                 QTest::keyClick(caja, Qt::Key_Return);
             }},
            {"tamaño de página",
             [](QvDbGrid& g) {
                 QLineEdit* caja = hijo<QComboBox>(g, "CboRegistros")->lineEdit();
                 caja->selectAll();
                 QTest::keyClicks(caja, "7");
                 QTest::keyClick(caja, Qt::Key_Return);
             }},
            {"actualizar", [](QvDbGrid& g) { boton(g, "Toolbar1", "ACTUALIZAR")->trigger(); }},
        },
        [](const QPointer<QvDbGrid>& g) { QTimer::singleShot(0, [g] { delete g.data(); }); });
}

// Here the deletion happens inside the emission of PaginaCargada, so control returns to a grid
// that no longer exists. A button, a key and a direct call each reach the page load by their own
// route, and each route has to survive it.
TEST_F(ComandosGrilla, AnfitrionQueCierraLaGrillaAlCargarUnaPagina) {
    cerrandoDurante(
        {
            {"botón", [](QvDbGrid& g) { hijo<QToolButton>(g, "cmdSiguiente")->click(); }},
            {"tecla", [](QvDbGrid& g) { QTest::keyClick(g.MsFlexGrid, Qt::Key_PageDown); }},
            {"método", [](QvDbGrid& g) { g.CargarPagina(2); }},
        },
        [](const QPointer<QvDbGrid>& g) {
            QObject::connect(g.data(), &QvDbGrid::PaginaCargada, [g](qint16&) { delete g.data(); });
        });
}

TEST_F(ComandosGrilla, MenusMuevenLaMarcaYFijanBusquedaYOrden) {
    QvDbGrid g;
    EXPECT_EQ(menu(g, "Toolbar1", "BUSCAR"), QStringList({"  Buscar en Página Actual", "  Buscar en todas las Páginas"}));
    // The actions are fetched once and used again after the mark has moved. This works as long as
    // the menu changes the texts of its actions and does not build new ones.
    QList<QAction*> buscar = boton(g, "Toolbar1", "BUSCAR")->menu()->actions();
    // Choosing an entry swaps its two leading blanks for the mark and gives the other entry its
    // blanks back. No data is loaded, so the menus must work without a query.
    buscar[0]->trigger();
    EXPECT_EQ(g.Find(), 1);
    EXPECT_EQ(menu(g, "Toolbar1", "BUSCAR"), QStringList({"» Buscar en Página Actual", "  Buscar en todas las Páginas"}));
    buscar[0]->trigger();  // already marked: nothing
    EXPECT_EQ(menu(g, "Toolbar1", "BUSCAR"), QStringList({"» Buscar en Página Actual", "  Buscar en todas las Páginas"}));
    buscar[1]->trigger();
    EXPECT_EQ(g.Find(), 2);
    EXPECT_EQ(menu(g, "Toolbar1", "BUSCAR"), QStringList({"  Buscar en Página Actual", "» Buscar en todas las Páginas"}));

    boton(g, "Toolbar2", "Orden")->menu()->actions()[1]->trigger();
    EXPECT_EQ(g.Order(), 2);
    EXPECT_EQ(menu(g, "Toolbar2", "Orden"), QStringList({"  Ordemaniento Individual", "» Ordenamiento Múltiple"}));
}

TEST_F(ComandosGrilla, OrdenSimpleYAcumuladoEnTodasLasPaginas) {
    QvDbGrid g;
    cargar(g);
    FlexGrid& f = *g.MsFlexGrid;
    // The order images act on the grid's current column, so the cell is moved there before the
    // click.
    const auto imagen = [&](const char* nombre, int columna) {
        f.modelo()->moverA(1, columna);
        QTest::mouseClick(hijo<QLabel>(g, nombre), Qt::LeftButton);
    };
    // Starts away from page 1, so that a reorder that jumped back to the first page would show.
    g.CargarPagina(2);
    imagen("ImgOrdenAsc", 2);  // N ascending
    EXPECT_EQ(g.OrderBy(), " Order by [N] Asc ");
    EXPECT_EQ(g.PaginaActual(), 2);  // the same page number, in the new order
    // N is 13 - i, so ascending N runs from C12 down to C01. The second page holds the sixth to
    // tenth of these, C07 to C03.
    EXPECT_EQ(columna(f, 3), codigos({7, 6, 5, 4, 3}));
    EXPECT_EQ(todas(g), codigos({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    imagen("ImgOrdenDesc", 1);  // single: GRUPO replaces N
    EXPECT_EQ(g.OrderBy(), " Order by [GRUPO] Desc ");

    // Changing to cumulative keeps the order already set, so the next click adds to GRUPO Desc and
    // does not replace it.
    boton(g, "Toolbar2", "Orden")->menu()->actions()[1]->trigger();
    imagen("ImgOrdenAsc", 2);  // cumulative: N after GRUPO
    EXPECT_EQ(g.OrderBy(), " Order by [GRUPO] Desc , [N] Asc ");
    // GRUPO descending puts the B rows first, which are the odd codes. Within each group ascending
    // N means descending codes: C11 to C01, then C12 to C02.
    EXPECT_EQ(todas(g), codigos({11, 9, 7, 5, 3, 1, 12, 10, 8, 6, 4, 2}));

    QTest::mouseClick(hijo<QLabel>(g, "ImgOrdenN"), Qt::LeftButton);
    EXPECT_EQ(g.OrdenSent(), 0);
    EXPECT_EQ(g.OrderBy(), "");
    EXPECT_EQ(todas(g), codigos({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ComandosGrilla, AjustarColumnasAvisaYCancelarSoloMarca) {
    QvDbGrid g;
    cargar(g);
    QSignalSpy ajustadas(&g, &QvDbGrid::ColumnasAjustadas);
    // Hidden on purpose: fitting the columns must give this one a width again.
    g.MsFlexGrid->setColWidth(1, 0);
    boton(g, "Toolbar1", "AJUSTACOL")->trigger();
    EXPECT_EQ(ajustadas.count(), 1);
    EXPECT_GT(g.MsFlexGrid->ColWidth(1), 0);

    // click() also works on a hidden button, as long as it is enabled. With no count running, the
    // only trace is the raised flag, and the loaded page stays.
    hijo<QPushButton>(g, "CmdCancel")->click();  // shown only while rows are counted
    EXPECT_TRUE(g.motor().estado().CancelarCarga);
    EXPECT_EQ(g.PaginaActual(), 1);
}

// Replaces the opener with one that records the path and reports success, so a test can read the
// exported workbook and no program starts. The function holds this fixture's address, so it must
// not be called after the test ends.
class ExcelGrilla : public ComandosGrilla {
protected:
    void SetUp() override {
        ComandosGrilla::SetUp();
        Sistema::fijarAbridor([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
    }
    QStringList abiertos;
};

// The filter leaves the six A rows, which make three pages of two. An export of the current page
// alone would give two rows, not six.
TEST_F(ExcelGrilla, ExportaTodaLaConsultaFiltradaNoSoloLaPagina) {
    QvDbGrid g;
    cargar(g, 2);
    auto* campos = hijo<QComboBox>(g, "CboFiltroCampo");
    campos->setCurrentIndex(campos->findText("GRUPO"));
    hijo<QLineEdit>(g, "txtBuscar")->setText("A");
    boton(g, "Toolbar1", "BUSCAR")->trigger();
    ASSERT_EQ(g.UltimaPagina(), 3);

    boton(g, "Toolbar1", "Excel")->trigger();
    ASSERT_EQ(abiertos.size(), 1);
    const LibroLeido libro(abiertos.at(0));
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
    EXPECT_EQ(libro.texto("A1"), "GRUPO");
    QStringList grupos;
    // Row 1 holds the headings, so the reading starts at row 2 and stops at the first cell missing
    // from column A. Comparing with six times "A" checks the row count and the filter together.
    for (int fila = 2; libro.hay(QString("A%1").arg(fila)); ++fila) grupos << libro.texto(QString("A%1").arg(fila));
    EXPECT_EQ(grupos, QStringList(6, "A"));
}

}  // namespace
