/*
 * Reads a handle's diagnostic records from number 1 until one cannot be fetched, appending an
 * error for each. It has to run before the handle is used again, since the next ODBC call on it
 * discards those records.
 */
#include "platform/db/ApiOdbc.h"

#include "platform/db/ErroresSqlite.h"

#include <QVector>

int anotarDiagnosticos(SQLSMALLINT tipoHandle, SQLHANDLE handle, Errores& errores, const LimpiezaOdbc& limpiar) {
    int registros = 0;
    QVector<SQLWCHAR> mensaje(1024);
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLSMALLINT largo = 0;
        SQLRETURN rc = SQLGetDiagRecW(tipoHandle, handle, i, estado, &nativo, mensaje.data(),
                                      SQLSMALLINT(mensaje.size()), &largo);
        // The length excludes the terminator, so a 1024-unit buffer holds at most 1023: a message
        // of 1024 already needs the second read, into 1025.
        if (rc == SQL_SUCCESS_WITH_INFO && largo >= mensaje.size()) {
            // The message did not fit: read the same record again whole.
            mensaje.resize(largo + 1);
            rc = SQLGetDiagRecW(tipoHandle, handle, i, estado, &nativo, mensaje.data(), SQLSMALLINT(mensaje.size()),
                                &largo);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        ErrorAdo e;
        e.NativeError = nativo;
        e.SQLState = deTextoOdbc(estado, 5);
        e.Description = deTextoOdbc(mensaje.constData(), qMin<qsizetype>(largo, mensaje.size() - 1));
        if (limpiar) e.Description = limpiar(e.Description);
        errores.Agregar(e);
        ++registros;
    }
    // The substitute error is not counted, so the caller still gets 0.
    if (registros == 0)
        errores.Agregar(errorPropio(50000, QStringLiteral("El controlador ODBC informó un error sin describirlo.")));
    return registros;
}
