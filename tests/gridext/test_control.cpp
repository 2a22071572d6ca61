// The extended grid's shell as a user and a host work it: the page bar, the
// page-size box, the grid's keys, the keys of the whole control, the action
// toolbar's buttons, the property bag and the layout.

#include "core/Globales.h"
#include "core/Inicio.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"
#include "tests/gridext/BaseGrillaM.h"
#include "tests/support/Anchos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Finds the controls by object name and works them by mouse, by key event or through their own
// setters, so the names are part of what these tests rely on.
class ControlM : public PruebaGrillaM {
protected:
    static QString etiqueta(QvDbGridM& g) { return hijo<QLabel>(g, "lblPaginas")->text(); }
    // Delivers the press straight to the widget, whichever has the focus, and returns once it has
    // been handled. The result tells whether somebody took the key, and an exception thrown by a
    // handler reaches the caller. No release follows, and the text must be given for keys that are
    // to write something.
    static bool enviar(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
        QKeyEvent evento(QEvent::KeyPress, tecla, mod, texto);
        return QApplication::sendEvent(w, &evento);
    }
    // The window shown and active, so that focus moves as for a user.
    static void mostrar(QvDbGridM& g) {
        // Focus checks need an active window. The ASSERT is why this returns nothing, and on
        // failure it leaves only this helper: the calling test goes on.
        g.show();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    }
};

}  // namespace

TEST_F(ControlM, BarraDePaginasSinCargasEnLosExtremosYComboQueCargaUnaVez) {
    QvDbGridM g;
    cargar(g);
    ASSERT_EQ(g.UltimaPagina(), 3);
    // Attached after the first load, so the count starts at zero and covers just what the bar
    // causes.
    QSignalSpy cargas(&g, &QvDbGridM::PaginaCargada);
    const auto pulsar = [&](const char* nombre) { QTest::mouseClick(hijo<QToolButton>(g, nombre), Qt::LeftButton); };

    pulsar("cmdAnterior");
    pulsar("cmdPrimero");
    EXPECT_EQ(cargas.count(), 0);  // page 1: nothing loaded

    // The combo's index starts at 0 and the pages at 1, so index 1 is page 2. Its first record is
    // (2 - 1) x 50 + 1 = 51, both in the data and in the row number.
    hijo<QComboBox>(g, "cboPagSelect")->setCurrentIndex(1);  // the user picks page 2
    EXPECT_EQ(cargas.count(), 1);
    EXPECT_EQ(etiqueta(g), "        Página        2 de 3");
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "n51");
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 0), "51");

    pulsar("cmdUltimo");
    EXPECT_EQ(cargas.count(), 2);
    // Both buttons are pressed on page 3 of 3, where the count must stay at two.
    pulsar("cmdSiguiente");
    pulsar("cmdUltimo");
    EXPECT_EQ(cargas.count(), 2);  // the last page: nothing loaded
    EXPECT_EQ(etiqueta(g), "        Página        3 de 3");
    // The last page holds the 20 records left of 120 after two pages of 50, plus the header row.
    EXPECT_EQ(g.MsFlexGrid->Rows(), 21);
}

