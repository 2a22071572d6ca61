// The contact picker over the map window: the highlighted row, "Agregar al
// Mapa" into the map list, the configuration tool and its wait, and the
// failures of each.

#include "core/Esperar.h"
#include "core/Globales.h"
#include "core/Lbf_CtrlDisplay.h"
#include "gridext/QvDbGridM.h"
#include "maps/FrmPrincipalMapas.h"
#include "platform/Sistema.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseMapa.h"
#include "tests/support/Anchos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// %1 takes the number of rows the picker reports as sent, which can exceed the rows that reach the
// map list.
const QString kAgregadas = QStringLiteral("Se agregaron al mapa %1 direcciones");

// Fixture for the picker tests. A test opens the picker with abrir(), fires a toolbar action, then
// compares three things: the boxes logged by Mensajes, the rows of the map list and the rows of
// the reloaded grid. Replies to boxes are queued before the action, because the box is answered
// while the action is still running.
class Selector : public PruebaMapa {
protected:
    // The wait hook goes first: SelectorHerramienta installs one that captures the fixture, and it
    // must not outlive it.
    void TearDown() override {
        fijarEspera(nullptr);
        PruebaMapa::TearDown();
    }

    // The picker is looked up among the map's children, so the returned reference holds only while
    // this map exists and the picker has not been closed and deleted. Replacing `mapa` ends it.
    FrmPrincipalMapas& abrir() {
        FrmPrincipalMapas::Abrir(*mapa);
        auto* s = mapa->findChild<FrmPrincipalMapas*>();
        EXPECT_TRUE(s && s->isVisible());
        return *s;
    }
    static FlexGrid& grilla(FrmPrincipalMapas& s) { return *s.QvDbGridM1().MsFlexGrid; }
    // Finds a toolbar action by its object name, which is the button's key. The match is
    // case-sensitive, and an unknown key gives null.
    static QAction* boton(FrmPrincipalMapas& s, const char* clave) {
        return s.QvDbGridM1().findChild<QAction*>(QString::fromLatin1(clave));
    }

    // The data rows whose every cell shows the selection colours; every other
    // data cell must show the grid's own.
    static QList<int> resaltadas(FrmPrincipalMapas& s) {
        const ModeloFlexGrid& m = *grilla(s).modelo();
        const QColor fondoSel = ModeloFlexGrid::colorQt(m.BackColorSel());
        QList<int> filas;
        for (int f = 1; f < m.Rows(); ++f) {
            int marcadas = 0;
            for (int c = 1; c < m.Cols(); ++c) {
                // The model holds data cells only and counts from 0, while the grid counts its
                // header row and first column: grid cell (4, 3) is model index (3, 2).
                const QVariant fondo = m.data(m.index(f - 1, c - 1), Qt::BackgroundRole);
                if (fondo.isValid() && fondo.value<QBrush>().color() == fondoSel) ++marcadas;
            }
            // Row 0 and column 0 are left out, so a fully marked row has Cols() - 1 marked cells.
            // A partly marked row fails the test and is not listed.
            if (marcadas == m.Cols() - 1) filas << f;
            else EXPECT_EQ(marcadas, 0) << "fila " << f << " a medias";
        }
        return filas;
    }

    // The notice's cancel button, as the user presses it.
    static void cancelarAviso() {
        // The button is clicked on hidden notices too, whereas avisoAbierto() counts visible ones
        // only.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* aviso = qobject_cast<Lbf_CtrlDisplay*>(w)) aviso->CmdDisplayCancelar()->click();
        }
    }
    static bool avisoAbierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Lbf_CtrlDisplay*>(w) && w->isVisible()) return true;
        }
        return false;
    }

    // Runs `accion` once the map list holds `filas` rows.
    void alLlegarA(int filas, std::function<void()> accion) {
        // The action runs inside the insertion itself, so it acts while the picker is still
        // halfway through sending. With the map as context object, the connection goes away when a
        // test replaces the map.
        QObject::connect(lista().model(), &QAbstractItemModel::rowsInserted, mapa.get(), [this, filas, accion] {
            if (lista().Filas() == filas) accion();
        });
    }
};

