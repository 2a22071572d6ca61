/*
 * Builds and animates the small progress window. The constructor creates the labels, the button
 * and the timer, then Form_Load places the window, shows the first frame and starts the timer.
 * Every tick swaps the spinner picture for the next of twelve frames, which are drawn once and
 * shared by all windows of the class. Whoever drives the window sets the line texts through the
 * accessors. Animation needs a running event loop, since the ticks arrive as timer events.
 */
#include "core/Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtMath>

namespace {

// Converts at 15 twips to the pixel, which is 96 dots per inch; the division drops any remainder,
// so 290 twips give 19 pixels.
constexpr int px(int twips) { return twips / 15; }

constexpr int kCuadros = 12;
constexpr int kLadoCuadro = 32;
constexpr double kOpacidad = 200.0 / 255.0;

// Frame n (1-12): twelve grey spokes; the dark one points n - 1 steps of 30
// degrees clockwise from twelve o'clock and the two behind it fade out.
QPixmap dibujarCuadro(int numero) {
    QPixmap cuadro(kLadoCuadro, kLadoCuadro);
    cuadro.fill(Qt::white);
    QPainter p(&cuadro);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kLadoCuadro / 2.0, kLadoCuadro / 2.0);
    const int oscuro = numero - 1;
    for (int rayo = 0; rayo < kCuadros; ++rayo) {
        // Tells how many steps a spoke lies behind the dark one. Adding kCuadros keeps the
        // remainder from going negative: in frame 1, spoke 11 gives (0 - 11 + 12) % 12 = 1, the
        // second darkest grey.
        const int atras = (oscuro - rayo + kCuadros) % kCuadros;
        const QColor color = atras == 0 ? QColor(60, 60, 60)
                           : atras == 1 ? QColor(120, 120, 120)
                           : atras == 2 ? QColor(170, 170, 170)
                                        : QColor(215, 215, 215);
        p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
        const double angulo = qDegreesToRadians(rayo * 30.0);
        // Screen y grows downwards, so the cosine is negated to make angle 0 point up; spoke 3, at
        // 90 degrees, points right.
        const QPointF direccion(qSin(angulo), -qCos(angulo));
        // Spokes run from 7 to 14 pixels off the centre. With half the pen's width added they
        // reach 15.5, just inside the 16 available.
        p.drawLine(direccion * 7.0, direccion * 14.0);
    }
    return cuadro;
}

}  // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("Lbf_CtrlDisplay");
    setWindowTitle("Procesando Datos");
    setFixedSize(px(7845), px(2790));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    QFont letra("MS Sans Serif", 12, QFont::Bold);
    const int topes[3] = {120, 480, 840};
    for (int i = 0; i < 3; ++i) {
        // The window is the parent of its labels, button and timer, so Qt deletes them with it.
        lineas_[i] = new QLabel(this);
        lineas_[i]->setObjectName(QString("LblCtrol_%1").arg(i));
        lineas_[i]->setGeometry(0, px(topes[i]), px(7815), px(290));
        lineas_[i]->setAlignment(Qt::AlignCenter);
        lineas_[i]->setFont(letra);
    }

    imagen_ = new QLabel(this);
    imagen_->setObjectName("Image1");
    imagen_->setGeometry(px(3480), px(1320), kLadoCuadro, kLadoCuadro);

    cancelar_ = new QPushButton(this);
    cancelar_->setObjectName("CmdDisplayCancelar");
    cancelar_->setGeometry(px(3120), px(2400), px(1695), px(375));
    connect(cancelar_, &QPushButton::clicked, this, &Lbf_CtrlDisplay::CmdDisplayCancelar_Click);

    reloj_ = new QTimer(this);
    reloj_->setObjectName("Timer1");
    reloj_->setInterval(100);
    connect(reloj_, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);

    // Must stay last, because it uses the button, the picture label and the timer created above.
    Form_Load();
}

// The Win32 layered style becomes the window's opacity; fitting the window to
// its client area has no counterpart, as a frameless Qt window already is.
void Lbf_CtrlDisplay::Form_Load() {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        // On a 1920 by 1080 screen the 523 by 186 window lands at (698, 447). The screen's own
        // left and top are added because its origin need not be zero. Without a primary screen the
        // window is not moved.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    cancelar_->setText("&Cancelar");
    mostrarCuadro(1);
    setWindowOpacity(kOpacidad);
    reloj_->start();
}

// The index is not checked and must be 0, 1 or 2.
QLabel* Lbf_CtrlDisplay::LblCtrol(int indice) const { return lineas_[indice]; }
QLabel* Lbf_CtrlDisplay::Image1() const { return imagen_; }
QPushButton* Lbf_CtrlDisplay::CmdDisplayCancelar() const { return cancelar_; }
QTimer* Lbf_CtrlDisplay::Timer1() const { return reloj_; }

const QList<QPixmap>& Lbf_CtrlDisplay::ImageList1() {
    // Drawn on the first call and kept; a QPixmap needs the application object, so the frames
    // cannot be made during static initialisation.
    static const QList<QPixmap> cuadros = [] {
        QList<QPixmap> lista;
        for (int n = 1; n <= kCuadros; ++n) lista.append(dibujarCuadro(n));
        return lista;
    }();
    return cuadros;
}

void Lbf_CtrlDisplay::mostrarCuadro(int numero) { imagen_->setPixmap(ImageList1().at(numero - 1)); }

void Lbf_CtrlDisplay::Timer1_Timer() {
    // The counter starts at 0 while frame 1 is already showing, so the first tick shows frame 1
    // again. After frame 12 it returns to 0, and a full turn takes 1.2 seconds.
    ++cuadro_;
    mostrarCuadro(cuadro_);
    if (cuadro_ >= kCuadros) cuadro_ = 0;
}

// The click stops no work and does not close the window; the changed button text is the one trace
// it leaves here.
void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { cancelar_->setText("Abortado"); }

void Lbf_CtrlDisplay::fijarSiempreVisible(bool siempre) {
    // Visibility and place are noted first because changing a window flag makes Qt hide the window
    // and may move it.
    const bool visible = isVisible();
    const QRect lugar = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, siempre);
    setGeometry(lugar);
    if (visible) {
        show();
        raise();
    }
}
