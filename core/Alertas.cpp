/*
 * Collects the texts of an account's active rows in MV_ALERTA into one string and shows them in a
 * single information box if any row was found.
 */
#include "core/Alertas.h"

#include "core/Globales.h"
#include "core/Recorte.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"

void MostrarAlertasCliente(const QString& cuenta) {
    AccesoDatos& acceso = gAccesoDatos();
    Recordset rs;
    acceso.AbrirConsulta(QStringLiteral("SELECT * FROM MV_ALERTA with(nolock) WHERE CUENTA = ") +
                             acceso.ValorSQL(cuenta, QStringLiteral("'")) + QStringLiteral(" AND ACTIVO = 1"),
                         rs, 0, 1);
    QString alertas;
    // Each text is led by its line break, so "A" and "B" become "\r\nA\r\nB" and the first also
    // starts below the heading.
    for (; !rs.EOF(); rs.MoveNext()) alertas += QStringLiteral("\r\n") + gConversor().SinNulo(rs.valor("mensaje"));
    // Only blanks are trimmed: an alert with an empty text still shows its line.
    if (!SinBlancos(alertas).isEmpty()) {
        Mensajes::MsgBox(QStringLiteral("El cliente tiene alertas : ") + alertas, Estilo::vbInformation,
                         QStringLiteral("Aviso"));
    }
    acceso.CerrarRecordset(rs);
}
