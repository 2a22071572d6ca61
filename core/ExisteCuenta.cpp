/*
 * Finds an account by trying one code column and then the other through the same query helper. The
 * second try reuses the caller's recordset, which therefore ends up holding the last query run.
 */
#include "core/ExisteCuenta.h"

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"

namespace {
// `columna` goes into the SQL as it is, so it must be a fixed column name; the code goes through
// ValorSQL.
bool buscar(const QString& columna, const QString& codigo, Recordset& registro, bool soloLectura) {
    AccesoDatos& acceso = gAccesoDatos();
    acceso.AbrirConsulta(QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock) WHERE ") + columna +
                             QStringLiteral(" = ") + acceso.ValorSQL(codigo, QStringLiteral("'")),
                         registro, soloLectura ? 0 : 2, soloLectura ? 1 : 3);
    return !registro.EOF();
}
}  // namespace

bool ExisteCuenta(QString& codigo, Recordset& registro, bool soloLectura, bool& porCodigoOpcional) {
    const QString codigoCuenta = QStringLiteral("Codigo");
    const QString opcional = QStringLiteral("CodigoOpcional");
    if (buscar(porCodigoOpcional ? opcional : codigoCuenta, codigo, registro, soloLectura)) {
        codigo = gConversor().SinNulo(registro.valor(codigoCuenta));
        return true;
    }
    // When this finds the row, `codigo` already matched the main code, so neither it nor the flag
    // is changed.
    if (porCodigoOpcional) return buscar(codigoCuenta, codigo, registro, soloLectura);
    if (!buscar(opcional, codigo, registro, soloLectura)) return false;
    porCodigoOpcional = true;
    codigo = gConversor().SinNulo(registro.valor(codigoCuenta));
    return true;
}
