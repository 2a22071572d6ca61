#pragma once
// A window shown as the user finds it before the first key: on the screen and
// painted. Its first paint (the whole window's backing store) is no part of
// what a key press then costs.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

inline void mostrarEnPantalla(QWidget& ventana) {
    ventana.show();
    QElapsedTimer reloj;
    reloj.start();
    while (!(ventana.windowHandle() && ventana.windowHandle()->isExposed()) && reloj.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
}
