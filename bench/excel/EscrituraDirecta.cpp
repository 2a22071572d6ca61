/*
 * Writes the benchmark's sheet directly with libxlsxwriter, as the yardstick for the grid's
 * export. Rows come either from a raw SQLite query or from a Recordset already in memory, and both
 * paths feed the same HojaDirecta. Its constructor writes the headings, then each row's cells are
 * written before siguienteFila moves on, and cerrar adds the total and saves the file. Column
 * kinds are fixed by position, so the source must keep the order of kConsultaBanco, with ID first
 * and left out of the sheet.
 */
#include "bench/excel/EscrituraDirecta.h"

#include "bench/excel/DatosBanco.h"
#include "grid/LibroExcel.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

// Kinds of the eight exported columns: a code (a text that holds a number)
// keeps the text format, any other text is written as General, as the export
// writes them.
enum Clase { kCodigo, kTexto, kImporte, kEntero, kFecha };
// Indexed by sheet column, which is the query's column less one: CODIGO is 0 and IMPORTE is 2.
constexpr Clase kClases[] = {kCodigo, kTexto, kImporte, kEntero, kFecha, kImporte, kTexto, kTexto};
// The number format of each kind's look: a plain text and a whole number look the same.
constexpr int kAspecto[] = {0, 2, 1, 2, 3};
constexpr int kColumnas = 8;
// Column C of the sheet, IMPORTE; the formula in cerrar spells out that letter, so the two must
// change together.
constexpr int kColumnaSuma = 2;

// These two are positions in the constructor's list of number formats and must match its order.
constexpr int kAspectoFecha = 3;
constexpr int kAspectoImporte = 1;
constexpr double kAnchoFecha = 10;  // "dd/mm/yyyy"

// Characters of a UTF-8 text.
double largoTexto(const char* t) {
    double n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: "número" is 7 bytes but 6
    // characters.
    for (; *t; ++t) n += (*t & 0xC0) != 0x80;
    return n;
}

// The sheet written straight through libxlsxwriter, one row after another;
// with `ajustar`, each column is given the width of its widest value at the
// end, as the export fits its columns.
class HojaDirecta {
public:
    HojaDirecta(const QString& destino, const char* const* nombres, bool ajustar) : ajustar_(ajustar) {
        lxw_workbook_options opciones{};
        // The library then keeps only the current row in memory, so cells must be written in row
        // order; an earlier row cannot be revisited.
        opciones.constant_memory = LXW_TRUE;
        libro_ = workbook_new_opt(QFile::encodeName(destino).constData(), &opciones);
        hoja_ = workbook_add_worksheet(libro_, "Hoja1");
        workbook_add_worksheet(libro_, "Hoja2");
        lxw_format* cabecera = workbook_add_format(libro_);
        format_set_bold(cabecera);
        format_set_font_color(cabecera, 0xFFFFFF);
        format_set_pattern(cabecera, LXW_PATTERN_SOLID);
        format_set_bg_color(cabecera, 0x0000FF);
        format_set_border(cabecera, LXW_BORDER_THIN);
        for (int c = 0; c < kColumnas; ++c) {
            worksheet_write_string(hoja_, 0, c, nombres[c], cabecera);
            medir(c, largoTexto(nombres[c]));
        }
        // The order is that of the values in kAspecto: code, amount, plain, date.
        const char* numeros[] = {"@", "#,##0.00", "", "dd/mm/yyyy"};
        for (int k = 0; k < 4; ++k) {
            for (int gris = 0; gris < 2; ++gris) {
                // A cell of no look takes no format: the library would look
                // a format equal to its default up again for every cell.
                if (!*numeros[k] && !gris) continue;
                lxw_format* f = workbook_add_format(libro_);
                if (*numeros[k]) format_set_num_format(f, numeros[k]);
                if (gris) {
                    format_set_pattern(f, LXW_PATTERN_SOLID);
                    format_set_bg_color(f, 0xC0C0C0);
                }
                // The plain look without grey is never stored, so its entry stays null, which the
                // library takes as no format.
                formatos_[k][gris] = f;
            }
        }
    }

    // Cells of the data row in progress (columns from 0).
    void texto(int c, const char* t) {
        worksheet_write_string(hoja_, fila_, c, t, formato(c));
        medir(c, largoTexto(t));
    }
    void numero(int c, double v) {
        // The sum is kept here because the rows are already gone from memory when cerrar needs it.
        if (c == kColumnaSuma) total_ += v;
        worksheet_write_number(hoja_, fila_, c, v, formato(c));
        medir(c, LibroExcel::largoNumero(v, kAspecto[kClases[c]] == kAspectoImporte));
    }
    void fecha(int c, lxw_datetime d) {
        worksheet_write_datetime(hoja_, fila_, c, &d, formato(c));
        medir(c, kAnchoFecha);
    }
    void vacia(int c) { worksheet_write_blank(hoja_, fila_, c, formato(c)); }
    void siguienteFila() { ++fila_; }

