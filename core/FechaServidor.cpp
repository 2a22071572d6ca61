/*
 * Asks the database for the time and falls back on FechaDeRespaldo when the answer is not a valid
 * date. An invalid QDateTime stands for a missing row, a Null, an unreadable text or a database
 * error alike.
 */
#include "core/FechaServidor.h"

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"

namespace {
// The server's value to the whole second; invalid when there is none.
QDateTime fechaDelServidor() {
    QDateTime fecha;
    Recordset rs;
    try {
        gAccesoDatos().AbrirConsulta(QStringLiteral("select  getDate() as fecha"), rs);
        if (!rs.BOF()) {
            const QVariant v = rs.valor(QStringLiteral("fecha"));
            // A date value is taken directly and other types are read as text; a Null leaves the
            // date invalid.
            if (v.typeId() == QMetaType::QDateTime) fecha = v.toDateTime();
            else if (!v.isNull()) fecha = vb::LeerFecha(v.toString());
        }
    } catch (const vb::ErrorVB&) {
        fecha = QDateTime();
    }
    // Has its own try, so a failed close does not lose a date already read.
    try {
        gAccesoDatos().CerrarRecordset(rs);
    } catch (const vb::ErrorVB&) {
    }
    if (!fecha.isValid()) return fecha;
    const QTime t = fecha.time();
    // For example, 10:15:30.487 becomes 10:15:30.
    return QDateTime(fecha.date(), QTime(t.hour(), t.minute(), t.second()));
}
}  // namespace

QDateTime FechaServidor() {
    const QDateTime servidor = fechaDelServidor();
    return servidor.isValid() ? servidor : FechaDeRespaldo();
}

QDateTime FechaDeRespaldo() {
    if (gUtilizarFechaDia) {
        QString aux;
        const QDateTime operativa = vb::LeerFecha(Cfg(QStringLiteral("FECHAOPERHASTA"), aux).trimmed());
        if (operativa.isValid()) return operativa;
    }
    // The clock value keeps its milliseconds, unlike the server's.
    return QDateTime::currentDateTime();
}
