/*
 * Builds the event editor's window, loads its lists and starting values, and routes its keys and
 * buttons. The constructor lays out the controls and then installs the key filter on them; Mostrar
 * runs Form_Load once, which fills the lists, resets the boxes, loads an existing event and picks
 * the layout with or without equipment. Boxes are reached by index or by DataField name, and the
 * multi-line detail, index 3, is kept outside the box array, so the access methods treat it apart.
 * The toolbar and the function keys end in the same routines.
 */
#include "agenda/FrmNovedades.h"

#include "agenda/ErrorConexion.h"
#include "core/Globales.h"
#include "core/Inicio.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "platform/Bombeo.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {

// Client area 10560 x 6015 twips at 15 twips a pixel.
constexpr int kAncho = 704, kAlto = 401;
// Height of the detail box with the equipment block shown, and covering it.
constexpr int kDetalleConEquipo = 1800 / 15, kDetalleSinEquipo = 2640 / 15;
// Top of the detail box in pixels. The equipment block hangs from it: 114 + 120 = 234 is where the
// block starts, and 114 + 176 = 290 is where both the block and the full-height detail end.
constexpr int kTopeDetalle = 114;

const char* const kBandaAzul = "background-color: #0000FF; color: white; font-weight: bold;";

// Positions are relative to the parent widget, so boxes inside the equipment block or the yellow
// row count from that container's corner, not from the window's.
void ubicar(QWidget* w, int x, int y, int ancho, int alto) { w->setGeometry(x, y, ancho, alto); }

QLabel* etiqueta(const QString& texto, QWidget* padre, int x, int y, int ancho, int alto = 16) {
    auto* l = new QLabel(texto, padre);
    ubicar(l, x, y, ancho, alto);
    return l;
}

// A small round mark of the priority's colour, the option's picture.
QIcon marca(const QColor& color) {
    // The circle is 10 pixels wide in a 12 pixel square, which leaves a margin of one pixel for
    // the outline and its smoothed edge.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(color.darker(150));
    pintor.setBrush(color);
    pintor.drawEllipse(1, 1, 10, 10);
    return QIcon(p);
}

// The key is stored as the action's data, which the click handlers and buscarAccion read. The
// buttons carry an icon and no text, so the tooltip is what names them to the user.
QAction* accion(QToolBar* barra, const QString& clave, const QString& tip, QStyle::StandardPixmap imagen) {
    QAction* a = barra->addAction(barra->style()->standardIcon(imagen), QString());
    a->setObjectName(clave);
    a->setData(clave);
    a->setToolTip(tip);
    return a;
}

// Returns null for an unknown key or a toolbar not yet built, so callers must test the result
// before using it.
QAction* buscarAccion(const QToolBar* barra, const QString& clave) {
    if (!barra) return nullptr;
    for (QAction* a : barra->actions()) {
        if (a->data().toString().compare(clave, Qt::CaseInsensitive) == 0) return a;
    }
    return nullptr;
}

}  // namespace

