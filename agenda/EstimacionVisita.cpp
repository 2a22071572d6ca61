/*
 * Turns the hours between services and the weekly hours into whole days: a single-precision
 * quotient, its seven-digit text, then that text rounded.
 */
#include "agenda/EstimacionVisita.h"

#include "core/Moneda.h"
#include "platform/vb.h"

#include <cmath>

float CocienteVisita(float semanales, float horas) {
    const float diario = semanales / 7.0f;
    if (diario == 0.0f) throw vb::ErrorVB(11, QStringLiteral("División por cero"));
    const float cociente = horas / diario;
    if (!std::isfinite(cociente)) throw vb::ErrorVB(vb::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    return cociente;
}

QString TextoSimple(float valor) {
    // Seven digits drop the noise of widening: 0.1f is 0.100000001490116 as a double and comes
    // back as 0.1.
    const double siete = QString::number(double(valor), 'g', 7).toDouble();
    QString t = QString::number(siete, 'f', 7);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

int DiasVisita(float cociente) {
    return FmtMoneda(TextoSimple(cociente), Decimales::kNinguno, false).toInt();
}
