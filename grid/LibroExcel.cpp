/*
 * Builds an .xlsx workbook through libxlsxwriter and delivers it as a file. The constructor opens
 * a working file; the write methods check the cell, shift its 1-based position to the library's
 * 0-based one, write it and, except for blanks, note the width it needs in columnas_. Column
 * widths and formats are gathered there and reach the sheet only in guardar, which closes the
 * workbook and copies the working file to its destination. After that, or when the constructor
 * fails, libro_ is null and the write methods return false.
 */
#include "grid/LibroExcel.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cmath>
#include <tuple>
#include <xlsxwriter.h>

namespace {

constexpr long kFilasHoja = 1048576;
constexpr int kColumnasHoja = 16384;
constexpr double kTamanoNormal = 11.0;
constexpr double kAnchoMaximo = 255.0;
// Room Excel leaves around a fitted value, in characters.
constexpr double kMargenAjuste = 2.0;
constexpr qsizetype kTrozoCopia = 1 << 20;

}  // namespace

// Non-finite values, fractions and longer whole numbers count as a flat 11 in General format. With
// miles the sum is sign, digits, separators and the three characters of ".00": -1234567.8 gives 1
// + 7 + 2 + 3 = 13. A whole number of up to 11 digits is counted exactly, so -250 gives 4.
double LibroExcel::largoNumero(double valor, bool miles) {
    if (!std::isfinite(valor)) return 11;
    const double entero = std::floor(std::fabs(valor));
    const int digitos = entero < 10 ? 1 : int(std::log10(entero)) + 1;
    const int signo = valor < 0 ? 1 : 0;
    if (miles) return signo + digitos + (digitos - 1) / 3 + 3;
    if (entero == std::fabs(valor) && digitos <= 11) return signo + digitos;
    return 11;
}

// Orders the looks for the estilos_ map. Every field takes part: one left out would make two
// different looks compare equal and share a format.
bool EstiloCelda::operator<(const EstiloCelda& o) const {
    return std::tie(numero, relleno, colorFuente, tamano, negrita, bordes) <
           std::tie(o.numero, o.relleno, o.colorFuente, o.tamano, o.negrita, o.bordes);
}

LibroExcel::LibroExcel(int hojas) {
    // Serves only to reserve a unique name: auto-removal is off so that the file outlives this
    // object, and it is closed before the library opens it by name.
    QTemporaryFile trabajo(QDir::tempPath() + QStringLiteral("/ExportacionXXXXXX.xlsx"));
    trabajo.setAutoRemove(false);
    if (!trabajo.open()) {
        error_ = trabajo.errorString();
        return;
    }
    archivoTrabajo_ = trabajo.fileName();
    trabajo.close();

    const QByteArray ruta = QFile::encodeName(archivoTrabajo_);
    carpetaTemporal_ = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    opciones.tmpdir = carpetaTemporal_.data();
    libro_ = workbook_new_opt(ruta.constData(), &opciones);
    if (!libro_) {
        error_ = QStringLiteral("No se pudo crear el libro.");
        QFile::remove(archivoTrabajo_);
        return;
    }
    // The plain look is the workbook's own first format: the library keeps
    // the index of a look only on the first format that has it, and would
    // look up any other plain format again for each of its cells.
    estilos_.emplace(EstiloCelda(), STAILQ_FIRST(libro_->formats));
    for (int i = 1; i <= std::max(hojas, 1); ++i) {
        lxw_worksheet* hoja = workbook_add_worksheet(libro_, QStringLiteral("Hoja%1").arg(i).toUtf8().constData());
        if (i == 1) hoja_ = hoja;
    }
}

LibroExcel::~LibroExcel() { descartar(); }

// Frees the library's workbook and deletes its unfinished file. After guardar libro_ is null, so
// the destructor leaves a delivered working file in place.
void LibroExcel::descartar() {
    if (!libro_) return;
    lxw_workbook_free(libro_);
    libro_ = nullptr;
    QFile::remove(archivoTrabajo_);
}

// Cells with the same look share one cached format. A new format also gets its Medida here; the
// plain look has none, and medida answers with the defaults for it.
lxw_format* LibroExcel::estilo(const EstiloCelda& e) {
    if (!libro_) return nullptr;
    const auto hallado = estilos_.find(e);
    if (hallado != estilos_.end()) return hallado->second;
    lxw_format* f = workbook_add_format(libro_);
    if (!e.numero.isEmpty()) format_set_num_format(f, e.numero.toUtf8().constData());
    if (e.relleno != EstiloCelda::kSinColor) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(e.relleno));
    }
    if (e.colorFuente != EstiloCelda::kSinColor) format_set_font_color(f, lxw_color_t(e.colorFuente));
    if (e.tamano > 0) format_set_font_size(f, e.tamano);
    if (e.negrita) format_set_bold(f);
    if (e.bordes) format_set_border(f, LXW_BORDER_THIN);
    estilos_.emplace(e, f);
    Medida m;
    // A 16-point font gives 16 / 11, about 1.45, so ten characters count as 14.5.
    if (e.tamano > 0) m.escala = e.tamano / kTamanoNormal;
    m.miles = e.numero.contains(',');
    // Only the section before the first ";" is counted: "d/m/yyyy;@" gives 8.
    m.largo = int(e.numero.section(';', 0, 0).size());
    medidas_.emplace(f, m);
    return f;
}

