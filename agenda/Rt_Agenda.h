#pragma once
// Reminders in the user's calendar (table CalendarEvents of the suite's
// calendar): one row per reminder, pointing back to the record it concerns.

#include <QString>

// One INSERT INTO CalendarEvents for the connected user's calendar: `Subject`
// and `Body` as given (blanks kept), start and end both `Inicio` read as a
// day-first date and time (vb::ErrorVB(13) when it is none), a reminder 15
// minutes before, `tc` the kind of record ("NVDD" an agenda event) and
// `IdComprobante` its number, `Mantenimiento` fitted to the equipment code's
// width of 25. With `SoloSQL` the statement only goes into `Sql`; otherwise it
// runs (Sql untouched) and an error left on the connection is shown.
void AgregarEventoAgenda(const QString& Subject, const QString& Body, const QString& Inicio, const QString& tc,
                         const QString& IdComprobante, const QString& Mantenimiento, const QString& Cuenta,
                         bool SoloSQL, QString& Sql);
