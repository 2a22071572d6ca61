/*
 * Converts Qt values to the storage ODBC binds, and fetched ODBC columns back to Qt values. On the
 * way in, each parameter becomes a ParametroOdbc, and binding starts only when the whole list is
 * built. On the way out, the columns are described first, because the ADO type found there decides
 * which C type every later read asks for. Rows are then fetched one by one until the driver has no
 * more. A driver failure stops the work, adds its diagnostics to the shared error list and returns
 * false.
 */
#include "platform/db/ResultadoOdbc.h"

#include "platform/db/FechaSql.h"
#include "platform/db/TiposOdbc.h"

#include <QDateTime>
#include <climits>
#include <cstring>

namespace {

// Above these sizes SQL Server wants the long (max) forms of the types.
constexpr qsizetype kMaxTextoCorto = 4000;
constexpr qsizetype kMaxBinarioCorto = 8000;

// Copies the object's raw bytes, so T sets the width the driver will read; callers name it where
// the argument's own type would differ, as with the one-byte bit.
template <typename T>
QByteArray bytesDe(const T& valor) {
    return QByteArray(reinterpret_cast<const char*>(&valor), sizeof valor);
}

// A null value leaves early with the default wide-text type, no data and SQL_NULL_DATA as
// indicator. Other values take their types from the variant's own type, and whatever has no case
// of its own goes as text.
ParametroOdbc parametroDe(const QVariant& v) {
    ParametroOdbc p;
    if (v.isNull()) {
        p.indicador = SQL_NULL_DATA;
        return p;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            p.tipoC = SQL_C_BIT;
            p.tipoSql = SQL_BIT;
            p.datos = bytesDe<unsigned char>(v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort: {
            const qlonglong n = v.toLongLong();
            // The value decides the width, not the variant's type: a LongLong holding 5 is sent as
            // SQL_INTEGER, while 3000000000 is beyond INT_MAX and goes as SQL_BIGINT.
            if (n >= INT_MIN && n <= INT_MAX) {
                p.tipoC = SQL_C_SLONG;
                p.tipoSql = SQL_INTEGER;
                p.datos = bytesDe<SQLINTEGER>(SQLINTEGER(n));
            } else {
                p.tipoC = SQL_C_SBIGINT;
                p.tipoSql = SQL_BIGINT;
                p.datos = bytesDe<SQLBIGINT>(n);
            }
            break;
        }
        case QMetaType::Double: case QMetaType::Float:
            p.tipoC = SQL_C_DOUBLE;
            p.tipoSql = SQL_DOUBLE;
            p.tamano = 15;
            p.datos = bytesDe<SQLDOUBLE>(v.toDouble());
            break;
        case QMetaType::QDate: case QMetaType::QDateTime: {
            const FechaSql f = deQDateTime(v.toDateTime());
            SQL_TIMESTAMP_STRUCT t{};
            t.year = SQLSMALLINT(f.anio);
            t.month = SQLUSMALLINT(f.mes);
            t.day = SQLUSMALLINT(f.dia);
            t.hour = SQLUSMALLINT(f.hora);
            t.minute = SQLUSMALLINT(f.minuto);
            t.second = SQLUSMALLINT(f.segundo);
            // ODBC counts the fraction in nanoseconds: 250 ms becomes 250000000. The size of 23
            // below is the length of "yyyy-mm-dd hh:mm:ss.fff", with its 3 decimals.
            t.fraction = SQLUINTEGER(f.milis) * 1000000u;
            p.tipoC = SQL_C_TYPE_TIMESTAMP;
            p.tipoSql = SQL_TYPE_TIMESTAMP;
            p.tamano = 23;
            p.decimales = 3;
            p.datos = bytesDe(t);
            break;
        }
        case QMetaType::QByteArray:
            p.tipoC = SQL_C_BINARY;
            p.datos = v.toByteArray();
            p.tipoSql = p.datos.size() > kMaxBinarioCorto ? SQL_LONGVARBINARY : SQL_VARBINARY;
            // Empty data still declares a size of 1, since a column size of zero can be refused as
            // invalid; the indicator carries the real length, 0.
            p.tamano = SQLULEN(qMax<qsizetype>(p.datos.size(), 1));
            break;
        default: {
            const QString t = v.toString();
            // The data is measured in bytes but tamano in characters: with a two-byte SQLWCHAR,
            // "hola" gives 8 bytes and a tamano of 4.
            p.datos = QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * qsizetype(sizeof(SQLWCHAR)));
            p.tipoSql = t.size() > kMaxTextoCorto ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            p.tamano = SQLULEN(qMax<qsizetype>(t.size(), 1));
        }
    }
    p.indicador = SQLLEN(p.datos.size());
    return p;
}

// SQLGetData in pieces until the value is whole; `terminador` is the room the
// driver keeps for a closing zero (one SQLWCHAR for text, none for binary).
bool leerPorPartes(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT tipoC, SQLLEN terminador, QByteArray& valor,
                   bool& nulo, Errores& errores) {
    char pieza[8192];
    // With a two-byte SQLWCHAR, a text piece brings at most 8190 bytes of value and a binary one
    // the full 8192.
    const SQLLEN cabe = SQLLEN(sizeof pieza) - terminador;
    for (;;) {
        SQLLEN indicador = 0;
        const SQLRETURN rc = SQLGetData(st, col, tipoC, pieza, SQLLEN(sizeof pieza), &indicador);
        if (rc == SQL_NO_DATA) return true;  // the previous piece ended the value
        if (!SQL_SUCCEEDED(rc)) {
            anotarDiagnosticos(SQL_HANDLE_STMT, st, errores);
            return false;
        }
        if (indicador == SQL_NULL_DATA) {
            nulo = true;
            return true;
        }
        // The indicator tells what was left before this call, or SQL_NO_TOTAL when the driver
        // can't say. A text of 20000 bytes reports 20000, 11810 and 3620, and is appended as 8190,
        // 8190 and 3620; the closing zero is never copied.
        const bool cortado = indicador == SQL_NO_TOTAL || indicador > cabe;
        valor.append(pieza, cortado ? cabe : indicador);
        if (!cortado) return true;
    }
}

// A fixed-size value; false when the read failed.
template <typename T>
bool leerFijo(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT tipoC, T& valor, bool& nulo, Errores& errores) {
    SQLLEN indicador = 0;
    if (!SQL_SUCCEEDED(SQLGetData(st, col, tipoC, &valor, SQLLEN(sizeof valor), &indicador))) {
        anotarDiagnosticos(SQL_HANDLE_STMT, st, errores);
        return false;
    }
    // On Null the driver leaves `valor` as the caller set it, so only this flag tells Null from a
    // real zero.
    nulo = indicador == SQL_NULL_DATA;
    return true;
}

// One value of the current row, read in the C type its ADO type calls for.
bool leerValor(SQLHSTMT st, SQLUSMALLINT col, int tipoAdo, QVariant& valor, Errores& errores) {
    using namespace TipoAdo;
    bool nulo = false;
    bool ok = false;
    switch (tipoAdo) {
        case adInteger: case adSmallInt: case adUnsignedTinyInt: case adBigInt: {
            SQLBIGINT n = 0;
            ok = leerFijo(st, col, SQL_C_SBIGINT, n, nulo, errores);
            valor = QVariant(qlonglong(n));
            break;
        }
        case adBoolean: {
            unsigned char b = 0;
            ok = leerFijo(st, col, SQL_C_BIT, b, nulo, errores);
            valor = QVariant(b != 0);
            break;
        }
        case adNumeric: case adCurrency: case adDouble: case adSingle: {
            SQLDOUBLE d = 0;
            ok = leerFijo(st, col, SQL_C_DOUBLE, d, nulo, errores);
            valor = QVariant(double(d));
            break;
        }
        case adDBTimeStamp: {
            SQL_TIMESTAMP_STRUCT t{};
            ok = leerFijo(st, col, SQL_C_TYPE_TIMESTAMP, t, nulo, errores);
            // Nanoseconds go back to milliseconds by integer division, dropping the rest:
            // 123456700 gives 123.
            valor = QVariant(aQDateTime(FechaSql{t.year, t.month, t.day, t.hour, t.minute, t.second,
                                                 int(t.fraction / 1000000u)}));
            break;
        }
        case adLongVarBinary: {
            QByteArray b;
            ok = leerPorPartes(st, col, SQL_C_BINARY, 0, b, nulo, errores);
            valor = QVariant(b);
            break;
        }
        default: {
            QByteArray b;
            ok = leerPorPartes(st, col, SQL_C_WCHAR, SQLLEN(sizeof(SQLWCHAR)), b, nulo, errores);
            valor = QVariant(deTextoOdbc(reinterpret_cast<const SQLWCHAR*>(b.constData()),
                                         b.size() / qsizetype(sizeof(SQLWCHAR))));
        }
    }
    // Has to come after the switch: for a Null each case has already stored its zero or empty
    // starting value, which would otherwise pass for data.
    if (nulo) valor = QVariant();
    return ok;
}

bool describir(SQLHSTMT st, SQLUSMALLINT col, Columna& columna, Errores& errores) {
    SQLWCHAR nombre[512];
    SQLSMALLINT largoNombre = 0, tipoSql = 0, decimales = 0, admiteNulo = 0;
    SQLULEN tamano = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(st, col, nombre, SQLSMALLINT(std::size(nombre)), &largoNombre, &tipoSql,
                                       &tamano, &decimales, &admiteNulo))) {
        anotarDiagnosticos(SQL_HANDLE_STMT, st, errores);
        return false;
    }
    SQLWCHAR tipo[128];
    SQLSMALLINT bytesTipo = 0;
    // The type name is only an extra hint for columnaOdbc: if the driver can't give it, an empty
    // name is passed and the column is still described.
    if (!SQL_SUCCEEDED(SQLColAttributeW(st, col, SQL_DESC_TYPE_NAME, tipo, SQLSMALLINT(sizeof tipo), &bytesTipo,
                                        nullptr)))
        bytesTipo = 0;
    // The driver reports the full length even when it cut the text to fit, so the length is held
    // to the buffer less its closing zero: a name of 600 characters is read as 511. The type
    // name's length comes in bytes and is divided first.
    const auto unidades = [](qsizetype n, qsizetype max) { return qBound<qsizetype>(0, n, max - 1); };
    columna = columnaOdbc(deTextoOdbc(nombre, unidades(largoNombre, qsizetype(std::size(nombre)))), tipoSql, tamano,
                          deTextoOdbc(tipo, unidades(bytesTipo / qsizetype(sizeof(SQLWCHAR)), qsizetype(std::size(tipo)))));
    return true;
}

}  // namespace

