/*
 * Shows a paged document as sheets in a scrollable dialog and sends it to the printer. Lengths are
 * worked out in page pixels, 96 to the inch, and scaled at the last step by the zoom, the image's
 * resolution or the printer's. Preview, image and printing share the document's one layout, so a
 * change of orientation or paper goes through disponer, which lays out the pages before the sheet
 * widget takes its size from their number. The document and the printer are held by reference and
 * must outlive the dialog.
 */
#include "platform/ui/VistaImpresion.h"

#include "platform/ui/DocumentoPaginado.h"
#include "platform/ui/Mensajes.h"

#include <QActionGroup>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// An A4 sheet of 595 by 842 points comes to about 793 by 1123 page pixels.
constexpr qreal kPixelesPorPunto = 96.0 / 72.0;
constexpr int kSeparacion = 12;

// The sheet and its printable area in page pixels.
QRectF hoja(const QPrinter& impresora) {
    return QRectF(QPointF(0, 0), impresora.pageLayout().fullRect(QPageLayout::Point).size() * kPixelesPorPunto);
}
QRectF areaImpresa(const QPrinter& impresora) {
    const QRectF a = impresora.pageLayout().paintRect(QPageLayout::Point);
    return QRectF(a.topLeft() * kPixelesPorPunto, a.size() * kPixelesPorPunto);
}
}  // namespace

// The sheets one under another at the zoom; only those in the area being
// painted are painted.
class HojasVista : public QWidget {
public:
    HojasVista(DocumentoPaginado& d, QPrinter& i) : documento_(d), impresora_(i) {}

    qreal zoom() const { return zoom_; }
    // Sets the widget's size as well as the scale, so calling it with the current zoom makes a new
    // page count or sheet size take effect.
    void setZoom(qreal z) {
        zoom_ = std::clamp(z, 0.1, 8.0);
        const QSizeF h = hoja(impresora_).size() * zoom_;
        setFixedSize(int(h.width()) + 2 * kSeparacion,
                     documento_.paginas() * (int(h.height()) + kSeparacion) + kSeparacion);
        update();
    }
    QRect rectoHoja(int pagina) const {
        const QSizeF h = hoja(impresora_).size() * zoom_;
        return QRect(kSeparacion, kSeparacion + pagina * (int(h.height()) + kSeparacion), int(h.width()), int(h.height()));
    }
    // The page changes halfway through the gap between sheets. With sheets 988 high the step is
    // 1000 and sheet 1 starts at 1012, so y 1005 gives page 0 and 1006 gives page 1. A document of
    // no pages gives 0.
    int paginaEn(int y) const {
        const int paso = rectoHoja(1).top() - rectoHoja(0).top();
        return std::clamp((y - kSeparacion / 2) / std::max(1, paso), 0, std::max(0, documento_.paginas() - 1));
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), palette().color(QPalette::Dark));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF area = areaImpresa(impresora_);
        for (int n = paginaEn(e->rect().top()); n < documento_.paginas(); ++n) {
            const QRect r = rectoHoja(n);
            if (r.top() > e->rect().bottom()) break;
            p.fillRect(r.translated(3, 3), palette().color(QPalette::Shadow));
            p.fillRect(r, Qt::white);
            p.save();
            // The clip is set in widget pixels, before the transforms. Then the origin moves to
            // the sheet's corner, the zoom is applied and the margin is added in page pixels, so
            // at zoom 2 a margin of 40 takes 80 on screen.
            p.setClipRect(r);
            p.translate(r.topLeft());
            p.scale(zoom_, zoom_);
            p.translate(area.topLeft());
            documento_.pintarPagina(p, n);
            p.restore();
        }
    }

private:
    DocumentoPaginado& documento_;
    QPrinter& impresora_;
    qreal zoom_ = 1;
};

