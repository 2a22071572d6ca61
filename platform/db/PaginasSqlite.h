#pragma once
// The grid's pages ordered by their unique key, read by the embedded engine in
// the cheapest of their forms (PaginaPorClave, ReescrituraTsql.h), each giving
// the rows, in the order, of the page as written:
// - a list of few rows of its table, reached by an index of its condition,
//   is read by that index and its keys sorted, whatever the page;
// - the page right after the one last read from the same list starts after
//   that page's last key: a seek, wherever the page is;
// - the first page and a seek read the rows straight from the table or view,
//   each once, when the statement keeps them as they are and the plan walks
//   the key's index in order; otherwise the keys first, then the rows by key;
// - a page nearer the end of the list than its start is read backwards from
//   the end, and put back in order;
// - when the list's condition holds for every row of its table, the keys are
//   walked without checking it;
// - a jump far into a list whose rows are reached through an index of its
//   condition reads the list's keys, by that index, and sorts them as the
//   key's collation orders them (LimitesSqlite.h): the last key of every page
//   is then known, and this and every later page of that size is a seek.
// A numbered list (a key that may repeat, its order telling every row apart)
// is read the same way: the page right after the one last read starts after
// that page's last row's values of the order, a page that ends the list is
// read from the end, any other skips the rows before it.
// What is remembered of a list (where its last page ended, its counts) holds
// only while the database is unchanged: no other connection has written
// (PRAGMA data_version) and this one has changed no row (its count of
// changes). A write between two pages is noticed at the next page; a write
// while a page is read sends the page back to its written form.

#include "platform/db/ReescrituraTsql.h"
#include "platform/db/SentenciasSqlite.h"

#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;
struct sqlite3_stmt;

class PaginasSqlite {
public:
    // Registers qv_ultima_clave, qv_anotar_clave and qv_fila_anotada on `db` and hears its
    // rollbacks (SQLite says nothing of the one a close makes); `db` must
    // outlive this.
    PaginasSqlite(sqlite3* db, SentenciasSqlite& sentencias);
    ~PaginasSqlite();
    PaginasSqlite(const PaginasSqlite&) = delete;
    PaginasSqlite& operator=(const PaginasSqlite&) = delete;

    // The page into `datos`; false, with `datos` untouched, when it was not
    // read this way (a failure included): the caller then runs it as written.
    bool leer(const PaginaPorClave& pagina, const PistasTipo& pistas, DatosResultado& datos);
    // The same for a numbered page. One that ends the list is read from the
    // end when the list's count made on the file as it still is tells it does.
    bool leer(const PaginaNumerada& pagina, const PistasTipo& pistas, DatosResultado& datos);
    // Forgets every list (the schema changed).
    void olvidar();

private:
    // A rollback undoes rows without changing either count: what was
    // remembered of the rows it undid would be kept.
    struct Version {
        qint64 datos = -1, cambios = -1, deshechos = -1;
        bool operator==(const Version&) const = default;
    };
    // A key as SQLite gives it, kept in buffers used again from row to row
    // (a walk hands every row it passes to qv_anotar_clave).
    struct Clave {
        int tipo = 0;  // SQLite's type of the value; 0 for none
        qint64 entero = 0;
        double real = 0;
        std::string bytes;  // a text's or a blob's
        void tomar(sqlite3_value* v);
        bool enlazar(sqlite3_stmt* st, int i) const;
    };
    // The last key of each page of a list's pages of `filas` rows, in page order.
    struct Mapa {
        qint64 filas = 0;
        std::vector<std::string> limites;
    };
    struct Lista {
        Version version;
        qint64 siguiente = -1;  // the position right after the page last read …
        Clave ultima;           // … and its last key
        qint64 conteo = -1, total = -1;
        std::optional<Mapa> mapa;
        bool sinMapa = false;   // the keys cannot be sorted here, or not cheaply
    };
    struct Numerada {
        Version version;
        qint64 siguiente = -1;     // the position right after the page last read …
        std::vector<Clave> fila;   // … and its last row's values of the order
    };

