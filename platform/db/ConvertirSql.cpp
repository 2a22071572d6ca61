// CONVERT as the server does it for the types the system's SQL uses: text
// (dates written in the requested style), exact and approximate numbers,
// whole numbers, bit and date-time.

#include "platform/db/AsignacionSqlite.h"
#include "platform/db/FechaSql.h"
#include "platform/db/FuncionesSqlite.h"

#include <QString>
#include <cmath>
#include <string>
#include <sqlite3.h>

namespace {

struct TipoDestino {
    QString nombre;  // upper case
    int largo = -1;  // text length or precision, -1 when not given
    int escala = 0;
};

// Splits a type as written: "decimal(18, 2)" gives DECIMAL, 18 and 2. In "varchar(max)" the length
// is not a number, so largo stays -1 and the text is not cut; a missing scale reads as 0.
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

// The type a statement names, read once per statement: SQLite keeps it beside
// the constant first argument for every row the statement converts.
TipoDestino tipoDe(sqlite3_context* ctx, sqlite3_value* texto) {
    if (const auto* guardado = static_cast<const TipoDestino*>(sqlite3_get_auxdata(ctx, 0))) return *guardado;
    TipoDestino t = leerTipo(textoDeValor(texto));
    // SQLite owns the stored object from here and may delete it at any moment, even within this
    // call, so the caller gets the local copy and not the pointer.
    sqlite3_set_auxdata(ctx, 0, new TipoDestino(t), [](void* p) { delete static_cast<TipoDestino*>(p); });
    return t;
}

// A date in one of the server's text styles, ASCII only.
std::string fechaConEstilo(const FechaSql& f, int estilo) {
    // Room enough for the longest style, 121, which takes 23 characters. No terminator is written;
    // n alone tells the length.
    char t[32];
    int n = 0;
    const auto cifras = [&](int v, int cuantas) {
        // Filled from the right to a fixed width, with leading zeros: 7 in two places gives "07".
        for (int i = cuantas - 1; i >= 0; --i, v /= 10) t[n + i] = char('0' + v % 10);
        n += cuantas;
    };
    const auto signo = [&](char c) { t[n++] = c; };
    const auto dia = [&](char sep, bool siglo) {
        // The comma operator runs its parts from left to right, which the order of the text
        // depends on. Without siglo the year keeps two digits, 2024 becoming 24.
        cifras(f.dia, 2), signo(sep), cifras(f.mes, 2), signo(sep), cifras(siglo ? f.anio : f.anio % 100, siglo ? 4 : 2);
    };
    const auto mes = [&](bool siglo) {
        cifras(f.mes, 2), signo('/'), cifras(f.dia, 2), signo('/'), cifras(siglo ? f.anio : f.anio % 100, siglo ? 4 : 2);
    };
    const auto anio = [&](char sep) { cifras(f.anio, 4), signo(sep), cifras(f.mes, 2), signo(sep), cifras(f.dia, 2); };
    const auto hora = [&] { cifras(f.hora, 2), signo(':'), cifras(f.minuto, 2), signo(':'), cifras(f.segundo, 2); };
    // For 5 March 2024, style 1 gives 03/05/24, 103 gives 05/03/2024 and 112 gives 20240305. A
    // style not listed is no error: it takes the ISO text.
    switch (estilo) {
        case 1: mes(false); break;
        case 101: mes(true); break;
        case 3: dia('/', false); break;
        case 103: dia('/', true); break;
        case 4: dia('.', false); break;
        case 104: dia('.', true); break;
        case 5: dia('-', false); break;
        case 105: dia('-', true); break;
        case 102: anio('.'); break;
        case 111: anio('/'); break;
        case 112: cifras(f.anio, 4), cifras(f.mes, 2), cifras(f.dia, 2); break;
        case 8: case 108: hora(); break;
        case 23: anio('-'); break;
        case 121: anio('-'), signo(' '), hora(), signo('.'), cifras(f.milis, 3); break;
        case 126: anio('-'), signo('T'), hora(); break;
        default: return textoIso(f).toStdString();
    }
    return std::string(t, size_t(n));
}

// The number in a value; false for text that is not a number.
bool leerNumero(sqlite3_value* v, double& n) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: n = sqlite3_value_double(v); return true;
        default: {
            bool ok = false;
            // Text must be a number as a whole once trimmed; "12 kg" and empty text fail.
            n = textoDeValor(v).trimmed().toDouble(&ok);
            return ok;
        }
    }
}

