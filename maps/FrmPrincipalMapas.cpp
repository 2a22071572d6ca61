#include "maps/FrmPrincipalMapas.h"

#include "core/Dll_Display.h"
#include "core/Esperar.h"
#include "core/Globales.h"
#include "core/Lanzador.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "grid/BolsaPropiedades.h"
#include "grid/MotorGrilla.h"
#include "gridext/QvDbGridM.h"
#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/PinturaEspaciada.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <optional>

namespace {

constexpr int kTwips = 15;  // per pixel
constexpr int kMargenAncho = 200, kMargenAlto = 500;  // twips the grid leaves to the window
constexpr int kPinturaMs = 100;  // the grid repainted at most this often during a long action

// The grid as the window keeps it: pages of 4000 accounts, no column choice
// saved, the key set at load.
BolsaPropiedades valoresGuardados() {
    BolsaPropiedades b;
    b.WriteProperty(QStringLiteral("SQL"), QString());
    b.WriteProperty(QStringLiteral("PrimaryKey"), QStringLiteral("ID"));
    b.WriteProperty(QStringLiteral("PageSize"), 4000);
    b.WriteProperty(QStringLiteral("AnchoColFijo"), false);
    b.WriteProperty(QStringLiteral("CamposSel"), QString());
    b.WriteProperty(QStringLiteral("Campos"), QString());
    b.WriteProperty(QStringLiteral("OrdinalSel"), QString());
    b.WriteProperty(QStringLiteral("Columnas"), false);
    b.WriteProperty(QStringLiteral("OcultarOrdenar"), false);
    b.WriteProperty(QStringLiteral("OrderBy"), QString());
    b.WriteProperty(QStringLiteral("OrdenSent"), 0);
    b.WriteProperty(QStringLiteral("FormatDate"), 103);
    return b;
}

// A step under the error box that closes the notice before the box shows.
FinPaso pasoConAviso(const QString& rutina, const std::function<void()>& paso) {
    return PasoVigilado(rutina, [&] {
        try {
            paso();
        } catch (...) {
            gCartel().CartelCerrar();
            throw;
        }
    });
}

// Runs the steps in order; false when the user chose to leave.
bool pasos(const QString& rutina, std::initializer_list<std::function<void()>> lista) {
    for (const auto& paso : lista) {
        if (pasoConAviso(rutina, paso) == FinPaso::Salir) return false;
    }
    return true;
}

QPointer<FrmPrincipalMapas>& instancia() {
    static QPointer<FrmPrincipalMapas> v;
    return v;
}

}  // namespace

void FrmPrincipalMapas::Abrir(FrmMapa& mapa) {
    QPointer<FrmPrincipalMapas>& v = instancia();
    if (!v || &v->mapa_ != &mapa) {
        delete v.data();
        v = new FrmPrincipalMapas(mapa);
    }
    v->show();
    v->raise();
    v->activateWindow();
}

FrmPrincipalMapas::FrmPrincipalMapas(FrmMapa& mapa) : QWidget(&mapa, Qt::Window), mapa_(mapa) {
    setObjectName(QStringLiteral("FrmPrincipalMapas"));
    setWindowTitle(QStringLiteral("Actualización de Contactos"));
    QvDbGridM1_ = new QvDbGridM(valoresGuardados(), this);
    QvDbGridM1_->setObjectName(QStringLiteral("QvDbGridM1"));
    // Double click, selection change and the grid's key events are left to
    // the grid: the picker adds nothing to them.
    connect(QvDbGridM1_, &QvDbGridM::MSFlexGridRowColChange, this,
            &FrmPrincipalMapas::QvDbGridM1_MSFlexGridRowColChange);
    connect(QvDbGridM1_, &QvDbGridM::Toolbar3Click, this, &FrmPrincipalMapas::QvDbGridM1_Toolbar3Click);
    resize(15600 / kTwips, 9000 / kTwips);
}

void FrmPrincipalMapas::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!cargado_) Form_Load();
}

void FrmPrincipalMapas::Form_Load() {
    cargado_ = true;
    FlexGrid& rejilla = *QvDbGridM1_->MsFlexGrid;
    PasoOpcional([&] { CargarDatos(); });
    PasoOpcional([&] {
        QvDbGridM1_->setFocus(Qt::OtherFocusReason);
        rejilla.SetFocus();
    });
    PasoOpcional([&] { rejilla.modelo()->moverA(1, 1); });
    PasoOpcional([&] {
        QvDbGridM1_->setGuiaEnabled(false);
        QvDbGridM1_->setSobreEnabled(false);
    });
}

void FrmPrincipalMapas::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The margins count the window's frame, as the window's outer size does.
    const QRect marco = frameGeometry();
    PasoOpcional([&] {
        QvDbGridM1_->resize(qMax(0, marco.width() - kMargenAncho / kTwips),
                            qMax(0, marco.height() - kMargenAlto / kTwips));
    });
}

