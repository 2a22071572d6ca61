/*
 * Turns SQLite failures into ErrorAdo values that carry a SQL Server number, a SQLSTATE and a
 * description. mensajeConNativo packs a number into a message and errorSqlite unpacks it, so both
 * must agree on the prefix and on the '#' after the number. Other failures are matched by result
 * code first and by message text after that.
 */
#include "platform/db/ErroresSqlite.h"

#include <sqlite3.h>

namespace {

const QString kPrefijo = QStringLiteral("QV#");

struct Regla {
    long nativo;
    const char* estado;
    const char* texto;
};

ErrorAdo armar(const Regla& r, const QString& mensaje) {
    ErrorAdo e;
    e.NativeError = r.nativo;
    e.SQLState = QString::fromLatin1(r.estado);
    e.Description = QString::fromUtf8(r.texto) + QStringLiteral(" (") + mensaje + u')';
    return e;
}

}  // namespace

ErrorAdo errorSqlite(int codigoExtendido, const QString& mensaje) {
    if (mensaje.startsWith(kPrefijo)) {
        // "QV#<native>#<text>", raised by one of our SQL functions.
        const qsizetype fin = mensaje.indexOf(u'#', kPrefijo.size());
        // For "QV#515#abc" the prefix takes 3 characters and fin is 6, so mid(3, 3) gives 515 and
        // mid(7) gives "abc"; a '#' inside the text survives, since only the first one after the
        // prefix is sought.
        return errorPropio(mensaje.mid(kPrefijo.size(), fin - kPrefijo.size()).toLong(), mensaje.mid(fin + 1),
                           QStringLiteral("22018"));
    }
    static const Regla duplicada{2627, "23000", "Infracción de la restricción PRIMARY KEY o UNIQUE: no se puede insertar una clave duplicada."};
    static const Regla nulo{515, "23000", "No se puede insertar el valor NULL en una columna que no admite valores NULL."};
    static const Regla foranea{547, "23000", "La instrucción entra en conflicto con una restricción FOREIGN KEY o CHECK."};
    static const Regla columna{207, "42S22", "El nombre de columna no es válido."};
    static const Regla objeto{208, "42S02", "El nombre de objeto no es válido."};
    static const Regla funcion{195, "42000", "No es un nombre de función reconocido."};
    static const Regla sintaxis{102, "42000", "Sintaxis incorrecta."};
    static const Regla ambigua{209, "42000", "El nombre de columna es ambiguo."};
    static const Regla bloqueo{1222, "HYT00", "Se superó el tiempo de espera del bloqueo."};
    static const Regla otra{50000, "HY000", "Error de la base de datos."};
    // These cases need the extended code: a plain SQLITE_CONSTRAINT matches none of them and goes
    // on to the tests below.
    switch (codigoExtendido) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE: return armar(duplicada, mensaje);
        case SQLITE_CONSTRAINT_NOTNULL: return armar(nulo, mensaje);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
        case SQLITE_CONSTRAINT_CHECK: return armar(foranea, mensaje);
        default: break;
    }
    // The low byte is the primary code, so extended variants match too: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    if ((codigoExtendido & 0xFF) == SQLITE_BUSY || (codigoExtendido & 0xFF) == SQLITE_LOCKED)
        return armar(bloqueo, mensaje);
    // SQLite reports these with the generic SQLITE_ERROR, so only its English message tells them
    // apart; the comparisons are case-sensitive.
    if (mensaje.startsWith(u"no such column") || mensaje.contains(u"has no column named")) return armar(columna, mensaje);
    if (mensaje.startsWith(u"no such table") || mensaje.startsWith(u"no such view")) return armar(objeto, mensaje);
    if (mensaje.startsWith(u"no such function") || mensaje.startsWith(u"wrong number of arguments"))
        return armar(funcion, mensaje);
    if (mensaje.startsWith(u"ambiguous column")) return armar(ambigua, mensaje);
    // Text cut anywhere, inside a literal included, is a syntax error to the server.
    if (mensaje.contains(u"syntax error") || mensaje.startsWith(u"incomplete input") ||
        mensaje.startsWith(u"unrecognized token"))
        return armar(sintaxis, mensaje);
    // Whatever matched nothing still yields an error, with number 50000 and the engine's message.
    return armar(otra, mensaje);
}

QByteArray mensajeConNativo(long nativo, const QString& texto) {
    return (kPrefijo + QString::number(nativo) + u'#' + texto).toUtf8();
}

ErrorAdo errorPropio(long nativo, const QString& descripcion, const QString& estado) {
    ErrorAdo e;
    e.NativeError = nativo;
    e.Description = descripcion;
    e.SQLState = estado;
    return e;
}

ErrorAdo errorInstruccionTerminada() {
    return errorPropio(3621, QStringLiteral("Se terminó la instrucción."), QStringLiteral("01000"));
}