VistaImpresion::VistaImpresion(DocumentoPaginado& documento, QPrinter& impresora, QWidget* padre)
    : QDialog(padre), documento_(documento), impresora_(impresora) {
    setWindowTitle(QStringLiteral("Vista previa"));
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraVista"));
    barra->addAction(QStringLiteral("Imprimir..."), QKeySequence::Print, this, &VistaImpresion::imprimir);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Acercar"), QKeySequence::ZoomIn, this, &VistaImpresion::acercar);
    barra->addAction(QStringLiteral("Alejar"), QKeySequence::ZoomOut, this, &VistaImpresion::alejar);
    barra->addAction(QStringLiteral("Ajustar al ancho"), this, &VistaImpresion::ajustarAlAncho);
    barra->addSeparator();
    auto* orientacion = new QActionGroup(this);
    vertical_ = barra->addAction(QStringLiteral("Vertical"), this, [this] { setHorizontal(false); });
    horizontal_ = barra->addAction(QStringLiteral("Horizontal"), this, [this] { setHorizontal(true); });
    for (QAction* a : {vertical_, horizontal_}) a->setCheckable(true), orientacion->addAction(a);
    (impresora_.pageLayout().orientation() == QPageLayout::Landscape ? horizontal_ : vertical_)->setChecked(true);
    barra->addSeparator();
    rotuloPagina_ = new QLabel(barra);
    barra->addWidget(rotuloPagina_);

    hojas_ = new HojasVista(documento_, impresora_);
    desplazable_ = new QScrollArea(this);
    desplazable_->setWidget(hojas_);
    desplazable_->setAlignment(Qt::AlignHCenter);
    desplazable_->setBackgroundRole(QPalette::Dark);
    connect(desplazable_->verticalScrollBar(), &QScrollBar::valueChanged, this, &VistaImpresion::mostrarPagina);

    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(barra);
    caja->addWidget(desplazable_);
    resize(900, 700);
    disponer();
}

void VistaImpresion::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Until the user zooms, the sheet keeps the window's width.
    if (alAncho_) ajustarAlAncho();
}

void VistaImpresion::disponer() {
    documento_.disponer(areaImpresa(impresora_).size());
    hojas_->setZoom(hojas_->zoom());
    mostrarPagina();
}

void VistaImpresion::mostrarPagina() {
    rotuloPagina_->setText(QStringLiteral("  Página %1 de %2  ").arg(paginaVisible() + 1).arg(documento_.paginas()));
}

int VistaImpresion::paginaVisible() const { return hojas_->paginaEn(desplazable_->verticalScrollBar()->value()); }

void VistaImpresion::acercar() {
    // Ends fitting to the width, or the next resize would undo the chosen zoom.
    alAncho_ = false;
    hojas_->setZoom(hojas_->zoom() * 1.25);
}
void VistaImpresion::alejar() {
    alAncho_ = false;
    hojas_->setZoom(hojas_->zoom() / 1.25);
}

void VistaImpresion::ajustarAlAncho() {
    alAncho_ = true;
    // Settles any pending layout, so the width read next is the current one.
    layout()->activate();
    // The scroll bar's width is taken off even while it is hidden, so its appearing does not
    // change the fit. With 824 left and a sheet 800 wide, the zoom is 1.
    const int libre = desplazable_->contentsRect().width() - desplazable_->verticalScrollBar()->sizeHint().width();
    hojas_->setZoom(qreal(libre - 2 * kSeparacion) / hoja(impresora_).width());
    mostrarPagina();
}

// setChecked emits toggled but not triggered, which the actions are connected to, so it does not
// call back here. The fit comes last because it uses the new sheet's width.
void VistaImpresion::setHorizontal(bool horizontal) {
    impresora_.setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    (horizontal ? horizontal_ : vertical_)->setChecked(true);
    disponer();
    ajustarAlAncho();
}

// Only the printable area is drawn, without the margins; 192 dots per inch doubles the page
// pixels.
QImage VistaImpresion::imagenPagina(int pagina, int puntosPorPulgada) const {
    const qreal escala = puntosPorPulgada / 96.0;
    QImage imagen((areaImpresa(impresora_).size() * escala).toSize(), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.scale(escala, escala);
    documento_.pintarPagina(p, pagina);
    return imagen;
}

void VistaImpresion::imprimir() {
    QPrintDialog dialogo(&impresora_, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setMinMax(1, documento_.paginas());
    if (Mensajes::MostrarModal(&dialogo) != QDialog::Accepted) return;
    // The dialog may have changed the paper: the pages are those of the printer's.
    disponer();
    QPainter p(&impresora_);
    if (!p.isActive()) {
        Mensajes::MsgBox(QStringLiteral("No se pudo imprimir en la impresora elegida."),
                         Estilo::vbExclamation, QStringLiteral("Vista previa"));
        return;
    }
    // A printer of 600 dots per inch gives a factor of 6.25.
    p.scale(impresora_.resolution() / 96.0, impresora_.resolution() / 96.0);
    // fromPage and toPage count from 1, and 0 means no range was chosen: 2 to 3 runs n over 1 and
    // 2. The end is cut to the page count, which the new layout may have lowered since setMinMax.
    const int desde = impresora_.fromPage() > 0 ? impresora_.fromPage() - 1 : 0;
    const int hasta = impresora_.toPage() > 0 ? std::min(impresora_.toPage(), documento_.paginas()) : documento_.paginas();
    for (int n = desde; n < hasta; ++n) {
        // Starting the painter already opened the first page.
        if (n > desde) impresora_.newPage();
        documento_.pintarPagina(p, n);
    }
}
