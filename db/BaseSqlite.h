#pragma once
// A SQLite connection to one of the system's database files, for the tools that
// create and fill them. It opens the file with the engine's collations and
// functions registered (so the schema's COLLATE clauses and triggers work), runs
// scripts and prepared statements, and reports every failure as an ErrorBase
// carrying SQLite's message.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace orvdb {

class ErrorBase : public std::runtime_error {
public:
    explicit ErrorBase(const QString& texto);
};

// One prepared statement; values are bound by position from 1.
class Sentencia {
public:
    Sentencia(sqlite3* db, const QString& sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    // Binds the values in order (a null QVariant is NULL, a QString text, a
    // QByteArray a blob, numbers as numbers), runs the statement to its end and
    // leaves it ready for the next call.
    void ejecutar(std::initializer_list<QVariant> valores);

    // Query use: bind, then step through the rows.
    void enlazar(std::initializer_list<QVariant> valores);
    bool siguiente();
    QVariant columna(int indice) const;  // 0-based; NULL as a null QVariant

private:
    void enlazarUno(int posicion, const QVariant& valor);
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

class BaseSqlite {
public:
    enum class Modo { Crear, Abrir };
    // Crear refuses a path where a file already exists; Abrir refuses a missing one.
    BaseSqlite(const QString& ruta, Modo modo);
    ~BaseSqlite();
    BaseSqlite(const BaseSqlite&) = delete;
    BaseSqlite& operator=(const BaseSqlite&) = delete;

    // Runs every statement of a script (triggers with their BEGIN … END included).
    void ejecutar(const QString& script);
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A transaction that rolls back unless confirmed.
class Transaccion {
public:
    explicit Transaccion(BaseSqlite& base);
    ~Transaccion();
    void confirmar();

private:
    BaseSqlite& base_;
    bool abierta_ = true;
};

}  // namespace orvdb
