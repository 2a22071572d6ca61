#pragma once
// Starting another module of the suite with the current connection and run
// values in its launch parameter string.

#include <QString>

// What starts a module: the program file and its one argument.
struct ComandoModulo {
    QString programa;
    QString argumento;
};

// The command for `modulo` ("shell:" and the program name, or a path holding
// "\"), from the program's folder unless it names its own; the argument is
// what follows the program name in `modulo`, then the launch string with the
// current connection and run values and `parametro` as "@ParametroAdicional".
ComandoModulo ArmarComandoModulo(const QString& modulo, const QString& parametro);
// Starts the command, no shell parsing its argument. Raises error 53 when the
// program is not there; the new process id, or 0 when it could not start.
qint64 IniciarModulo(const ComandoModulo& comando);

// Starts `modulo` ("shell:" and the program name, or a path holding "\") from
// the program's folder with the launch string as its command line; `parametro`
// travels as "@ParametroAdicional" after losing everything up to its first
// blank (also in the caller's variable). `idProceso` receives the new process
// id; 0 tells the user the option is not available. A program that is not
// there goes to the central error box: Retry tries again, Ignore goes on.
void MenuExes(const QString& modulo, QString& parametro, qint32& idProceso);

// Tells the user that a module started without a process to follow.
void AvisarOpcionNoImplementada();
