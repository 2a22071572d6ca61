/*
 * Drives a three-line progress notice on the shared gCartel() display, painting lines at once or
 * holding the latest ones in retenidas_. While the notice is open, a callback registered with
 * Mensajes paints what is held. Closing drops both the callback and the held lines.
 */
#include "tracking/AvisoProgreso.h"

#include "core/Dll_Display.h"
#include "platform/ui/Mensajes.h"

void AvisoProgreso::abrir() {
    gCartel().CartelInicio(titulo_, false);
    abierto_ = true;
    antesDeCaja_ = Mensajes::antesDeCaja([this] { ponerAlDia(); });
}

void AvisoProgreso::mostrar(const QString& linea1, const QString& linea2, const QString& linea3) {
    if (!abierto_) abrir();
    retenidas_.reset();
    bool cancelado = false;
    gCartel().CartelMostrar(cancelado, linea1, linea2, linea3);
    ultimo_.start();
}

void AvisoProgreso::mostrarPronto(const QString& linea1, const QString& linea2, const QString& linea3) {
    if (abierto_ && ultimo_.isValid() && ((++sinMirar_ & 31) != 0 || ultimo_.elapsed() < 16)) {
        retenidas_ = std::array<QString, 3>{linea1, linea2, linea3};
        return;
    }
    mostrar(linea1, linea2, linea3);
}

void AvisoProgreso::ponerAlDia() {
    if (!retenidas_) return;
    // A copy, because mostrar resets retenidas_ before it uses the lines, which it receives by
    // reference.
    const std::array<QString, 3> lineas = *retenidas_;
    mostrar(lineas[0], lineas[1], lineas[2]);
}

void AvisoProgreso::reabrir(const QString& titulo) {
    cerrar();
    titulo_ = titulo;
    abrir();
}

void AvisoProgreso::cerrar() {
    if (abierto_) {
        Mensajes::quitarAntesDeCaja(antesDeCaja_);
        gCartel().CartelCerrar();
    }
    abierto_ = false;
    retenidas_.reset();
}

FinPaso AvisoProgreso::paso(const QString& rutina, const std::function<void()>& accion) {
    return PasoMostrarError(rutina, [&] {
        try {
            accion();
        } catch (...) {
            // The rethrow hands the error on to PasoMostrarError with the notice already gone.
            cerrar();
            throw;
        }
    });
}
