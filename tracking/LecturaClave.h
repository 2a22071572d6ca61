#pragma once
// Keyed reads that report a failure: the data-access component leaves the
// error of a read that could not run in the connection's list instead of
// raising; these raise it, so it reaches the error dialog like any failure.

#include <QString>

class Recordset;

// Raises the first error of the connection's list as vb::ErrorVB; nothing when
// the list is empty.
void LevantarErrorDeLectura(const QString& rutina);

// ExisteRegistro (text key) that raises a failed read.
bool ExisteLeido(const QString& tabla, const QString& clave, const QString& columna, Recordset& rs,
                 const QString& condicion = QString());
// ObtenerCampo (text key) that raises a failed read.
QString CampoLeido(const QString& tabla, const QString& clave, const QString& campo, const QString& columnaClave);
