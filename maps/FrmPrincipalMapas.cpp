#include "maps/FrmPrincipalMapas.h"

#include "core/Dll_Display.h"
#include "core/Globales.h"
#include "core/Lanzador.h"
#include "core/MensajeError.h"
#include "gridext/QvDbGridM.h"
#include "maps/FrmMapa.h"
#include "platform/Bombeo.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QAction>
#include <QPointer>

namespace {

constexpr int kTwips = 15;
const QString kCargarDatos = QStringLiteral("Cargar Datos");
const QString kFormLoad = QStringLiteral("Form_Load");

QPointer<FrmPrincipalMapas>& instancia() {
    static QPointer<FrmPrincipalMapas> p;
    return p;
}

// The picker's saved grid: pages of 4000, no chosen columns.
BolsaPropiedades valoresGuardados() {
    BolsaPropiedades b;
    b.WriteProperty(QStringLiteral("PageSize"), 4000);
    b.WriteProperty(QStringLiteral("AnchoColFijo"), false);
    b.WriteProperty(QStringLiteral("Columnas"), false);
    b.WriteProperty(QStringLiteral("OcultarOrdenar"), false);
    b.WriteProperty(QStringLiteral("OrdenSent"), 0);
    b.WriteProperty(QStringLiteral("FormatDate"), 103);
    b.WriteProperty(QStringLiteral("PrimaryKey"), QStringLiteral("ID"));
    return b;
}

// A step of a routine whose failure closes the notice before the error box
// (titled with the routine); false when the user chose to leave the routine.
bool paso(const QString& rutina, const std::function<void()>& accion) {
    return PasoVigilado(rutina, [&] {
               try {
                   accion();
               } catch (const vb::ErrorVB&) {
                   gCartel().CartelCerrar();
                   throw;
               }
           }) != FinPaso::Salir;
}

// Each step on its own, its failure passed over.
void aparte(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const vb::ErrorVB&) {
    }
}

}  // namespace

FrmPrincipalMapas::FrmPrincipalMapas(FrmMapa& mapa)
    : QWidget(&mapa, Qt::Window), QvDbGridM1(new QvDbGridM(valoresGuardados(), this)),
      mapa_(mapa) {
    setObjectName(QStringLiteral("FrmPrincipalMapas"));
    setWindowTitle(QStringLiteral("Actualización de Contactos"));
    setAttribute(Qt::WA_DeleteOnClose);
    QvDbGridM1->setObjectName(QStringLiteral("QvDbGridM1"));
    resize(QvDbGridM1->width() + 200 / kTwips, QvDbGridM1->height() + 500 / kTwips);
    connect(QvDbGridM1, &FrenteGrilla::MSFlexGridRowColChange, this,
            &FrmPrincipalMapas::QvDbGridM1_MSFlexGridRowColChange);
    connect(QvDbGridM1, &QvDbGridM::Toolbar3Click, this, &FrmPrincipalMapas::QvDbGridM1_Toolbar3Click);
}

void FrmPrincipalMapas::Abrir(FrmMapa& mapa) {
    QPointer<FrmPrincipalMapas>& p = instancia();
    if (!p) {
        p = new FrmPrincipalMapas(mapa);
        p->show();
        p->Form_Load();
    }
    p->show();
    p->raise();
    p->activateWindow();
}

void FrmPrincipalMapas::Form_Load() {
    aparte([&] { CargarDatos(); });
    aparte([&] {
        QvDbGridM1->setFocus();
        QvDbGridM1->MsFlexGrid->setFocus();
    });
    aparte([&] { QvDbGridM1->MsFlexGrid->modelo()->moverA(1, 1); });
    aparte([&] {
        QvDbGridM1->setGuiaEnabled(false);
        QvDbGridM1->setSobreEnabled(false);
    });
}

void FrmPrincipalMapas::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // A window too small for the grid leaves it as it was.
    const int ancho = width() - 200 / kTwips, alto = height() - 500 / kTwips;
    if (ancho > 0 && alto > 0) QvDbGridM1->setGeometry(0, 0, ancho, alto);
}

void FrmPrincipalMapas::CargarDatos() {
    bool cancelado = false;
    if (!paso(kCargarDatos, [&] { QvDbGridM1->MsFlexGrid->modelo()->setFillStyle(1); })) return;
    if (!paso(kCargarDatos, [&] {
            gCartel().CartelInicio(QStringLiteral("Cargando"), true);
            gCartel().CartelMostrar(cancelado);
            gCartel().CartelMostrar(cancelado, QStringLiteral("Cargando Datos"));
        }))
        return;
    if (!paso(kCargarDatos, [&] {
            QvDbGridM1->setPrimaryKey(QStringLiteral("Codigo"));
            QvDbGridM1->setSQL(QStringLiteral("Select * from VT_PARA_MAPAS "));
            QvDbGridM1->setColumnas(true);
        }))
        return;
    if (!paso(kCargarDatos, [&] {
            QvDbGridM1->AjustarColumnas();
            QvDbGridM1->LoadQvDBGrid();
            QvDbGridM1->AjustarColumnas();
        }))
        return;
    paso(kCargarDatos, [&] { gCartel().CartelCerrar(); });
}

