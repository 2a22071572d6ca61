#pragma once
// The central report of trapped errors: one modal box, one line in "QVERR.LOG",
// and the user's answer, which the caller acts on: 4 (Retry) runs the failing
// step again, 5 (Ignore) goes on with the next step, any other answer leaves.

#include "platform/vb.h"

#include <QString>
#include <functional>

// Abort, Retry and Ignore with the critical icon.
constexpr int kBotonesError = 18;

// Shows the error and logs it; returns the answer code (0, without box or line,
// when the error number is 0). Never raises. An empty `rutina` counts as not given.
int MensajeError(const vb::ErrorVB& error, int botones = kBotonesError, const QString& rutina = QString());

// Full path of the error log: TEMP (trimmed) or, when that is empty, the
// system's temporary folder, followed by "QVERR.LOG".
QString RutaLogErrores();

// How a guarded step ended.
enum class FinPaso {
    Hecho,     // the step ran (at once or after retries)
    Ignorado,  // it failed and the user chose to go on with the next step
    Salir,     // it failed and the user chose to leave the routine
};

// Runs one step of a routine; a raised error goes to MensajeError with the
// routine's name, Retry runs the step again.
FinPaso PasoVigilado(const QString& rutina, const std::function<void()>& paso);

// Runs one step over ADO objects: error 3704 (the object is closed) goes on
// with the next step; 3705 (the object is already open) runs `alAbierto` (which
// closes the connection) and repeats the step; any other error goes to
// MensajeError without a routine name, and the answer decides as in
// PasoVigilado.
FinPaso PasoAdo(const std::function<void()>& paso, const std::function<void()>& alAbierto);
