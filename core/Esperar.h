#pragma once
// A short wait that keeps every window alive.

#include <QtGlobal>
#include <functional>

// Returns once `milisegundos` have passed, letting pending window events run
// all the while (at least once, also for 0); events of any window, the
// caller's included, may run inside it.
void Esperar(qint16 milisegundos);

// Test double: the wait is replaced by `espera` (which may return at once);
// an empty one puts the real wait back.
using Espera = std::function<void(qint16 milisegundos)>;
void fijarEspera(Espera espera);
