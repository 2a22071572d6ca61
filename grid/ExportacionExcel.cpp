/*
 * Holds what the Excel exports share: a guard that lets one export run at a time, progress drawn
 * at limited intervals, the reading of cell texts as numbers or dates, and the workbook's start
 * and delivery. An exporter takes the guard, gets the book from iniciarLibro, writes its cells and
 * ends with entregarLibro. Between those two calls AplicacionExcel owns the book and the exporter
 * only borrows it. The running flag and the pause are shared by the whole process.
 */
#include "grid/ExportacionExcel.h"

#include "core/DibujarAvance.h"
#include "core/Dll_Display.h"
#include "core/Globales.h"
#include "platform/Sistema.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace ModExportarExcel::detalle {

namespace {
bool exportando = false;
qint64 pausaAvance = 16;
// Red, as the suite writes colours (&H00BBGGRR).
constexpr qint32 kColorBarra = 255;

// Milliseconds on a steady clock, counted from the first time it is asked.
qint64 ahoraMs() {
    static const QElapsedTimer inicio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return inicio.elapsed();
}
}  // namespace

// The old value is kept before the flag goes up, so a second export started from the first one's
// messages finds ocupada_ true.
ExportacionEnCurso::ExportacionEnCurso() : ocupada_(exportando) { exportando = true; }

// Only the guard that found the flag down lowers it; if a refused one did, a third export could
// start beside the first.
ExportacionEnCurso::~ExportacionEnCurso() {
    if (!ocupada_) exportando = false;
}

AvanceExportacion::AvanceExportacion(bool permiteCancelar, QLabel* barra) : barra_(barra) {
    if (!barra) gCartel().CartelInicio(kTituloAvance, permiteCancelar);
}

AvanceExportacion::~AvanceExportacion() { gCartel().CartelCerrar(); }

// With the pause at 16 ms, a display at 100 lets the next through from 116 on; the first one is
// never held back.
bool AvanceExportacion::toca() const { return !mostrado_ || ahoraMs() - mostradoEn_ >= pausaAvance; }

void AvanceExportacion::fijarPausa(qint64 milisegundos) { pausaAvance = milisegundos; }

void AvanceExportacion::mostrado() {
    mostrado_ = true;
    mostradoEn_ = ahoraMs();
}

// False also comes back when nothing was shown, so a cancel is only reported by a call that draws.
bool AvanceExportacion::mostrar(const QString& linea) {
    if (!toca()) return false;
    bool cancelado = false;
    gCartel().CartelMostrar(cancelado, kTituloAvance, kEspere, linea);
    mostrado();
    return cancelado;
}

void AvanceExportacion::dibujar(double porcentaje, const QString& texto) {
    if (!toca()) return;
    if (barra_) DibujarAvance(*barra_, porcentaje, kColorBarra, texto);
    mostrado();
}

// A lone separator is read as the decimal mark, since the plain pattern goes first: "1.234" is
// 1.234, while "1.234.567" is 1234567 and "1.234,5" is 1234.5.
bool leerNumero(const QString& texto, double& valor) {
    static const QRegularExpression simple(QStringLiteral(R"(^([+-]?)(\d+)(?:[.,](\d+))?$)"));
    static const QRegularExpression agrupado(
        QStringLiteral(R"(^([+-]?)(\d{1,3}([.,])\d{3}(?:\3\d{3})*)(?:([.,])(\d+))?$)"));
    const QString t = texto.trimmed();
    QString signo, entero, decimales;
    if (const QRegularExpressionMatch m = simple.match(t); m.hasMatch()) {
        signo = m.captured(1);
        entero = m.captured(2);
        decimales = m.captured(3);
    } else if (const QRegularExpressionMatch g = agrupado.match(t); g.hasMatch()) {
        const QString miles = g.captured(3);
        if (g.captured(4) == miles) return false;  // "1.234.5": no reading is sure
        signo = g.captured(1);
        entero = g.captured(2).remove(miles);
        decimales = g.captured(5);
    } else {
        return false;
    }
    // "007" is refused, as a number would lose its zeros; "0,5" passes because its whole part is a
    // single digit.
    if (entero.size() > 1 && entero.startsWith('0')) return false;
    bool ok = false;
    valor = (signo + entero + (decimales.isEmpty() ? QString() : '.' + decimales)).toDouble(&ok);
    return ok;
}

