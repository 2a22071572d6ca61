/*
 * Tells a key that has no row from a read that failed: both come back as not found, and only the
 * second leaves an error in the connection's list.
 */
#include "tracking/LecturaClave.h"

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"

void LevantarErrorDeLectura(const QString& rutina) {
    const Errores& errores = gAccesoDatos().Conex().Errors();
    if (errores.Count() > 0)
        throw vb::ErrorVB(errores.Item(0).NativeError, errores.Item(0).Description, rutina);
}

bool ExisteLeido(const QString& tabla, const QString& clave, const QString& columna, Recordset& rs,
                 const QString& condicion) {
    const bool hallado = gAccesoDatos().ExisteRegistro(tabla, clave, columna, &rs, 8, condicion);
    if (!hallado) LevantarErrorDeLectura(QString());
    return hallado;
}

QString CampoLeido(const QString& tabla, const QString& clave, const QString& campo, const QString& columnaClave) {
    bool hallado = false;
    const QString valor = gAccesoDatos().ObtenerCampo(tabla, clave, campo, columnaClave, 8, QString(), true, true, &hallado);
    // With an empty list the row is simply missing, and valor goes back as ObtenerCampo gave it.
    if (!hallado) LevantarErrorDeLectura(QString());
    return valor;
}
