#pragma once
// The progress notice of a long routine of the main window, and its steps
// under the error dialog: a failing step closes the notice before the box
// shows, and the notice opens again when the user goes on.

#include "core/MensajeError.h"

#include <QElapsedTimer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class AvisoProgreso {
public:
    explicit AvisoProgreso(QString titulo) : titulo_(std::move(titulo)) {}
    ~AvisoProgreso() { cerrar(); }
    AvisoProgreso(const AvisoProgreso&) = delete;
    AvisoProgreso& operator=(const AvisoProgreso&) = delete;

    // While the notice is open, a box that shows over it finds it painted
    // with the last lines it was given, those mostrarPronto held back included.

    // Opens the notice when it is closed and shows the three lines.
    void mostrar(const QString& linea1, const QString& linea2, const QString& linea3);
    // The same for a loop over many rows: an update comes at most every 16 ms
    // after the last one, either call's (each one lets the window's pending
    // events run; a list of a few ms then paints the notice once, not twice).
    // The clock is read once every 32 calls: a row of a long list costs less
    // than reading it.
    void mostrarPronto(const QString& linea1, const QString& linea2, const QString& linea3);
    // Opens the notice under another title (a routine's next stage).
    void reabrir(const QString& titulo);
    void cerrar();

    // Runs one step under PasoMostrarError (4 again, 5 on, any other: leave),
    // closing the notice before its error box.
    FinPaso paso(const QString& rutina, const std::function<void()>& accion);

private:
    void abrir();
    void ponerAlDia();

    QString titulo_;
    bool abierto_ = false;
    int antesDeCaja_ = 0;
    std::optional<std::array<QString, 3>> retenidas_;  // lines mostrarPronto did not show yet
    QElapsedTimer ultimo_;
    unsigned sinMirar_ = 0;  // calls of mostrarPronto since the clock was last read
};
