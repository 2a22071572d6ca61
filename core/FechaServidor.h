#pragma once
// Where the system takes "today" from when it matters: the database server.

#include <QDateTime>

// The server's date and time to the whole second ("select  getDate() as fecha").
// When the server gives none (no row, no connection, a database error): with
// gUtilizarFechaDia, the configured operating date "FECHAOPERHASTA" when it is a
// date; otherwise the workstation clock. Shows nothing and never raises.
QDateTime FechaServidor();

// The date used when the server gives none: with gUtilizarFechaDia, the
// configured operating date "FECHAOPERHASTA" (read through Cfg) when it is a
// date, else the workstation clock; without it the clock, and the store is not read.
QDateTime FechaDeRespaldo();
