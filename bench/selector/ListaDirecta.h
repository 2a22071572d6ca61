#pragma once
// The best plan for the map list "Agregar al Mapa" fills: the page's accounts
// read in one statement with the raw SQLite API, their rows made with the
// texts the map window gives them, sorted once by the list's sort column
// (stable, as the list keeps equal texts in their order), numbered, and
// handed to the list in one insertion. No notice, no current row, no
// per-row sorted place: the least work that leaves the same list.

#include <QByteArray>
#include <QStringList>

struct sqlite3;
class VistaLista;

namespace lista_directa {

// The page statement `pagina` ("SELECT * …") asking only for the columns the
// list shows, in the order llenar reads them.
QByteArray columnas(const QByteArray& pagina);

// Fills the empty map list `lista` (its columns already made) with the rows
// of `sentencia` (from columnas); the number of rows, or -1 when the
// statement does not prepare.
long llenar(sqlite3* db, const QByteArray& sentencia, VistaLista& lista);

// Every row of the list as shown, top to bottom: its key, then each column's
// text, joined by '|': two lists with equal contents give equal results.
QStringList contenido(const VistaLista& lista);

}  // namespace lista_directa
