#pragma once
// Whether an account code exists in MA_CUENTAS, by its main or its optional code.

#include <QString>

class Recordset;

// Looks `codigo` up by `Codigo` then by `CodigoOpcional` (the other way round
// with `porCodigoOpcional` True). Found: True, `registro` open on the row and
// `codigo` replaced by the row's `Codigo` (except when found by `Codigo` on the
// second try); found by the optional code on the second try also sets
// `porCodigoOpcional`. Not found: False, `registro` open and empty.
// `soloLectura` does not change what is read. A query that cannot run raises
// vb::ErrorVB.
bool ExisteCuenta(QString& codigo, Recordset& registro, bool soloLectura, bool& porCodigoOpcional);
