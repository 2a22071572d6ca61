#pragma once
// Amounts as the system writes them.

#include <QString>

// Decimals modes of FmtMoneda.
namespace Decimales {
constexpr int kSinCambio = -3;    // the value as given, even without a number
constexpr int kNinguno = -2;      // no decimals
constexpr int kConfigurados = -1; // the number at the start of gCantidadDecimales
constexpr int kRegionales = 0;    // the regional settings' currency decimals
}  // namespace Decimales

// The number held by `valor` (ANumero, 0 when none), rounded to the decimals with
// exact halves to the even digit, written with the regional separators: at least
// one integer digit, exactly that many decimals, a leading minus when negative,
// thousands separators with `separadorMiles`, and no trailing separator without
// decimals. A configured -2 means none and a configured 0 the regional count.
// Any other negative count raises vb::ErrorVB(5).
QString FmtMoneda(const QString& valor, int decimales, bool separadorMiles);
