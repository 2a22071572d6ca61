#pragma once
// What the extended grid adds to the engine's row numbers and column widths,
// without widgets, on the grid's model: the totals row of chosen columns, the
// final total row that combines totals, the column found by its header, the
// hidden "ID" column and the columns stretched towards the grid's width.
//
// Amounts are currency: 64-bit integers of ten-thousandths. Widths are twips.

#include <QString>

class ModeloFlexGrid;

// The totals a host asks for (the control's public variables).
struct VariablesTotales {
    QString pCamposTotalizar;  // captions of the columns totalled on each page, by ","
    QString gCamposSum;        // captions TotalizadorFinal combines ("" : pCamposTotalizar, then "Importe")
    QString gOperacion;        // "+", "*", "-" or "/" ("" : "+")
    QString gColumnaTotalF;    // caption of the final total's column ("" : column 2's)
    QString gLeyendaTot;       // the legend beside the final total ("" : "Saldo")
    bool gTotalFinal = false;  // the numbering ends with TotalizadorFinal
    long gColorTot = 0;        // colour of the final total (0 : cyan)
    bool gPintarFila = false;  // the whole final total row in that colour
};

// After the rows are numbered: every cell of a totals column is written as an
// amount and summed, and a yellow totals row is appended and made current;
// then TotalizadorFinal when asked. A caption matching no header is skipped.
// A failing step is passed over silently; a sum that would overflow keeps its
// last value.
void SumarTotales(ModeloFlexGrid& rejilla, VariablesTotales& v);

// Appends the final total row: the last row's cells under the captions,
// combined in column order by the operation into the target column, with the
// legend beside it. Each step's failure goes to the error box without a
// routine name (retry, go on, or leave with the rows as they are). The
// defaults used are written back into `v`.
void TotalizadorFinal(ModeloFlexGrid& rejilla, VariablesTotales& v);

// The first column whose header, trimmed, equals the trimmed title in any
// case; Cols when none does.
qint16 IndexColGrid(const QString& titulo, const ModeloFlexGrid& rejilla);

// After the column widths: a column headed "ID" (trimmed, any case) is hidden,
// then the visible columns are stretched (AjustarGrid).
void OcultarIdYAjustar(ModeloFlexGrid& rejilla, int anchoGrilla);

// When the visible columns (width > 0) take T twips of a grid W twips wide,
// W > T > 0, each widens by the free share p = 100 - T x 100 / W percent
// (single precision, halves to even). Otherwise nothing changes.
void AjustarGrid(ModeloFlexGrid& rejilla, int anchoGrilla);