TEST_F(Selector, AbreConLaPrimeraFilaResaltadaYLaMarcaSigueAlCursor) {
    FrmPrincipalMapas& s = abrir();
    EXPECT_EQ(s.windowTitle(), "Actualización de Contactos");
    EXPECT_EQ(s.parentWidget(), mapa.get());
    FlexGrid& g = grilla(s);
    // One header row plus the five branches of the base data: C1 has two, and C2, C3 and C4 one
    // each.
    ASSERT_EQ(g.Rows(), 6);
    // The title is matched without regard to case or surrounding spaces.
    EXPECT_EQ(g.TextMatrix(1, s.IndexCol(" codigo ", g)), "C1");
    EXPECT_EQ(s.IndexCol("Sucursal", g), s.QvDbGridM1().IndexColGrid("Sucursal", g));
    // A title that is not found gives Cols(), one past the last column, not a negative number.
    EXPECT_EQ(s.IndexCol("NoEsta", g), g.Cols());
    EXPECT_FALSE(boton(s, "HOJARUTA")->isVisible());
    EXPECT_FALSE(boton(s, "SOBRE")->isVisible());
    EXPECT_TRUE(boton(s, "MAPA")->isVisible());
    EXPECT_FALSE(avisoAbierto());
    EXPECT_EQ(resaltadas(s), QList<int>({1}));

    g.setRow(4);
    EXPECT_EQ(resaltadas(s), QList<int>({4}));
    EXPECT_EQ(g.Row(), 4);
    g.setCol(3);
    EXPECT_EQ(resaltadas(s), QList<int>({4}));
    // A header cell made current marks no data row and paints no header.
    g.setRow(0);
    EXPECT_TRUE(resaltadas(s).isEmpty());
    EXPECT_FALSE(g.modelo()->data(g.modelo()->index(0, 0), Qt::BackgroundRole).isValid());

    // The grid fills the window less its margins.
    s.resize(900, 600);
    // The divisions are between integers: 200 / 15 is 13 and 500 / 15 is 33. A frame of 900 by 600
    // therefore leaves a grid of 887 by 567.
    EXPECT_EQ(s.QvDbGridM1().width(), s.frameGeometry().width() - 200 / 15);
    EXPECT_EQ(s.QvDbGridM1().height(), s.frameGeometry().height() - 500 / 15);
    ComprobarAnchos(&s);
    s.grab().save(QStringLiteral("/tmp/selector.png"));

    // One picker: a second opening shows the same window.
    FrmPrincipalMapas::Abrir(*mapa);
    EXPECT_EQ(mapa->findChildren<FrmPrincipalMapas*>().size(), 1);
}

TEST_F(Selector, LaCargaMuestraSuAvanceYSuBotonDeCancelar) {
    // While the grid loads, its progress bar and "Cancelar carga..." are
    // drawn as they change: only the cells wait for the loaded page.
    bool cancelarMostrado = false, pintables = true;
    QTimer espia;
    // A zero interval fires on every pass of the event loop, so the loading state is sampled
    // whenever the load lets events through.
    espia.setInterval(0);
    QObject::connect(&espia, &QTimer::timeout, [&] {
        auto* s = mapa->findChild<FrmPrincipalMapas*>();
        if (!s) return;
        auto* cancelar = s->QvDbGridM1().findChild<QPushButton*>(QStringLiteral("CmdCancel"));
        auto* barra = s->QvDbGridM1().findChild<QProgressBar*>(QStringLiteral("Pbar"));
        // ASSERT_TRUE leaves only this lambda, not the test; the failure is still recorded.
        ASSERT_TRUE(cancelar && barra);
        // A hidden cancel button means no load is in progress, so there is nothing to sample.
        if (cancelar->isHidden()) return;
        cancelarMostrado = true;
        // updatesEnabled() is also false when an ancestor has updates turned off, so this catches
        // a freeze of the whole control as well as one of these two widgets. One bad sample keeps
        // the result false.
        pintables = pintables && cancelar->updatesEnabled() && barra->updatesEnabled();
    });
    // Started before abrir(), since the load runs inside that call.
    espia.start();
    FrmPrincipalMapas& s = abrir();
    espia.stop();
    // Without this check the test would pass even if no sample had ever seen the button.
    EXPECT_TRUE(cancelarMostrado);
    EXPECT_TRUE(pintables);
    EXPECT_TRUE(grilla(s).updatesEnabled());
}

