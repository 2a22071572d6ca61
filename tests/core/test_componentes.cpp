// The shared components worked as a new user meets them, on the demo database:
// keyed reads of trimmed codes, the date dialog, the lookups, the listing
// window, the record toolbar and the equipment pictures.

#include "core/EstiloFormulario.h"
#include "core/FechaElegida.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImagenCampo.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/CamposForm.h"
#include "platform/ui/Planilla.h"
#include "platform/ui/VentanaPlanilla.h"
#include "tests/core/BaseDePrueba.h"
#include "tests/support/Anchos.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives each test a newly created demo database and an open main connection. The connection, the
// lookup component and the listing component are shared by the whole program, so they are reset or
// released around each test to keep one from affecting the next.
class Componentes : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        reiniciarValoresDeCorrida();
        // Any connection left from before is dropped first, so that conectar starts from a new one
        // on the file just created.
        liberarAccesoDatos();
        orvdb::CrearDemo(ruta("demo.db"));
        conectar(ruta("demo.db"));
        // The lookup settings outlive a test: the user search below ends with multiple selection
        // still set. They are put back here so that the order of the tests does not matter.
        Consultas& c = gConsultas();
        c.setSeleccionMultiple(false);
        c.setCampoSeleccion("");
        c.setCampoRetorno("");
        c.setOpcionConsultas(false);
    }
    void TearDown() override {
        // The listing component goes before the connection it reads through, and both go before
        // the base fixture finishes with the folder that holds the database file.
        liberarPlanilla();
        liberarAccesoDatos();
        PruebaConCarpeta::TearDown();
    }
    void conectar(const QString& base) {
        AccesoDatos& acceso = gAccesoDatos();
        acceso.setNombreServidor("sqlite");
        acceso.setNombreBase(base);
        acceso.setNombreUsuario("ANA");
        // As this is a helper, a failed connection is recorded but does not stop the test that
        // called it.
        ASSERT_TRUE(acceso.Conectar());
    }
    // The first column of the rows a lookup dialog lists and their check marks.
    static QStringList filas(const QTableView* lista, bool marcas = false) {
        QStringList r;
        const auto* m = lista->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            QString t = m->index(f, 0).data().toString();
            // A model without check marks returns an empty variant for this role, which reads as
            // 0, the unchecked state, so such rows get no mark.
            if (marcas && m->index(f, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked) t += " ✓";
            r << t;
        }
        return r;
    }
};

// Blanks around a code are ignored, but its zeros count: "  00245 " is found, while 123 and 0123
// do not match 00123.
TEST_F(Componentes, CodigosRecortadosHallanSuEquipo) {
    AccesoDatos& acceso = gAccesoDatos();
    Recordset rs;
    const struct { const char* codigo; bool hallado; } casos[] = {
        {"00123", true}, {"  00245 ", true}, {"123", false}, {"0123", false}, {"99999", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(acceso.ExisteRegistro("V_MA_MANTENIMIENTOS", c.codigo, "CODIGO", &rs), c.hallado) << c.codigo;
        if (c.hallado) {
            EXPECT_EQ(rs.valor("CODIGO").toString().trimmed(), QString(c.codigo).trimmed());
        }
    }
    // Starting from false proves that the call itself reports the hit.
    bool hallado = false;
    // The key is asked for as 1, and the value comes back with its padding, three blanks and the
    // digit, so a caller that wants the bare code has to trim it.
    EXPECT_EQ(acceso.ObtenerCampo("V_TA_TAREAS", "1", "IDTAREA", "IDTAREA", 8, "", true, true, &hallado), "   1");
    EXPECT_TRUE(hallado);
}

TEST_F(Componentes, ElDialogoDeFechaDejaSuRespuestaEnLaVariableCompartida) {
    // The queued function plays the user: it receives the dialog when the code under test opens
    // it, and what it returns becomes the dialog's result. It has to be queued before the call
    // that opens the dialog.
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoFecha*>(w);
        d->calendario()->setSelectedDate(QDate(2026, 12, 24));
        d->show();
        // The key goes to the table inside the calendar, since that is the widget that would have
        // the focus when a user presses Enter there.
        QTest::keyClick(d->calendario()->findChild<QTableView*>(), Qt::Key_Return);
        return d->result();
    });
    EXPECT_EQ(ElegirFecha(), "24/12/2026");
    EXPECT_EQ(gFechaElegida, "24/12/2026");
    Mensajes::encolarModal([](QWidget* w) {
        QTest::keyClick(static_cast<DialogoFecha*>(w)->calendario()->findChild<QTableView*>(), Qt::Key_Escape);
        return static_cast<QDialog*>(w)->result();
    });
    // The shared variable still holds 24/12/2026 from the first call, so this also shows that a
    // cancel clears it and does not leave the old date behind.
    EXPECT_EQ(ElegirFecha(), "");
    EXPECT_EQ(gFechaElegida, "");
}