TEST_F(ControlM, TamanoDePaginaEscritoConSusAvisos) {
    QvDbGridM g;
    cargar(g);
    mostrar(g);
    QLineEdit* caja = hijo<QComboBox>(g, "CboRegistros")->lineEdit();
    ASSERT_EQ(caja->text(), "50");
    caja->setFocus();
    // Letter, sign and Backspace are each swallowed by the box, which is why the text is still the
    // 50 of the load.
    QTest::keyClicks(caja, "x-");
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "50");  // neither letters nor Backspace get in

    const QString menor = "El tamaño de la página en registos no puede ser menor a 1 por página.";
    const QString mayor = "El tamaño de la página en registros no puede superar los 2000 por página.";
    // Each size is what remains after the limits are applied, and the pages follow from the 120
    // records: 1 gives 120 pages, 2000 gives one, and 30 gives 4. An empty box counts as 0 and is
    // raised to 1 with the same notice.
    const struct {
        const char* escrito;
        QString mensaje;
        qint32 tamano;
        qint32 paginas;
    } casos[] = {{"", menor, 1, 120}, {"0", menor, 1, 120}, {"2500", mayor, 2000, 1}, {"30", "", 30, 4}};
    for (const auto& c : casos) {
        Mensajes::limpiar();
        // An answer is queued only where a box is expected; the case of 30 must finish without
        // one.
        if (!c.mensaje.isEmpty()) Mensajes::encolarRespuesta(Respuesta::vbOK);
        // Return leaves the focus in the grid, so every round has to bring it back to the box. The
        // text is cleared by code because Backspace doesn't get through.
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, c.escrito);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(g.PageSize(), c.tamano) << c.escrito;
        EXPECT_EQ(g.UltimaPagina(), c.paginas) << c.escrito;
        EXPECT_TRUE(g.MsFlexGrid->hasFocus()) << c.escrito;
        // The box is not emptied; the page it loads shows the size in force.
        EXPECT_EQ(caja->text(), QString::number(c.tamano)) << c.escrito;
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(Mensajes::registro().isEmpty()) << c.escrito;
            continue;
        }
        ASSERT_EQ(Mensajes::registro().size(), 1) << c.escrito;
        EXPECT_EQ(Mensajes::registro().at(0).texto, c.mensaje);
        EXPECT_EQ(Mensajes::registro().at(0).titulo, "Aviso al Usuario");
        EXPECT_EQ(Mensajes::registro().at(0).icono, Estilo::vbInformation);
    }
}

