/*
 * Keeps one event filter on the application object that turns F1 into opening the stored path;
 * setting or reading the path installs it on first use, so QApplication must exist by then.
 */
#include "core/Ayuda.h"

#include "platform/Sistema.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

namespace {
class TeclaAyuda : public QObject {
public:
    QString ruta;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 &&
            objeto->isWidgetType()) {
            if (QFileInfo(ruta).isFile()) Sistema().AbrirDocumento(ruta);
            // F1 is consumed even when no file was opened.
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

TeclaAyuda& tecla() {
    static TeclaAyuda* t = [] {
        auto* f = new TeclaAyuda;
        f->setParent(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    return *t;
}
}  // namespace

void FijarArchivoAyuda(const QString& ruta) { tecla().ruta = ruta; }

QString ArchivoAyuda() { return tecla().ruta; }
