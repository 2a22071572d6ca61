#pragma once
// The keyed reads of the data-access component raise nothing: a failing read
// leaves its error on the connection and reports "not found". The editor's
// checks must not take a database failure for a missing row, so they raise it.

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"

// Raises the main connection's first error, if any, as vb::ErrorVB.
inline void LevantarErrorConexion() {
    const Errores& errores = gAccesoDatos().Conex().Errors();
    if (errores.Count() == 0) return;
    const ErrorAdo& e = errores.Item(0);
    throw vb::ErrorVB(e.NativeError != 0 ? e.NativeError : 50000, e.Description, QStringLiteral("AccesoDatos"));
}