bool textoConNumero(const QString& texto) {
    // Longest run of digits whose value is read exactly.
    constexpr int kDigitosExactos = 15;
    // ANumero drops every blank, then reads a sign and a run of ASCII digits,
    // points and commas.
    const QChar* p = texto.constData();
    const QChar* const fin = p + texto.size();
    while (p < fin && p->isSpace()) ++p;
    if (p < fin && (*p == u'-' || *p == u'+')) ++p;
    int digitos = 0;
    bool cero = true;
    for (; p < fin; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            ++digitos;
            cero = cero && c == u'0';
        } else if (!p->isSpace()) {
            break;
        }
    }
    const bool separador = p < fin && (*p == u'.' || *p == u',');
    if (!separador && digitos == 0) return false;
    // Up to 15 digits with no separator need no conversion: "-12abc" is true and "000" false.
    // Longer runs and texts such as "0,5" go to ANumero.
    if (!separador && digitos <= kDigitosExactos) return !cero;
    return gConversor().ANumero(texto) != 0;
}

const QString& formatoFecha(const QDateTime& fecha) {
    return fecha.time() == QTime(0, 0) ? kFormatoFecha : kFormatoFechaHora;
}

EstiloCelda estiloDato(const QString& numero, long relleno) {
    EstiloCelda e;
    e.numero = numero;
    e.relleno = relleno;
    return e;
}

void escribirTextoCelda(LibroExcel& libro, long fila, int columna, const QString& texto,
                        const QString& formatoNumero) {
    const QString t = texto.trimmed();
    double numero = 0;
    // Numbers are tried first, so a text such as "1.5" never reaches the date reading.
    if (leerNumero(t, numero)) {
        libro.escribirNumero(fila, columna, numero, libro.estilo(estiloDato(formatoNumero)));
        return;
    }
    const QDateTime fecha = vb::LeerFecha(t);
    if (fecha.isValid()) {
        libro.escribirFecha(fila, columna, fecha, libro.estilo(estiloDato(formatoFecha(fecha))));
        libro.fijarFormatoColumna(columna, kFormatoFecha);
        libro.ajustarColumnas();
        return;
    }
    libro.escribirTexto(fila, columna, t);
}

LibroExcel* iniciarLibro(const QStringList& encabezados, const QVector<qint32>& anchos) {
    qint16 hojas = 0;
    IniciarExcel(hojas);
    EncabezadoExcel(qint16(encabezados.size()), encabezados, anchos);
    // An invalid book is dropped here, so callers need only test for null.
    if (!AplicacionExcel->valido()) AplicacionExcel.reset();
    return AplicacionExcel.get();
}

Resultado entregarLibro(const QString& destino, bool abrir, bool completa) {
    // Taking the book out first leaves AplicacionExcel empty on every return and destroys the book
    // when this function ends.
    const std::unique_ptr<LibroExcel> libro = std::move(AplicacionExcel);
    if (!libro || !libro->valido()) return Resultado::Fallida;
    const QString ruta = libro->guardar(destino);
    if (ruta.isEmpty()) return Resultado::Fallida;
    if (abrir && !gSistema().AbrirDocumento(ruta)) {
        // The workbook stays where it was saved: the user can open it by hand.
        Mensajes::MsgBox(QStringLiteral("No hay un programa que abra el libro de Excel. El libro quedó guardado en:\r\n") +
                             QDir::toNativeSeparators(ruta),
                         Estilo::vbExclamation, QStringLiteral("Exportar a Excel"));
        return Resultado::Fallida;
    }
    // A partial book has been saved by now, and opened if asked; only the result tells it apart.
    return completa ? Resultado::Hecha : Resultado::Cancelada;
}

}  // namespace ModExportarExcel::detalle