TEST_F(Selector, AgregarAlMapaCuentaCadaFilaEntregada) {
    // In this order: the last two take accounts out of the view for good.
    const struct Caso {
        const char* nombre;
        const char* clave;           // the button's key as the toolbar sends it
        std::function<void(Selector&)> antes;  // before opening
        int cancelarTras;            // 0: never
        bool quitarTrasCarga;        // C4 leaves the view once the grid shows it
        int contadas, enLista, filasRecargadas;
    } casos[] = {
        {"todas", "MAPA", nullptr, 0, false, 5, 5, 6},
        {"clave en minúsculas", "mapa", nullptr, 0, false, 5, 5, 6},
        {"cancelada tras la tercera", "MAPA", nullptr, 3, false, 3, 3, 6},
        {"una fila que la vista ya no tiene", "MAPA", nullptr, 0, true, 5, 4, 5},
        // The grid shows an empty view as one blank row, which is no account.
        {"sin filas", "MAPA", [](Selector& t) { t.ejecutar("DELETE FROM MA_CUENTASADIC"); }, 0, false, 0, 0, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new map gives each case an empty list and a new picker. The database is not reset, so
        // deletions carry over to the later cases.
        mapa = std::make_unique<FrmMapa>();
        Mensajes::limpiar();
        if (c.antes) c.antes(*this);
        FrmPrincipalMapas& s = abrir();
        // The click lands during the third insertion, so the fourth row is never sent and the
        // count stays at 3.
        if (c.cancelarTras) alLlegarA(c.cancelarTras, [] { cancelarAviso(); });
        // Deleted after opening, so the grid still shows C4. It is counted as sent but adds
        // nothing to the list: 5 counted, 4 listed, and 5 grid rows after the reload, header
        // included.
        if (c.quitarTrasCarga) ejecutar("DELETE FROM MA_CUENTASADIC WHERE Codigo = 'C4'");

        Mensajes::encolarRespuesta(Respuesta::vbOK);
        // The signal is emitted with a stand-alone action because the toolbar has no button with
        // the lower-case key; the handler sees only the object name.
        QAction tecla(QString::fromLatin1(c.clave));
        tecla.setObjectName(QString::fromLatin1(c.clave));
        emit s.QvDbGridM1().Toolbar3Click(&tecla);

        ASSERT_EQ(Mensajes::registro().size(), 1);
        const auto& caja = Mensajes::registro()[0];
        EXPECT_EQ(caja.texto, kAgregadas.arg(c.contadas));
        EXPECT_EQ(caja.titulo, "Atencion");
        EXPECT_EQ(caja.icono, Estilo::vbInformation);
        EXPECT_EQ(lista().Filas(), c.enLista);
        EXPECT_FALSE(avisoAbierto());
        // Reloaded: the view's rows again, the current row marked.
        EXPECT_EQ(grilla(s).Rows(), c.filasRecargadas);
        EXPECT_EQ(resaltadas(s), QList<int>({grilla(s).Row()}));
    }
}

TEST_F(Selector, LaListaQuedaNumeradaComoConUnaLlamadaPorFila) {
    // The list is sorted by each of these columns in turn before the rows arrive, so numbering is
    // checked against different insertion positions.
    for (const int orden : {int(FrmMapa::colNombre), int(FrmMapa::colOrden), int(FrmMapa::colMarcador)}) {
        SCOPED_TRACE(orden);
        // The same list filled row by row, as each call numbers it.
        FrmMapa directo;
        directo.AgregaCuenta("", "", "", "Calle 1", "Previa", "", "", "", "");
        directo.lvwDB_ColumnClick(orden);
        // The same five branches in the order the picker's grid gives them; another order could
        // number the rows differently.
        for (const auto& [codigo, sucursal] : {std::pair{"C1", "0"}, {"C1", "2"}, {"C2", "0"}, {"C3", "0"}, {"C4", "0"}})
            directo.AgregaCuenta(codigo, sucursal, "", "", "", "", "", "", "");

        mapa = std::make_unique<FrmMapa>();
        mapa->AgregaCuenta("", "", "", "Calle 1", "Previa", "", "", "", "");
        mapa->lvwDB_ColumnClick(orden);
        FrmPrincipalMapas& s = abrir();
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        boton(s, "MAPA")->trigger();
        for (const char* titulo : {"Nombre", "Orden", "Marcador"}) {
            QStringList esperada;
            const int c = directo.ColumnaPorTitulo(titulo);
            // Texts are read in list order, so the comparison covers the position of each row as
            // well as its value.
            for (int i = 1; i <= directo.lvwDB().Filas(); ++i) esperada << directo.lvwDB().Fila(i)->text(c);
            EXPECT_EQ(columna(titulo), esperada) << titulo;
        }
        // The flag must be down once sending ends, or later additions to the map would be affected
        // by it.
        EXPECT_FALSE(mapa->noAsignaOrdinal);
    }
}

TEST_F(Selector, CuatroMilFilasDanCuatroMilLlamadas) {
    // The recursion yields 1 to 3995, which with the five base rows makes 4000 accounts' branches;
    // the grid adds its header and reaches 4001.
    ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3995) "
             "INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA) SELECT printf('K%04d', i), 'Cuenta ' || i, 'CL' FROM n");
    ejecutar("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle, Numero, Localidad, Provincia) "
             "SELECT Codigo, '0', 'Calle', '1', 'Quilmes', 'B' FROM MA_CUENTAS WHERE Codigo LIKE 'K%'");
    FrmPrincipalMapas& s = abrir();
    ASSERT_EQ(grilla(s).Rows(), 4001);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    boton(s, "MAPA")->trigger();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, kAgregadas.arg(4000));
    EXPECT_EQ(lista().Filas(), 4000);
}