FrmNovedades::FrmNovedades(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmNovedades"));
    setWindowTitle(QStringLiteral("Novedades"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kAncho, kAlto);
    construir();
    // The filter goes on after construir because findChildren sees just the widgets that exist by
    // then. A control created later would need its own installEventFilter, or F2, F5 and Esc would
    // not reach the window while it has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

FrmNovedades::~FrmNovedades() = default;

void FrmNovedades::Abrir(const QString& id, bool obligatorioMantenimiento, const QString& codigoMant) {
    // The editor lives on the stack for the length of the modal show. The fields are set before
    // Mostrar because Form_Load reads them there.
    FrmNovedades editor;
    editor.Id = id;
    editor.ObligatorioMantenimiento = obligatorioMantenimiento;
    editor.CodigoMant = codigoMant;
    editor.Mostrar();
}

int FrmNovedades::Mostrar() {
    if (!cargado_) {
        // Set before the load runs, so a load that fails is not repeated by a second call to
        // Mostrar.
        cargado_ = true;
        PasoMostrarError(QStringLiteral("Form_Load"), [this] { Form_Load(); });
    }
    gConversor().PrepararFormulario(this);
    return Mensajes::MostrarModal(this);
}

// ---- construction ----

CajaTexto* FrmNovedades::nuevaCaja(int i, const char* campo, const char* tag, int largo, QWidget* padre) {
    auto* c = new CajaTexto(padre);
    c->setObjectName(QStringLiteral("txtfields_%1").arg(i));
    c->setDataField(QString::fromLatin1(campo));
    c->setTag(QString::fromLatin1(tag));
    // A length of 0 leaves the box's own limit in place.
    if (largo > 0) c->setMaxLength(largo);
    // The index given here is the box's identity for the rest of the class: the tab order, the
    // enabling loops of Form_Load and the key handlers use the number, while texto and fijarTexto
    // find it through the DataField.
    txtfields_[i] = c;
    connect(c, &CajaTexto::GotFocus, this, [this, i] { txtfields_GotFocus(i); });
    return c;
}

void FrmNovedades::construir() {
    // Slots 0 to 18 must exist before the builders run, since nuevaCaja stores by index. No
    // builder fills slot 3, because the detail is a CajaMemo and not a CajaTexto.
    txtfields_.fill(nullptr, 19);

    TBar = new QToolBar(this);
    TBar->setObjectName(QStringLiteral("TBar"));
    TBar->setOrientation(Qt::Vertical);
    TBar->setIconSize(QSize(24, 24));
    accion(TBar, QStringLiteral("Consultar"), QStringLiteral("[F5] Consultar"), QStyle::SP_FileDialogContentsView);
    accion(TBar, QStringLiteral("Guardar"), QStringLiteral("[F2] Guardar"), QStyle::SP_DialogSaveButton);
    accion(TBar, QStringLiteral("Salir"), QStringLiteral("[Esc] Salir"), QStyle::SP_DialogCloseButton);
    ubicar(TBar, 2, 2, 38, 120);
    connect(TBar, &QToolBar::actionTriggered, this, [this](QAction* a) {
        const QString clave = a->data().toString();
        PasoMostrarError(QStringLiteral("TBar_ButtonClick"), [&] { TBar_ButtonClick(clave); });
    });

    // construirPie comes after the other builders because it styles the bands they have collected
    // in bandas_, and ordenTabulacion comes last because it needs controls from several of them.
    construirGeneral();
    construirDetalle();
    construirEstado();
    construirAgendar();
    construirPie();
    ordenTabulacion();
    // A QDialog makes its push buttons automatic defaults, so Enter in some control could press
    // "Calcular Vst". Clearing both flags leaves Enter to the handlers.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void FrmNovedades::construirGeneral() {
    auto* banda = etiqueta(QStringLiteral("  Datos Generales"), this, 44, 0, 472);
    bandas_ << banda;
    etiqueta(QStringLiteral("Fecha:"), this, 46, 24, 48);
    ubicar(nuevaCaja(0, "Fecha", "fecha", 10, this), 96, 22, 76, 20);
    etiqueta(QStringLiteral("Hora:"), this, 180, 24, 32);
    ubicar(nuevaCaja(4, "Hora", "", 10, this), 214, 22, 64, 20);
    etiqueta(QStringLiteral("Numero:"), this, 380, 24, 46);
    CajaTexto* numero = nuevaCaja(6, "Numero", "", 15, this);
    // The user cannot type the number; InicializaNovedad fills it from UltimoEvento.
    numero->setEnabled(false);
    ubicar(numero, 428, 22, 80, 20);
    etiqueta(QStringLiteral("Cuenta:"), this, 46, 48, 48);
    ubicar(nuevaCaja(1, "Cuenta", "Cuentas", 15, this), 96, 46, 96, 20);
    LblCuenta = etiqueta(QStringLiteral("..."), this, 196, 46, 312, 20);
    LblCuenta->setObjectName(QStringLiteral("LblCuenta"));
    LblCuenta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etiqueta(QStringLiteral("Novedad:"), this, 46, 72, 48);
    ubicar(nuevaCaja(2, "IdTarea", "Tareas", 4, this), 96, 70, 44, 20);
    lblTarea = etiqueta(QStringLiteral("..."), this, 144, 70, 364, 20);
    lblTarea->setObjectName(QStringLiteral("lblTarea"));
    lblTarea->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    bandas_ << etiqueta(QStringLiteral("  Prioridad"), this, 520, 0, 184);
    const char* textos[] = {"Alta", "Intermedia", "Baja", "Finalizado"};
    const QColor colores[] = {QColor(220, 40, 40), QColor(240, 160, 0), QColor(40, 160, 60), QColor(130, 130, 130)};
    for (int k = 0; k < 4; ++k) {
        // The array counts from 0 and the object names from 1, so optPri[0] is "optPri1". The four
        // buttons share the window as parent, which makes them exclusive with no button group.
        optPri[k] = new QRadioButton(QString::fromLatin1(textos[k]), this);
        optPri[k]->setObjectName(QStringLiteral("optPri%1").arg(k + 1));
        optPri[k]->setIcon(marca(colores[k]));
        ubicar(optPri[k], 534, 20 + 24 * k, 150, 20);
    }
    // The fourth option stays in the array but cannot be clicked, and ordenTabulacion leaves it
    // out. The second one, "Intermedia", is the choice of a window just built.
    optPri[3]->setVisible(false);
    optPri[1]->setChecked(true);
}

void FrmNovedades::construirDetalle() {
    bandas_ << etiqueta(QStringLiteral("  Detalle"), this, 44, 98, 472);

    // The equipment boxes sit in a container of their own so that one setVisible call shows or
    // hides them together. It is 176 - 120 = 56 pixels high, exactly the strip that the
    // full-height detail covers.
    bloqueEquipo_ = new QWidget(this);
    bloqueEquipo_->setObjectName(QStringLiteral("bloqueEquipo"));
    ubicar(bloqueEquipo_, 44, kTopeDetalle + kDetalleConEquipo, 472, kDetalleSinEquipo - kDetalleConEquipo);
    QWidget* b = bloqueEquipo_;
    etiqueta(QStringLiteral("Mantenimiento de equipo"), b, 0, 2, 160, 14);
    etiqueta(QStringLiteral("Ultima Visita"), b, 164, 2, 64, 14);
    etiqueta(QStringLiteral("Hs.Actuales"), b, 232, 2, 58, 14);
    etiqueta(QStringLiteral("Hs.Mant"), b, 294, 2, 46, 14);
    etiqueta(QStringLiteral("Hs. Sem"), b, 344, 2, 46, 14);
    CmdCalcularVisita = new QPushButton(QStringLiteral("Calcular Vst"), b);
    CmdCalcularVisita->setObjectName(QStringLiteral("CmdCalcularVisita"));
    CmdCalcularVisita->setToolTip(QStringLiteral("Calcula la Fecha estimada para el proximo mantenimiento"));
    ubicar(CmdCalcularVisita, 394, 0, 78, 17);
    connect(CmdCalcularVisita, &QPushButton::clicked, this, [this] { CmdCalcularVisita_Click(); });

    ubicar(nuevaCaja(15, "CodigoMant", "Mantenimiento", 25, b), 0, 17, 160, 19);
    ubicar(nuevaCaja(14, "FhUltimoMantenimiento", "FECHA", 10, b), 164, 17, 64, 19);
    CajaTexto* hs = nuevaCaja(10, "HsActuales", "", 15, b);
    hs->setToolTip(QStringLiteral("Hs.Actuales"));
    ubicar(hs, 232, 17, 58, 19);
    hs = nuevaCaja(11, "HsMantenimiento", "", 15, b);
    hs->setToolTip(QStringLiteral("Hs. para Mantenimiento"));
    ubicar(hs, 294, 17, 46, 19);
    hs = nuevaCaja(12, "HsSemanales", "", 15, b);
    hs->setToolTip(QStringLiteral("Hs. Semanales"));
    ubicar(hs, 344, 17, 46, 19);
    // The three counters start disabled; Form_Load enables them when the window opens with
    // equipment.
    for (int i : {10, 11, 12}) txtfields_[i]->setEnabled(false);
    ubicar(nuevaCaja(13, "FhProximoMantenimiento", "FECHA", 10, b), 394, 17, 78, 19);

    // The yellow row of the complete (special) service.
    auto* especial = new QFrame(b);
    especial->setObjectName(QStringLiteral("filaEspecial"));
    especial->setStyleSheet(QStringLiteral("QFrame#filaEspecial { background-color: #FFFFC0; }"));
    ubicar(especial, 0, 37, 472, 19);
    etiqueta(QStringLiteral("Tipo de Mantenimiento completo"), especial, 1, 2, 162, 15);
    ubicar(nuevaCaja(17, "FhUltimoMantenimientoEsp", "FECHA", 10, especial), 164, 0, 64, 19);
    hs = nuevaCaja(16, "HsMantenimientoEsp", "", 15, especial);
    hs->setToolTip(QStringLiteral("Hs. para Mantenimiento"));
    ubicar(hs, 294, 0, 46, 19);
    ubicar(nuevaCaja(18, "FhProximoMantenimientoEsp", "FECHA", 10, especial), 394, 0, 78, 19);

    // Its name follows the pattern of the other boxes although it is not in txtfields_. It is laid
    // over the equipment block at full height and raised above it, so Form_Load uncovers the block
    // just by shortening the detail to 120 pixels.
    detalle_ = new CajaMemo(this);
    detalle_->setObjectName(QStringLiteral("txtfields_3"));
    detalle_->setDataField(QStringLiteral("Detalle"));
    ubicar(detalle_, 44, kTopeDetalle, 472, kDetalleSinEquipo);
    detalle_->raise();
    connect(detalle_, &CajaMemo::GotFocus, this, [this] { txtfields_GotFocus(3); });
}

void FrmNovedades::construirEstado() {
    bandas_ << etiqueta(QStringLiteral(" ESTADO"), this, 520, 98, 184);
    ubicar(nuevaCaja(5, "CodigoEstado", "V_TA_STATUS", 4, this), 526, 116, 50, 20);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    ubicar(MSFlexGrid1, 526, 140, 172, 122);
    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::KeyDown, this, [this](int& KeyCode, int&) {
        // Enter on the grid picks the current row as a click does. The window's key filter lets
        // this key pass, since the grid is not one of the boxes.
        if (KeyCode == 13) MSFlexGrid1_Click();
    });
    lblEstado = etiqueta(QStringLiteral("..."), this, 526, 266, 172, 22);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblEstado->setStyleSheet(QStringLiteral("background-color: white;"));
}

void FrmNovedades::construirAgendar() {
    auto* franja = new QFrame(this);
    franja->setObjectName(QStringLiteral("franjaAgendar"));
    franja->setStyleSheet(QStringLiteral("QFrame#franjaAgendar { background-color: #000080; }"));
    ubicar(franja, 0, 294, kAncho, 17);
    // These two labels take their style here and stay out of bandas_, whose blue background would
    // otherwise be painted over the navy strip.
    for (QLabel* l : {etiqueta(QStringLiteral("Agendar:"), franja, 44, 0, 80),
                      etiqueta(QStringLiteral("Fecha y hora:"), franja, 520, 0, 80)})
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    CajaTexto* concepto = nuevaCaja(8, "ConceptoNuevo", "", 150, this);
    concepto->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    ubicar(concepto, 44, 313, 472, 20);
    ubicar(nuevaCaja(7, "FechaNueva", "fecha", 10, this), 520, 313, 80, 20);
    ubicar(nuevaCaja(9, "HoraNueva", "FMTHORA", 5, this), 604, 313, 50, 20);
    auto* linea = etiqueta(QStringLiteral(" Completando el Campo Agendar, Fecha y hora, se agrega en su agenda y genera una "
                                          "nueva entrada en novedades"),
                           this, 44, 334, 660, 14);
    linea->setObjectName(QStringLiteral("lblAgendar"));
}

void FrmNovedades::construirPie() {
    bandas_ << etiqueta(QStringLiteral("  Asignado a:"), this, 0, 350, 300);
    cboUsuarios = new QComboBox(this);
    cboUsuarios->setObjectName(QStringLiteral("cboUsuarios"));
    ubicar(cboUsuarios, 6, 372, 288, 22);

    bandas_ << etiqueta(QStringLiteral("  Timer"), this, 304, 350, 400);
    TbarTimer = new QToolBar(this);
    TbarTimer->setObjectName(QStringLiteral("TbarTimer"));
    TbarTimer->setIconSize(QSize(18, 18));
    accion(TbarTimer, QStringLiteral("Play"), QStringLiteral("Iniciar"), QStyle::SP_MediaPlay);
    accion(TbarTimer, QStringLiteral("Stop"), QStringLiteral("Terminar"), QStyle::SP_MediaStop);
    accion(TbarTimer, QStringLiteral("Pausa"), QStringLiteral("Pausa"), QStyle::SP_MediaPause);
    ubicar(TbarTimer, 308, 369, 90, 28);
    connect(TbarTimer, &QToolBar::actionTriggered, this,
            [this](QAction* a) { TbarTimer_ButtonClick(a->data().toString()); });
    etiqueta(QStringLiteral("Inicio:"), this, 402, 368, 64, 14);
    etiqueta(QStringLiteral("Finalización:"), this, 402, 384, 64, 14);
    lblInicio = etiqueta(QStringLiteral("00:00:00"), this, 468, 368, 56, 14);
    lblInicio->setObjectName(QStringLiteral("lblInicio"));
    lblFin = etiqueta(QStringLiteral("00:00:00"), this, 468, 384, 56, 14);
    lblFin->setObjectName(QStringLiteral("lblFin"));
    lblTimer = etiqueta(QStringLiteral("00:00:00"), this, 530, 368, 168, 28);
    lblTimer->setObjectName(QStringLiteral("lblTimer"));
    lblTimer->setAlignment(Qt::AlignCenter);
    lblTimer->setStyleSheet(QStringLiteral("background-color: #404040; color: #00FF00; font-weight: bold;"));

    // Done in the last builder that adds a band, so the list is complete; a band added after this
    // loop would stay unstyled.
    for (QLabel* l : bandas_) l->setStyleSheet(QString::fromLatin1(kBandaAzul));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second. Building the window does not start the timer; Form_Load does that as its
    // last step.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void FrmNovedades::ordenTabulacion() {
    // The boxes' designed tab positions, then the other controls.
    const int cajas[] = {0, 4, 1, 2, 3, 8, 7, 9, 15, 14, 10, 11, 12, -1, 13, 17, 16, 18};
    QList<QWidget*> orden;
    // The value -1 marks the place of the "Calcular Vst" button among the boxes, and index 3
    // yields the detail because txtfields handles it. The status and number boxes, 5 and 6, are
    // missing from the array and join the order further down.
    for (int i : cajas) orden << (i < 0 ? static_cast<QWidget*>(CmdCalcularVisita) : txtfields(i));
    orden << cboUsuarios << optPri[0] << optPri[1] << optPri[2] << txtfields(5) << MSFlexGrid1 << txtfields(6);
    // setTabOrder links two widgets at a time, so the chain is built pair by pair from the front.
    for (int k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
}

// ---- access to the boxes ----

QWidget* FrmNovedades::txtfields(int i) const {
    if (i == 3) return detalle_;
    return txtfields_.value(i);
}

int FrmNovedades::indice(const QString& campo) const {
    // The detail is compared first because its slot in the array is null and the search over the
    // array could not find it.
    if (detalle_->DataField().compare(campo, Qt::CaseInsensitive) == 0) return 3;
    return gCamposForm().BuscarIndiceCampo(campo, txtfields_);
}

CajaTexto* FrmNovedades::caja(const QString& campo) const {
    // Finds one-line boxes; "Detalle" is not among them. Callers here use the result without a
    // test, so the name must be that of an existing box.
    return txtfields_.value(gCamposForm().BuscarIndiceCampo(campo, txtfields_));
}

QString FrmNovedades::texto(const QString& campo) const {
    const int i = indice(campo);
    if (i == 3) return detalle_->text();
    // An unknown field reads as empty text, and fijarTexto ignores one without a word, so a
    // misspelled name shows up as a blank box and not as an error.
    return i < 0 ? QString() : txtfields_[i]->text();
}

void FrmNovedades::fijarTexto(const QString& campo, const QString& valor) {
    const int i = indice(campo);
    if (i == 3)
        detalle_->setText(valor);
    else if (i >= 0)
        txtfields_[i]->setText(valor);
}

QAction* FrmNovedades::boton(const QString& clave) const { return buscarAccion(TBar, clave); }
QAction* FrmNovedades::botonTimer(const QString& clave) const { return buscarAccion(TbarTimer, clave); }

// ---- load, reset, lists ----

void FrmNovedades::Form_Load() {
    // The lists and the event below are read from the database, so a missing connection is set up
    // before anything else.
    if (!gAccesoDatos().Conectado()) InicializarSistema(false, QString(), QString(), 3);
    // The order matters. The reset selects item 0 of the user list, which must be there already,
    // and it clears the boxes, so the stored event can be loaded only after it.
    CargarUsuarios();
    InicializaNovedad();
    CargarEstados();
    if (Id != QLatin1String("0")) CargarNovedad();

    const Conversor conversor;
    // Tested after the load because loading an event can change CodigoMant. Either a required
    // equipment or a code that is not blank brings up the block.
    if (ObligatorioMantenimiento || !CodigoMant.trimmed().isEmpty()) {
        detalle_->resize(detalle_->width(), kDetalleConEquipo);
        bloqueEquipo_->setVisible(true);
        for (int i = 10; i <= 17; ++i) txtfields_[i]->setEnabled(true);
        // The caller's values go in first and llenarEquipo then writes the equipment's row over
        // them. If the caller passed 1200 current hours and the row holds 1350, the box ends with
        // 1350; the 1200 stays only when no row has that code.
        fijarTexto(QStringLiteral("HsActuales"), conversor.SinNulo(HsActuales));
        fijarTexto(QStringLiteral("HsMantenimiento"), conversor.SinNulo(HsMantenimiento));
        fijarTexto(QStringLiteral("HsSemanales"), conversor.SinNulo(HsSemanales));
        fijarTexto(QStringLiteral("FhProximoMantenimiento"), conversor.SinNulo(FhProximoMantenimiento));
        fijarTexto(QStringLiteral("FhUltimoMantenimiento"), conversor.SinNulo(FhUltimoMantenimiento));
        fijarTexto(QStringLiteral("CodigoMant"), CodigoMant);
        caja(QStringLiteral("FhUltimoMantenimiento"))->setEnabled(true);
        // A loaded event keeps its own account; only a blank account box
        // takes the equipment's.
        llenarEquipo(CodigoMant, texto(QStringLiteral("Cuenta")).trimmed().isEmpty());
    } else {
        // The detail covers the block; hidden too, so Tab never lands in a box
        // the user cannot see.
        detalle_->resize(detalle_->width(), kDetalleSinEquipo);
        bloqueEquipo_->setVisible(false);
        // Disabled as well as hidden, so the counters and the last visit are back in their
        // inactive state.
        for (int i = 10; i <= 14; ++i) txtfields_[i]->setEnabled(false);
    }
    Timer1->start();
}

bool FrmNovedades::llenarEquipo(const QString& codigo, bool conCuenta) {
    Recordset rs;
    if (!gAccesoDatos().ExisteRegistro(QStringLiteral("v_ma_mantenimientos"), codigo, QStringLiteral("codigo"), &rs)) {
        // ExisteRegistro answers false both for a missing row and for a failed read. This call
        // throws in the second case, so the false returned below means that there is no such
        // equipment.
        LevantarErrorConexion();
        return false;
    }
    const Conversor conversor;
    // These names serve twice, as columns of the row and as DataFields of the boxes, so a name
    // must match on both sides to be copied.
    for (const char* campo : {"HsActuales", "HsMantenimiento", "HsSemanales", "FhProximoMantenimiento",
                              "FhUltimoMantenimiento", "HsMantenimientoEsp", "FhProximoMantenimientoEsp",
                              "FhUltimoMantenimientoEsp"}) {
        const QString nombre = QString::fromLatin1(campo);
        fijarTexto(nombre, conversor.SinNulo(rs.valor(nombre)));
    }
    if (conCuenta) fijarTexto(QStringLiteral("Cuenta"), conversor.SinNulo(rs.valor(QStringLiteral("cuenta"))));
    // Set only once the boxes have been filled, so it names the equipment whose values are on
    // screen and not merely a code someone typed.
    equipoMostrado_ = codigo.trimmed();
    return true;
}

void FrmNovedades::InicializaNovedad() {
    // The work is cut into separate optional steps, each guarded on its own. This one must be
    // first: it resets the boxes, and the date, time and number written by later steps would be
    // lost if it ran after them.
    PasoOpcional([this] {
        gCamposForm().InicializarCampos(this);
        // The boxes no longer show any equipment's row, so the record of which one they show goes
        // too.
        equipoMostrado_.clear();
    });
    PasoOpcional([this] {
        // "Play" and "Guardar" on too: after a save by F2 while the stopwatch
        // ran they would otherwise stay off for the rest of the window's life.
        habilitarCronometro(false);
        TimerActivo = false;
        TimerPausado = false;
        for (QLabel* l : {lblTimer, lblInicio, lblFin}) l->setText(QStringLiteral("00:00:00"));
    });
    PasoOpcional([this] { setWindowTitle(QStringLiteral("Novedades")); });
    // Item 0 is the blank entry that CargarUsuarios puts at the top, meaning nobody is assigned.
    PasoOpcional([this] { cboUsuarios->setCurrentIndex(0); });
    PasoOpcional([this] {
        for (QLabel* l : {LblCuenta, lblTarea, lblEstado}) l->setText(QStringLiteral("..."));
    });
    PasoOpcional([this] {
        const QDateTime ahora = QDateTime::currentDateTime();
        fijarTexto(QStringLiteral("Fecha"), ahora.toString(QStringLiteral("dd/MM/yyyy")));
        fijarTexto(QStringLiteral("Hora"), ahora.toString(QStringLiteral("hh:mm:ss")));
    });
    PasoOpcional([this] {
        // The first reset runs from Form_Load, before the window is on screen; the focus is moved
        // only on later resets, when the window stays open for another event.
        if (isVisible()) caja(QStringLiteral("Fecha"))->setFocus();
    });
    // The number is a preview for the user: a new event takes its number inside the transaction of
    // the save, so the stored one can differ if someone else saved in between.
    PasoOpcional([this] { fijarTexto(QStringLiteral("Numero"), UltimoEvento()); });
    PasoOpcional([this] {
        if (ObligatorioMantenimiento) caja(QStringLiteral("FhUltimoMantenimiento"))->setEnabled(true);
    });
}

void FrmNovedades::CargarEstados() {
    PasoOpcional([this] {
        MSFlexGrid1->Clear();
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setCols(1);
        MSFlexGrid1->setFixedRows(0);
        MSFlexGrid1->setFixedCols(0);
        // The grid takes widths in twips, 15 to the pixel: a viewport of 170 pixels gives (170 -
        // 2) * 15 = 2520.
        MSFlexGrid1->setColWidth(0, (MSFlexGrid1->viewport()->width() - 2) * 15);
    });
    Recordset rs;
    PasoOpcional([&rs] {
        gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT * FROM V_TA_STATUS ORDER BY DESCRIPCION"), rs, 0, 1);
    });
    const Conversor conversor;
    // The query runs in an optional step, so the recordset may not be open here; then the loop is
    // skipped.
    while (rs.Abierto() && !rs.EOF()) {
        PasoOpcional([&] {
            // The last grid row is the free one. It is filled and a new free row is added below:
            // with three statuses Rows goes 1, 2, 3, 4, and the step after the loop drops the
            // spare to leave 3. With no status it goes from 1 to 0.
            const int fila = MSFlexGrid1->Rows() - 1;
            // MSFlexGrid1_Click takes this text apart at " - ", so the separator must stay the
            // same in both places.
            MSFlexGrid1->setTextMatrix(fila, 0,
                                       conversor.AjustarCodigo(conversor.SinNulo(rs.valor(QStringLiteral("CODIGOESTADO"))), 4) +
                                           QStringLiteral(" - ") + conversor.SinNulo(rs.valor(QStringLiteral("Descripcion"))));
            // The cell colours and the bold font apply to the current cell, so the row and column
            // are selected first.
            MSFlexGrid1->setRow(fila);
            MSFlexGrid1->setCol(0);
            const QVariant color = rs.valor(QStringLiteral("Color"));
            // A status with no colour keeps the grid's own background.
            if (!color.isNull()) MSFlexGrid1->setCellBackColor(long(color.toLongLong()));
            MSFlexGrid1->setCellForeColor(0);
            MSFlexGrid1->setCellFontBold(true);
            MSFlexGrid1->setRows(fila + 2);
        });
        // Kept outside the optional step, so the loop moves on even when filling a row broke off
        // halfway; inside it, such a row could repeat for ever.
        rs.MoveNext();
    }
    PasoOpcional([this] { MSFlexGrid1->setRows(MSFlexGrid1->Rows() - 1); });
    PasoOpcional([&rs] { gAccesoDatos().CerrarRecordset(rs); });
}

void FrmNovedades::MSFlexGrid1_Click() {
    QString codigo, descripcion;
    PasoOpcional([&] {
        // An empty grid gives an empty text, and the click then blanks the status code and its
        // label.
        const QString fila = MSFlexGrid1->Rows() > 0 ? MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 0) : QString();
        // Splits at the first separator, so a description may contain " - " itself. For "0001 - En
        // curso" corte is 4, the code is "0001" and the description starts at 4 + 3 = 7. The trim
        // removes any padding of the code.
        const int corte = fila.indexOf(QStringLiteral(" - "));
        codigo = (corte < 0 ? fila : fila.left(corte)).trimmed();
        descripcion = corte < 0 ? QString() : fila.mid(corte + 3).trimmed();
    });
    PasoOpcional([&] {
        fijarTexto(QStringLiteral("CodigoEstado"), codigo);
        lblEstado->setText(descripcion);
    });
}

void FrmNovedades::CargarUsuarios() {
    const QString rutina = QStringLiteral("CargarUsuarios");
    Recordset rs;
    // Unlike the status list, these steps report their errors, and an answer of Salir ends the
    // load of the list with the names added so far.
    if (PasoMostrarError(rutina, [this] {
            cboUsuarios->clear();
            cboUsuarios->addItem(QString());
        }) == FinPaso::Salir)
        return;
    // Groups are left out. The IS NULL test is needed because in SQL a null ESGRUPO does not equal
    // 0, and those users would be missing from the list.
    if (PasoMostrarError(rutina, [&rs] {
            gAccesoDatos().AbrirConsulta(
                QStringLiteral("SELECT * FROM TA_USUARIOS WHERE ESGRUPO = 0 OR ESGRUPO IS NULL ORDER BY NOMBRE"), rs, 0, 1);
        }) == FinPaso::Salir)
        return;
    const Conversor conversor;
    while (rs.Abierto() && !rs.EOF()) {
        platform::bombearSiToca();
        if (PasoMostrarError(rutina, [&] {
                cboUsuarios->addItem(conversor.SinNulo(rs.valor(QStringLiteral("Nombre"))).trimmed());
            }) == FinPaso::Salir)
            return;
        rs.MoveNext();
    }
    PasoMostrarError(rutina, [&rs] { gAccesoDatos().CerrarRecordset(rs); });
}

// ---- keys and toolbar ----

void FrmNovedades::Form_KeyDown(int KeyCode, int) {
    // The codes are the virtual keys F2 (113), F5 (116) and Esc (27), the same three actions the
    // toolbar offers.
    switch (KeyCode) {
    case 113:
        GrabarNovedad();
        break;
    case 116:
        ConsultarCampo();
        break;
    case 27:
        reject();
        break;
    default:
        break;
    }
}

void FrmNovedades::TBar_ButtonClick(const QString& clave) {
    // The keys are the ones construir gives to the actions; a new button needs a branch here, or
    // its click does nothing.
    if (clave.compare(QStringLiteral("Consultar"), Qt::CaseInsensitive) == 0)
        ConsultarCampo();
    else if (clave.compare(QStringLiteral("Guardar"), Qt::CaseInsensitive) == 0)
        GrabarNovedad();
    else if (clave.compare(QStringLiteral("Salir"), Qt::CaseInsensitive) == 0)
        reject();
}

bool FrmNovedades::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()) return QDialog::eventFilter(objeto, evento);
    auto* w = static_cast<QWidget*>(objeto);
    // A widget that belongs to another top-level window, as a popup list does, keeps its keys; Esc
    // there must not close the editor.
    if (w->window() != this) return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = teclasVB::codigo(tecla);
    // Returning true stops the key here, so neither the focused control nor QDialog's own Esc
    // handling sees it a second time.
    if (codigo == 113 || codigo == 116 || codigo == 27) {
        PasoMostrarError(QStringLiteral("Form_KeyDown"), [&] { Form_KeyDown(codigo, teclasVB::mayusculas(tecla->modifiers())); });
        return true;
    }
    auto* enlazada = qobject_cast<CajaTexto*>(w);
    // The test for null matters: slot 3 of the array is null, so looking up a null pointer would
    // find index 3 and treat the grid or a button as a box. With -1 such controls, the detail
    // included, handle their own keys, and Enter in the detail starts a new line.
    const int i = enlazada ? txtfields_.indexOf(enlazada) : -1;
    if (i < 0) return QDialog::eventFilter(objeto, evento);
    // Enter in a one-line box goes to its handler and is used up there, so the dialog does not act
    // on it.
    if (codigo == 13) {
        PasoMostrarError(QStringLiteral("txtfields_KeyDown"), [&] { txtfields_KeyDown(i, 13); });
        return true;
    }
    // Keys that yield one character are offered to the filter before the box gets them; Backspace
    // is among them, as character 8. Ctrl combinations skip it, so shortcuts such as copy and
    // paste go through. A result of 0 drops the key, and otherwise the original event continues to
    // the box.
    if (tecla->text().size() == 1 && !(tecla->modifiers() & Qt::ControlModifier)) {
        int KeyAscii = tecla->text().at(0).unicode();
        gCamposForm().FiltrarTecla(enlazada, KeyAscii);
        if (KeyAscii == 0) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
