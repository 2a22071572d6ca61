#pragma once
// Starting another module of the suite with the current connection and run
// values in its launch parameter string.

#include <QString>

// Starts `modulo` ("shell:" and the program name, or a path holding "\") from
// the program's folder with the launch string as its command line; `parametro`
// travels as "@ParametroAdicional" after losing everything up to its first
// blank (also in the caller's variable). `idProceso` receives the new process
// id; 0 tells the user the option is not available. A program that is not
// there goes to the central error box: Retry tries again, Ignore goes on.
void MenuExes(const QString& modulo, QString& parametro, qint32& idProceso);