    std::optional<Version> version();
    // The one number `sql` gives; -1 when it fails.
    qint64 numero(const QString& sql);
    // `sql` prepared into `s` with `clave`, if any, then `numeros`, then
    // `valores` bound; false when it does not prepare or takes other values.
    bool tomar(const QString& sql, const Clave* clave, std::initializer_list<qint64> numeros,
               const std::vector<Clave>& valores, SentenciasSqlite::Prestada& s);
    // Runs `sql` with `clave`, if any, then `numeros`, then `valores` bound into `datos`.
    bool correr(const QString& sql, const Clave* clave, std::initializer_list<qint64> numeros,
                const PistasTipo& pistas, DatosResultado& datos, const std::vector<Clave>& valores = {});
    // The list's rows: counted by another connection of the process on the
    // file as it still is, else counted here.
    qint64 conteo(const PaginaPorClave& pagina);
    // The statement that counts the rows of the list's table or view.
    QString total(const PaginaPorClave& pagina);
    // Those rows, counted once for the list.
    qint64 totalExacto(const PaginaPorClave& pagina, Lista& lista);
    // Those rows as the table's statistics last counted them (ANALYZE); -1 without them.
    qint64 totalEstimado(const PaginaPorClave& pagina);
    // The steps of the plan of `sql`; nothing when it does not prepare.
    std::optional<std::vector<std::string>> plan(const QString& sql);
    // Whether the list's keys are read by an index of its condition, not a scan of its table.
    bool porIndice(const QString& sql);
    // Whether there is `sql` and its plan sorts nothing: its rows come in the
    // order its walk of the key's index finds them.
    bool enOrden(const QString& sql);
    // The seek after a key: read straight when its plan allows, else the keys first.
    const QString& despues(const PaginaPorClave& pagina);
    // The list's keys sorted into its page limits; nothing when they are not
    // all texts, their collation is not one this engine can sort by, or their
    // number is not `conteo`.
    std::optional<Mapa> mapa(const PaginaPorClave& pagina, qint64 conteo);
    // Whether the list has few enough rows of its table to be read sorted
    // (PaginaPorClave::ordenada): its rows as this connection counted them,
    // else as any connection of the process lately did, against the table's.
    bool pocas(const PaginaPorClave& pagina, const Lista& lista);
    // The last key before the page from the list's sorted keys (sorted first
    // when a walk `recorrido` rows long would cost more); null to walk.
    const std::string* limite(const PaginaPorClave& pagina, Lista& lista, qint64 recorrido);
    // qv_ultima_clave(k): keeps k and gives it back; qv_anotar_clave(k): keeps k and gives 1.
    static void recordar(sqlite3_context* ctx, int n, sqlite3_value** valores);
    static void anotar(sqlite3_context* ctx, int n, sqlite3_value** valores);
    // qv_fila_anotada(v1, …): counts its calls, keeps the last one's values and gives 1.
    static void anotarFila(sqlite3_context* ctx, int n, sqlite3_value** valores);
    // Whether `sql` (PaginaNumerada::empatadas) finds one row alone with `valores`.
    bool sola(const QString& sql, const std::vector<Clave>& valores);
    // Numbers the column qv_fila, if any, of `datos`' rows from salto + 1 on.
    static void numerar(DatosResultado& datos, qint64 salto);
    static void deshecho(void* paginas);

    sqlite3* db_;
    SentenciasSqlite& sentencias_;
    Clave recordada_;                               // the last key either function was given
    qsizetype filasAnotadas_ = 0;                   // the calls of qv_fila_anotada …
    std::vector<Clave> fila_, primera_;             // … and the last and first ones' values
    qint64 deshechos_ = 0;                          // the connection's rollbacks
    std::unordered_map<QString, Lista> listas_;     // by their forward form's text
    std::unordered_map<QString, Numerada> numeradas_;
};
