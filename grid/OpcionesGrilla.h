#pragma once
// Where the two grid controls built on the same engine differ. The paged grid
// QvDbGrid takes the defaults.

#include <QString>

struct OpcionesGrilla {
    // The alias-to-column lookup compares without blanks (else blanks count).
    bool equiCampoSinBlancos = true;
    // Exact numeric and currency fields are listed as CONVERT(decimal(10,2), …).
    bool convertirDecimales = true;
    // Appended to the alias of a converted date column ("" keeps the field's name).
    QString sufijoAliasFecha;
    // TablaOrigen ends at " where" when the statement has one (else at the next blank).
    bool tablaOrigenHastaWhere = true;
    // The filter list of a chosen column list is cut at "," as well as at ", ".
    bool filtroCortaEnComa = true;
    // With chosen columns but no chosen plain list (a saved choice read, the
    // chooser never applied) the search-field box offers "Todos" alone (else
    // the statement's own fields).
    bool filtroSoloTodosSinEleccion = false;
    // The date item of a chosen column list is written "CONVERT(NVARCHAR,[d],103)
    // as [d]" (else in lower case, "convert(nvarchar,[d],103) as [d]").
    bool fechaElegidaMayusculas = false;
    // A searched text loses its single quotes (else they are doubled).
    bool comillasQuitadas = false;
    // A count remembers its statement in SqlConsulta (what the Excel button exports).
    bool guardarSqlConsulta = true;
    // After a page load the select lists keep "|" for "," (and the page and
    // count statements turn every "|" back into ","; else a "|" stays as it is).
    bool listasConBarras = true;
    // A saved column choice that cannot be read leaves no chosen list.
    bool leerCamposFallidoVacia = true;
    // The window's property bag leaves out every value equal to its default
    // (else only Find, Order and the two alignments are left out so).
    bool bolsaSinDefectos = false;
    // Routine names given to the error box.
    QString rutinaEquias = QStringLiteral("Equias");
    QString rutinaCargarGrid = QStringLiteral("CargarGrid");
    QString rutinaCargarPaginas = QStringLiteral("CargarPaginas");
};
