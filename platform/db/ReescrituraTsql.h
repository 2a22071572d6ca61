#pragma once
// SQL Server text as the embedded engine runs it. Each rule works on tokens
// (LexicoSql.h), never on raw text:
// - table hints WITH (NOLOCK), (NOLOCK) dropped;
// - SELECT TOP n → LIMIT n at the end of that SELECT (nested ones too);
// - CONVERT(type, x[, style]) → qv_convert('type', x[, style]); ISNULL → qv_isnull;
// - DELETE T WHERE → DELETE FROM T WHERE;
// - "+" beside a text literal → "||" (the server joins texts with "+");
// - a text function's result compared with a literal (LTRIM(CODIGO) = 'x')
//   compares as the text columns do (COLLATE QVTEXTO on the literal);
// - EXEC procedure args → the procedure's stand-in statement;
// - N'…' → '…'; "@Admin_" names and "dbo." qualifiers → plain names;
//   @@IDENTITY → scope_identity(); @@TRANCOUNT → qv_trancount() (1 or 0);
// - CREATE TABLE / ALTER TABLE ADD in SQL Server form → the declared types and
//   collations of the shipped schema (IDENTITY → INTEGER PRIMARY KEY AUTOINCREMENT);
// - every value written into a date-time or a decimal column by INSERT …
//   VALUES, INSERT … SELECT or UPDATE … SET, bound values included, goes
//   through the server's conversion on assignment (qv_a_fecha: stored ISO
//   "yyyy-mm-dd hh:mm:ss", impossible dates refused; qv_a_decimal: rounded to
//   the column's decimals); a date literal is turned ISO in the text itself;
// - the paged grid's TOP … NOT IN (SELECT TOP …) page → one ordered scan with
//   LIMIT … OFFSET, where its key is unique in its table or view (PaginacionTsql.cpp);
//   ordered by that key, also in the forms the engine picks from (PaginasSqlite.h);
//   the page of a key that may repeat, numbered over the whole list by
//   ROW_NUMBER(), → the page's rows alone by LIMIT … OFFSET (NumeradaTsql.cpp),
//   also read backwards from the end, for the engine to pick near the end.

#include "platform/db/AccesoDatos.h"
#include "platform/db/LexicoSql.h"
#include "platform/db/ResultadoSqlite.h"

#include <functional>
#include <optional>

struct ColumnaTabla {
    QString nombre;
    bool esFecha = false;  // declared DATETIME, SMALLDATETIME or DATE
    int precision = 0;     // DECIMAL(p,s), MONEY: the digits kept …
    int escala = -1;       // … and the decimals; -1 for every other type
};
// The columns of a table in order; empty when the table is unknown.
using EsquemaTablas = std::function<QVector<ColumnaTabla>(const QString& tabla)>;
// Whether a column holds a different value, never Null, in every row of a
// table or view (for the equality its comparisons use).
using ClaveUnica = std::function<bool(const QString& tabla, const QString& columna)>;

// A grid page ordered by its unique key, in the forms the embedded engine
// chooses from for the same rows. Most read the page's keys and then its rows
// by key, and hand each key read, in page order, to qv_ultima_clave; the
// direct ones hand every row their walk passes to qv_anotar_clave (functions
// only that engine's connection has), so the engine knows where the page
// ended. The forms do not depend on the page's position: the same page
// list gives the same texts for every page.
struct PaginaPorClave {
    qint64 filas = 0, salto = 0;  // the page's rows and the rows before it
    // Each of these reads ?1 rows after skipping ?2:
    QString adelante;       // keys walked in order, the condition checked on each
    QString atras;          // the same backwards from the end (?2 skipped from the end)
    QString adelanteTodas;  // the walks without the condition (for when it holds for every row)
    QString atrasTodas;
    QString despues;        // ?1 the last key of the page before, ?2 rows
    QString conteo;         // how many rows the page list has
    QString total;          // how many rows its table or view has
    QString claves;         // the list's keys, in no order, read as the planner sees best
    // The first ?1 rows, and ?2 rows after the key ?1, read straight from the
    // table or view, each row once; right only while the plan walks the key's
    // index in order (empty when the statement does not allow them):
    QString primera, despuesDirecta;
    // ?1 rows after skipping ?2, their keys found by the condition (through
    // an index of it, as the planner sees best) and sorted: for a list of few
    // rows of its table, which a walk of the key's index would pass over to
    // find them (empty without a condition).
    QString ordenada;
    QString tabla, clave;   // the table or view and its key, unbracketed
    bool descendente = false;  // the list runs from the greatest key down
};

// The numbered page of a key that may repeat, in the forms the embedded
// engine chooses from for the same rows.
struct PaginaNumerada {
    qint64 filas = 0, salto = 0;
    // Read backwards from the list's end, put back in order and unnumbered
    // as `adelante` below: ?1 is the rows from the page's first to the list's
    // last. Right only with the list's exact count (the grid counts the list
    // with `conteo`), and where the page's first row ties with no other.
    QString atras;
    QString conteo;
    // ?2 rows after skipping ?1, their qv_fila left 0 for the engine to
    // number, in the order they come; each row's values of the order go to
    // qv_fila_anotada (a function only that engine's connection has). Empty
    // unless the query around the page reads the page alone and names no
    // qv_fila, and the statement has no parameters of its own:
    QString adelante;
    // The same, ?2 rows after the row whose values of the order are ?3 …
    // (?1 rows before the page): as one comparison of row values, which an index can
    // seek (empty unless every item ascends; wrong when a value is Null), and
    // item by item, Nulls included.
    QString despuesFila, despues;
    // How many of the list's rows, up to two, hold the values ?1 … of the
    // order: a seek after a row is right only where it is the only one.
    QString empatadas;
    int valores = 0;  // the order's items
};

struct Reescrita {
    QString sql;
    std::optional<PaginaPorClave> pagina;      // the same page in its other forms
    std::optional<PaginaNumerada> numerada;  // the numbered page in its other forms
    PistasTipo pistas;              // select-list types fixed by the text (CONVERT, getdate())
    std::optional<ErrorAdo> error;  // set when the statement cannot run (unknown procedure …)
};

// One statement (no batch) rewritten for SQLite. Without `unica` the grid's
// pages keep their own form.
Reescrita reescribirTsql(const QString& sentencia, const EsquemaTablas& esquema, const ClaveUnica& unica = {});
// The same on the statement's tokens, when the caller has them already.
Reescrita reescribirTsql(sqlts::Fichas fichas, const EsquemaTablas& esquema, const ClaveUnica& unica = {});
