// CONVERT as the server does it for the types the system's SQL uses: text
// (dates written in the requested style), exact and approximate numbers,
// whole numbers, bit and date-time.

#include "platform/db/AsignacionSqlite.h"
#include "platform/db/FechaSql.h"
#include "platform/db/FuncionesSqlite.h"

#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace {

struct TipoDestino {
    QString nombre;  // upper case
    int largo = -1;  // text length or precision, -1 when not given
    int escala = 0;
};

TipoDestino leerTipo(const QString& texto) {
    TipoDestino t;
    const QString s = texto.trimmed().toUpper();
    const qsizetype p = s.indexOf(u'(');
    t.nombre = (p < 0 ? s : s.left(p)).trimmed();
    if (p >= 0) {
        const QString dentro = s.mid(p + 1).section(u')', 0, 0);
        bool ok = false;
        const int largo = dentro.section(u',', 0, 0).trimmed().toInt(&ok);
        if (ok) t.largo = largo;
        t.escala = dentro.section(u',', 1, 1).trimmed().toInt();
    }
    return t;
}

QString fechaConEstilo(const FechaSql& f, int estilo) {
    auto d2 = [](int n) { return QString::asprintf("%02d", n); };
    const QString dd = d2(f.dia), mm = d2(f.mes), yyyy = QString::asprintf("%04d", f.anio), yy = d2(f.anio % 100);
    const QString hora = d2(f.hora) + u':' + d2(f.minuto) + u':' + d2(f.segundo);
    switch (estilo) {
        case 1: return mm + u'/' + dd + u'/' + yy;
        case 101: return mm + u'/' + dd + u'/' + yyyy;
        case 3: return dd + u'/' + mm + u'/' + yy;
        case 103: return dd + u'/' + mm + u'/' + yyyy;
        case 4: return dd + u'.' + mm + u'.' + yy;
        case 104: return dd + u'.' + mm + u'.' + yyyy;
        case 5: return dd + u'-' + mm + u'-' + yy;
        case 105: return dd + u'-' + mm + u'-' + yyyy;
        case 102: return yyyy + u'.' + mm + u'.' + dd;
        case 111: return yyyy + u'/' + mm + u'/' + dd;
        case 112: return yyyy + mm + dd;
        case 8: case 108: return hora;
        case 23: return yyyy + u'-' + mm + u'-' + dd;
        case 121: return textoIso(f).left(19) + QString::asprintf(".%03d", f.milis);
        case 126: return yyyy + u'-' + mm + u'-' + dd + u'T' + hora;
        default: return textoIso(f);
    }
}

// The number in a value; false for text that is not a number.
bool leerNumero(sqlite3_value* v, double& n) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: n = sqlite3_value_double(v); return true;
        default: {
            bool ok = false;
            n = textoDeValor(v).trimmed().toDouble(&ok);
            return ok;
        }
    }
}

void aTexto(sqlite3_context* ctx, const TipoDestino& t, sqlite3_value* v, sqlite3_value* estilo) {
    QString r;
    const auto fecha = sqlite3_value_type(v) == SQLITE_TEXT && estilo ? leerFechaSql(textoDeValor(v)) : std::nullopt;
    if (fecha) r = fechaConEstilo(*fecha, sqlite3_value_int(estilo));
    else r = textoDeValor(v);
    if (t.largo > 0) {
        r = r.left(t.largo);
        if (t.nombre == u"CHAR" || t.nombre == u"NCHAR") r = r.leftJustified(t.largo, u' ');
    }
    resultadoTexto(ctx, r);
}

}  // namespace

void funcionConvertir(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const TipoDestino t = leerTipo(textoDeValor(argv[0]));
    sqlite3_value* estilo = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? argv[2] : nullptr;
    const QString& n = t.nombre;
    auto noConvierte = [&] {
        resultadoError(ctx, 245, QStringLiteral("Error al convertir el valor '%1' al tipo de datos %2.").arg(textoDeValor(v), n.toLower()));
    };
    double numero = 0;
    if (n.contains(u"CHAR") || n == u"TEXT" || n == u"NTEXT" || n == u"SYSNAME") {
        aTexto(ctx, t, v, estilo);
    } else if (n == u"DECIMAL" || n == u"NUMERIC" || n == u"MONEY" || n == u"SMALLMONEY") {
        const int precision = n == u"MONEY" ? 19 : n == u"SMALLMONEY" ? 10 : t.largo > 0 ? t.largo : 18;
        if (decimalDeValor(ctx, v, precision, n.endsWith(u"MONEY") ? 4 : t.escala, numero))
            sqlite3_result_double(ctx, numero);
    } else if (n == u"INT" || n == u"INTEGER" || n == u"BIGINT" || n == u"SMALLINT" || n == u"TINYINT") {
        if (sqlite3_value_type(v) == SQLITE_TEXT) {
            bool ok = false;
            const qlonglong entero = textoDeValor(v).trimmed().toLongLong(&ok);
            if (!ok) return noConvierte();
            sqlite3_result_int64(ctx, entero);
        } else if (!leerNumero(v, numero)) {
            noConvierte();
        } else if (!(std::fabs(std::trunc(numero)) < 9223372036854775808.0)) {
            // Beyond a 64-bit whole number the cast itself would be undefined.
            resultadoError(ctx, 8115, QStringLiteral("Error de desbordamiento aritmético al convertir expression al tipo de "
                                            "datos %1.").arg(n.toLower()));
        } else {
            sqlite3_result_int64(ctx, sqlite3_int64(std::trunc(numero)));
        }
    } else if (n == u"FLOAT" || n == u"REAL") {
        if (!leerNumero(v, numero)) return noConvierte();
        sqlite3_result_double(ctx, numero);
    } else if (n == u"BIT") {
        const QString s = textoDeValor(v).trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0) sqlite3_result_int(ctx, 1);
        else if (s.compare(u"false", Qt::CaseInsensitive) == 0) sqlite3_result_int(ctx, 0);
        else if (!leerNumero(v, numero)) noConvierte();
        else sqlite3_result_int(ctx, numero != 0);
    } else if (n.contains(u"DATE")) {
        FechaSql f;
        if (fechaDeValor(ctx, v, f)) resultadoTexto(ctx, textoIso(f));
    } else {
        sqlite3_result_value(ctx, v);
    }
}
