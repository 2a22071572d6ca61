#pragma once
// Exact numbers as the server keeps them. A value written into DECIMAL(p,s) is
// rounded to s decimals, halves away from zero, and refused when its whole part
// needs more than p - s digits. The rounding works on the value's shortest
// decimal text, the number as written: 1.005 rounds to 1.01, as the server
// rounds the literal 1.005, although the nearest double lies just below it.

#include <optional>

// `valor` rounded to `escala` decimals (0 to 38).
double redondearDecimal(double valor, int escala);

// `valor` as DECIMAL(precision, escala) stores it; nothing when it does not fit
// (precision 0: no limit).
std::optional<double> decimalSql(double valor, int precision, int escala);
