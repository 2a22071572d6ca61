/*
 * Waits in a nested event loop that a one-shot timer ends, unless a replacement wait has been set.
 */
#include "core/Esperar.h"

#include "platform/Bombeo.h"

#include <QEventLoop>
#include <QTimer>

namespace {
Espera& esperaPrueba() {
    static Espera e;
    return e;
}
}  // namespace

void fijarEspera(Espera espera) { esperaPrueba() = std::move(espera); }

void Esperar(qint16 milisegundos) {
    if (esperaPrueba()) return esperaPrueba()(milisegundos);
    // Comes before the early return, so a wait of 0 or less still runs one pass.
    platform::bombearMensajes();
    if (milisegundos <= 0) return;
    QEventLoop bucle;
    QTimer::singleShot(milisegundos, Qt::PreciseTimer, &bucle, &QEventLoop::quit);
    bucle.exec();
}