// A share of the agenda picks users: the current one comes marked, a cancel
// changes nothing, and a single lookup afterwards still answers.
TEST_F(Componentes, BusquedaDeUsuariosSimpleYMultiple) {
    Consultas& consultas = gConsultas();
    consultas.setCampoRetorno("NOMBRE");
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        // The list narrows as the text is typed, without regard to case, and Enter in the search
        // box accepts the one row left.
        QTest::keyClicks(d->txtBuscar(), "ju");
        EXPECT_EQ(filas(d->lstConsulta()), QStringList({"JUAN"}));
        QTest::keyClick(d->txtBuscar(), Qt::Key_Return);
        return d->result();
    });
    // Here the first argument is a whole query. The later calls pass a table name, with the
    // columns between bars, the filter and the order as separate arguments.
    consultas.MostrarConsulta("SELECT NOMBRE, UNegocio FROM TA_USUARIOS WHERE ISNULL(ESGRUPO, 0) = 0", nullptr, "Usuarios");
    EXPECT_EQ(consultas.ValorElegido(), "JUAN");

    consultas.setSeleccionMultiple(true);
    consultas.setCampoSeleccion("NOMBRE");
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        d->show();
        auto* lista = d->lstConsulta();
        EXPECT_EQ(filas(lista, true), QStringList({"ANA ✓", "DEMO", "EXTERNO", "JUAN", "LUIS", "MARTA"}));
        // Row 3 is JUAN, counting from 0 in the list checked just above. Space then marks it.
        lista->setCurrentIndex(lista->model()->index(3, 0));
        QTest::keyClick(lista, Qt::Key_Space);
        ComprobarAnchos(d);
        d->grab().save("/tmp/consulta_multiple.png");
        QTest::keyClick(lista, Qt::Key_Return);
        return d->result();
    });
    QStringList elegidos;
    // The last argument names the values that come marked, each followed by a semicolon. The
    // chosen ones, old and new, are returned in the list.
    consultas.MostrarConsulta("TA_USUARIOS", &elegidos, "Compartir agenda", "|NOMBRE|UNegocio|", "ISNULL(ESGRUPO, 0) = 0", "NOMBRE",
                              0, "ANA;");
    EXPECT_EQ(elegidos, QStringList({"ANA", "JUAN"}));

    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        // Space changes a mark before the cancel, so the unchanged list below shows that marks
        // reach the caller only when the dialog is accepted.
        QTest::keyClick(d->lstConsulta(), Qt::Key_Space);
        QTest::keyClick(d->lstConsulta(), Qt::Key_Escape);
        return d->result();
    });
    consultas.MostrarConsulta("TA_USUARIOS", &elegidos, "Compartir agenda", "|NOMBRE|", "ISNULL(ESGRUPO, 0) = 0", "NOMBRE", 0,
                              "ANA;JUAN;");
    EXPECT_EQ(elegidos, QStringList({"ANA", "JUAN"}));
    EXPECT_EQ(consultas.ValorElegido(), "");

    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        QTest::keyClicks(d->txtBuscar(), "luis");
        QTest::keyClick(d->txtBuscar(), Qt::Key_Return);
        return d->result();
    });
    // Multiple selection is still on from the step before, but with no list to fill the lookup
    // answers with one value through ValorElegido.
    consultas.MostrarConsulta("TA_USUARIOS", nullptr, "Usuarios", "|NOMBRE|", "ISNULL(ESGRUPO, 0) = 0", "NOMBRE");
    EXPECT_EQ(consultas.ValorElegido(), "LUIS");
}

