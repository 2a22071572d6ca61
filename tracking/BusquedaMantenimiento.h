#pragma once
// The maintenance search of the main window without its controls: the
// statement for the filters, the columns found by their headers, the
// colouring of the loaded rows and the recalculation that may come first.

#include <QString>

class FlexGrid;
class QvDbGrid;
class AvisoProgreso;
enum class FinPaso;

// The filters as the "Mantenimiento" tab holds them, trimmed; the dates
// already defaulted (day/month/year texts).
struct FiltrosMantenimiento {
    QString cuenta, codigo, clasificacion, aceite;
    QString desde, hasta;
    QString tipo;  // "" for no type
};

// The range when both dates of the tab are blank, and each bound's default.
inline const QString kDesdeDefecto = QStringLiteral("01/01/1990");
inline const QString kHastaDefecto = QStringLiteral("31/12/2220");

// " WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 " and its terms: account,
// code fitted to 25, classification fitted to 4, oil type, then the date
// range, whose to-date covers its whole day, and the type when one is chosen.
// Values are SQL string literals (a quote doubled).
QString ClausulaMantenimientos(const FiltrosMantenimiento& f);
// The whole SELECT over VT_MANTENIMIENTOS_PRO, ordered by CODIGO.
QString SentenciaMantenimientos(const FiltrosMantenimiento& f);

// Loads an equipment statement as both equipment windows list it: keyed by
// CODIGO, pages of 5000, striped, with the user's column choice.
void CargarEquipos(QvDbGrid& grilla, const QString& sql);

// Index of the first column from 1 whose header (row 0), trimmed, equals
// `campo` trimmed, in any case; 0 when none.
int ColumnaPorEncabezado(const FlexGrid& grilla, const QString& campo);

// Colours the loaded rows: the classification's colour, the repair colour on
// every data cell but the classification's, the KTR registration and the ABONO
// description, later over earlier; columns found by header. The notice shows
// what is looked for. Each row is one step under the error dialog; returns
// how the last step ended (Salir stops the colouring).
FinPaso ColorearMantenimientos(FlexGrid& grilla, AvisoProgreso& aviso);

// Recomputes the next service of every equipment (or of `codigo` alone, when
// given) under the notice "Calculando Mantenimientos"; each equipment is one
// step under the error dialog. Returns Salir when the user left.
FinPaso RecalcularMantenimientos(const QString& codigo);
