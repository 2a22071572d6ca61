#pragma once
// Values in and out of an ODBC statement: parameters bound to its "?" marks,
// and a result read into a recordset snapshot (text as UTF-16, dates as
// QDateTime, bits as Booleans, Null as a null QVariant).

#include "platform/db/ApiOdbc.h"

#include <QByteArray>
#include <vector>

// One bound parameter and the storage the driver reads at execution.
struct ParametroOdbc {
    SQLSMALLINT tipoC = SQL_C_WCHAR;
    SQLSMALLINT tipoSql = SQL_WVARCHAR;
    SQLULEN tamano = 1;
    SQLSMALLINT decimales = 0;
    QByteArray datos;
    SQLLEN indicador = 0;
};

// Binds `parametros` to the statement's "?" marks in order. `enlazados` keeps
// their storage and must outlive the execution. False, with the driver's
// records in `errores`, when the driver refuses one.
bool enlazarParametros(SQLHSTMT st, const QVector<QVariant>& parametros, std::vector<ParametroOdbc>& enlazados,
                       Errores& errores);

// Reads the statement's current result, columns and every row, into `datos`.
// False, with the driver's records in `errores`, when a fetch or a read fails.
bool leerResultado(SQLHSTMT st, SQLSMALLINT columnas, DatosResultado& datos, Errores& errores);
