/*
 * Keeps named values in a map where a missing name means the reader's default.
 */
#include "grid/BolsaPropiedades.h"

QVariant BolsaPropiedades::ReadProperty(const QString& nombre, const QVariant& defecto) const {
    return valores_.value(nombre, defecto);
}

void BolsaPropiedades::WriteProperty(const QString& nombre, const QVariant& valor) { valores_.insert(nombre, valor); }

void BolsaPropiedades::WriteProperty(const QString& nombre, const QVariant& valor, const QVariant& defecto) {
    // Removing drops any earlier value, so later reads return their own default.
    if (valor == defecto) valores_.remove(nombre);
    else valores_.insert(nombre, valor);
}
