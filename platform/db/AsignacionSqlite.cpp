/*
 * Converts SQLite values into the dates and decimals the server would store. The two SQL functions
 * answer NULL themselves and pass anything else to fechaDeValor or decimalDeValor, which either
 * fill the output argument or set the error on the context and return false. After a false, the
 * functions leave without setting a result.
 */
#include "platform/db/AsignacionSqlite.h"

#include "platform/db/DecimalSql.h"
#include "platform/db/FuncionesSqlite.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>

bool fechaDeValor(sqlite3_context* ctx, sqlite3_value* v, FechaSql& fecha) {
    // Day arithmetic is done in UTC so that no daylight-saving change shifts the hour.
    const QDateTime origen(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            const double dias = sqlite3_value_double(v);
            // Checked before the multiplication so the millisecond count fits in 64 bits; written
            // as a negated "less than" so that NaN fails too. The exact year limits are tested
            // below.
            if (!(std::fabs(dias) < 3e6)) break;  // beyond the year 9999 either way
            // The fraction is the time of day: 1.5 gives 129600000 ms, which is 02/01/1900 12:00.
            const QDateTime d = origen.addMSecs(qint64(std::llround(dias * 86400000.0)));
            if (d.date().year() < 1 || d.date().year() > 9999) break;
            fecha = deQDateTime(d);
            return true;
        }
        case SQLITE_TEXT: {
            const QString t = textoDeValor(v);
            if (t.trimmed().isEmpty()) {
                fecha = deQDateTime(origen);
                return true;
            }
            bool fueraDeRango = false;
            if (const auto f = leerFechaSql(t, &fueraDeRango)) {
                fecha = *f;
                return true;
            }
            if (fueraDeRango)
                resultadoError(ctx, 242, QStringLiteral("La conversión del tipo de datos varchar en datetime produjo un valor "
                                               "fuera del intervalo: '%1'.").arg(t));
            else
                resultadoError(ctx, 241, QStringLiteral("Error al convertir la fecha u hora a partir de la cadena '%1'.").arg(t));
            return false;
        }
        // A blob ends here, and so would NULL, which is why callers must deal with NULL first.
        default:
            resultadoError(ctx, 257, QStringLiteral("No se permite la conversión implícita del tipo de datos varbinary a datetime."));
            return false;
    }
    // Reached only by the breaks above, for numbers outside years 1 to 9999.
    resultadoError(ctx, 8115, QStringLiteral("Error de desbordamiento aritmético al convertir expression al tipo de datos datetime."));
    return false;
}

bool decimalDeValor(sqlite3_context* ctx, sqlite3_value* v, int precision, int escala, double& numero) {
    double n = 0;
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: n = sqlite3_value_double(v); break;
        default: {
            bool ok = false;
            n = textoDeValor(v).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(n)) {
                resultadoError(ctx, 8114, QStringLiteral("Error al convertir el tipo de datos varchar a numeric: '%1'.").arg(textoDeValor(v)));
                return false;
            }
        }
    }
    const auto r = decimalSql(n, precision, escala);
    if (!r) {
        resultadoError(ctx, 8115, QStringLiteral("Error de desbordamiento aritmético al convertir %1 al tipo de datos "
                                        "numeric(%2,%3).").arg(QString::number(n, 'g', 17)).arg(precision).arg(escala));
        return false;
    }
    numero = *r;
    return true;
}

void funcionAFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    FechaSql f;
    if (fechaDeValor(ctx, argv[0], f)) resultadoTexto(ctx, textoIso(f));
}

void funcionADecimal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    double n = 0;
    if (!decimalDeValor(ctx, argv[0], sqlite3_value_int(argv[1]), sqlite3_value_int(argv[2]), n)) return;
    // Whole results are stored as integers, so 12.00 becomes 12. The 9e15 limit stays below 2^53
    // (about 9.007e15), where a double still holds every whole number exactly.
    if (n == std::trunc(n) && std::fabs(n) < 9e15) sqlite3_result_int64(ctx, sqlite3_int64(n));
    else sqlite3_result_double(ctx, n);
}
