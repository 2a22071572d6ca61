/*
 * Asks the server for @@TRANCOUNT and reads a raised vb::ErrorVB or an empty result as no open
 * transaction.
 */
#include "core/Transaccion.h"

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/vb.h"

bool TransaccionAbierta() {
    Recordset rs;
    try {
        gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT @@TRANCOUNT"), rs);
    } catch (const vb::ErrorVB&) {
        return false;
    }
    return !rs.EOF() && rs.valor(0).toInt() > 0;
}