// Also false once the workbook is gone, which keeps the write methods from using a null hoja_.
bool LibroExcel::celdaValida(long fila, int columna) const {
    return libro_ && fila >= 1 && fila <= kFilasHoja && columna >= 1 && columna <= kColumnasHoja;
}

lxw_format* LibroExcel::formatoCelda(int columna, lxw_format* propio) const {
    if (propio || columna >= int(columnas_.size())) return propio;
    return columnas_[columna].estilo;
}

// columnas_ is indexed by the 1-based column, hence the extra slot when it grows. Only a wider
// value replaces the noted one.
void LibroExcel::medir(int columna, double caracteres, lxw_format* formato) {
    if (columna >= int(columnas_.size())) columnas_.resize(columna + 1);
    const double ancho = caracteres * medida(formato).escala;
    if (ancho > columnas_[columna].ajustado) columnas_[columna].ajustado = ancho;
}

LibroExcel::Medida LibroExcel::medida(lxw_format* formato) const {
    const auto hallada = medidas_.find(formato);
    return hallada == medidas_.end() ? Medida() : hallada->second;
}

const char* LibroExcel::enUtf8(const QString& texto) {
    // What QString::toUtf8 gives (a lone surrogate as "?"), into a buffer
    // kept from cell to cell instead of a new one for each.
    utf8_.clear();
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.constData());
    const char16_t* const fin = p + texto.size();
    for (; p < fin; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            utf8_ += char(c);
        } else if (c < 0x800) {
            // Two bytes: "ñ", U+00F1, becomes C3 B1.
            utf8_ += char(0xC0 | (c >> 6));
            utf8_ += char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p + 1 < fin && QChar::isLowSurrogate(p[1])) {
            // A valid pair makes one four-byte character, and ++p consumes its second half.
            const char32_t u = QChar::surrogateToUcs4(c, *++p);
            utf8_ += char(0xF0 | (u >> 18));
            utf8_ += char(0x80 | ((u >> 12) & 0x3F));
            utf8_ += char(0x80 | ((u >> 6) & 0x3F));
            utf8_ += char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            utf8_ += '?';
        } else {
            utf8_ += char(0xE0 | (c >> 12));
            utf8_ += char(0x80 | ((c >> 6) & 0x3F));
            utf8_ += char(0x80 | (c & 0x3F));
        }
    }
    return utf8_.c_str();
}

bool LibroExcel::escribirTexto(long fila, int columna, const QString& texto, lxw_format* formato) {
    if (!celdaValida(fila, columna)) return false;
    formato = formatoCelda(columna, formato);
    if (worksheet_write_string(hoja_, fila - 1, columna - 1, enUtf8(texto), formato) != LXW_NO_ERROR)
        return false;
    medir(columna, texto.size(), formato);
    return true;
}

bool LibroExcel::escribirNumero(long fila, int columna, double valor, lxw_format* formato) {
    if (!celdaValida(fila, columna)) return false;
    formato = formatoCelda(columna, formato);
    if (worksheet_write_number(hoja_, fila - 1, columna - 1, valor, formato) != LXW_NO_ERROR) return false;
    medir(columna, largoNumero(valor, medida(formato).miles), formato);
    return true;
}