TEST_F(Selector, UnaEleccionSinSucursalCaeEnElAvisoYLoEnviadoQueda) {
    FrmPrincipalMapas& s = abrir();
    FlexGrid& g = grilla(s);
    // The user's column choice loses "Sucursal" while rows are being sent.
    alLlegarA(2, [&] { g.setTextMatrix(0, s.IndexCol("Sucursal", g), "Zona2"); });
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    boton(s, "MAPA")->trigger();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("Ha ocurrido el Siguiente Error (381)"));
    EXPECT_TRUE(Mensajes::registro()[0].titulo.contains("Form_Load"));
    EXPECT_EQ(lista().Filas(), 2);
    EXPECT_FALSE(avisoAbierto());
}

// Replaces the launcher and the wait with recorders: no process is started and no time passes. The
// user, password and till set here reappear in the command line that the first test expects.
class SelectorHerramienta : public Selector {
protected:
    void SetUp() override {
        Selector::SetUp();
        gAccesoDatos().setClaveUsuario("cl4ve");
        gUsuarioLogeado = "ANA";
        gCaja = "2";
        Sistema::fijarLanzador([this](const QString& programa, const QStringList& argumentos) {
            lanzados << (QStringList{programa} + argumentos);
            // The process number handed back; the picker must use the same one when it asks about
            // the process.
            return qint64(77);
        });
        fijarEspera([this](qint16 ms) {
            esperas << ms;
            // The tool adds an account while it runs.
            if (esperas.size() == 2) {
                ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA) VALUES ('C9', 'Nueva', 'CL')");
                ejecutar("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle) VALUES ('C9', '0', 'Otra')");
            }
        });
    }
    // An empty file is enough, because the launcher is a fake and only the program's presence
    // matters.
    void crearHerramienta() {
        QFile f(ruta("CFGConsQVX"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QList<QStringList> lanzados;
    QList<qint16> esperas;
};

TEST_F(SelectorHerramienta, EsperaQueLaHerramientaTermineYRecarga) {
    crearHerramienta();
    int consultas = 0;
    Sistema::fijarConsultaProceso([&](qint64 id) {
        EXPECT_EQ(id, 77);
        // Queries 1 to 3 answer running and the fourth answers finished. Each running answer leads
        // to one wait, hence four queries and three waits.
        return ++consultas <= 3 ? Sistema::EstadoProceso::Corriendo : Sistema::EstadoProceso::Terminado;
    });
    FrmPrincipalMapas& s = abrir();
    ASSERT_EQ(grilla(s).Rows(), 6);
    boton(s, "Configurar")->trigger();

    const QString programa = Conversor().ConBarra(QDir::toNativeSeparators(carpeta.path())) + "CFGConsQVX";
    const QString cadena = " ; @server=sqlite; @dbname=" + rutaBase() +
                           "; @usuario=ANA; @Password=cl4ve; @ParametroAdicional=vt_pl_clientes; pino@ ; "
                           "@UsuarioLogeado = ANA; @Caja=2;";
    // One launch with a single argument: the whole configuration string, leading space included.
    EXPECT_EQ(lanzados, QList<QStringList>({{programa, cadena}}));
    EXPECT_EQ(esperas, QList<qint16>({1000, 1000, 1000}));
    EXPECT_EQ(consultas, 4);
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    // The six original rows plus C9.
    EXPECT_EQ(grilla(s).Rows(), 7);
}

TEST_F(SelectorHerramienta, FallasDeLaHerramienta) {
    // Without the program: the error box of the action; Abort leaves without reloading.
    FrmPrincipalMapas& s = abrir();
    // Makes a reload visible: the grid would drop to 5 rows, so the 6 checked below prove that
    // none took place.
    ejecutar("DELETE FROM MA_CUENTASADIC WHERE Codigo = 'C4'");
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    boton(s, "Configurar")->trigger();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("Ha ocurrido el Siguiente Error (53)"));
    EXPECT_TRUE(Mensajes::registro()[0].titulo.contains("Form_Load"));
    EXPECT_TRUE(lanzados.isEmpty());
    EXPECT_EQ(grilla(s).Rows(), 6);

    // Started, but its process cannot be followed: the notice, then the reload at once.
    crearHerramienta();
    Mensajes::limpiar();
    Sistema::fijarConsultaProceso([](qint64) { return Sistema::EstadoProceso::SinConsulta; });
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    boton(s, "Configurar")->trigger();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    const auto& caja = Mensajes::registro()[0];
    EXPECT_EQ(caja.texto, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    EXPECT_EQ(caja.titulo, "Atención");
    EXPECT_EQ(caja.icono, Estilo::vbCritical);
    // With no wait, the hook never adds C9, and the reload shows the header and the four remaining
    // branches.
    EXPECT_TRUE(esperas.isEmpty());
    EXPECT_EQ(grilla(s).Rows(), 5);
}

TEST_F(Selector, SalirCierraYLaProximaAperturaCargaDeNuevo) {
    FrmPrincipalMapas& s = abrir();
    // The pointer turns null when the window is destroyed, which tells a deleted window from a
    // hidden one.
    QPointer<FrmPrincipalMapas> vivo(&s);
    boton(s, "SALIR")->trigger();
    EXPECT_FALSE(vivo->isVisible());
    // Deferred deletions wait for an event loop, which the test does not run, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    ejecutar("DELETE FROM MA_CUENTASADIC WHERE Codigo = 'C4'");
    // The row was removed after closing, so 5 rows can come only from a new load.
    EXPECT_EQ(grilla(abrir()).Rows(), 5);
}

TEST_F(Selector, ValidaLocalidad) {
    FrmPrincipalMapas& s = abrir();
    // Unknown province Z gives "Buenos Aires, Argentina", while an empty one gives plain "Buenos
    // Aires". The capital's recognised spellings override the province, even B, and set it to
    // "Argentina". "Capital federal" with a small f is not recognised, so it stays as typed and C
    // becomes "Córdoba".
    const struct {
        QString localidad, provincia, localidadFinal, provinciaFinal;
    } casos[] = {
        {"Quilmes", "B", "Quilmes", "Buenos Aires"},
        {"Quilmes", "Z", "Quilmes", "Buenos Aires, Argentina"},
        {"Quilmes", "", "Quilmes", "Buenos Aires"},
        {" CAP.FED. ", "C", "Capital Federal", "Argentina"},
        {"CAPITAL FEDERAL", "", "Capital Federal", "Argentina"},
        {"CAP.FED", "B", "Capital Federal", "Argentina"},
        {"Capital federal", "C", "Capital federal", "Córdoba"},
    };
    for (const auto& c : casos) {
        // Both arguments are rewritten in place, so the call works on copies and the table keeps
        // its inputs for the failure messages.
        QString localidad = c.localidad, provincia = c.provincia;
        s.ValidaLocalidad(localidad, provincia);
        EXPECT_EQ(localidad, c.localidadFinal) << c.localidad.toStdString();
        EXPECT_EQ(provincia, c.provinciaFinal) << c.localidad.toStdString();
    }
}

}  // namespace
