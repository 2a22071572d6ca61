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
        r += t.texto;
        r += u'\x1f';
    }
    return r;
}

// Whether what the text counts can change with nothing written: it reads
// the clock (getdate(), CURRENT_TIMESTAMP …, SQLite's 'now'), draws random
// numbers or reads the connection's own last changes.
bool cambiaSinEscribir(const sqlts::Fichas& fichas) {
    static const char* const funciones[] = {"getdate", "random", "randomblob", "changes", "total_changes",
                                            "last_insert_rowid", "scope_identity"};
    static const char* const palabras[] = {"current_timestamp", "current_date", "current_time"};
    const sqlts::Ficha* anterior = nullptr;
    for (const sqlts::Ficha& t : fichas) {
        if (!t.significativa()) continue;
        if (t.clase == sqlts::Clase::Cadena && t.valorCadena().trimmed().compare(u"now", Qt::CaseInsensitive) == 0)
            return true;
        if (t.clase == sqlts::Clase::Palabra &&
            std::any_of(std::begin(palabras), std::end(palabras), [&](const char* p) { return t.es(p); }))
            return true;
        if (t.esSimbolo('(') && anterior && anterior->clase == sqlts::Clase::Palabra &&
            std::any_of(std::begin(funciones), std::end(funciones), [&](const char* f) { return anterior->es(f); }))
            return true;
        anterior = &t;
    }
    return false;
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
    const sqlts::Fichas fichas = sqlts::dividir(sql);
    const QString k = clave(db, fichas);
    // Such a count still tells a list's size for choosing a plan, never its rows.
    const std::optional<EstadoWal> vale = cambiaSinEscribir(fichas) ? std::nullopt : estado;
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

qint64 vigente(sqlite3* db, const QString& sql) {
    const Conteo c = guardado(db, sql);
    return c.estado && estadoComun(db) == c.estado ? c.filas : -1;
}

}  // namespace conteos
