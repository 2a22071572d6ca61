#pragma once
// The work-order id: 13 characters, branch (4 digits), number (8 digits) and
// letter, joined without separator.

#include <QString>

struct PartesComprobante {
    QString sucursal, numero, letra;
};

// The branch box's text read as a whole number, as "0000" ("7" gives "0007").
QString FormatoSucursal(const QString& texto);
// The number box's text read as a whole number, as "00000000".
QString FormatoNumero(const QString& texto);
// The letter box's text trimmed, in capitals.
QString FormatoLetra(const QString& texto);

// The id composed from the three boxes' texts, each part formatted as above.
QString ComponerIdComprobante(const QString& sucursal, const QString& numero, const QString& letra);

// A given id split by position, nothing trimmed: characters 1-4, 5-12 and 13;
// a shorter value gives shorter or empty parts, later characters are dropped.
PartesComprobante PartirIdComprobante(const QString& valor);
