#include "platform/ui/LugarVentanas.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

QRect LugarDentro(const QRect& ventana, const QRect& area) {
    QRect lugar = ventana;
    lugar.setWidth(qMin(lugar.width(), area.width()));
    lugar.setHeight(qMin(lugar.height(), area.height()));
    lugar.moveLeft(qBound(area.left(), lugar.left(), area.right() - lugar.width() + 1));
    lugar.moveTop(qBound(area.top(), lugar.top(), area.bottom() - lugar.height() + 1));
    return lugar;
}

void PonerDentroDeLaPantalla(QWidget& ventana) {
    QScreen* pantalla = ventana.screen();
    if (!pantalla) return;
    // The frame the desktop adds is known once the window has been shown;
    // a window's position is its frame's.
    const QRect marco = ventana.frameGeometry();
    const QSize bordes = marco.size() - ventana.size();
    const QRect lugar = LugarDentro(marco, pantalla->availableGeometry());
    if (lugar.size() != marco.size()) {
        // Even a window of fixed size gives way: one larger than the screen
        // cannot be used at all.
        const QSize tamano = lugar.size() - bordes;
        ventana.setMinimumSize(ventana.minimumSize().boundedTo(tamano));
        ventana.resize(tamano);
    }
    if (lugar.topLeft() != marco.topLeft()) ventana.move(lugar.topLeft());
}

namespace {
class Vigia : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto* ventana = static_cast<QWidget*>(objeto);
            const Qt::WindowType tipo = ventana->windowType();
            if (ventana->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog)) {
                PonerDentroDeLaPantalla(*ventana);
                // Again once the window has shown: some size themselves as
                // they show (message boxes), and the desktop adds its frame.
                QMetaObject::invokeMethod(
                    ventana, [ventana] { PonerDentroDeLaPantalla(*ventana); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};
}  // namespace

void MantenerVentanasEnPantalla() {
    static Vigia* vigia = nullptr;
    if (vigia) return;
    vigia = new Vigia(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(vigia);
}