void FrmPrincipalMapas::CargarDatos() {
    Dll_Display& cartel = gCartel();
    bool cancelado = false;  // loading always runs to its end
    // The notice's pumps would paint the page going and the half-loaded
    // one: the cells are painted once, loaded and highlighted. The grid's
    // progress bar and its cancel button go on painting as the load moves.
    const PinturaEspaciada pintura(QvDbGridM1_->MsFlexGrid, kPinturaMs);
    cargando_ = true;
    const bool completo = pasos(
        QStringLiteral("Cargar Datos"),
        {[&] { QvDbGridM1_->MsFlexGrid->setFillStyle(1); },
         [&] { cartel.CartelInicio(QStringLiteral("Cargando"), true); },
         [&] { cartel.CartelMostrar(cancelado); },
         [&] { cartel.CartelMostrar(cancelado, QStringLiteral("Cargando Datos")); },
         [&] { QvDbGridM1_->setPrimaryKey(QStringLiteral("Codigo")); },
         // An account has a row per branch: the pair is what tells them apart.
         [&] { QvDbGridM1_->setClaveFilas({QStringLiteral("Codigo"), QStringLiteral("Sucursal")}); },
         [&] { QvDbGridM1_->setSQL(QStringLiteral("Select * from VT_PARA_MAPAS ")); },
         [&] { QvDbGridM1_->setColumnas(true); },
         [&] { QvDbGridM1_->AjustarColumnas(); },
         [&] { QvDbGridM1_->LoadQvDBGrid(); },
         [&] { QvDbGridM1_->AjustarColumnas(); },
         [&] { cartel.CartelCerrar(); }});
    cargando_ = false;
    // The load walks the current cell over the page; the highlight follows
    // once, where the walk ended.
    if (completo) QvDbGridM1_MSFlexGridRowColChange();
}

int FrmPrincipalMapas::IndexCol(const QString& Titulo, const FlexGrid& Grid) const {
    return QvDbGridM1_->IndexColGrid(Titulo, Grid);
}

void FrmPrincipalMapas::ValidaLocalidad(QString& Localidad, QString& Provincia) const {
    if (!Provincia.isEmpty()) {
        Provincia = gAccesoDatos().ObtenerCampo(QStringLiteral("ta_estados"), Provincia, QStringLiteral("DESCRIPCION"),
                                                QStringLiteral("Codigo"));
        if (Provincia.isEmpty()) Provincia = QStringLiteral("Buenos Aires, Argentina");
    } else {
        Provincia = QStringLiteral("Buenos Aires");
    }
    const QString lugar = Localidad.trimmed();
    if (lugar == QLatin1String("CAP.FED.") || lugar == QLatin1String("CAPITAL FEDERAL") ||
        lugar == QLatin1String("CAP.FED")) {
        Localidad = QStringLiteral("Capital Federal");
        Provincia = QStringLiteral("Argentina");
    }
}

void FrmPrincipalMapas::QvDbGridM1_MSFlexGridRowColChange() {
    if (cargando_) return;
    FlexGrid& rejilla = *QvDbGridM1_->MsFlexGrid;
    ModeloFlexGrid& m = *rejilla.modelo();
    if (m.Rows() < 2 || m.Cols() < 2) return;
    // Two range operations that leave the current cell where it is; the
    // header row is never painted as a data row.
    rejilla.setUpdatesEnabled(false);
    m.colorearRango(1, 1, m.Rows() - 1, m.Cols() - 1, 0, 0);
    if (m.Row() >= m.FixedRows()) {
        m.colorearRango(m.Row(), 1, m.Row(), m.Cols() - 1, m.BackColorSel(), m.ForeColorSel());
    }
    rejilla.setUpdatesEnabled(true);
}

