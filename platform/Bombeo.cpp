/*
 * Runs pending Qt events, either at once or, through bombearSiToca, at most about every 16
 * milliseconds.
 */
#include "platform/Bombeo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

void bombearMensajes() { QCoreApplication::processEvents(); }

void bombearSiToca() {
    static QElapsedTimer reloj;
    if (!reloj.isValid() || reloj.elapsed() >= 16) {
        bombearMensajes();
        // Restarted after the pumping, so time spent in handlers does not count.
        reloj.restart();
    }
}

}  // namespace platform
