/*
 * Turns the ODBC description of a result column into a Columna. The column starts as text with the
 * reported size, the first rule for its SQL type replaces the type and perhaps the size, and the
 * server's type name then separates money from other decimals.
 */
#include "platform/db/TiposOdbc.h"

#include "platform/db/ApiOdbc.h"

#include <climits>

Columna columnaOdbc(const QString& nombre, int tipoSql, qulonglong tamano, const QString& nombreTipo) {
    using namespace TipoAdo;
    struct Regla {
        int tipoSql;
        int tipoAdo;
        int tamanoFijo;  // -1: the column's own size
    };
    static constexpr Regla reglas[] = {
        {SQL_CHAR, adChar, -1},           {SQL_VARCHAR, adVarChar, -1},
        {SQL_LONGVARCHAR, adLongVarChar, -1}, {SQL_WCHAR, adWChar, -1},
        {SQL_WVARCHAR, adVarWChar, -1},   {SQL_WLONGVARCHAR, adLongVarWChar, -1},
        {SQL_INTEGER, adInteger, 4},      {SQL_SMALLINT, adSmallInt, 2},
        {SQL_TINYINT, adUnsignedTinyInt, 1}, {SQL_BIGINT, adBigInt, 8},
        {SQL_BIT, adBoolean, 2},          {SQL_DECIMAL, adNumeric, -1},
        {SQL_NUMERIC, adNumeric, -1},     {SQL_FLOAT, adDouble, 8},
        {SQL_DOUBLE, adDouble, 8},        {SQL_REAL, adSingle, 4},
        {SQL_TYPE_TIMESTAMP, adDBTimeStamp, 16}, {SQL_TYPE_DATE, adDBTimeStamp, 16},
        {SQL_TIMESTAMP, adDBTimeStamp, 16}, {SQL_DATE, adDBTimeStamp, 16},
        {SQL_BINARY, adLongVarBinary, -1}, {SQL_VARBINARY, adLongVarBinary, -1},
        {SQL_LONGVARBINARY, adLongVarBinary, -1},
    };
    Columna c;
    c.nombre = nombre;
    c.tipo = adVarWChar;
    // The limit keeps a huge reported size from wrapping: 4294967296 becomes INT_MAX instead of 0.
    c.tamano = int(qMin<qulonglong>(tamano, INT_MAX));
    for (const Regla& r : reglas) {
        if (r.tipoSql != tipoSql) continue;
        c.tipo = r.tipoAdo;
        if (r.tamanoFijo >= 0) c.tamano = r.tamanoFijo;
        break;
    }
    // The SQL type alone cannot tell money from a decimal, so the name decides; "smallmoney"
    // contains the word too.
    if (c.tipo == adNumeric && nombreTipo.contains(QStringLiteral("money"), Qt::CaseInsensitive)) {
        c.tipo = adCurrency;
        c.tamano = 8;
    }
    return c;
}
