/*
 * Builds the column chooser by hand, fills its list the first time it is shown, and turns ticks
 * and row order back into the public strings when the user applies. The host must set those
 * strings before the first show, because loading happens in the show event. Applying and
 * cancelling both end by hiding the window, so the strings stay readable afterwards and cancelar
 * tells the two apart. CampoClave links loading to applying, as both list helpers receive it.
 */
#include "grid/FrmCampos.h"
#include "grid/ListasEleccion.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

// Positions are given in twips at 15 to the pixel, so the window's 3645 by 6315 becomes 243 by 421
// pixels.
int px(int twips) { return qRound(twips / 15.0); }
QRect lugar(int x, int y, int w, int h) { return QRect(px(x), px(y), px(w), px(h)); }

}  // namespace

FrmCampos::FrmCampos(QWidget* padre) : QDialog(padre, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("FrmCampos"));
    setFixedSize(px(3645), px(6315));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
    setAutoFillBackground(true);
    // Without tracking, move events arrive only while a button is held, and the hover frame would
    // not follow the pointer.
    setMouseTracking(true);

    const auto hijo = [this](auto* w, const char* nombre, const QRect& r) {
        w->setObjectName(QString::fromLatin1(nombre));
        w->setGeometry(r);
        return w;
    };
    Label1 = hijo(new QLabel(QStringLiteral("Seleccionar Columnas"), this), "Label1", lugar(75, 60, 3360, 390));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setMouseTracking(true);
    Label2 = hijo(new QLabel(QStringLiteral("Control o Mayúscula para selección Múltiple"), this), "Label2",
                  lugar(60, 375, 3360, 180));
    LstLista = hijo(new QListWidget(this), "LstLista", lugar(120, 600, 3375, 5295));
    LstLista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const auto imagen = [&](const char* nombre, QStyle::StandardPixmap cual, const QRect& r) {
        QLabel* l = hijo(new QLabel(this), nombre, r);
        l->setPixmap(style()->standardIcon(cual).pixmap(r.size()));
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the images' clicks are picked up in eventFilter.
        l->installEventFilter(this);
        return l;
    };
    ImgSube = imagen("ImgSube", QStyle::SP_ArrowUp, lugar(120, 6000, 180, 180));
    ImgBaja = imagen("ImgBaja", QStyle::SP_ArrowDown, lugar(405, 6000, 180, 180));
    CmdAll = hijo(new QPushButton(QStringLiteral("Todos"), this), "CmdAll", lugar(720, 5940, 975, 315));
    CmdAplica = hijo(new QPushButton(QStringLiteral("Aplicar"), this), "CmdAplica", lugar(1800, 5940, 1575, 315));
    Shape1 = hijo(new QFrame(this), "Shape1", lugar(3225, 0, 210, 210));
    Shape1->setFrameShape(QFrame::Box);
    // Created after Shape1, so it lies on top and receives the mouse. At 16 pixels against the
    // frame's 14, it overlaps the frame by one pixel on each side.
    ImgCancelar = imagen("ImgCancelar", QStyle::SP_TitleBarCloseButton, lugar(3210, -15, 240, 240));
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    ImgCancelar->setMouseTracking(true);
    Label1->installEventFilter(this);
    for (QPushButton* b : {CmdAll, CmdAplica}) {
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them
        // and close the window.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(LstLista, CmdAll);
    setTabOrder(CmdAll, CmdAplica);
    connect(CmdAplica, &QPushButton::clicked, this, &FrmCampos::CmdAplica_Click);
    connect(CmdAll, &QPushButton::clicked, this, &FrmCampos::CmdAll_Click);
}

void FrmCampos::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A later show keeps the rows, ticks and order as they were left; gCampos is not read again.
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
    LstLista->setFocus();
}

void FrmCampos::agregar(int fila, const QString& texto, bool marcado) {
    auto* item = new QListWidgetItem(texto);
    // This flag lets the user toggle the tick; the check state alone only displays it.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    LstLista->insertItem(fila, item);
}

void FrmCampos::Form_Load() {
    cancelar = false;
    LstLista->clear();
    QList<ItemEleccion> items;
    ItemsDeEleccion(gCampos, gCamposSel, gOrdinalSel, {}, items, CampoClave);
    gCampos.clear();
    for (const ItemEleccion& item : items) agregar(LstLista->count(), item.texto, item.marcado);
}

void FrmCampos::CmdAplica_Click() {
    cancelar = false;
    QList<ItemEleccion> items;
    for (int i = 0; i < LstLista->count(); ++i) {
        items << ItemEleccion{LstLista->item(i)->text(), LstLista->item(i)->checkState() == Qt::Checked};
    }
    const EleccionAplicada a = AplicarItems(items, CampoClave, {});
    gCamposSel = a.gCamposSel;
    gOrdinalSel = a.gOrdinalSel;
    gCamposOrden = a.gCamposOrden;
    hide();
}

void FrmCampos::CmdAll_Click() {
    for (int i = 0; i < LstLista->count(); ++i) LstLista->item(i)->setCheckState(Qt::Checked);
    CmdAplica_Click();
}

// The moved column arrives unticked and selected: the user ticks it again.
void FrmCampos::mover(int desde, int hacia) {
    const QString texto = LstLista->item(desde)->text();
    // takeItem hands ownership to the caller, hence the delete; the text was copied first. The
    // rows below close up, so hacia is the final position: moving row 2 to 3 of five leaves four
    // rows, and inserting at 3 puts it after its old neighbour.
    delete LstLista->takeItem(desde);
    agregar(hacia, texto, false);
    // Keeping the moved row current lets repeated clicks carry the same column further.
    LstLista->setCurrentRow(hacia);
}

void FrmCampos::ImgSube_Click() {
    const int p = LstLista->currentRow();
    // currentRow is -1 when no row is current, so this test covers that case as well as the top
    // row.
    if (p >= 1) mover(p, p - 1);
}

void FrmCampos::ImgBaja_Click() {
    const int p = LstLista->currentRow();
    if (p >= 0 && p < LstLista->count() - 1) mover(p, p + 1);
}

void FrmCampos::ImgCancelar_Click() {
    cancelar = true;
    // Hiding ends a modal exec() without setting a result code, so the host has to look at
    // cancelar.
    hide();
}

void FrmCampos::reject() { ImgCancelar_Click(); }

bool FrmCampos::eventFilter(QObject* objeto, QEvent* evento) {
    // The pointer's own control settles the frame; the window behind it must not.
    if (evento->type() == QEvent::MouseMove && (objeto == ImgCancelar || objeto == Label1)) {
        Shape1->setVisible(objeto == ImgCancelar);
        // Consuming the move stops it from reaching mouseMoveEvent, which would hide the frame
        // just shown.
        return true;
    }
    if (evento->type() != QEvent::MouseButtonRelease) return false;
    if (objeto == ImgSube) ImgSube_Click();
    else if (objeto == ImgBaja) ImgBaja_Click();
    else if (objeto == ImgCancelar) ImgCancelar_Click();
    else return false;
    return true;
}

void FrmCampos::mouseMoveEvent(QMouseEvent* evento) {
    Shape1->hide();
    QDialog::mouseMoveEvent(evento);
}
