// The extended grid's column chooser: a frame inside the control in which the
// user ticks the columns the grid shows and puts them in order. The list's
// texts are the engine's (ListasEleccion.h), as the paged grid's window has
// them; applying is the engine's AplicarEleccion.

#include "grid/HijosGrilla.h"
#include "grid/ListasEleccion.h"
#include "gridext/QvDbGridM.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace hijosGrilla;

constexpr int kPasoMovimiento = 100;  // ms between the moves of a held image

// Ordinals from 0, an entry looked up in the last choice ignoring case, and
// no entry set aside as the key when discovery appended none.
const ReglasEleccion kReglas{0, Qt::CaseInsensitive, true};

QFrame* forma(QWidget* padre, const char* nombre, const QRect& r) {
    QFrame* f = hijo<QFrame>(padre, nombre);
    f->setFrameShape(QFrame::Box);
    f->setGeometry(r);
    f->hide();
    return f;
}

QPushButton* botonSelector(QWidget* padre, const char* nombre, const QString& texto, const QRect& r) {
    QPushButton* b = hijo<QPushButton>(padre, nombre);
    b->setText(texto);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

void QvDbGridM::crearSelector() {
    FrmSelCol = hijo<QFrame>(this, "FrmSelCol");
    FrmSelCol->setFrameShape(QFrame::Panel);
    FrmSelCol->setFrameShadow(QFrame::Raised);
    FrmSelCol->setAutoFillBackground(true);
    FrmSelCol->setGeometry(lugar(960, 720, 5415, 4935));
    LblSelCol = etiqueta(FrmSelCol, "LblSelCol", QStringLiteral("Seleccionar Columnas"), lugar(120, 240, 4680, 390));
    QFont titulo = LblSelCol->font();
    titulo.setBold(true);
    LblSelCol->setFont(titulo);
    LstCampos = hijo<QListWidget>(FrmSelCol, "LstCampos");
    LstCampos->setGeometry(lugar(120, 750, 4710, 3435));
    // The shapes lie under their images: shown, they frame the held image.
    shpSubir = forma(FrmSelCol, "shpSubir", lugar(4920, 1800, 315, 300));
    ImgSubir = imagen(FrmSelCol, "ImgSubir", QStyle::SP_ArrowUp, QString(), lugar(4920, 1800, 300, 300));
    shpBajar = forma(FrmSelCol, "shpBajar", lugar(4920, 2280, 330, 300));
    ImgBajar = imagen(FrmSelCol, "ImgBajar", QStyle::SP_ArrowDown, QString(), lugar(4920, 2280, 300, 300));
    cmdTodos = botonSelector(FrmSelCol, "cmdTodos", QStringLiteral("&Todas"), lugar(240, 4320, 1200, 315));
    cmdAplicar = botonSelector(FrmSelCol, "cmdAplicar", QStringLiteral("&Aplicar Seleccón"), lugar(1680, 4320, 1710, 315));
    CmdCancelarSel = botonSelector(FrmSelCol, "CmdCancelarSel", QStringLiteral("&Cancelar"), lugar(3600, 4320, 1200, 315));
    FrmSelCol->hide();

    repeticion_ = new QTimer(this);
    repeticion_->setObjectName(QStringLiteral("repeticionMovimiento"));
    repeticion_->setInterval(kPasoMovimiento);
    connect(repeticion_, &QTimer::timeout, this, &QvDbGridM::repetirMovimiento);
    connect(cmdColumnas, &QPushButton::clicked, this, &QvDbGridM::cmdColumnas_Click);
    connect(cmdAplicar, &QPushButton::clicked, this, &QvDbGridM::cmdAplicar_Click);
    connect(cmdTodos, &QPushButton::clicked, this, &QvDbGridM::cmdTodos_Click);
    connect(CmdCancelarSel, &QPushButton::clicked, this, &QvDbGridM::CmdCancelarSel_Click);
}

void QvDbGridM::cmdColumnas_Click() {
    gCampos = QString(e().ListaCampos).replace(QStringLiteral(", "), QStringLiteral("|")).replace(',', '|') +
              QStringLiteral("|");
    gCamposSel = e().ListaCamposSel;
    gOrdinalSel = e().OrdinalSel;
    FrmSelCol->show();
    FrmSelCol->raise();
    CargarCamposSel();
}

void QvDbGridM::CargarCamposSel() {
    cancelar = false;
    LstCampos->clear();
    QList<ItemEleccion> items;
    QString clave;
    if (ItemsDeEleccion(gCampos, gCamposSel, gOrdinalSel, kReglas, items, clave)) setPrimaryKey(clave);
    gCampos.clear();
    for (const ItemEleccion& item : items) {
        auto* fila = new QListWidgetItem(item.texto, LstCampos);
        fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
        fila->setCheckState(item.marcado ? Qt::Checked : Qt::Unchecked);
    }
    if (LstCampos->count() > 0) LstCampos->setCurrentRow(0);
}

void QvDbGridM::cmdAplicar_Click() {
    cancelar = false;
    QList<ItemEleccion> items;
    for (int i = 0; i < LstCampos->count(); ++i) {
        items << ItemEleccion{LstCampos->item(i)->text(), LstCampos->item(i)->checkState() == Qt::Checked};
    }
    const EleccionAplicada a = AplicarItems(items, PrimaryKey(), kReglas);
    gCamposSel = a.gCamposSel;
    gOrdinalSel = a.gOrdinalSel;
    gCamposOrden = a.gCamposOrden;
    FrmSelCol->hide();
    // Columns that cannot be probed (one left the table since the list was
    // filled): the user is told, the grid and the saved row stay as they were.
    delUsuario([&] {
        if (auto fallo = motor_.AplicarEleccion(gCamposSel, gOrdinalSel, gCamposOrden, !cmdColumnas->isHidden()))
            throw *fallo;
    });
}

void QvDbGridM::cmdTodos_Click() {
    for (int i = 0; i < LstCampos->count(); ++i) LstCampos->item(i)->setCheckState(Qt::Checked);
    cmdAplicar_Click();
}

void QvDbGridM::CmdCancelarSel_Click() { FrmSelCol->hide(); }

namespace {

// The item at `desde` taken out and put at `hacia`, unticked and selected.
void moverItem(QListWidget* lista, int desde, int hacia) {
    auto* item = lista->takeItem(desde);
    item->setCheckState(Qt::Unchecked);
    lista->insertItem(hacia, item);
    lista->setCurrentRow(hacia);
}

}  // namespace

void QvDbGridM::ImgSubir_Click() {
    const int p = LstCampos->currentRow();
    if (p > 0) moverItem(LstCampos, p, p - 1);
}

void QvDbGridM::ImgBajar_Click() {
    const int p = LstCampos->currentRow();
    if (p >= 0 && p < LstCampos->count() - 1) moverItem(LstCampos, p, p + 1);
}

bool QvDbGridM::imagenMovimiento(QObject* objeto, QEvent* evento) {
    if (objeto != ImgSubir && objeto != ImgBajar) return false;
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) return true;
    QFrame* forma = objeto == ImgSubir ? shpSubir : shpBajar;
    if (tipo == QEvent::MouseButtonPress) {
        forma->show();
        MoviendoItem = true;
        imagenSostenida_ = static_cast<QLabel*>(objeto);
        repeticion_->start();
        return true;
    }
    forma->hide();
    MoviendoItem = false;
    repeticion_->stop();
    // The click that ends the hold moves once more.
    objeto == ImgSubir ? ImgSubir_Click() : ImgBajar_Click();
    return true;
}

void QvDbGridM::repetirMovimiento() {
    if (!MoviendoItem) return;
    imagenSostenida_ == ImgSubir ? ImgSubir_Click() : ImgBajar_Click();
}
