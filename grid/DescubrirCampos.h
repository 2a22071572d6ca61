#pragma once
// Field discovery of a grid's statement, as text: the probe that is opened
// for its fields, and the lists built from those fields.

#include "grid/OpcionesGrilla.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct Columna;

struct ListasDeCampos {
    QString Campos;         // the full select list ("â" for the comma of decimal(10,2))
    QString ListaCampos;    // the plain list
    QString ColumnasFecha;  // "|n|" per date-time field, n counted among the listed fields
    QStringList filtro;     // names offered by the search-field box after "Todos"
    QStringList fechas;     // names of the date-time fields listed
};

// The statement opened for its fields. A statement with "Order by" loses it and
// asks for one row ("SELECT" → "SELECT TOP 1"), unless it already holds
// "SELECT TOP" and no choice was made. Without "Order by" the one-row form is
// used too, so a large table is never read whole for its column names; a
// "DISTINCT" statement is opened as it is.
QString TextoSonda(const QString& sql, bool hayEleccion);

// The lists of the first discovery (no chosen columns): `sonda` is the probe's
// text (for the aliased test of decimal fields), `formato` the date style.
ListasDeCampos ListasSinEleccion(const QVector<Columna>& campos, const QString& sonda, const QString& clave,
                                 int formato, const OpcionesGrilla& opciones);

// The lists when a column choice exists; the filter names come from the plain
// list of the chosen columns (`listaElegida`), or, when the column chooser
// has not run since the control was created, from the statement's own fields
// (none when the options say filtroSoloTodosSinEleccion).
ListasDeCampos ListasConEleccion(const QVector<Columna>& campos, const QString& listaElegida,
                                 const QString& clave, int formato, const OpcionesGrilla& opciones);

// Whether a saved select list ("[a],CONVERT(NVARCHAR,[d],103)AS[d],KEY") names
// only columns the grid can select: each bracketed name and the bare last entry
// (the key) is one of `columnas`, compared ignoring case.
bool EleccionPosible(const QString& camposSel, const QStringList& columnas);

// The names of a plain list ("[a], [b],[F], KEY"), brackets dropped, without
// its last entry (the key).
QStringList NombresDeLista(const QString& lista, bool cortaEnComa);

// The lists of a column choice: the probe's fields but the last (the key
// column, which ends every list the chooser returns), date-time fields
// converted with the style `formato` and every other field plain, then the
// key column `clave` ("ID" when empty) bare.
struct ListasElegidas {
    QString CamposSel;       // "[a], CONVERT(NVARCHAR,[d],103) AS [d], CODIGO"
    QString ListaCamposSel;  // "[a],[d], CODIGO"
};
ListasElegidas ListasDeEleccion(const QVector<Columna>& campos, const QString& clave, int formato);
