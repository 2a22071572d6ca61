#include "maps/FrmMapa.h"

#include "maps/VistaLista.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* botonImagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap imagen, const QString& tip) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(padre->style()->standardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}
}  // namespace

FrmMapa::FrmMapa(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmMapa"));
    construirControles();
}

FrmMapa::~FrmMapa() = default;

void FrmMapa::construirControles() {
    auto* principal = new QVBoxLayout(this);

    auto* linea = new QHBoxLayout();
    auto* etiqueta = new QLabel(QStringLiteral("Escriba la direccion buscada o pulse F5"), this);
    txtDetalle_ = new QLineEdit(this);
    txtDetalle_->setObjectName(QStringLiteral("txtDetalle"));
    txtDetalle_->setToolTip(QStringLiteral("Calle y numero, localidad, provincia"));
    txtDetalle_->setProperty("Tag", QStringLiteral("VT_CLIENTES2"));
    etiqueta->setBuddy(txtDetalle_);
    TxtMensaje_ = new QLineEdit(this);
    TxtMensaje_->setObjectName(QStringLiteral("TxtMensaje"));
    TxtMensaje_->setToolTip(QStringLiteral("Mensaje a Mostrar"));
    TxtMensaje_->setProperty("Tag", QStringLiteral("VT_CLIENTES2"));
    CmbIcono_ = new QComboBox(this);
    CmbIcono_->setObjectName(QStringLiteral("CmbIcono"));
    CmbIcono_->setToolTip(QStringLiteral("Icono"));
    CmbIcono_->addItems({QStringLiteral("Marcador"), QStringLiteral("Bien"), QStringLiteral("Error"),
                         QStringLiteral("Transito")});
    imgAgregar_ = botonImagen(this, "imgAgregar", QStyle::SP_FileDialogNewFolder, QStringLiteral("Agregar Item"));
    linea->addWidget(etiqueta);
    linea->addWidget(txtDetalle_, 3);
    linea->addWidget(TxtMensaje_, 2);
    linea->addWidget(CmbIcono_);
    linea->addWidget(imgAgregar_);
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
    for (QToolButton* b : {cmdSubir_, cmdBajar_, CmdQuita_, CmdLimpiar_}) botones->addWidget(b);
    botones->addStretch(1);
    centro->addLayout(botones);
    principal->addLayout(centro, 1);

    setTabOrder(txtDetalle_, TxtMensaje_);
    setTabOrder(TxtMensaje_, CmbIcono_);

    connect(imgAgregar_, &QToolButton::clicked, this, &FrmMapa::imgAgregar_Click);
    connect(txtDetalle_, &QLineEdit::returnPressed, this, &FrmMapa::imgAgregar_Click);
    connect(cmdSubir_, &QToolButton::clicked, this, &FrmMapa::cmdSubir_Click);
    connect(cmdBajar_, &QToolButton::clicked, this, &FrmMapa::cmdBajar_Click);
    connect(CmdQuita_, &QToolButton::clicked, this, &FrmMapa::CmdQuita_Click);
    connect(CmdLimpiar_, &QToolButton::clicked, this, &FrmMapa::CmdLimpiar_Click);
    connect(lvwDB_, &VistaLista::ColumnClick, this, &FrmMapa::lvwDB_ColumnClick);
    resize(1100, 600);
}

void FrmMapa::AsegurarCargado() {
    if (!cargado_) Form_Load();
}

void FrmMapa::Form_Load() {
    cargado_ = true;
    txtDetalle_->clear();
    TxtMensaje_->clear();
    CmbIcono_->setCurrentIndex(0);
    lvwDB_->setColumnaOrden(colNombre);
    InicializaListView();
}