// Turning the page with an arrow takes two presses in a row at the edge of the page, and the
// opposite arrow resets the count. PageDown and PageUp turn it at once.
TEST_F(ControlM, TeclasDeLaGrillaPasanPaginaYEmpiezanUnaBusqueda) {
    QvDbGridM g;
    cargar(g);
    mostrar(g);
    FlexGrid& f = *g.MsFlexGrid;
    const auto tecla = [&](int t, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
        enviar(&f, t, mod, texto);
    };
    // Setting the row sends no key, so the grid stands at the edge with its count still at zero.
    f.setRow(f.Rows() - 1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 1);  // the first press on the last row only counts
    tecla(Qt::Key_Up);               // and Up clears the count
    // Back on the last row after the Up. Had the count survived, the next Down would be the second
    // and would already turn the page.
    f.setRow(f.Rows() - 1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);
    // The same rule mirrored on the first row: one Up, a Down that clears it, and then two more
    // before page 1 comes back.
    f.setRow(1);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Down);  // Down clears the Up count
    f.setRow(1);
    tecla(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 2);
    tecla(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 1);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 2);
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(g.PaginaActual(), 1);

    QLineEdit* buscar = hijo<QLineEdit>(g, "txtBuscar");
    EXPECT_EQ(buscar->text(), "Ingrese el texto a buscar...");
    // The same digit carries text but comes with the keypad modifier, so the search box keeps its
    // hint and the grid its focus.
    tecla(Qt::Key_5, Qt::KeypadModifier, "5");  // the keypad starts nothing
    EXPECT_EQ(buscar->text(), "Ingrese el texto a buscar...");
    EXPECT_TRUE(f.hasFocus());

    bool anular = true;  // a host that clears the key stops the page keys and the search
    // The code arrives by reference, so a host can set it to 0 before the grid acts on it. The
    // flag is captured by reference too, which lets the test switch the host off below without
    // disconnecting it.
    QObject::connect(&g, &QvDbGridM::MSFlexGridKeyDown, &g, [&](int& codigo, int&) {
        if (anular) codigo = 0;
    });
    tecla(Qt::Key_PageDown);
    tecla(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(buscar->text(), "Ingrese el texto a buscar...");

    anular = false;
    tecla(Qt::Key_A, Qt::NoModifier, "a");
    // The letter replaces the hint and is written in capitals. With the cursor after it and the
    // focus in the box, the user's next letters continue the word instead of overwriting it.
    EXPECT_EQ(buscar->text(), "A");
    EXPECT_EQ(buscar->cursorPosition(), 1);
    EXPECT_EQ(buscar->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_TRUE(buscar->hasFocus());
    EXPECT_EQ(f.Row(), 1);  // the letter moved nothing in the grid
}

TEST_F(ControlM, F9RefrescaYF3PideNuevoAunqueEsteOculto) {
    QvDbGridM g;
    cargar(g);
    QSignalSpy cargas(&g, &QvDbGridM::PaginaCargada);
    QLineEdit* buscar = hijo<QLineEdit>(g, "txtBuscar");
    // F9 is sent to two child controls, not to the grid, since the key has to work wherever the
    // focus is. Each press must cause exactly one load.
    for (QWidget* donde : {static_cast<QWidget*>(buscar), static_cast<QWidget*>(hijo<QComboBox>(g, "CboFiltroCampo"))}) {
        const int antes = cargas.count();
        EXPECT_TRUE(enviar(donde, Qt::Key_F9)) << donde->objectName().toStdString();  // taken by the control
        EXPECT_EQ(cargas.count(), antes + 1) << donde->objectName().toStdString();
    }
    // F9 pressed in the search box counts as a command and leaves the hint in place.
    EXPECT_EQ(buscar->text(), "Ingrese el texto a buscar...");

    g.setNuevoEnabled(false);
    EXPECT_FALSE(hijo<QToolBar>(g, "Toolbar3")->findChild<QAction*>("NUEVO")->isVisible());
    QStringList pedidos;
    QObject::connect(&g, &QvDbGridM::Toolbar3Click, &g, [&](QAction* boton) { pedidos << boton->objectName(); });
    // The key asks for the same action as the button, and the host hears it through the same
    // signal as a click on SALIR, even with the button hidden.
    enviar(g.MsFlexGrid, Qt::Key_F3);
    hijo<QToolBar>(g, "Toolbar3")->findChild<QAction*>("SALIR")->trigger();
    EXPECT_EQ(pedidos, QStringList({"NUEVO", "SALIR"}));
    EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_F(ControlM, EscEscribeElEgresoYTerminaElProgramaUnaVez) {
    // The fixture's connection is let go first, so that the start-up below opens its own on the
    // same database and records the access as a real run does.
    liberarAccesoDatos();
    InicializarSistema(false, " ; @server=sqlite; @dbname=" + rutaBase() + "; @usuario=ANA; @UsuarioLogeado=ANA;", "", 3);
    ASSERT_TRUE(gAccesoDatos().Conectado());
    const QString base = rutaBase();
    {
        QvDbGridM g;
        cargar(g);
        const int antes = Programa::terminaciones();
        // Here the end of the program arrives as an exception, so the test can outlive it. It
        // crosses the event delivery because the key is sent directly, not posted.
        EXPECT_THROW(enviar(hijo<QLineEdit>(g, "txtBuscar"), Qt::Key_Escape), ProgramaTerminado);
        EXPECT_EQ(Programa::terminaciones(), antes + 1);
    }
    EXPECT_FALSE(gAccesoDatos().Conectado());  // released by the end of the run
    // The shared connection is gone by now, so the table is read through a separate one.
    AccesoDatos otra;
    otra.setNombreServidor("sqlite");
    otra.setNombreBase(base);
    ASSERT_TRUE(otra.Conectar());
    // COUNT(EGRESO) skips nulls, so 1|1 means one access row with its exit written; a run left
    // open would give 1|0.
    const QStringList egresos = filas("SELECT COUNT(*), COUNT(EGRESO) FROM Control_Acceso", otra);
    EXPECT_EQ(egresos, QStringList({"1|1"}));
}

TEST_F(ControlM, BotonesDeAccionSeMuestranOOcultanPorSuBandera) {
    BolsaPropiedades bolsa;
    // The one name in the bag is the one under test; the others are missing and must read True.
    bolsa.WriteProperty("GuiaEnabled", false);
    QvDbGridM g(bolsa);
    QAction* guia = hijo<QToolBar>(g, "Toolbar3")->findChild<QAction*>("HOJARUTA");
    EXPECT_TRUE(guia->isVisible());  // read, but the button keeps its design state
    // This getter also acts: it brings the button into line with the flag. The visibility checks
    // before and after it depend on this order.
    EXPECT_FALSE(g.GuiaEnabled());   // the Get applies it
    EXPECT_FALSE(guia->isVisible());
    g.setGuiaEnabled(true);
    EXPECT_TRUE(guia->isVisible());
    EXPECT_TRUE(guia->isEnabled());
    EXPECT_TRUE(g.GuiaEnabled());
    g.setGuiaEnabled(false);
    EXPECT_FALSE(guia->isVisible());
    g.setGuiaEnabled(true);
    EXPECT_TRUE(guia->isEnabled());  // hidden, never disabled: shown again, it works
    EXPECT_TRUE(g.MapaEnabled());    // missing names read True
}

// The values written for a new control and the values assumed for a missing name are checked from
// both sides: what gets left out of the bag has to come back when it is read.
TEST_F(ControlM, BolsaDePropiedadesSinValoresPorDefecto) {
    QvDbGridM nuevo;
    EXPECT_EQ(nuevo.PageSize(), 4000);
    EXPECT_EQ(nuevo.PrimaryKey(), "ID");
    EXPECT_FALSE(nuevo.AnchoColFijo());
    EXPECT_EQ(nuevo.CamposSel(), "");
    EXPECT_EQ(nuevo.PaginaActual(), 1);
    EXPECT_FALSE(nuevo.isEnabled());
    EXPECT_EQ(hijo<QComboBox>(nuevo, "CboRegistros")->currentText(), "");
    EXPECT_EQ(hijo<QLineEdit>(nuevo, "txtBuscar")->palette().color(QPalette::Text), QColor(2, 0, 0));

    BolsaPropiedades bolsa;
    nuevo.UserControl_WriteProperties(bolsa);
    // A property is left out when it equals the default that writing compares with. A new control
    // has False and 4000, which differ from those defaults, True and 5, so these two are written
    // although nobody set them.
    EXPECT_EQ(bolsa.valores().keys(), QStringList({"AnchoColFijo", "PageSize"}));  // False and 4000 are not defaults

    nuevo.setSQL("SELECT NOMBRE FROM T");
    // This 5 and the True below are exactly the defaults of the bag, so both names disappear from
    // the second one and are still read back as 5 and True.
    nuevo.setPageSize(5);
    nuevo.setAnchoColFijo(true);
    nuevo.setFind(1);
    nuevo.setColumnas(true);
    nuevo.setOrdenSent(2);
    // As the flag isn't saved, the grid read from the bag has the button enabled again.
    nuevo.setNuevoEnabled(false);  // never written
    BolsaPropiedades otra;
    nuevo.UserControl_WriteProperties(otra);
    EXPECT_EQ(otra.valores().keys(), QStringList({"Columnas", "Find", "OrdenSent", "SQL"}));

    QvDbGridM leido(otra);
    // The text comes back with a space at its end, which a comparison with the query as set has to
    // allow for.
    EXPECT_EQ(leido.SQL(), "SELECT NOMBRE FROM T ");
    EXPECT_EQ(leido.PageSize(), 5);
    EXPECT_TRUE(leido.AnchoColFijo());
    EXPECT_EQ(leido.Find(), 1);
    EXPECT_TRUE(leido.Columnas());
    EXPECT_EQ(leido.OrdenSent(), 2);
    EXPECT_TRUE(leido.NuevoEnabled());
}

// Positions are worked out in twips, 15 to the pixel, and land on whole pixels: 14805 / 15 = 987
// and 6600 / 15 = 440.
TEST_F(ControlM, DisposicionEnCincoPasos) {
    QvDbGridM g;
    g.show();
    auto* grilla = g.MsFlexGrid;
    auto* comandos = hijo<QFrame>(g, "FrmComandos");
    auto* filtros = hijo<QFrame>(g, "FrmFiltros");
    auto* pbar = hijo<QProgressBar>(g, "Pbar");
    auto* cancelar = hijo<QPushButton>(g, "CmdCancel");
    auto* estado = hijo<QStatusBar>(g, "StatusBar1");
    // The design size, 14805 x 6600 twips.
    ASSERT_EQ(g.size(), QSize(987, 440));
    EXPECT_EQ(grilla->geometry(), QRect(3, 48, 980, 331));     // 45, 720; 14705 x 4965
    // (4965 + 720 + 50) / 15 is 382.3, so the bar starts at pixel 382, three below the grid's end
    // at 48 + 331 = 379.
    EXPECT_EQ(comandos->geometry(), QRect(0, 382, 980, 40));   // top 4965 + 720 + 50
    EXPECT_EQ(filtros->geometry(), QRect(0, -4, 979, 52));     // design place and width
    EXPECT_EQ(estado->geometry(), QRect(0, 423, 987, 17));
    // Across, 14805 - 2880 - 100 = 11825 twips, or 788 pixels. Down, the status bar's 423 pixels
    // are 6345 twips, and 60 more make 427 pixels.
    EXPECT_EQ(pbar->pos(), QPoint(788, 427));                  // status bar + 60; 14805 - 2880 - 100
    EXPECT_EQ(cancelar->pos(), QPoint(589, 427));              // left of the bar by its width + 100

    // Taken before the resize, so the checks compare differences and don't repeat the design
    // figures.
    const QRect antes = grilla->geometry();
    const QPoint barra = pbar->pos(), boton = cancelar->pos();
    // The grid and the command bar take up the whole extra width, while the progress bar and its
    // button move with the right edge. The filter frame keeps its design width.
    g.resize(g.width() + 67, g.height());  // 1005 twips wider
    EXPECT_EQ(grilla->width(), antes.width() + 67);
    EXPECT_EQ(comandos->width(), antes.width() + 67);
    EXPECT_EQ(pbar->pos(), barra + QPoint(67, 0));
    EXPECT_EQ(cancelar->pos(), boton + QPoint(67, 0));
    EXPECT_EQ(filtros->width(), 979);

    // The height left over for the grid would be negative at 60 pixels. The command bar is placed
    // from the height kept, so it falls below the visible area.
    g.resize(g.width(), 60);  // lower than its bars: the grid keeps its height
    EXPECT_EQ(grilla->height(), antes.height());
    EXPECT_EQ(comandos->y(), antes.height() + 48 + 3);
}

TEST_F(ControlM, CadaTextoCabeEnSuControl) {
    QvDbGridM g;
    // One record a page turns the 120 records into 120 pages, which gives the page label a
    // three-digit total to fit.
    g.setPageSize(1);
    g.setPrimaryKey("CODIGO");
    g.setSQL("SELECT NOMBRE FROM T");
    g.show();
    g.LoadQvDBGrid();  // "Página 1 de 120"
    // The controls that only some hosts or a running load show.
    hijo<QPushButton>(g, "cmdColumnas")->show();
    hijo<QPushButton>(g, "CmdCancel")->show();
    ComprobarAnchos(&g);
    // The two toolbars share a strip, so the first has to end before the second begins.
    EXPECT_LT(hijo<QToolBar>(g, "Toolbar1")->geometry().right(), hijo<QToolBar>(g, "Toolbar3")->x());
    for (const char* nombre : {"Toolbar1", "Toolbar3"}) {  // no button left out of its toolbar
        auto* barra = hijo<QToolBar>(g, nombre);
        // A toolbar that is too narrow hides the widgets of the actions that don't fit, so a
        // hidden widget here means a button left out.
        for (QAction* a : barra->actions()) EXPECT_TRUE(barra->widgetForAction(a)->isVisible()) << a->objectName().toStdString();
    }
}
