/*
 * Turns a text holding a number into an amount with a fixed count of decimals, resolving the
 * decimals mode first, then rounding, then formatting with a pattern built for that count.
 */
#include "core/Moneda.h"

#include "core/Globales.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

QString FmtMoneda(const QString& valor, int decimales, bool separadorMiles) {
    if (decimales == Decimales::kSinCambio) return valor;
    double n = decimales;
    if (decimales == Decimales::kConfigurados) n = vb::Val(gCantidadDecimales);
    int cifras = vb::CInt(n);
    // Tested before kNinguno becomes 0; the other way round, "no decimals" would be taken for the
    // regional count.
    if (cifras == Decimales::kRegionales) cifras = vb::regional().decimalesMoneda;
    if (cifras == Decimales::kNinguno) cifras = 0;
    if (cifras < 0) {
        throw vb::ErrorVB(vb::ErrLlamadaInvalida,
                          QStringLiteral("Cantidad de decimales no válida: %1").arg(cifras));
    }
    const QString patron = (separadorMiles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.")) +
                           QString(cifras, QLatin1Char('0'));
    const double numero = vb::Round(gConversor().ANumero(valor), cifras);
    QString texto = vb::Format(numero, patron);
    // The pattern ends in a point even for 0 decimals, so the separator left behind is cut.
    if (cifras == 0 && (texto.endsWith(QLatin1Char('.')) || texto.endsWith(QLatin1Char(',')))) texto.chop(1);
    return texto;
}
