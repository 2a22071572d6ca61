#pragma once
// The workbook an Excel export builds, written as an .xlsx file by
// libxlsxwriter. Every cell goes to the first sheet; the other sheets stay
// empty. Rows are streamed to a working file as soon as a later row is
// started (the library's constant-memory mode), so an export of any size
// takes little memory, and a row can no longer be written once a later one
// has been. Column widths are either set or, when asked, fitted at the end to
// the widest value written in each column.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// How a cell looks. Colours are 0xRRGGBB.
struct EstiloCelda {
    static constexpr long kSinColor = -1;

    QString numero;            // number format; "" is General
    long relleno = kSinColor;  // solid fill
    long colorFuente = kSinColor;
    double tamano = 0;         // font size in points; 0 keeps the sheet's 11
    bool negrita = false;
    bool bordes = false;       // thin continuous line on the four sides

    bool operator<(const EstiloCelda& otro) const;
};

class LibroExcel {
public:
    // A new workbook of `hojas` sheets ("Hoja1", "Hoja2" …, at least one), its
    // working file in the temporary folder. valido() tells whether it could be made.
    explicit LibroExcel(int hojas);
    // A workbook never saved is discarded with its working file.
    ~LibroExcel();
    LibroExcel(const LibroExcel&) = delete;
    LibroExcel& operator=(const LibroExcel&) = delete;

    bool valido() const { return libro_ != nullptr; }

    // The library's format for a look, made once per distinct look.
    lxw_format* estilo(const EstiloCelda& e);

    // Cells, rows and columns counted from 1. Each returns false (and writes
    // nothing) for a cell outside the sheet or in a row before the one being
    // written. A date before 1900, which the sheet cannot hold, goes as the
    // text "dd/mm/yyyy[ hh:mm:ss]".
    bool escribirTexto(long fila, int columna, const QString& texto, lxw_format* formato = nullptr);
    bool escribirNumero(long fila, int columna, double valor, lxw_format* formato = nullptr);
    bool escribirFecha(long fila, int columna, const QDateTime& fecha, lxw_format* formato = nullptr);
    bool escribirHora(long fila, int columna, const QTime& hora, lxw_format* formato = nullptr);
    bool escribirVacia(long fila, int columna, lxw_format* formato);
    // A formula with the result it gives, kept in the file for readers that do
    // not calculate.
    bool escribirFormula(long fila, int columna, const QString& formula, double resultado,
                         lxw_format* formato = nullptr);

    // Width in the sheet's column-width unit (characters of the standard font).
    // A width outside 0 to 255 is refused (false) and the column keeps its width.
    bool fijarAncho(int columna, double ancho);
    // Number format of the whole column, which the cells written later without
    // a format of their own take.
    void fijarFormatoColumna(int columna, const QString& numero);
    // On saving, every column that holds something gets the width of its
    // widest value (fixed widths of those columns are dropped).
    void ajustarColumnas() { ajustar_ = true; }
    // Pages printed in landscape.
    void apaisado();

    // The letters of sheet column `columna` (1 "A", 27 "AA", 16384 "XFD").
    static QString letras(int columna);
    // Characters a number takes in General format, or with `miles` in
    // "#,##0.00", as the fitting of the columns counts them.
    static double largoNumero(double valor, bool miles);

    // Finishes the workbook and writes it to `destino` when given, an existing
    // file there being replaced only once the new one is complete; without a
    // destination the working file itself is the result. Returns the path of
    // the written workbook, or "" with the reason in error().
    QString guardar(const QString& destino);
    QString error() const { return error_; }

private:
    // What the fitting needs to know of each format.
    struct Medida {
        double escala = 1.0;  // font size over the standard 11 points
        bool miles = false;   // numbers shown with thousands separators and two decimals
        int largo = 0;        // characters of a date or time format
    };
    struct Columna {
        double ancho = -1;     // set width; -1 when none was set
        double ajustado = 0;   // widest value written, in characters
        lxw_format* estilo = nullptr;  // column number format, for the cells written without one
    };

    bool celdaValida(long fila, int columna) const;
    // The text in UTF-8, valid until the next call.
    const char* enUtf8(const QString& texto);
    // The cell's own format, else its column's.
    lxw_format* formatoCelda(int columna, lxw_format* propio) const;
    // Notes the width a value takes, for the fitting.
    void medir(int columna, double caracteres, lxw_format* formato);
    Medida medida(lxw_format* formato) const;
    void aplicarColumnas();
    void descartar();

    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    QString archivoTrabajo_;
    QByteArray carpetaTemporal_;  // where the library keeps its row files, for as long as it lives
    QString error_;
    std::string utf8_;
    bool ajustar_ = false;
    std::map<EstiloCelda, lxw_format*> estilos_;
    std::map<lxw_format*, Medida> medidas_;
    std::vector<Columna> columnas_;          // index 0 unused
};
