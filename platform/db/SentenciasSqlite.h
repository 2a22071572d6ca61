#pragma once
// The prepared statements of one SQLite connection, kept for the next run of
// the same text. The system runs a few texts over and over (keyed reads, the
// grid's pages and counts), and preparing a statement over a view costs more
// than running it for one row. Each final SQL text is prepared once and reset,
// its bindings cleared, when it is given back, so that a kept statement holds
// no read transaction open. The column layout read from a statement is kept
// with it (ResultadoSqlite.h). At most `capacidad` are kept; the one unused
// the longest goes first. A statement is lent out while it runs, so the same
// text run again meanwhile (a read inside another) is prepared on its own.

#include "platform/db/ResultadoSqlite.h"

#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

class SentenciasSqlite {
public:
    explicit SentenciasSqlite(sqlite3* db, int capacidad = 64) : db_(db), capacidad_(capacidad) {}
    ~SentenciasSqlite();
    SentenciasSqlite(const SentenciasSqlite&) = delete;
    SentenciasSqlite& operator=(const SentenciasSqlite&) = delete;

    struct Guardada {
        sqlite3_stmt* st = nullptr;
        Disposicion disposicion;
    };

    // A statement lent out; given back (reset, bindings cleared) when it goes.
    class Prestada {
    public:
        Prestada() = default;
        Prestada(const Prestada&) = delete;
        Prestada& operator=(const Prestada&) = delete;
        ~Prestada();
        sqlite3_stmt* st() const { return g_.st; }
        Disposicion& disposicion() { return g_.disposicion; }

    private:
        friend class SentenciasSqlite;
        SentenciasSqlite* dueno_ = nullptr;
        QByteArray sql_;
        quint64 generacion_ = 0;
        Guardada g_;
    };

    // The statement of `sql` into `prestada`; SQLite's result code of the
    // prepare when it fails. An empty text (blanks, a comment) gives no
    // statement and SQLITE_OK. Unless `guardar`, the statement is finalized
    // when it is given back (a text that runs once, such as a definition).
    int tomar(const QByteArray& sql, Prestada& prestada, bool guardar = true);

    // Forgets every statement kept (the schema changed); those lent out are
    // finalized when given back.
    void vaciar();

private:
    void devolver(Prestada& p);

    struct Entrada {
        Guardada g;
        quint64 uso = 0;
    };
    sqlite3* db_;
    int capacidad_;
    quint64 generacion_ = 0;
    quint64 reloj_ = 0;
    QHash<QByteArray, Entrada> guardadas_;
};
