/*
 * Builds one INSERT for a calendar reminder as text, then either hands it back or runs it on the
 * shared connection. Values supplied by the caller go through ValorSQL to become literals, while
 * the remaining columns get fixed values. The start text is converted before anything else, so a
 * bad date stops the call with nothing written. A failure while running the statement is shown to
 * the user and not reported to the caller.
 */
#include "agenda/Rt_Agenda.h"

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

void AgregarEventoAgenda(const QString& Subject, const QString& Body, const QString& Inicio, const QString& tc,
                         const QString& IdComprobante, const QString& Mantenimiento, const QString& Cuenta,
                         bool SoloSQL, QString& Sql) {
    AccesoDatos& ad = gAccesoDatos();
    const QDateTime inicio = vb::CDate(Inicio);
    const auto q = [&ad](const QVariant& v) { return ad.ValorSQL(v, QStringLiteral("'")); };
    const QString fecha = q(inicio);
    // Each piece fills its own placeholders before being joined, and arg with several strings
    // replaces them in a single pass. A subject or body containing "%1" is therefore stored as
    // typed and not taken for a placeholder.
    const QString sql =
        QStringLiteral("INSERT INTO CalendarEvents (NombreAgenda, Subject, Body, StartDateTime, EndDateTime, IsReminder,\r\n"
                       " ReminderMinutesBeforeStart, RecurrenceState, BusyStatus, location, ImportanceLevel, LabelID,\r\n"
                       " ScheduleID, RecurrencePatternID, IsRecurrenceExceptionDeleted, IsAllDayEvent, IsMeeting,\r\n"
                       " IsPrivate, RemainderSoundFile, CustomPropertiesXMLData, CustomIconsIDs, tc, IdComprobante,\r\n"
                       " Mantenimiento, Cuenta)\r\n") +
        QStringLiteral("VALUES (%1, %2, %3,\r\n").arg(q(ad.NombreUsuario()), q(Subject), q(Body)) +
        QStringLiteral(" %1, %2, 1, 15, 0, 0, '',\r\n").arg(fecha, fecha) +
        QStringLiteral(" 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '',\r\n") +
        QStringLiteral(" %1, %2, %3, %4)")
            .arg(q(tc), q(IdComprobante), q(Conversor().AjustarCodigo(Mantenimiento.trimmed(), 25)), q(Cuenta));
    // Lets a caller run the statement itself, for instance inside its own transaction.
    if (SoloSQL) {
        Sql = sql;
        return;
    }
    ad.EjecutarComando(sql);
    const Errores& errores = ad.Conex().Errors();
    if (errores.Count() > 0) Mensajes::MsgBox(errores.Item(0).Description, Estilo::vbOKOnly, QStringLiteral("Orvalis"));
}
