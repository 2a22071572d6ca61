#pragma once
// A short wait that keeps every window alive.

#include <QtGlobal>

// Returns once `milisegundos` have passed, letting pending window events run
// all the while (at least once, also for 0); events of any window, the
// caller's included, may run inside it.
void Esperar(qint16 milisegundos);
