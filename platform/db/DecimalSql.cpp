/*
 * Rounds by editing the decimal digits of a number's text and reading the result back. decimalSql
 * tests the range after rounding, because rounding can add a digit: 999.995 as DECIMAL(5,2)
 * becomes 1000.00 and is refused. Infinities and NaN pass through redondearDecimal but not
 * decimalSql.
 */
#include "platform/db/DecimalSql.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

double redondearDecimal(double valor, int escala) {
    if (!std::isfinite(valor)) return valor;
    char texto[400];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    std::string s(texto, escrito.ptr);
    const size_t punto = s.find('.');
    // With no more decimals than asked for, the value returns untouched.
    if (punto == std::string::npos || s.size() - punto - 1 <= size_t(escala)) return valor;
    const bool sube = s[punto + 1 + size_t(escala)] >= '5';
    s.resize(escala > 0 ? punto + 1 + size_t(escala) : punto);
    if (sube) {
        // Away from zero: add one in the last place kept, carrying leftwards.
        size_t i = s.size();
        while (i > 0) {
            --i;
            if (s[i] == '.') continue;
            // Only nines stood before the sign, so the new digit goes after it: -9.9 at scale 0
            // becomes -10.
            if (s[i] == '-') {
                s.insert(i + 1, 1, '1');
                break;
            }
            if (s[i] < '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0) s.insert(0, 1, '1');
        }
    }
    const double r = std::strtod(s.c_str(), nullptr);
    return r == 0 ? 0.0 : r;  // never "-0"
}

std::optional<double> decimalSql(double valor, int precision, int escala) {
    if (!std::isfinite(valor)) return std::nullopt;
    const double r = redondearDecimal(valor, escala);
    if (precision > 0 && std::fabs(r) >= std::pow(10.0, precision - escala)) return std::nullopt;
    return r;
}
