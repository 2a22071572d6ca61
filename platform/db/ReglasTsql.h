#pragma once
// The rules of the SQL Server → SQLite rewrite (ReescrituraTsql.h), each on the
// tokens of one statement. Removed tokens are blanked (empty text), so indexes
// stay valid while a rule runs; insertions wait in `Inserciones`.

#include "platform/db/LexicoSql.h"
#include "platform/db/ReescrituraTsql.h"

#include <QMap>

namespace sqlts {

class Inserciones {
public:
    void antes(int indice, const QString& texto) { pendientes_[indice] += texto; }
    void aplicar(Fichas& f);

private:
    QMap<int, QString> pendientes_;
};

void borrar(Fichas& f, int desde, int hasta);  // blanks [desde, hasta]


// First significant token of the statement (f.size() when none).
int primera(const Fichas& f);
// The significant tokens of f[desde, hasta), by index.
QVector<int> significativas(const Fichas& f, int desde, int hasta);
// Reads `palabras` (keywords, or one-character symbols such as "*", ",", "(")
// from the significant token s[k] on; k moves past them.
bool leer(const Fichas& f, const QVector<int>& s, int& k, std::initializer_list<const char*> palabras);
// A word or a name, bracketed or quoted.
bool esNombre(const Ficha& t);
// Where a clause appended to the statement goes: right after its last word,
// before a final ";" and before closing remarks, which would otherwise swallow it.
int finDeSentencia(const Fichas& f);

void quitarSugerencias(Fichas& f);
void adaptarNombres(Fichas& f);
void completarDelete(Fichas& f);
void concatenarTextos(Fichas& f);
void compararComoTexto(Fichas& f);
void convertirConvert(Fichas& f);
void convertirTop(Fichas& f);
void adaptarDefinicion(Fichas& f);
void ajustarEscritura(Fichas& f, const EsquemaTablas& esquema);
// The forms of a page ordered by its key (ReescrituraTsql.h), before the rules that follow.
struct FormasPagina {
    qint64 filas = 0, salto = 0;
    Fichas adelante, atras, adelanteTodas, atrasTodas, despues, conteo, total, claves;
    Fichas primera, despuesDirecta;  // empty when the page cannot be read straight
    Fichas ordenada;                 // empty without a condition
    QString tabla, clave;
    bool descendente = false;
};
std::optional<FormasPagina> paginarGrilla(Fichas& f, const ClaveUnica& unica);
// The grid's numbered page (a key that may repeat) read with LIMIT … OFFSET (NumeradaTsql.cpp).
// The page is then also given in the engine's forms (PaginaNumerada,
// ReescrituraTsql.h), unless its order says where its Nulls go.
struct FormaNumerada {
    qint64 filas = 0, salto = 0;
    // Each page read by the engine, unnumbered, its last row's values of the
    // order kept: backwards from the end, from the list's start, and after
    // the page before; empty where the query around the page reads more
    // than the page, names its number, or the statement has parameters.
    Fichas atras, conteo;
    Fichas adelante, despuesFila, despues;
    Fichas empatadas;  // the list's rows (none, one, two or more) whose values of the order are ?1 …
    int valores = 0;   // the order's items
};
std::optional<FormaNumerada> numerarPorLimite(Fichas& f);
std::optional<ErrorAdo> sustituirProcedimiento(Fichas& f);
PistasTipo pistasSeleccion(const Fichas& f);

// The type text of CONVERT's first argument when f[i] is CONVERT; `coma`
// receives the index of the comma after it.
QString tipoDeConvert(const Fichas& f, int i, int& coma);

}  // namespace sqlts
