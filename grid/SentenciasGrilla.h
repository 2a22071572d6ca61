#pragma once
// The SQL texts of a paged grid, built from its state: the WHERE clause, the
// paged FROM part (SQL Server and Oracle forms), the count statement, the
// ORDER BY clause, the source table name and the page label.
//
// Where the statement's own WHERE condition is joined to a search condition or
// to the paging condition and it holds an OR of its own, it is put in
// brackets, so the OR cannot escape the search or the page.

#include "grid/EstadoGrilla.h"

// ArmarCondicion: CondicionWhere = the statement's own WHERE clause (keyword
// included, up to its ORDER BY) with " AND " and the search filter, or
// " where " and the filter when the statement has no WHERE.
void ArmarCondicion(EstadoGrilla& e);

// ArmarPaginacion: the paged FROM part for the page whose number is
// `textoPagina` (the page box's text); "" for a statement with " join " or
// " group by ". An empty PrimaryKey becomes "ID" for good. The Oracle form is
// built when `motor` holds "ORACLE".
// Where the key may repeat (Desempate not empty, and not Oracle), the page is
// instead the rows numbered by ROW_NUMBER() over the order, the key and
// Desempate, after the rows of the pages before; a form both the server and
// the embedded engine run, that shows each row of the list once.
QString ArmarPaginacion(EstadoGrilla& e, const QString& textoPagina, const QString& motor);

// The table or view a page reads: the name after the statement's "FROM ".
QString TablaPaginada(const QString& sql);

// The key a page is built on: PrimaryKey, "ID" when it is empty.
QString ClaveDePagina(const EstadoGrilla& e);

// What a page orders by after its key: the host's columns that tell every
// row apart; when the host names none, nothing where `unica` (the database
// proves the key unique), else the key again (the page is numbered by the
// order and the key, so a repeated key loses no row to NOT IN).
QStringList DesempateDeClave(const EstadoGrilla& e, bool unica);

// The statement a count runs: the source itself without a search; with one,
// the source up to its "Order by" (or the select list and the source from its
// " FROM") with the filter joined to its WHERE or given as a new WHERE.
// Expanding the list may rewrite CamposSel or Campos in place. With
// `listasConBarras` every "|" of it becomes ",".
QString SentenciaConteo(EstadoGrilla& e, bool listasConBarras);

// The statement of the shown page: the select list (CamposSel, else Campos,
// with its aliases expanded) over the paged FROM part, the clause and the
// order (the rows' numbers, for a numbered page); the source itself when it calls a procedure, joins or groups. When
// the lists keep "|" for "," (listasConBarras) they are rewritten so in place
// first, and every "|" of the statement becomes ","; otherwise a "|" (typed in
// a search) stays.
QString SentenciaPagina(EstadoGrilla& e, const QString& textoPagina, const QString& motor, bool listasConBarras);

// Whether the statement is run unpaged (a procedure call, a join, a grouping).
bool SinPaginar(const QString& sql);

// ArmarOrden: the ORDER BY text for the current ordering, `columna` being the
// column expression of the grid's current column.
QString ArmarOrden(const EstadoGrilla& e, const QString& columna);

// TablaOrigen of a statement: the name after " FROM " up to " where" (when
// hastaWhere and the statement has one after it) or up to the next blank; ""
// without " FROM ".
QString TablaOrigenDe(const QString& sql, bool hastaWhere);

// The page label: "        Página        3 de 12".
QString TextoEtiquetaPagina(int pagina, int ultima);
