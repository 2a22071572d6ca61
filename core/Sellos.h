#pragma once
// The date and time patterns of the core's stamps (error rows, access log,
// repair close-out), written the way the suite's runtime writes them: "dd" day,
// "mm" month (minutes right after an hour), "yy"/"yyyy" year, "hh" hour 00-23,
// "ss" seconds.

#include <QDateTime>
#include <QString>

QString FmtFechaHora();  // "dd/mm/yy hh:mm"
QString FmtFecha();      // "dd/mm/yy"
QString FmtHora();       // "hh:mm"

// The moment written with one of those patterns: 5 March 2024 at 14:07 with
// FmtFechaHora() gives "05/03/24 14:07".
QString FormatearSello(const QDateTime& momento, const QString& patron);
// The workstation clock written with FmtFechaHora().
QString SelloAhora();
