#pragma once
// Start and end of a run: the launch parameter string, both database
// connections, the lookup component, the configuration and the access log.

#include <QString>

// Starts the run, or renews it when the main connection is already open (then
// neither the launch string nor the connections are touched). `parametros` is
// the launch parameter string, "" for the program's command line;
// `cadenaConexion` and `modoConexion` go to the main connection's Conectar.
// `usarIni` asks for the connection from the INI file, which the suite never
// does: it is accepted and has no effect. When the main connection cannot be
// opened the program ends at once. Any other failure ends start-up silently.
void InicializarSistema(bool usarIni = false, const QString& parametros = QString(),
                        const QString& cadenaConexion = QString(), int modoConexion = 3);

// Opens the statistics connection beside the main one and sets gTimeOut from
// its configuration key "TimeOut" (90 seconds by default); every failure is
// passed over.
void ConectarEstadisticas();

// Writes the exit time of the run's access-log row and releases the shared
// instances, except the lookup component and the statistics connection.
void FinalizarSistema();

// The program's launch parameter string: its command-line arguments joined by
// blanks (the suite hands the string over as the command line), without the
// program's own switch kInterruptorRecurrencias.
QString LineaDeComandos();

// The switch that opens the recurrence schedule window instead of the main
// window ("orvalis --recurrencias <launch string>").
inline constexpr char kInterruptorRecurrencias[] = "--recurrencias";
