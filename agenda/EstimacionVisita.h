#pragma once
// The next-visit estimate of the event editor: days until the next service are
// the hours between services over the daily use (the weekly hours over seven),
// in single precision, rounded as the system rounds an amount to no decimals.

#include <QString>

// The quotient hours / (weekly / 7) in single precision. A daily use of 0
// raises vb::ErrorVB(11) (a float division would give no error, only infinity);
// a quotient beyond a float raises vb::ErrorVB(6).
float CocienteVisita(float semanales, float horas);

// The quotient as whole days: written with at most seven significant digits,
// then rounded to no decimals through FmtMoneda (exact halves to even):
// 43.75 → 44, 2.5 → 2, 7.5 → 8, 3.5 → 4.
int DiasVisita(float cociente);

// The quotient's text as the runtime writes a single-precision number: at most
// seven significant digits, "." as the decimal point, no exponent.
QString TextoSimple(float valor);
