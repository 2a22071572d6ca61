#include "grid/FrmCampos.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

int px(int twips) { return qRound(twips / 15.0); }
QRect lugar(int x, int y, int w, int h) { return QRect(px(x), px(y), px(w), px(h)); }

QString sinCorchetes(QString texto) { return texto.remove('[').remove(']'); }

// Appends "[texto]" to a list joined by ", ".
void anexar(QString& lista, const QString& texto) {
    lista += (lista.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + texto + QStringLiteral("]");
}

}  // namespace

FrmCampos::FrmCampos(QWidget* padre) : QDialog(padre, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("FrmCampos"));
    setFixedSize(px(3645), px(6315));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
    setAutoFillBackground(true);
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
        l->installEventFilter(this);
        return l;
    };
    ImgSube = imagen("ImgSube", QStyle::SP_ArrowUp, lugar(120, 6000, 180, 180));
    ImgBaja = imagen("ImgBaja", QStyle::SP_ArrowDown, lugar(405, 6000, 180, 180));
    CmdAll = hijo(new QPushButton(QStringLiteral("Todos"), this), "CmdAll", lugar(720, 5940, 975, 315));
    CmdAplica = hijo(new QPushButton(QStringLiteral("Aplicar"), this), "CmdAplica", lugar(1800, 5940, 1575, 315));
    Shape1 = hijo(new QFrame(this), "Shape1", lugar(3225, 0, 210, 210));
    Shape1->setFrameShape(QFrame::Box);
    ImgCancelar = imagen("ImgCancelar", QStyle::SP_TitleBarCloseButton, lugar(3210, -15, 240, 240));
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    ImgCancelar->setMouseTracking(true);
    Label1->installEventFilter(this);
    for (QPushButton* b : {CmdAll, CmdAplica}) {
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
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
    LstLista->setFocus();
}

void FrmCampos::agregar(int fila, const QString& texto, bool marcado) {
    auto* item = new QListWidgetItem(texto);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    LstLista->insertItem(fila, item);
}

void FrmCampos::Form_Load() {
    cancelar = false;
    LstLista->clear();
    // The last choice comes first, ticked, in its order. A choice without its
    // ordinals (one applied with nothing ticked) is no choice to show again.
    QString parteClave;
    const bool hayEleccion = !gCamposSel.trimmed().isEmpty() && !gOrdinalSel.isEmpty();
    if (hayEleccion) {
        QString copia = gCamposSel;
        const int ordinales = int(gOrdinalSel.count('|'));
        for (int k = 0; k < ordinales; ++k) {
            const qsizetype coma = copia.indexOf(',');
            const QString entrada = coma < 0 ? copia : copia.left(coma);
            copia = coma < 0 ? QString() : copia.mid(coma + 1);
            agregar(LstLista->count(), sinCorchetes(entrada).trimmed(), true);
        }
        parteClave = copia.trimmed();
    }
    QString resto = gCampos;
    gCampos.clear();
    while (resto.contains('|')) {
        const qsizetype barra = resto.indexOf('|');
        const QString entrada = resto.left(barra);
        resto = resto.mid(barra + 1);
        if (!hayEleccion || !gCamposSel.contains(entrada) || entrada.trimmed() == parteClave) {
            agregar(LstLista->count(), sinCorchetes(entrada), false);
        }
    }
    if (LstLista->count() > 0) {
        QListWidgetItem* clave = LstLista->takeItem(LstLista->count() - 1);
        CampoClave = clave->text();
        delete clave;
    }
}

void FrmCampos::CmdAplica_Click() {
    cancelar = false;
    gCamposSel.clear();
    gOrdinalSel.clear();
    for (int i = 0; i < LstLista->count(); ++i) {
        const QListWidgetItem* item = LstLista->item(i);
        if (item->checkState() == Qt::Checked) {
            anexar(gCamposSel, item->text());
            gOrdinalSel += (gOrdinalSel.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(i + 1);
        }
        anexar(gCamposOrden, item->text());
    }
    if (!gCamposSel.trimmed().isEmpty()) gCamposSel += QStringLiteral(", [") + CampoClave + QStringLiteral("]");
    anexar(gCamposOrden, CampoClave);
    if (!gOrdinalSel.isEmpty()) gOrdinalSel += QStringLiteral("|");
    hide();
}

void FrmCampos::CmdAll_Click() {
    for (int i = 0; i < LstLista->count(); ++i) LstLista->item(i)->setCheckState(Qt::Checked);
    CmdAplica_Click();
}

// The moved column arrives unticked and selected: the user ticks it again.
void FrmCampos::mover(int desde, int hacia) {
    const QString texto = LstLista->item(desde)->text();
    delete LstLista->takeItem(desde);
    agregar(hacia, texto, false);
    LstLista->setCurrentRow(hacia);
}

void FrmCampos::ImgSube_Click() {
    const int p = LstLista->currentRow();
    if (p >= 1) mover(p, p - 1);
}

void FrmCampos::ImgBaja_Click() {
    const int p = LstLista->currentRow();
    if (p >= 0 && p < LstLista->count() - 1) mover(p, p + 1);
}

void FrmCampos::ImgCancelar_Click() {
    cancelar = true;
    hide();
}

void FrmCampos::reject() { ImgCancelar_Click(); }

bool FrmCampos::eventFilter(QObject* objeto, QEvent* evento) {
    // The pointer's own control settles the frame; the window behind it must not.
    if (evento->type() == QEvent::MouseMove && (objeto == ImgCancelar || objeto == Label1)) {
        Shape1->setVisible(objeto == ImgCancelar);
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
