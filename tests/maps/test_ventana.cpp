// The map window on the demo database: load, openings, the active box and its
// lookups, F5, the Excel export and the page deleted on closing.

#include "maps/CajaTexto.h"
#include "maps/FrmMapa.h"
#include "maps/InstanciaMapa.h"
#include "maps/VistaLista.h"
#include "platform/Sistema.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/LectorLibroExcel.h"
#include "tests/maps/BaseDemo.h"
#include "tests/support/Anchos.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the map window on the demo database with clicks, key presses and focus changes, then
// checks its boxes, its list, the access table and the files on disk. frmMapa() hands back the
// same window until liberarFrmMapa() drops it, so each test starts with a new window, while a
// reopening inside a test sees what the earlier opening left. Answers to modal dialogs are queued
// in Mensajes before the click that raises them, because that click does not return until the
// dialog has ended.
const QString kEmpresa = QStringLiteral("Av. Belgrano 1450,Capital Federal,Buenos Aires");

class VentanaMapa : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        // The shared window outlives a close, so one left over from earlier in the process would
        // bring its rows and texts into this test.
        liberarFrmMapa();
    }
    void TearDown() override {
        // The window goes first, while the demo database that the base class set up is still
        // there.
        liberarFrmMapa();
        // The export test installs an opener that writes into its own local list, so it must not
        // stay in place once that list is gone.
        Sistema::restaurar();
        PruebaDemo::TearDown();
    }

    // Opens the window as the main window will, without waiting for it.
    FrmMapa& abrir() {
        FrmMapa& m = frmMapa();
        m.show();
        // show() returns at once, so the wait makes sure that the window is on screen before a
        // test sends it focus or clicks. It is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
        return m;
    }
    // Finds the box by its exact object name, upper and lower case included (txtDetalle but
    // TxtOrigen). An unknown name gives null, which the tests would dereference.
    static CajaTexto* caja(FrmMapa& m, const char* nombre) { return m.findChild<CajaTexto*>(nombre); }
    static QLineEdit* linea(FrmMapa& m, const char* nombre) { return m.findChild<QLineEdit*>(nombre); }
    static void buscar(FrmMapa& m) { QTest::mouseClick(m.findChild<QPushButton*>("CmdBuscar"), Qt::LeftButton); }
    // Gives a box the focus as a user does.
    static void enfocar(FrmMapa& m, QWidget* w) {
        // In an inactive window setFocus() only notes the widget for later and no focus event
        // arrives, so the window is activated first.
        m.activateWindow();
        w->setFocus(Qt::MouseFocusReason);
        // Lets pending activation and focus events run, so that the active box is up to date when
        // the caller looks at it.
        QCoreApplication::processEvents();
    }
    // The tests compare this count with an earlier one, so rows already in the demo data do not
    // matter.
    long accesos() { return filas("SELECT COUNT(*) FROM Control_Acceso").value(0).toLong(); }
};

