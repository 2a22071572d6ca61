#include "tracking/AvisoProgreso.h"

#include "core/Dll_Display.h"

void AvisoProgreso::mostrar(const QString& linea1, const QString& linea2, const QString& linea3) {
    if (!abierto_) gCartel().CartelInicio(titulo_, false);
    abierto_ = true;
    bool cancelado = false;
    gCartel().CartelMostrar(cancelado, linea1, linea2, linea3);
    ultimo_.start();
}

void AvisoProgreso::mostrarPronto(const QString& linea1, const QString& linea2, const QString& linea3) {
    if (abierto_ && ultimo_.isValid() && ((++sinMirar_ & 31) != 0 || ultimo_.elapsed() < 16)) return;
    mostrar(linea1, linea2, linea3);
}

void AvisoProgreso::reabrir(const QString& titulo) {
    cerrar();
    titulo_ = titulo;
    gCartel().CartelInicio(titulo_, false);
    abierto_ = true;
}

void AvisoProgreso::cerrar() {
    if (abierto_) gCartel().CartelCerrar();
    abierto_ = false;
}

FinPaso AvisoProgreso::paso(const QString& rutina, const std::function<void()>& accion) {
    return PasoMostrarError(rutina, [&] {
        try {
            accion();
        } catch (...) {
            cerrar();
            throw;
        }
    });
}