bool LibroExcel::escribirFecha(long fila, int columna, const QDateTime& fecha, lxw_format* formato) {
    if (!celdaValida(fila, columna)) return false;
    const QDate d = fecha.date();
    const QTime t = fecha.time();
    // escribirTexto writes and measures the text. A midnight time is left out, so 30 December 1899
    // at 00:00 becomes "30/12/1899".
    if (d.year() < 1900) {
        const QString texto = d.toString(QStringLiteral("dd/MM/yyyy")) +
                              (t == QTime(0, 0) ? QString() : t.toString(QStringLiteral(" HH:mm:ss")));
        return escribirTexto(fila, columna, texto, formato);
    }
    lxw_datetime valor{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    if (worksheet_write_datetime(hoja_, fila - 1, columna - 1, &valor, formato) != LXW_NO_ERROR) return false;
    // A short format still gets room for a full ten-character date: "d/m/yyyy;@" alone would count
    // only 8.
    medir(columna, std::max(medida(formato).largo, 10), formato);
    return true;
}

bool LibroExcel::escribirHora(long fila, int columna, const QTime& hora, lxw_format* formato) {
    if (!celdaValida(fila, columna)) return false;
    // A time is stored as a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
    if (worksheet_write_number(hoja_, fila - 1, columna - 1, hora.msecsSinceStartOfDay() / 86400000.0, formato) !=
        LXW_NO_ERROR)
        return false;
    medir(columna, std::max(medida(formato).largo, 8), formato);
    return true;
}

// Blanks are not measured, so they neither widen a column nor make it count as filled when the
// widths are fitted.
bool LibroExcel::escribirVacia(long fila, int columna, lxw_format* formato) {
    if (!celdaValida(fila, columna)) return false;
    return worksheet_write_blank(hoja_, fila - 1, columna - 1, formato) == LXW_NO_ERROR;
}

bool LibroExcel::escribirFormula(long fila, int columna, const QString& formula, double resultado,
                                 lxw_format* formato) {
    if (!celdaValida(fila, columna)) return false;
    if (worksheet_write_formula_num(hoja_, fila - 1, columna - 1, formula.toUtf8().constData(), formato,
                                    resultado) != LXW_NO_ERROR)
        return false;
    // Fitted to the result, which is what the cell shows, not to the formula's text.
    medir(columna, largoNumero(resultado, medida(formato).miles), formato);
    return true;
}

bool LibroExcel::fijarAncho(int columna, double ancho) {
    // Row 1 is passed only to check the column. The negated test also refuses NaN, for which both
    // comparisons are false.
    if (!celdaValida(1, columna) || !(ancho >= 0 && ancho <= kAnchoMaximo)) return false;
    if (columna >= int(columnas_.size())) columnas_.resize(columna + 1);
    columnas_[columna].ancho = ancho;
    return true;
}

void LibroExcel::fijarFormatoColumna(int columna, const QString& numero) {
    if (!celdaValida(1, columna)) return;
    if (columna >= int(columnas_.size())) columnas_.resize(columna + 1);
    EstiloCelda e;
    e.numero = numero;
    columnas_[columna].estilo = estilo(e);
}

void LibroExcel::apaisado() {
    if (hoja_) worksheet_set_landscape(hoja_);
}

QString LibroExcel::letras(int columna) {
    char nombre[8] = {};
    lxw_col_to_name(nombre, lxw_col_t(columna - 1), LXW_FALSE);
    return QString::fromLatin1(nombre);
}

void LibroExcel::aplicarColumnas() {
    for (int c = 1; c < int(columnas_.size()); ++c) {
        const Columna& col = columnas_[c];
        double ancho = col.ancho;
        // A fitted width wins over a fixed one, but only where something was measured: 14.5
        // characters become 16.5, with 255 as the limit.
        if (ajustar_ && col.ajustado > 0) ancho = std::min(kAnchoMaximo, col.ajustado + kMargenAjuste);
        if (ancho < 0 && !col.estilo) continue;
        lxw_row_col_options oculta{};
        // A width of 0 hides the column. A negative one means none was set; such a column is sent
        // only for its format, at the default width.
        oculta.hidden = ancho == 0 ? LXW_TRUE : LXW_FALSE;
        worksheet_set_column_opt(hoja_, c - 1, c - 1, ancho < 0 ? LXW_DEF_COL_WIDTH : ancho, col.estilo, &oculta);
    }
}

QString LibroExcel::guardar(const QString& destino) {
    if (!libro_) return QString();
    aplicarColumnas();
    // workbook_close frees the workbook even when it fails, so both pointers are cleared at once;
    // otherwise the destructor would free it again and delete the result.
    const lxw_error cierre = workbook_close(libro_);
    libro_ = nullptr;
    hoja_ = nullptr;
    if (cierre != LXW_NO_ERROR) {
        error_ = QString::fromUtf8(lxw_strerror(cierre));
        QFile::remove(archivoTrabajo_);
        return QString();
    }
    // From here the working file belongs to the caller; nothing in this class deletes it.
    if (destino.isEmpty()) return archivoTrabajo_;

    // Copied a piece at a time: a large workbook is never held in memory whole.
    QFile trabajo(archivoTrabajo_);
    QSaveFile salida(destino);
    bool copiado = trabajo.open(QIODevice::ReadOnly) && salida.open(QIODevice::WriteOnly);
    QByteArray trozo(kTrozoCopia, Qt::Uninitialized);
    // read gives 0 at the end and -1 on failure. A failed read or a short write clears copiado and
    // so skips commit, which leaves an existing destination as it was.
    for (qint64 leidos = 0; copiado && (leidos = trabajo.read(trozo.data(), trozo.size())) != 0;)
        copiado = leidos > 0 && salida.write(trozo.constData(), leidos) == leidos;
    copiado = copiado && salida.commit();
    if (!copiado) error_ = salida.errorString().isEmpty() ? trabajo.errorString() : salida.errorString();
    trabajo.close();
    // The working file goes whether or not the copy succeeded.
    trabajo.remove();
    return copiado ? destino : QString();
}
