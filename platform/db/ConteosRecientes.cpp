#include "platform/db/ConteosRecientes.h"

#include "platform/db/LexicoSql.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <sqlite3.h>

namespace conteos {
namespace {

// Past this many counts the kept ones start over.
constexpr qsizetype kConteos = 64;

struct Conteo {
    qint64 filas = -1;
    std::optional<EstadoWal> estado;  // the file's state the count holds for
};

std::mutex cerrojo;
// Never destroyed: connections kept for the process close (and forget their
// counts) as late as its end.
QHash<QString, Conteo>& guardados() {
    static auto* h = new QHash<QString, Conteo>;
    return *h;
}

QString archivo(sqlite3* db) { return QString::fromUtf8(sqlite3_db_filename(db, "main")) + u'\x1f'; }

QString clave(sqlite3* db, const sqlts::Fichas& fichas) {
    QString r = archivo(db);
    for (const sqlts::Ficha& t : fichas) {
        if (!t.significativa()) continue;
        // Keywords and bare names in any case are the same statement (SQLite
        // folds ASCII letters alone); a grid writes its count and its page's
        // list with different cases.
        if (t.clase == sqlts::Clase::Palabra)
            for (const QChar c : t.texto) r += c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
        else
            r += t.texto;
        r += u'\x1f';
    }
    return r;
}

// The functions whose result can change with nothing written: the clock
// (SQLite's date functions read it when given no time; the keywords
// CURRENT_TIMESTAMP … are functions too), random numbers, the connection's
// last changes, its transaction.
bool cambiante(const char* funcion) {
    static const char* const nombres[] = {"getdate", "date", "time", "datetime", "julianday", "unixepoch",
                                          "strftime", "timediff", "current_timestamp", "current_date",
                                          "current_time", "random", "randomblob", "changes", "total_changes",
                                          "last_insert_rowid", "scope_identity", "qv_trancount"};
    return funcion && std::any_of(std::begin(nombres), std::end(nombres),
                                  [&](const char* n) { return sqlite3_stricmp(n, funcion) == 0; });
}

int anotarCambiante(void* hay, int accion, const char*, const char* funcion, const char*, const char*) {
    if (accion == SQLITE_FUNCTION && cambiante(funcion)) *static_cast<bool*>(hay) = true;
    return SQLITE_OK;
}

// Whether what `sql` counts on `db` can change with nothing written: SQLite
// tells every function the statement calls, those of the views it reads
// included. The engine's connections have no authorizer of their own.
bool cambiaSinEscribir(sqlite3* db, const QString& sql) {
    bool hay = false;
    sqlite3_set_authorizer(db, anotarCambiante, &hay);
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const bool preparada = sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    return hay || !preparada;
}

Conteo guardado(sqlite3* db, const QString& sql) {
    const QString k = clave(db, sqlts::dividir(sql));
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    return guardados().value(k);
}

// Whether every name `db` reads is the main file's.
bool soloSuArchivo(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool solo = false;
    if (sqlite3_prepare_v2(db,
                           "SELECT NOT EXISTS (SELECT 1 FROM temp.sqlite_schema) AND NOT EXISTS "
                           "(SELECT 1 FROM pragma_database_list WHERE name NOT IN ('main', 'temp'))",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        solo = sqlite3_column_int(st, 0) != 0;
    sqlite3_finalize(st);
    return solo;
}

}  // namespace

std::optional<EstadoWal> estadoComun(sqlite3* db) {
    if (!sinTransaccion(db) || !soloSuArchivo(db)) return std::nullopt;
    return estadoWal(db);
}

void anotar(sqlite3* db, const QString& sql, qint64 filas, const std::optional<EstadoWal>& estado) {
    const QString k = clave(db, sqlts::dividir(sql));
    // Such a count still tells a list's size for choosing a plan, never its rows.
    const std::optional<EstadoWal> vale = estado && !cambiaSinEscribir(db, sql) ? estado : std::nullopt;
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    if (guardados().size() >= kConteos && !guardados().contains(k)) guardados().clear();
    guardados().insert(k, {filas, vale});
}

void olvidar(sqlite3* db) {
    const QString prefijo = archivo(db);
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    guardados().removeIf([&](const QHash<QString, Conteo>::iterator& g) { return g.key().startsWith(prefijo); });
}

qint64 reciente(sqlite3* db, const QString& sql) { return guardado(db, sql).filas; }

qint64 vigente(sqlite3* db, const QString& sql, const std::optional<EstadoWal>& ahora) {
    const Conteo c = guardado(db, sql);
    return c.estado && ahora == c.estado ? c.filas : -1;
}

}  // namespace conteos