void FrmPrincipalMapas::QvDbGridM1_Toolbar3Click(QAction* Button) {
    const QString clave = Button->objectName();
    const auto es = [&](const char* k) { return clave.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (es("Configurar")) configurar();
    else if (es("SALIR")) close();
    else if (es("MAPA")) agregarAlMapa();
}

void FrmPrincipalMapas::configurar() {
    ++accionesEnCurso_;
    const QString rutina = QStringLiteral("Form_Load");
    ComandoModulo comando;
    qint64 proceso = 0;
    if (pasos(rutina, {[&] { comando = ArmarComandoModulo(QStringLiteral("CFGConsQVX"), QStringLiteral("vt_pl_clientes")); },
                       [&] { proceso = IniciarModulo(comando); }})) {
        const Sistema& sistema = gSistema();
        Sistema::EstadoProceso estado = sistema.EstadoDeProceso(proceso);
        if (estado == Sistema::EstadoProceso::SinConsulta) {
            AvisarOpcionNoImplementada();
        } else {
            // The tool may run for as long as the user needs it.
            do {
                Esperar(1000);
                estado = sistema.EstadoDeProceso(proceso);
            } while (estado == Sistema::EstadoProceso::Corriendo);
        }
        CargarDatos();
    }
    --accionesEnCurso_;
    liberarSiLibre();
}

void FrmPrincipalMapas::agregarAlMapa() {
    ++accionesEnCurso_;
    const QString rutina = QStringLiteral("Form_Load");
    Dll_Display& cartel = gCartel();
    FlexGrid& rejilla = *QvDbGridM1_->MsFlexGrid;
    int agregadas = 0;
    bool cancelado = false;
    bool seguir = pasos(rutina, {[&] { cartel.CartelInicio(QStringLiteral("Agregar direcciones"), true); },
                                 [&] { rejilla.setCol(IndexCol(QvDbGridM1_->PrimaryKey(), rejilla)); }});
    // The list is numbered once after the last row rather than after each
    // one: the same numbers, without renumbering the whole list 4000 times.
    // Not while it is sorted on a column the numbering writes, whose order
    // each numbering changes.
    const int orden = mapa_.lvwDB().ColumnaOrden();
    const bool numerarAlFinal = !mapa_.noAsignaOrdinal && orden != FrmMapa::colOrden && orden != FrmMapa::colMarcador;
    if (numerarAlFinal) mapa_.noAsignaOrdinal = true;
    // An empty view still shows one blank row, which is no account.
    const int filas = QvDbGridM1_->motor().estado().TotalRegistros == 0 ? 0 : rejilla.Rows() - 1;
    // The page's accounts read in a few statements rather than one read per row.
    const FrmMapa::CuentasAnticipadas anticipadas(mapa_, cuentasDeLaPagina(seguir ? filas : 0));
    QElapsedTimer ultimoAviso;
    // The grid's picture follows the rows at a pace the eye can take, not at
    // every pump of the notice: each picture of it is a whole page repainted.
    std::optional<PinturaEspaciada> pintura(std::in_place, QvDbGridM1_, kPinturaMs);
    for (int fila = 1; seguir && !cancelado && fila <= filas; ++fila) {
        QString codigo, sucursal;
        seguir = pasos(
            rutina,
            {[&] { rejilla.setRow(fila); },
             [&] { codigo = rejilla.TextMatrix(fila, rejilla.Col()); },
             [&] { sucursal = rejilla.TextMatrix(fila, IndexCol(QStringLiteral("Sucursal"), rejilla)); },
             [&] {
                 mapa_.AgregaCuenta(codigo, sucursal, QString(), QString(), QString(), QString(), QString(),
                                    QString(), QString());
                 ++agregadas;
             },
             [&] {
                 // The notice and the pending events every ~16 ms; a press on
                 // its cancel button only arrives with them, and it is read
                 // after every row.
                 if (!ultimoAviso.isValid() || ultimoAviso.elapsed() >= 16) {
                     pintura->Bombear([&] {
                         cartel.CartelMostrar(cancelado, QStringLiteral("Agregando Direcciones"), codigo);
                     });
                     ultimoAviso.restart();
                 } else {
                     cancelado = cartel.CartelCancelado();
                 }
             }});
    }
    pintura.reset();  // repainted once, as the loop left it
    if (numerarAlFinal) {
        mapa_.noAsignaOrdinal = false;
        if (agregadas > 0) mapa_.AsignarOrdinal();
    }
    if (seguir) {
        seguir = pasos(rutina, {[&] { cartel.CartelCerrar(); },
                                [&] {
                                    Mensajes::MsgBox(QStringLiteral("Se agregaron al mapa ") + QString::number(agregadas) +
                                                         QStringLiteral(" direcciones"),
                                                     Estilo::vbInformation, QStringLiteral("Atencion"));
                                }});
    }
    if (seguir) CargarDatos();
    --accionesEnCurso_;
    liberarSiLibre();
}

QVector<QPair<QString, QString>> FrmPrincipalMapas::cuentasDeLaPagina(int filas) const {
    QVector<QPair<QString, QString>> cuentas;
    // Read quietly: a column the loop cannot read fails there, in its own step.
    try {
        const FlexGrid& rejilla = *QvDbGridM1_->MsFlexGrid;
        const int codigo = IndexCol(QvDbGridM1_->PrimaryKey(), rejilla);
        const int sucursal = IndexCol(QStringLiteral("Sucursal"), rejilla);
        cuentas.reserve(filas);
        for (int fila = 1; fila <= filas; ++fila)
            cuentas.append({rejilla.TextMatrix(fila, codigo), rejilla.TextMatrix(fila, sucursal)});
    } catch (...) {
        cuentas.clear();
    }
    return cuentas;
}

void FrmPrincipalMapas::closeEvent(QCloseEvent* evento) {
    QWidget::closeEvent(evento);
    liberar_ = true;
    liberarSiLibre();
}

void FrmPrincipalMapas::liberarSiLibre() {
    // An action still running (waiting for the tool, adding rows) has this
    // window and its grid on the call stack: it goes when that one ends.
    if (liberar_ && accionesEnCurso_ == 0) deleteLater();
}