int FrmPrincipalMapas::IndexCol(const QString& Titulo, const FlexGrid& Grid) const {
    return QvDbGridM1->IndexColGrid(Titulo, Grid);
}

void FrmPrincipalMapas::ValidaLocalidad(QString& Localidad, QString& Provincia) const {
    if (!Provincia.isEmpty()) {
        Provincia = gAccesoDatos().ObtenerCampo(QStringLiteral("ta_estados"), Provincia, QStringLiteral("DESCRIPCION"),
                                                QStringLiteral("Codigo"));
        if (Provincia.isEmpty()) Provincia = QStringLiteral("Buenos Aires, Argentina");
    } else {
        Provincia = QStringLiteral("Buenos Aires");
    }
    const QString l = Localidad.trimmed();
    if (l == QLatin1String("CAP.FED.") || l == QLatin1String("CAPITAL FEDERAL") || l == QLatin1String("CAP.FED")) {
        Localidad = QStringLiteral("Capital Federal");
        Provincia = QStringLiteral("Argentina");
    }
}

void FrmPrincipalMapas::QvDbGridM1_MSFlexGridRowColChange() {
    if (pintando_) return;
    pintando_ = true;
    FlexGrid& grilla = *QvDbGridM1->MsFlexGrid;
    ModeloFlexGrid& m = *grilla.modelo();
    const int fila = m.Row(), columna = m.Col();
    grilla.setUpdatesEnabled(false);
    // Only the row that had the selection colours goes back to the normal
    // ones, and the current row takes them: two ranges, whatever the page's size.
    const auto pintar = [&](int r, long fondo, long texto) {
        m.setRow(r);
        m.setCol(1);
        m.setRowSel(r);
        m.setColSel(m.Cols() - 1);
        m.setCellBackColor(fondo);
        m.setCellForeColor(texto);
    };
    aparte([&] {
        if (filaPintada_ >= 1 && filaPintada_ < m.Rows() && filaPintada_ != fila)
            pintar(filaPintada_, m.BackColor(), m.ForeColor());
    });
    filaPintada_ = -1;
    aparte([&] {
        if (fila < 1 || m.Cols() < 2) return;
        pintar(fila, m.BackColorSel(), m.ForeColorSel());
        filaPintada_ = fila;
    });
    aparte([&] { m.moverA(fila, columna); });
    grilla.setUpdatesEnabled(true);
    pintando_ = false;
}

void FrmPrincipalMapas::QvDbGridM1_Toolbar3Click(QAction* Button) {
    const QString clave = Button->objectName().toUpper();
    if (clave == QLatin1String("SALIR")) {
        close();  // deleted later, outside the grid's signal
    } else if (clave == QLatin1String("MAPA")) {
        agregarAlMapa();
    } else if (clave == QLatin1String("CONFIGURAR")) {
        QString parametro = QStringLiteral("vt_pl_clientes");
        qint32 proceso = 0;
        MenuExes(QStringLiteral("CFGConsQVX"), parametro, proceso);
        CargarDatos();
    }
}

void FrmPrincipalMapas::agregarAlMapa() {
    const QPointer<FrmPrincipalMapas> vivo(this);
    FlexGrid& grilla = *QvDbGridM1->MsFlexGrid;
    ModeloFlexGrid& m = *grilla.modelo();
    if (!paso(kFormLoad, [&] { gCartel().CartelInicio(QStringLiteral("Agregar direcciones"), true); })) return;
    int clave = 0;
    if (!paso(kFormLoad, [&] {
            clave = IndexCol(QvDbGridM1->PrimaryKey(), grilla);
            m.setCol(clave);
        }))
        return;
    int agregadas = 0;
    bool cancelado = false;
    // A query without rows leaves one empty row under the headers: no account.
    const int filas = QvDbGridM1->motor().estado().TotalRegistros == 0 ? 0 : m.Rows() - 1;
    for (int r = 1; r <= filas && !cancelado; ++r) {
        QString codigo;
        if (!paso(kFormLoad, [&] {
                m.setRow(r);
                codigo = m.TextMatrix(r, clave);
                const QString sucursal = m.TextMatrix(r, IndexCol(QStringLiteral("Sucursal"), grilla));
                mapa_.AgregaCuenta(codigo, sucursal, QString(), QString(), QString(), QString(), QString(), QString(),
                                   QString());
                ++agregadas;
            }))
            return;
        platform::bombearMensajes();
        if (!vivo) return;
        if (!paso(kFormLoad, [&] {
                gCartel().CartelMostrar(cancelado, QStringLiteral("Agregando Direcciones"), codigo);
            }))
            return;
    }
    if (!paso(kFormLoad, [&] {
            gCartel().CartelCerrar();
            Mensajes::MsgBox(QStringLiteral("Se agregaron al mapa %1 direcciones").arg(agregadas), Estilo::vbInformation,
                             QStringLiteral("Atencion"));
        }))
        return;
    paso(kFormLoad, [&] { CargarDatos(); });
}