bool enlazarParametros(SQLHSTMT st, const QVector<QVariant>& parametros, std::vector<ParametroOdbc>& enlazados,
                       Errores& errores) {
    enlazados.clear();
    enlazados.reserve(size_t(parametros.size()));
    for (const QVariant& v : parametros) enlazados.push_back(parametroDe(v));
    // Bound only once every value is in place: the driver keeps these addresses.
    for (size_t i = 0; i < enlazados.size(); ++i) {
        ParametroOdbc& p = enlazados[i];
        // Parameters are numbered from 1. The indicator is bound by address like the data, so
        // neither may move or change before execution.
        const SQLRETURN rc = SQLBindParameter(st, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, p.tipoC, p.tipoSql, p.tamano,
                                              p.decimales, p.datos.data(), SQLLEN(p.datos.size()), &p.indicador);
        if (!SQL_SUCCEEDED(rc)) {
            anotarDiagnosticos(SQL_HANDLE_STMT, st, errores);
            return false;
        }
    }
    return true;
}

bool leerResultado(SQLHSTMT st, SQLSMALLINT columnas, DatosResultado& datos, Errores& errores) {
    datos.columnas.resize(columnas);
    for (SQLSMALLINT i = 0; i < columnas; ++i)
        if (!describir(st, SQLUSMALLINT(i + 1), datos.columnas[i], errores)) return false;
    for (;;) {
        const SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(rc)) {
            anotarDiagnosticos(SQL_HANDLE_STMT, st, errores);
            return false;
        }
        // A row is appended only once all its columns are read, left to right as many drivers
        // require of SQLGetData; after a failure `datos` keeps the complete rows before it.
        QVector<QVariant> fila(columnas);
        for (SQLSMALLINT i = 0; i < columnas; ++i)
            if (!leerValor(st, SQLUSMALLINT(i + 1), datos.columnas.at(i).tipo, fila[i], errores)) return false;
        datos.filas.append(std::move(fila));
    }
}
