/*
 * Teaches a SQLite connection the functions that SQL Server statements call, and puts its own
 * LIKE, UPPER and LOWER in place of the built-in ones. registrarFunciones binds a SQL name and
 * argument count to a callback; SQLite later runs that callback with the arguments and takes
 * whatever result or error it sets on the context. Matching, length and position are worked out by
 * textosql on UTF-8 views, while the case functions go through QString.
 */
#include "platform/db/FuncionesSqlite.h"

#include "platform/db/AsignacionSqlite.h"
#include "platform/db/ErroresSqlite.h"
#include "platform/db/TextoSql.h"

#include <QDateTime>
#include <sqlite3.h>

namespace {

std::string_view texto(sqlite3_value* v) {
    // The text call comes before the byte count because it may convert the value to UTF-8, and the
    // count must be that of the converted form. A NULL value gives an empty view. The view points
    // into SQLite's memory, so it must not outlive the callback.
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string_view(t ? t : "", size_t(sqlite3_value_bytes(v)));
}

bool algunoNulo(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// like(pattern, value[, escape]): SQLite hands "value LIKE pattern" over in this order.
void funcionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // One NULL among the arguments makes the whole result NULL, which a WHERE clause treats as no
    // match.
    if (algunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc == 3) {
        const std::u32string e = textosql::plegado(texto(argv[2]));
        // The escape is measured after folding, in UTF-32 units rather than bytes; an empty or
        // longer one fails the statement.
        if (e.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = e[0];
    }
    // The arguments are swapped here: the value is argv[1] and the pattern argv[0]. An escape of 0
    // stands for none given.
    sqlite3_result_int(ctx, textosql::parecido(texto(argv[1]), texto(argv[0]), escape));
}

void funcionGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QByteArray ahora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the buffer dies when the
    // callback returns.
    sqlite3_result_text(ctx, ahora.constData(), int(ahora.size()), SQLITE_TRANSIENT);
}

void funcionLen(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (algunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, textosql::largo(texto(argv[0])));
}

// charindex(sought, text[, start])
void funcionCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (algunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    // Without a third argument the search starts at 1, since CHARINDEX counts positions from 1.
    const long desde = argc == 3 ? long(sqlite3_value_int64(argv[2])) : 1;
    sqlite3_result_int64(ctx, textosql::posicion(texto(argv[0]), texto(argv[1]), desde));
}

void funcionIsnull(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Passes the chosen value on with its own storage type, so qv_isnull(NULL, 0) gives the
    // integer 0. Two NULLs give NULL.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// upper/lower for every alphabet: SQLite's own change ASCII letters only.
template <bool Mayusculas>
void funcionCaja(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (algunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    const std::string_view t = texto(argv[0]);
    const QString q = QString::fromUtf8(t.data(), qsizetype(t.size()));
    // Changing case can change the length ("ß" becomes "SS"), so the result's size is taken from
    // the new bytes, not from the argument.
    const QByteArray r = (Mayusculas ? q.toUpper() : q.toLower()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void funcionScopeIdentity(sqlite3_context* ctx, int, sqlite3_value**) {
    // The rowid belongs to the connection running the statement, and is 0 while that connection
    // has inserted nothing.
    sqlite3_result_int64(ctx, sqlite3_last_insert_rowid(sqlite3_context_db_handle(ctx)));
}

// @@TRANCOUNT as far as the file knows: 1 while the connection holds a
// transaction, 0 once none is open, also when SQLite itself ended one.
void funcionTrancount(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, sqlite3_get_autocommit(sqlite3_context_db_handle(ctx)) ? 0 : 1);
}

void crear(sqlite3* db, const char* nombre, int argumentos, bool determinista,
           void (*f)(sqlite3_context*, int, sqlite3_value**)) {
    // A deterministic function may be evaluated once and its result reused within a statement.
    // Those that read the clock or the connection's state must be registered without the flag, or
    // they could return a stale value.
    const int banderas = SQLITE_UTF8 | (determinista ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, nombre, argumentos, banderas, nullptr, f, nullptr, nullptr, nullptr);
}

}  // namespace

QString textoDeValor(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultadoTexto(sqlite3_context* ctx, const QString& texto) {
    const QByteArray u = texto.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultadoError(sqlite3_context* ctx, long nativo, const QString& texto) {
    // The native number travels inside the message text, as SQLite's error result has no field for
    // it.
    const QByteArray m = mensajeConNativo(nativo, texto);
    sqlite3_result_error(ctx, m.constData(), int(m.size()));
}

void registrarFunciones(sqlite3* db) {
    // SQLite looks a function up by name and argument count, so an optional argument needs a
    // registration for each count; the callback tells them apart by argc.
    crear(db, "like", 2, true, funcionLike);
    crear(db, "like", 3, true, funcionLike);
    crear(db, "getdate", 0, false, funcionGetdate);
    crear(db, "len", 1, true, funcionLen);
    crear(db, "charindex", 2, true, funcionCharindex);
    crear(db, "charindex", 3, true, funcionCharindex);
    crear(db, "qv_isnull", 2, true, funcionIsnull);  // ISNULL is a keyword to SQLite
    crear(db, "scope_identity", 0, false, funcionScopeIdentity);
    crear(db, "qv_trancount", 0, false, funcionTrancount);
    crear(db, "upper", 1, true, funcionCaja<true>);
    crear(db, "lower", 1, true, funcionCaja<false>);
    crear(db, "qv_convert", 2, true, funcionConvertir);
    crear(db, "qv_convert", 3, true, funcionConvertir);
    crear(db, "qv_a_fecha", 1, true, funcionAFecha);
    crear(db, "qv_a_decimal", 3, true, funcionADecimal);
}
