#pragma once
// What follows a failed save: the explanation of its usual causes in the user's
// words, and the "AUX_ERR" row that keeps a failed statement batch.

#include "platform/vb.h"

#include <QString>

// Explains a failed save of the field `campo`: a conversion error (3421, or the
// connection's first native error 1010), a Null not allowed (515) or a duplicate
// key (2627) get their own box and give 0; any other error goes to MensajeError
// with the routine "Actualizar Datos" and gives 3, 4 or 5 as answered (else 0).
int AnalizarErrorGrabacion(const vb::ErrorVB& error, const QString& campo);

// Adds one row to "AUX_ERR" on the main connection: the process (the program's
// name when empty), the workstation's stamp, the native number, the description
// cut to 250 characters, the whole batch text, the workstation and the database
// user. A row that cannot be written is lost without notice.
void GrabarErrorAux(const QString& sql, const QString& proceso, long nativo, const QString& descripcion);