TEST_F(Componentes, PlanillaDeCienMilEquiposPorBloques) {
    // The fixture's connection to the demo database is closed before the large one is opened in
    // its place.
    liberarAccesoDatos();
    orvdb::CrearVolumen(ruta("volumen.db"), 100000);
    conectar(ruta("volumen.db"));
    // Both counts start at -1, so the checks at the end fail if the window never opens. The queued
    // function fills them by reference while MostrarVista is running.
    int primeras = -1, luego = -1;
    Mensajes::encolarModal([&](QWidget* w) {
        auto* v = static_cast<VentanaPlanilla*>(w);
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        primeras = v->grdPlanilla()->model()->rowCount();
        ComprobarAnchos(v);
        v->grab().save("/tmp/planilla.png");
        // Ctrl+End goes to the last row loaded so far, which makes the model fetch more. The
        // pending events are run before counting again, so that any fetch left in the queue is
        // included.
        QTest::keyClick(v->grdPlanilla(), Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        luego = v->grdPlanilla()->model()->rowCount();
        QTest::keyClick(v->grdPlanilla(), Qt::Key_Escape);
        return v->result();
    });
    gPlanilla().MostrarVista("VT_MANTENIMIENTOS_PRO", gAccesoDatos().CadenaConexion(), "Mantenimientos", "");
    EXPECT_EQ(primeras, ModeloConsulta::kPagina);
    EXPECT_GT(luego, primeras);
    EXPECT_EQ(luego % ModeloConsulta::kPagina, 0);
    // The upper limit is the point of the test: a jump to the end may load a few more blocks, but
    // not all hundred thousand rows.
    EXPECT_LE(luego, 4 * ModeloConsulta::kPagina);
}

// The toolbar of a data-entry window: its style from the configuration, the
// window's keys handed over, a disabled button silent.
TEST_F(Componentes, BarraDeRegistroEnSuVentana) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* barra = new Barrautil(&ventana);
    capa->addWidget(barra);
    auto* caja = new QLineEdit(&ventana);
    capa->addWidget(caja);
    struct Teclas : QObject {
        Barrautil* barra;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) barra->ProcesarTecla(teclasVB::codigo(static_cast<QKeyEvent*>(e)));
            // Returning false lets the key go on to the text box, so the toolbar sees each key
            // press without taking it away.
            return false;
        }
    } teclas;
    teclas.barra = barra;
    caja->installEventFilter(&teclas);
    // The style is set before it is applied, because AplicarEstiloFormulario hands the configured
    // value to the toolbar it finds in the window.
    gEstiloBarra = 0;
    AplicarEstiloFormulario(ventana);
    EXPECT_EQ(barra->StyleBar(), 0);

    barra->setgrabarenabled(true);
    barra->setcerrarenabled(true);
    barra->setplanillaenabled(true);
    QSignalSpy espia(barra, &Barrautil::Accion);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ComprobarAnchos(&ventana);
    ventana.grab().save("/tmp/barra_registro.png");
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_Escape, Qt::Key_A}) QTest::keyClick(caja, k);
    // Only GRABAR, CERRAR and PLANILLA were enabled above, so this click must add nothing to the
    // recorded actions.
    QTest::mouseClick(barra->boton("BORRAR"), Qt::LeftButton);
    QTest::mouseClick(barra->boton("GRABAR"), Qt::LeftButton);
    QStringList acciones;
    for (const auto& s : espia) acciones << s.at(0).toString();
    // The five keys account for the first three actions, and the mouse click on GRABAR for the
    // last.
    EXPECT_EQ(acciones, QStringList({"GRABAR", "PLANILLA", "CERRAR", "GRABAR"}));
}

TEST_F(Componentes, FotosDeLosEquiposDelDemo) {
    const ImagenCampo imagenes;
    const struct { const char* codigo; bool foto; } casos[] = {{"00245", true}, {"00310", true}, {"00123", false}};
    for (const auto& c : casos) {
        Recordset rs;
        ASSERT_TRUE(gAccesoDatos().ExisteRegistro("V_MA_MANTENIMIENTOS", c.codigo, "CODIGO", &rs)) << c.codigo;
        const QImage foto = imagenes.CampoAImagen(rs.Fields("Imagen"));
        // An equipment record without a picture gives a null image, not an error. 00123 is such a
        // record: it is found, but has no photo.
        EXPECT_EQ(!foto.isNull(), c.foto) << c.codigo;
        if (c.foto) {
            EXPECT_EQ(foto.size(), QSize(96, 64));
        }
    }
}

// A released binder or listing component comes back ready, reading through the main connection.
TEST_F(Componentes, LiberadosVuelvenListos) {
    liberarCamposForm();
    liberarPlanilla();
    // The component was released just above, so this call has to get a working one again.
    EXPECT_NO_THROW(gCamposForm().AsociarTabla({}, "V_TA_TAREAS"));
    // The window is answered with its present result and no input, which lets MostrarVista return.
    Mensajes::encolarModal([](QWidget* w) { return static_cast<QDialog*>(w)->result(); });
    EXPECT_NO_THROW(gPlanilla().MostrarVista("V_TA_TAREAS", "", ""));
}

}  // namespace
