#pragma once
// ADO type codes of result columns on the SQL Server engine, from the ODBC
// type SQLDescribeCol reports, with the same codes the embedded engine gives.

#include "platform/db/Recordset.h"

// ODBC SQL type, column size and the server's type name → ADO type and
// defined size: SQL_VARCHAR 200, SQL_WVARCHAR 202, SQL_CHAR 129, SQL_WCHAR 130,
// SQL_LONGVARCHAR 201, SQL_WLONGVARCHAR 203, SQL_INTEGER 3, SQL_SMALLINT 2,
// SQL_TINYINT 17, SQL_BIGINT 20, SQL_BIT 11, SQL_DECIMAL/SQL_NUMERIC 131 (6
// when the type name says money), SQL_FLOAT/SQL_DOUBLE 5, SQL_REAL 4,
// timestamps and dates 135, binaries 205; any other type reads as text, 202.
// Text and binary columns keep the column size (characters or bytes).
Columna columnaOdbc(const QString& nombre, int tipoSql, qulonglong tamano, const QString& nombreTipo);