TEST_F(VentanaMapa, LaCargaPoneLaDireccionDeLaEmpresa) {
    const long antes = accesos();
    FrmMapa& m = abrir();
    EXPECT_EQ(linea(m, "TxtOrigen")->text(), kEmpresa);
    EXPECT_EQ(linea(m, "TxtDireccion")->text(), kEmpresa);
    EXPECT_EQ(linea(m, "TxtDestino")->text(), "");
    EXPECT_TRUE(m.windowTitle().startsWith("Google Maps - Powerd by Vexora Dav Ezuv"));
    EXPECT_EQ(m.lvwDB().columnCount(), int(FrmMapa::kColumnas));
    // The count matches whole degrees from -90 to 90, both ends and zero included: 90 + 1 + 90 =
    // 181.
    EXPECT_EQ(m.findChild<QComboBox*>("lati1")->count(), 181);
    EXPECT_EQ(m.findChild<QComboBox*>("longi2")->itemText(0), "-90");
    EXPECT_TRUE(m.findChild<QLabel*>("SERVER")->text().startsWith("Srv: "));
    EXPECT_GT(m.AnchoPantalla, 0);
    EXPECT_GT(m.AltoPantalla, 0);
    EXPECT_EQ(accesos(), antes + 1);
    // txtDetalle has the focus, so it is the active box.
    EXPECT_EQ(m.ControlActivo(), linea(m, "txtDetalle"));

    // A second opening: an empty list, the company address again, another access row.
    m.AgregaCuenta("", "", "", "x", "x", "", "", "", "");
    // This text and the row just added must be gone after the reopening, while the flag set next
    // must survive it. Together they show what a load resets and what it leaves alone.
    linea(m, "TxtOrigen")->setText("otra");
    m.noAsignaOrdinal = true;
    // The button hides the window without destroying it, which is why m can still be used below
    // and has the same address as the reopened window.
    QTest::mouseClick(m.findChild<QPushButton*>("CmdSalir"), Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    FrmMapa& otra = abrir();
    EXPECT_EQ(&otra, &m);
    EXPECT_EQ(m.lvwDB().Filas(), 0);
    EXPECT_EQ(linea(m, "TxtOrigen")->text(), kEmpresa);
    EXPECT_TRUE(m.noAsignaOrdinal);
    EXPECT_EQ(accesos(), antes + 2);
}

TEST_F(VentanaMapa, SinLaDireccionGuardadaQuedanLasComas) {
    ejecutar("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('CALLE', 'numero', 'LOCALIDAD', 'PROVINCIA')");
    FrmMapa& m = abrir();
    // With the four values missing, only the separators are left: a blank between street and
    // number, then a comma before the locality and another before the province.
    EXPECT_EQ(linea(m, "TxtOrigen")->text(), " ,,");
    EXPECT_EQ(linea(m, "TxtDireccion")->text(), " ,,");
}

TEST_F(VentanaMapa, LaCajaActivaYSusBusquedas) {
    FrmMapa& m = abrir();
    // The route boxes select their trimmed text when they get the focus.
    linea(m, "TxtDestino")->setText("Mitre 10   ");
    enfocar(m, linea(m, "TxtDestino"));
    EXPECT_EQ(m.ControlActivo(), linea(m, "TxtDestino"));
    // The trailing blanks typed above are not part of the selection.
    EXPECT_EQ(linea(m, "TxtDestino")->selectedText(), "Mitre 10");
    enfocar(m, linea(m, "TxtMensaje"));
    // TxtMensaje takes the focus but does not become the active box, so a lookup would still go to
    // TxtDestino.
    EXPECT_EQ(m.ControlActivo(), linea(m, "TxtDestino"));

    // The lookup on the origin, cancelled, empties the box.
    enfocar(m, linea(m, "TxtOrigen"));
    // Queued before the click: the lambda runs on the open dialog, presses Escape in its search
    // box and returns the rejected result.
    Mensajes::encolarModal([](QWidget* w) {
        QTest::keyClick(static_cast<DialogoConsulta*>(w)->txtBuscar(), Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    buscar(m);
    EXPECT_EQ(linea(m, "TxtOrigen")->text(), "");
    EXPECT_EQ(m.ControlActivo(), linea(m, "TxtOrigen"));

    // An account code in txtDetalle becomes its address and a row.
    const struct {
        const char* escrito;
        const char* direccion;
        const char* nombre;
        int filas;
    } casos[] = {
        {"10007", "Av. Pedro de Mendoza ,Capital Federal,Ciudad Autónoma de Buenos Aires", "CLUB ATLETICO RIBERA", 1},
        {"Lavalle 1200", "Lavalle 1200", "CLUB ATLETICO RIBERA", 1},
    };
    // The cases share one window and their order matters. 10007 is found, so its address replaces
    // the code, its name fills TxtMensaje and a row is added. Lavalle 1200 is not a code, so the
    // text stays as typed, and the name and the single row are still those of the first case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        linea(m, "txtDetalle")->setText(c.escrito);
        enfocar(m, linea(m, "txtDetalle"));
        buscar(m);
        EXPECT_EQ(linea(m, "txtDetalle")->text(), c.direccion);
        EXPECT_EQ(linea(m, "TxtMensaje")->text(), c.nombre);
        EXPECT_EQ(m.lvwDB().Filas(), c.filas);
    }
    // Rows count from 1 and columns from 0, so this is the address of the first row.
    EXPECT_EQ(m.lvwDB().Fila(1)->text(1), "Av. Pedro de Mendoza ,Capital Federal,Ciudad Autónoma de Buenos Aires");

    // F5 in any box does nothing.
    for (const char* nombre : {"txtDetalle", "TxtMensaje", "TxtOrigen", "TxtDestino", "TxtDireccion"}) {
        QTest::keyClick(linea(m, nombre), Qt::Key_F5);
    }
    EXPECT_EQ(m.lvwDB().Filas(), 1);
    EXPECT_TRUE(Mensajes::registro().size() == 1);  // only the cancelled lookup
}

TEST_F(VentanaMapa, UnaBusquedaQueFallaAvisaYLaVentanaSigue) {
    FrmMapa& m = abrir();
    // Renamed only after the window has loaded, so that the failure comes from the lookup and not
    // from the opening.
    ejecutar("ALTER TABLE MA_CUENTAS RENAME TO MA_CUENTAS_VIEJA");
    linea(m, "TxtDireccion")->setText("Corrientes 1");
    enfocar(m, linea(m, "TxtDireccion"));
    // The error message asks for an answer, and without a queued one the click below would have
    // nothing to end it.
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    buscar(m);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    // The title names the routine CmdConsultar, although the button clicked is CmdBuscar.
    EXPECT_TRUE(Mensajes::registro().at(0).titulo.contains("CmdConsultar"));
    EXPECT_EQ(linea(m, "TxtDireccion")->text(), "Corrientes 1");
    EXPECT_EQ(linea(m, "TxtOrigen")->text(), kEmpresa);
    EXPECT_EQ(m.lvwDB().Filas(), 0);
    EXPECT_TRUE(m.isVisible());
}

TEST_F(VentanaMapa, AlCerrarSeBorraLaUltimaPagina) {
    FrmMapa& m = abrir();
    // First opening, no page written: nothing named, nothing deleted.
    QFile otra(ruta("GMaps.htm"));
    // Creates an empty file under the page's usual name. It must survive the first close, because
    // the window has not recorded that name yet.
    ASSERT_TRUE(otra.open(QIODevice::WriteOnly));
    otra.close();
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(QFile::exists(ruta("GMaps.htm")));

    abrir();
    // Set by hand in place of generating a page; closing deletes whatever file this field names.
    m.ArchivoPagina = ruta("GMaps.htm");
    m.close();
    EXPECT_FALSE(QFile::exists(ruta("GMaps.htm")));
    // The name stays for the next opening; a missing file is passed over.
    EXPECT_EQ(m.ArchivoPagina, ruta("GMaps.htm"));
    abrir();
    // The name is still set but its file went with the previous close, and this must not raise a
    // message.
    m.close();
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(VentanaMapa, UnUsuarioBuscaUnaCuentaAgregaDireccionesYExporta) {
    QStringList abiertos;
    // Takes the place of the system's opener: it records the path, so the test can read the
    // exported workbook, and returns true as if the file had been opened.
    Sistema::fijarAbridor([&](const QString& r) {
        abiertos << r;
        return true;
    });
    FrmMapa& m = abrir();
    m.resize(1180, 640);
    QTest::mouseClick(linea(m, "TxtOrigen"), Qt::LeftButton);
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        QTest::keyClicks(d->txtBuscar(), "LOGISTICA");
        QTest::keyClick(d->txtBuscar(), Qt::Key_Enter);
        // Returns the result the dialog itself reached after Enter, so the test does not force an
        // acceptance.
        return d->result();
    });
    buscar(m);
    EXPECT_EQ(linea(m, "TxtOrigen")->text(), "Av. San Martín 800,Rosario,Santa Fe");

    QTest::mouseClick(linea(m, "txtDetalle"), Qt::LeftButton);
    for (const char* d : {"Mitre 500, Quilmes", "Rivadavia 3000, Capital Federal"}) {
        linea(m, "txtDetalle")->clear();
        QTest::keyClicks(linea(m, "txtDetalle"), d);
        // Return in txtDetalle adds the typed address as a row; the lookup button is not needed.
        QTest::keyClick(linea(m, "txtDetalle"), Qt::Key_Return);
    }
    ASSERT_EQ(m.lvwDB().Filas(), 2);
    m.grab().save(QStringLiteral("/tmp/mapa_ventana.png"));
    ComprobarAnchos(&m);

    QTest::mouseClick(m.findChild<QToolButton*>("CmdExcel"), Qt::LeftButton);
    ASSERT_EQ(abiertos.size(), 1);
    const LibroLeido libro(abiertos.at(0));
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();
    EXPECT_EQ(libro.orientacion(), "landscape");
    EXPECT_EQ(libro.texto("A1"), "Nombre");
    EXPECT_EQ(libro.texto("B1"), "Direccion");
    // The headings are in row 1 and the data starts in row 3, so list row 1 is B3 and list row 2
    // is B4.
    EXPECT_EQ(libro.texto("B3"), "Mitre 500, Quilmes");
    EXPECT_EQ(libro.texto("B4"), "Rivadavia 3000, Capital Federal");
    EXPECT_TRUE(m.isVisible());
}

}  // namespace
