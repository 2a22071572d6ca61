#pragma once
// Pieces the three Excel exporters share: the one-export-at-a-time guard, the
// progress notice paced for long loops, the reading of a cell text as a
// number or a date, the cell looks of the frame, and the delivery of the
// finished workbook.

#include "grid/ModExportarExcel.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QString>

namespace ModExportarExcel::detalle {

// Colours of the sheet (0xRRGGBB): red titles, blue header (colour index 5),
// grey odd data rows (colour index 15), white header text.
constexpr long kRojo = 0xFF0000;
constexpr long kAzul = 0x0000FF;
constexpr long kGris = 0xC0C0C0;
constexpr long kBlanco = 0xFFFFFF;

// Number formats the exports write.
inline const QString kFormatoImporte = QStringLiteral("#,##0.00");
inline const QString kFormatoTexto = QStringLiteral("@");
inline const QString kFormatoFecha = QStringLiteral("dd/mm/yyyy");
inline const QString kFormatoFechaHora = QStringLiteral("dd/mm/yyyy hh:mm:ss");
inline const QString kFormatoHora = QStringLiteral("hh:mm:ss");

inline const QString kTituloAvance = QStringLiteral("Exportando a Excel");
inline const QString kEspere = QStringLiteral("Espere Por Favor");

// Held for the length of an export; a second one made meanwhile is ocupada().
class ExportacionEnCurso {
public:
    ExportacionEnCurso();
    ~ExportacionEnCurso();
    ExportacionEnCurso(const ExportacionEnCurso&) = delete;
    ExportacionEnCurso& operator=(const ExportacionEnCurso&) = delete;
    bool ocupada() const { return ocupada_; }

private:
    bool ocupada_;
};

// The progress of an export: the progress notice, opened on construction and
// closed on destruction, or a bar drawn on a picture box the caller gives.
// An update repaints and lets messages run, which is too slow for every
// cell, so updates are shown at most every few milliseconds (always the
// first); a cancel press on the notice is reported by the next update shown.
class AvanceExportacion {
public:
    // The notice, offering to cancel when permiteCancelar; with a `barra` the
    // notice stays closed and the progress is drawn on the bar.
    explicit AvanceExportacion(bool permiteCancelar, QLabel* barra = nullptr);
    ~AvanceExportacion();
    AvanceExportacion(const AvanceExportacion&) = delete;
    AvanceExportacion& operator=(const AvanceExportacion&) = delete;

    // Whether an update would be shown now.
    bool toca() const;
    // Shows "Exportando a Excel", "Espere Por Favor" and `linea` on the notice
    // when toca(); true when the user has asked to cancel.
    bool mostrar(const QString& linea);
    // Draws the bar at `porcentaje` in red with its caption when toca() and
    // the bar still exists.
    void dibujar(double porcentaje, const QString& texto);

    // Milliseconds between two updates shown (16 by default); tests that
    // cancel at a known record set 0 to see every update.
    static void fijarPausa(qint64 milisegundos);

private:
    void mostrado();

    QPointer<QLabel> barra_;
    qint64 mostradoEn_ = 0;  // milliseconds, when the last update was shown
    bool mostrado_ = false;
};

// The number a cell text holds when it is nothing but a number: a sign,
// digits with "." or "," as thousands grouping or decimal point (both given:
// the later one is the decimal point; one alone is the decimal point unless
// it groups thousands more than once). A whole part with a leading zero
// ("007") is a code, not a number.
bool leerNumero(const QString& texto, double& valor);

// Whether Conversor::ANumero reads a number other than 0 in the text, which
// tells a code ("007") from a plain text. Texts that start with no digit and
// short runs of digits are decided here at once; any other text goes to
// ANumero itself.
bool textoConNumero(const QString& texto);

// Format of a date cell: with its time when it has one other than midnight.
const QString& formatoFecha(const QDateTime& fecha);

// Look of a data cell with the given number format and fill.
EstiloCelda estiloDato(const QString& numero, long relleno = EstiloCelda::kSinColor);

// Writes a cell text of a grid or list view, trimmed: a number as a number
// in `formatoNumero` ("" General), a day-first date as a date (and then the
// column takes the date format and the columns are fitted at the end), any
// other text as it is.
void escribirTextoCelda(LibroExcel& libro, long fila, int columna, const QString& texto,
                        const QString& formatoNumero);

// A new workbook of two sheets in AplicacionExcel with its frame
// (IniciarExcel, then EncabezadoExcel with the lists); null, and
// AplicacionExcel released, when it could not be made.
LibroExcel* iniciarLibro(const QStringList& encabezados, const QVector<qint32>& anchos);

// Saves AplicacionExcel (to `destino`, or a new file in the temporary folder
// when it is "") and, when `abrir`, opens it with the desktop's program; then
// releases it. Hecha (Cancelada when the export stopped before its end), or
// Fallida when it could not be written or opened.
Resultado entregarLibro(const QString& destino, bool abrir, bool completa = true);

}  // namespace ModExportarExcel::detalle
