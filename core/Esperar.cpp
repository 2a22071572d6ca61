#include "core/Esperar.h"

#include "platform/Bombeo.h"

#include <QEventLoop>
#include <QTimer>

void Esperar(qint16 milisegundos) {
    platform::bombearMensajes();
    if (milisegundos <= 0) return;
    QEventLoop bucle;
    QTimer::singleShot(milisegundos, Qt::PreciseTimer, &bucle, &QEventLoop::quit);
    bucle.exec();
}
