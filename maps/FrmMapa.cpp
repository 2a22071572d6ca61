// The map window's controls and their places.

#include "maps/FrmMapa.h"

#include "maps/CajaTexto.h"
#include "maps/VistaLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds the map window's widget tree once, from the constructor, and leaves the pointers in
// members that the window's other methods work through. Small factory functions create each kind
// of control with its object name, so the building code only decides parent, text and place.
// construirControles lays out the entry row and the list, hands its outer layout to construirPie
// for the footer and status bar, and then connects signals to slots. That order matters, because
// some connections use controls that construirPie creates.
const QString kTipDireccion = QStringLiteral("Calle y numero, localidad, provincia");

// `padre` must not be null, since the icon comes from its style. An empty `tip`, as the two arrow
// buttons pass, gives a button without a tooltip.
QToolButton* botonImagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap imagen, const QString& tip) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(padre->style()->standardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// A button that Enter in a box never presses.
QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    // The name is optional: the two buttons of the position marks pass null and stay unnamed.
    if (nombre) b->setObjectName(QString::fromLatin1(nombre));
    // Inside a QDialog a push button is auto-default from the start, so Enter in txtDetalle_ would
    // press one of them besides adding the row through returnPressed. Both flags are cleared to
    // prevent that.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// `Caja` is CajaTexto where the window must learn of the focus through GotFocus, and plain
// QLineEdit for TxtMensaje_, which therefore never becomes the active box through these
// connections.
template <class Caja>
Caja* caja(QWidget* padre, const char* nombre, const QString& tip, const QString& tag) {
    auto* c = new Caja(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setToolTip(tip);
    // "Tag" is a dynamic property, read back by that exact name: CmdConsultar picks its lookup by
    // this text, so a changed tag changes what the lookup opens for the box.
    c->setProperty("Tag", tag);
    return c;
}

QComboBox* lista(QWidget* padre, const char* nombre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QCheckBox* casilla(QWidget* padre, const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}
}  // namespace

// Only the controls are made here. cargado_ stays false and Form_Load is not run, so a window just
// constructed still has to go through AsegurarCargado before its list is used.
FrmMapa::FrmMapa(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmMapa"));
    setWindowTitle(QStringLiteral("Google Maps - Powerd by Vexora Dav Ezuv - Mapas de clientes y equipos"));
    construirControles();
}

// The raw control pointers need no delete: each control has this window as parent or ancestor, and
// Qt destroys children with it.
FrmMapa::~FrmMapa() = default;

// Must run only once per window, as a second run would create a second set of controls and a
// second layout. Spare height goes to the list row, the only one added to `principal` with a
// stretch.
void FrmMapa::construirControles() {
    auto* principal = new QVBoxLayout(this);

    auto* linea = new QHBoxLayout();
    auto* etiqueta = new QLabel(QStringLiteral("Escriba la direccion buscada o pulse F5"), this);
    txtDetalle_ = caja<CajaTexto>(this, "txtDetalle", kTipDireccion, QStringLiteral("VT_CLIENTES2"));
    etiqueta->setBuddy(txtDetalle_);
    TxtMensaje_ = caja<QLineEdit>(this, "TxtMensaje", QStringLiteral("Mensaje a Mostrar"), QStringLiteral("VT_CLIENTES2"));
    CmbIcono_ = lista(this, "CmbIcono");
    CmbIcono_->setToolTip(QStringLiteral("Icono"));
    // The first text added to an empty combo becomes the current one, so the window starts on
    // "Marcador", the same text AgregaCuenta uses for an empty marker.
    CmbIcono_->addItems({QStringLiteral("Marcador"), QStringLiteral("Bien"), QStringLiteral("Error"),
                         QStringLiteral("Transito")});
    imgAgregar_ = botonImagen(this, "imgAgregar", QStyle::SP_FileDialogNewFolder, QStringLiteral("Agregar Item"));
    CmdBuscar_ = boton(this, "CmdBuscar", QStringLiteral("[F5] Buscar Contactos"));
    linea->addWidget(etiqueta);
    // Spare width in this row is shared 3 to 2 between the address and the message; the other
    // controls have no stretch.
    linea->addWidget(txtDetalle_, 3);
    linea->addWidget(TxtMensaje_, 2);
    linea->addWidget(CmbIcono_);
    linea->addWidget(imgAgregar_);
    linea->addWidget(CmdBuscar_);
    principal->addLayout(linea);

    auto* centro = new QHBoxLayout();
    lvwDB_ = new VistaLista(this);
    lvwDB_->setObjectName(QStringLiteral("lvwDB"));
    centro->addWidget(lvwDB_, 1);
    auto* botones = new QVBoxLayout();
    cmdSubir_ = botonImagen(this, "cmdSubir", QStyle::SP_ArrowUp, QString());
    cmdBajar_ = botonImagen(this, "cmdBajar", QStyle::SP_ArrowDown, QString());
    CmdQuita_ = botonImagen(this, "CmdQuita", QStyle::SP_DialogDiscardButton, QStringLiteral("Borrar"));
    CmdLimpiar_ = botonImagen(this, "CmdLimpiar", QStyle::SP_TrashIcon, QStringLiteral("Quitar Todo"));
    CmdExcel_ = botonImagen(this, "CmdExcel", QStyle::SP_DialogSaveButton, QStringLiteral("Exportar a Excel"));
    CmdLeer_ = botonImagen(this, "CmdLeer", QStyle::SP_DialogOpenButton, QStringLiteral("Importar de Excel"));
    for (QToolButton* b : {cmdSubir_, cmdBajar_, CmdQuita_, CmdLimpiar_, CmdExcel_, CmdLeer_}) botones->addWidget(b);
    botones->addStretch(1);
    centro->addLayout(botones);
    principal->addLayout(centro, 1);

    // Has to come before the connections: until it returns, CmdSalir_, TxtOrigen_, TxtDestino_ and
    // TxtDireccion_ are still null and connecting them would fail with only a runtime warning.
    construirPie(principal);

    setTabOrder(txtDetalle_, TxtMensaje_);
    setTabOrder(TxtMensaje_, CmbIcono_);
    // The window is still hidden, so the focus event itself comes when it is shown and activated.
    // By then the GotFocus connections below exist, and the box can become the active one.
    txtDetalle_->setFocus();

    connect(imgAgregar_, &QToolButton::clicked, this, &FrmMapa::imgAgregar_Click);
    // Enter in the address box runs the same slot as the add button, so a change to that slot
    // affects both ways of adding a row.
    connect(txtDetalle_, &QLineEdit::returnPressed, this, &FrmMapa::imgAgregar_Click);
    connect(cmdSubir_, &QToolButton::clicked, this, &FrmMapa::cmdSubir_Click);
    connect(cmdBajar_, &QToolButton::clicked, this, &FrmMapa::cmdBajar_Click);
    connect(CmdQuita_, &QToolButton::clicked, this, &FrmMapa::CmdQuita_Click);
    connect(CmdLimpiar_, &QToolButton::clicked, this, &FrmMapa::CmdLimpiar_Click);
    connect(lvwDB_, &VistaLista::ColumnClick, this, &FrmMapa::lvwDB_ColumnClick);
    connect(CmdBuscar_, &QPushButton::clicked, this, &FrmMapa::CmdBuscar_Click);
    connect(CmdExcel_, &QToolButton::clicked, this, &FrmMapa::CmdExcel_Click);
    connect(CmdSalir_, &QPushButton::clicked, this, &FrmMapa::CmdSalir_Click);
    connect(txtDetalle_, &CajaTexto::GotFocus, this, [this] { activarCaja(txtDetalle_, false); });
    // `c` is captured by value because the lambda outlives the loop; a reference would dangle.
    // These three boxes pass true for `seleccionar`, unlike txtDetalle_ above.
    for (CajaTexto* c : {TxtOrigen_, TxtDestino_, TxtDireccion_})
        connect(c, &CajaTexto::GotFocus, this, [this, c] { activarCaja(c, true); });
    resize(1180, 640);
}

// Places the footer blocks side by side, with spare width split 3, 4 and 2 among the three groups
// and none for the exit button. It appends to `principal`, so it must be called after the list row
// has been added to stay below it.
void FrmMapa::construirPie(QVBoxLayout* principal) {
    auto* pie = new QHBoxLayout();

    auto* buscar = new QGroupBox(QStringLiteral("Buscar una direccion"), this);
    auto* b = new QGridLayout(buscar);
    // This box and the two of the route group carry the account lookup's tag, whereas txtDetalle_
    // carries the contact picker's.
    TxtDireccion_ = caja<CajaTexto>(buscar, "TxtDireccion", kTipDireccion, QStringLiteral("VT_CLIENTES"));
    CmdGeneraUno_ = boton(buscar, "CmdGeneraUno", QStringLiteral("Generar Maoa"));
    CmdGenera_ = boton(buscar, "CmdGenera", QStringLiteral("Generar Marcadores"));
    Chkcm_ = casilla(buscar, "Chkcm", QStringLiteral("Con Miniatura"));
    Chkce_ = casilla(buscar, "Chkce", QStringLiteral("Con Escala"));
    Chkcbc_ = casilla(buscar, "Chkcbc", QStringLiteral("Con Barra de Control"));
    Chkctm_ = casilla(buscar, "Chkctm", QStringLiteral("Con Tipo de Mapa"));
    b->addWidget(TxtDireccion_, 0, 0, 1, 2);
    b->addWidget(CmdGeneraUno_, 1, 0);
    b->addWidget(CmdGenera_, 1, 1);
    b->addWidget(Chkcm_, 2, 0);
    b->addWidget(Chkce_, 2, 1);
    b->addWidget(Chkcbc_, 3, 0);
    b->addWidget(Chkctm_, 3, 1);
    pie->addWidget(buscar, 3);

    auto* recorrido = new QGroupBox(QStringLiteral("Marcar Recorrido"), this);
    auto* r = new QGridLayout(recorrido);
    TxtOrigen_ = caja<CajaTexto>(recorrido, "TxtOrigen", kTipDireccion, QStringLiteral("VT_CLIENTES"));
    TxtDestino_ = caja<CajaTexto>(recorrido, "TxtDestino", kTipDireccion, QStringLiteral("VT_CLIENTES"));
    ChkRecorrido_ = casilla(recorrido, "ChkRecorrido", QStringLiteral("Incluir Distancia y Recorrido "));
    CmdGeneraRuta_ = boton(recorrido, "CmdGeneraRuta", QStringLiteral("Generar Ruta"));
    r->addWidget(new QLabel(QStringLiteral("Origen (Desde Donde)"), recorrido), 0, 0);
    r->addWidget(TxtOrigen_, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Destino (Hasta Donde)"), recorrido), 1, 0);
    r->addWidget(TxtDestino_, 1, 1);
    r->addWidget(ChkRecorrido_, 2, 0, 1, 2);
    r->addWidget(CmdGeneraRuta_, 3, 1, Qt::AlignRight);
    pie->addWidget(recorrido, 4);

    // Position marks: filled at load, read by nothing.
    auto* marca = new QGroupBox(QStringLiteral("Marca de Posicion"), this);
    auto* m = new QGridLayout(marca);
    lati1_ = lista(marca, "lati1");
    longi1_ = lista(marca, "longi1");
    lati2_ = lista(marca, "lati2");
    longi2_ = lista(marca, "longi2");
    tmapa_ = lista(marca, "tmapa");
    tmapa_->addItems({QStringLiteral("Normal"), QStringLiteral("Satelite"), QStringLiteral("Hibrido")});
    m->addWidget(lati1_, 0, 0);
    m->addWidget(longi1_, 0, 1);
    m->addWidget(lati2_, 1, 0);
    m->addWidget(longi2_, 1, 1);
    m->addWidget(tmapa_, 2, 0, 1, 2);
    auto* acciones = new QHBoxLayout();
    acciones->addWidget(boton(marca, nullptr, QStringLiteral("Añadir Marca")));
    acciones->addWidget(boton(marca, nullptr, QStringLiteral("Generar Mapa")));
    m->addLayout(acciones, 3, 0, 1, 2);
    pie->addWidget(marca, 2);

    auto* salir = new QVBoxLayout();
    // The stretch comes first, so it pushes the exit button down to the bottom edge of the footer.
    salir->addStretch(1);
    CmdSalir_ = boton(this, "CmdSalir", QStringLiteral("[ESC] Salir"));
    salir->addWidget(CmdSalir_);
    pie->addLayout(salir);
    principal->addLayout(pie);

    sbStatusBar_ = new QStatusBar(this);
    sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar_->setSizeGripEnabled(false);
    // Each key becomes its label's object name, which is the only handle on a panel, since no
    // member keeps it. Renaming a key breaks a search by name.
    for (const char* clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "", "MENSAJE"}) {
        auto* panel = new QLabel(sbStatusBar_);
        panel->setObjectName(QString::fromLatin1(clave));
        // A key without characters gives stretch 1, so that panel absorbs the spare width; the
        // others get 0 and keep to the size of their text. Widgets added with addWidget can be
        // covered while the bar shows a temporary message.
        sbStatusBar_->addWidget(panel, *clave ? 0 : 1);
    }
    principal->addWidget(sbStatusBar_);
}
