/*
 * Pads and joins the three parts of a work-order id, or cuts an id back by position: "7", "123"
 * and " a " compose "000700000123A", which splits into "0007", "00000123" and "A".
 */
#include "agenda/IdComprobante.h"

#include "platform/ui/Conversor.h"
#include "platform/vb.h"

QString FormatoSucursal(const QString& texto) { return vb::Format(Conversor().AEntero(texto), QStringLiteral("0000")); }

QString FormatoNumero(const QString& texto) { return vb::Format(Conversor().AEntero(texto), QStringLiteral("00000000")); }

QString FormatoLetra(const QString& texto) { return texto.trimmed().toUpper(); }

QString ComponerIdComprobante(const QString& sucursal, const QString& numero, const QString& letra) {
    return FormatoSucursal(sucursal) + FormatoNumero(numero) + FormatoLetra(letra);
}

PartesComprobante PartirIdComprobante(const QString& valor) {
    return {valor.mid(0, 4), valor.mid(4, 8), valor.mid(12, 1)};
}