    // The bold total and the file.
    bool cerrar() {
        lxw_format* negrita = workbook_add_format(libro_);
        format_set_bold(negrita);
        char formula[64];
        // fila_ counts from 0 and is past the last data row, so it equals that row's number in
        // Excel. After 3 rows it is 4: the range is C2:C4 and the total goes into row 5.
        std::snprintf(formula, sizeof formula, "=SUM(C2:C%u)", fila_);
        // The library does not calculate formulas, so the sum is stored as the result for readers
        // that do not recalculate.
        worksheet_write_formula_num(hoja_, fila_, kColumnaSuma, formula, negrita, total_);
        medir(kColumnaSuma, LibroExcel::largoNumero(total_, false));
        // Widths are set only now because the widest value is known after the last row. A date
        // column whose longest entry is 10 characters gets 12.
        for (int c = 0; ajustar_ && c < kColumnas; ++c) {
            lxw_format* columna = kClases[c] == kFecha ? formatos_[kAspectoFecha][0] : nullptr;
            worksheet_set_column(hoja_, c, c, std::min(kAnchoMaximo, anchos_[c] + kMargenAjuste), columna);
        }
        // Closing writes the file and frees the workbook with its sheets and formats, so the
        // object must not be used afterwards.
        return workbook_close(libro_) == LXW_NO_ERROR;
    }

private:
    // The widest column Excel allows.
    static constexpr double kAnchoMaximo = 255;
    static constexpr double kMargenAjuste = 2;

    void medir(int c, double caracteres) {
        if (ajustar_) anchos_[c] = std::max(anchos_[c], caracteres);
    }

    // Picks the look by column and the shade by row: the first data row (fila_ 1) is unshaded, the
    // second grey, and so on in turn.
    lxw_format* formato(int c) const { return formatos_[kAspecto[kClases[c]]][(fila_ + 1) % 2]; }

    lxw_workbook* libro_;
    lxw_worksheet* hoja_;
    lxw_format* formatos_[4][2] = {};
    // Row 0 holds the headings, so data starts at 1.
    lxw_row_t fila_ = 1;
    double total_ = 0;
    bool ajustar_;
    double anchos_[kColumnas] = {};
};

}  // namespace

bool escribirDirecto(const QString& base, const QString& destino, bool ajustarColumnas) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kConsultaBanco, -1, &st, nullptr) != SQLITE_OK) {
        // The message belongs to the connection and must be read before it is closed.
        std::fprintf(stderr, "directo: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    const char* nombres[kColumnas];
    // SQLite owns these names until the statement is finalized; the sheet's constructor uses them
    // before that.
    for (int c = 0; c < kColumnas; ++c) nombres[c] = sqlite3_column_name(st, c + 1);
    HojaDirecta hoja(destino, nombres, ajustarColumnas);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < kColumnas; ++c) {
            // A null pointer stands for SQL NULL, which becomes a blank cell that still carries
            // the row's shading.
            const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, c + 1));
            if (!texto) {
                hoja.vacia(c);
            } else if (kClases[c] == kTexto || kClases[c] == kCodigo) {
                hoja.texto(c, texto);
            } else if (kClases[c] == kFecha) {
                lxw_datetime d{};
                // Reads "2024-02-05 00:00:00" up to the minutes; seconds, and parts absent from
                // the text, keep the zero from the initializer.
                std::sscanf(texto, "%d-%d-%d %d:%d", &d.year, &d.month, &d.day, &d.hour, &d.min);
                hoja.fecha(c, d);
            } else {
                hoja.numero(c, sqlite3_column_double(st, c + 1));
            }
        }
        hoja.siguienteFila();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return hoja.cerrar();
}

bool escribirDesdeRecordset(const Recordset& rs, const QString& destino) {
    // Holds the UTF-8 bytes that `punteros` refers to, so it must outlive the sheet's constructor.
    QByteArray nombres[kColumnas];
    const char* punteros[kColumnas];
    for (int c = 0; c < kColumnas; ++c) {
        nombres[c] = rs.columnas().at(c + 1).nombre.toUtf8();
        punteros[c] = nombres[c].constData();
    }
    // Columns keep their default width here, so no measuring takes place.
    HojaDirecta hoja(destino, punteros, false);
    for (const QVector<QVariant>& fila : rs.datos()->filas) {
        for (int c = 0; c < kColumnas; ++c) {
            const QVariant& v = fila.at(c + 1);
            if (v.isNull()) {
                hoja.vacia(c);
            } else if (kClases[c] == kTexto || kClases[c] == kCodigo) {
                // The temporary UTF-8 bytes live until the call returns, long enough for both
                // writing and measuring.
                hoja.texto(c, v.toString().toUtf8().constData());
            } else if (kClases[c] == kFecha) {
                const QDateTime f = v.toDateTime();
                hoja.fecha(c, lxw_datetime{f.date().year(), f.date().month(), f.date().day(), f.time().hour(),
                                           f.time().minute(), double(f.time().second())});
            } else {
                hoja.numero(c, v.toDouble());
            }
        }
        hoja.siguienteFila();
    }
    return hoja.cerrar();
}
