#pragma once
// Export of what a window shows to an Excel workbook (.xlsx): the records of a
// query, the visible columns of a FlexGrid, or the visible columns of a list
// view. The three exporters share one workbook frame: optional title and
// subtitle rows, a header row in white bold on blue with borders, the column
// widths, then the data rows each exporter writes.
//
// A workbook that is shown is saved first (to the file given, or to a new file
// in the temporary folder) and opened with the desktop's program for .xlsx;
// there is no print preview of its own, so a preview opens it the same way.
// A file given as destination is replaced only once the new workbook is
// complete. Only one export runs at a time: one started while another is
// pumping messages returns Ocupada at once.

#include "grid/LibroExcel.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class FlexGrid;
class QLabel;
class QTreeWidget;

namespace ModExportarExcel {

// How an export ended.
enum class Resultado {
    Hecha,      // workbook written (and shown when asked)
    Cancelada,  // stopped by the user; the rows written so far were kept and delivered
    SinDatos,   // the query returned no record: no workbook, no file touched
    Fallida,    // the query could not run or the workbook could not be written or opened
    Ocupada,    // another export was running
};

// ---- state of the export in progress ----
extern std::unique_ptr<LibroExcel> AplicacionExcel;  // the workbook being built
extern QString TituloExcel;     // title row; "" leaves it out
extern QString SubtituloExcel;  // subtitle row; "" leaves it out
extern long FilaEncabezado;     // sheet row of the header line

// ---- the workbook frame ----
// A new workbook of CantidadHojas sheets into AplicacionExcel; 0 sheets means
// 2, and the caller's variable receives it.
void IniciarExcel(qint16& CantidadHojas);
// Title and subtitle rows, the header row and the column widths. Encabezados(i)
// and Anchos(i) describe sheet column i (index 0 unused); n = CantidadColumnas - 1
// columns get a header; column i from 1 to the last index of Anchos minus one
// gets the width Anchos(i) / 90 (source units: twips, or a field's size).
// Sets FilaEncabezado to the header row.
void EncabezadoExcel(qint16 CantidadColumnas, const QStringList& Encabezados, const QVector<qint32>& Anchos);
// The letters of a 0-based column index from 0 ("A") to 51 ("AZ"); "" from 52 on.
QString LetraColumnaExcel(qint16 Indice);

// ---- the exporters ----
// Date columns (ColumnaFecha1..3) are sheet column numbers; a negative one means none.

// The items of a report-mode list view (a QTreeWidget: item texts are its
// columns, a column's header section its header), all of them or only the
// ticked ones (check state of column 0). Visible columns (wider than 50 twips)
// go to the sheet column of their display position; the header is row 1 and
// the first item row 3. VistaPrevia prints the sheet in landscape.
Resultado ExportarListViewExcel(const QTreeWidget& Lista, bool VistaPrevia, bool SoloMarcados,
                                qint16 ColumnaFecha1, qint16 ColumnaFecha2, qint16 ColumnaFecha3);

// Rows 1 to Rows - 1 of the grid, its columns of width above 50 twips or of
// the default width (-1), under the texts of row 0; the workbook is shown
// (showing it is also its preview, so there is no preview flag). The date
// columns take the format "d/m/yyyy;@".
Resultado ExportaExcelHFlexGrid(const FlexGrid& Grilla, const QString& TituloHoja, const QString& SubtituloHoja,
                                qint16 ColumnaFecha1, qint16 ColumnaFecha2, qint16 ColumnaFecha3);

// The records of a query on gAccesoDatos, every field but one named "ID",
// typed by the field types, in grey and white rows, with a bold "=SUM(...)"
// total under each field named in ColumnasSuma (names separated by ","). The
// progress goes to the notice, which offers to cancel, or, when a
// ControlAvance is given, to a bar drawn on it. With VistaPrevia the workbook
// is shown; otherwise it is saved to ArchivoDestino when one is given, or shown.
Resultado ExportarExcelPorRS(const QString& Consulta, bool VistaPrevia, const QString& TituloHoja,
                             const QString& SubtituloHoja, const QString& ArchivoDestino, QLabel* ControlAvance,
                             const QString& ColumnasSuma);

}  // namespace ModExportarExcel