void aTexto(sqlite3_context* ctx, const TipoDestino& t, sqlite3_value* v, sqlite3_value* estilo) {
    // The fixed-length types are filled with blanks up to their length, but only when one was
    // given.
    const bool relleno = t.nombre == u"CHAR" || t.nombre == u"NCHAR";
    // A style matters only for text that reads as a date. Numbers, text with no style and text
    // that is no date fall through to the plain path below.
    if (sqlite3_value_type(v) == SQLITE_TEXT && estilo) {
        // A stored date, read from its bytes and written without going
        // through Qt's strings: pages convert thousands of them.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // The view points into SQLite's own buffer, so it must not outlive this use of v. The text
        // is asked for before its byte count, so that the count is that of the same form.
        if (const auto fecha = leerFechaSql(std::string_view(bytes, size_t(sqlite3_value_bytes(v))))) {
            std::string r = fechaConEstilo(*fecha, sqlite3_value_int(estilo));
            // Cutting bytes equals cutting characters here, the styled date being ASCII.
            // VARCHAR(10) with style 121 keeps "2024-03-05" and loses the time.
            if (t.largo > 0 && r.size() > size_t(t.largo)) r.resize(size_t(t.largo));
            if (t.largo > 0 && relleno) r.resize(size_t(t.largo), ' ');
            // SQLite must take its own copy, since r is gone on return.
            sqlite3_result_text(ctx, r.data(), int(r.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    QString r = textoDeValor(v);
    if (t.largo > 0) {
        r = r.left(t.largo);
        if (relleno) r = r.leftJustified(t.largo, u' ');
    }
    resultadoTexto(ctx, r);
}

}  // namespace

// Takes the type's text, the value and an optional style. NULL stays NULL whatever the type, so
// the branches below can count on a real value; a type none of them knows hands the value back
// unchanged.
void funcionConvertir(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const TipoDestino t = tipoDe(ctx, argv[0]);
    // A NULL style counts as none given.
    sqlite3_value* estilo = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? argv[2] : nullptr;
    const QString& n = t.nombre;
    auto noConvierte = [&] {
        resultadoError(ctx, 245, QStringLiteral("Error al convertir el valor '%1' al tipo de datos %2.").arg(textoDeValor(v), n.toLower()));
    };
    double numero = 0;
    if (n.contains(u"CHAR") || n == u"TEXT" || n == u"NTEXT" || n == u"SYSNAME") {
        aTexto(ctx, t, v, estilo);
    } else if (n == u"DECIMAL" || n == u"NUMERIC" || n == u"MONEY" || n == u"SMALLMONEY") {
        // DECIMAL with no precision takes 18 digits and scale 0; the money types have fixed sizes
        // with four decimals.
        const int precision = n == u"MONEY" ? 19 : n == u"SMALLMONEY" ? 10 : t.largo > 0 ? t.largo : 18;
        if (decimalDeValor(ctx, v, precision, n.endsWith(u"MONEY") ? 4 : t.escala, numero))
            sqlite3_result_double(ctx, numero);
    } else if (n == u"INT" || n == u"INTEGER" || n == u"BIGINT" || n == u"SMALLINT" || n == u"TINYINT") {
        // Text must already be a whole number: " 12 " converts, "12.5" is an error. A numeric
        // value loses its fraction towards zero instead, 12.7 giving 12 and -12.7 giving -12.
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
        // The words are tried before the number, which they would fail as. Any number but zero
        // gives 1, even 0.5, as nothing is truncated here.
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
