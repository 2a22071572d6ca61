#pragma once
// The suite's value-conversion component: field values and texts turned into the
// forms the system stores and compares, and the error dialog of the tracking and
// agenda windows.

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
namespace vb { struct ErrorVB; }

class Conversor {
public:
    // The text cut to at most `maximo` characters (UTF-16 code units).
    QString Recortar(const QString& texto, int maximo) const;

    // The number the text holds, rounded to four decimals (a currency amount);
    // 0 for "", for text without digits, and never an error. Rules: blanks are
    // ignored; one leading sign; when both "." and "," appear, the later one is
    // the decimal point and the other groups thousands; a lone "," is the
    // decimal point; a lone "." is the decimal point unless it stands in
    // groups of exactly three digits more than once ("1.234.567"); reading stops
    // at the first other character ("12abc" gives 12, "abc" gives 0).
    double ANumero(const QString& texto) const;
    // The whole number the text holds (ANumero rounded, halves to even);
    // 0 when it does not fit 32 bits.
    qint32 AEntero(const QString& texto) const;

    // "" for Null; otherwise the value as text (dates day-first, numbers as
    // written without grouping, booleans "Verdadero"/"Falso").
    QString SinNulo(const QVariant& valor) const;

    // The text without every occurrence of each given character (empty ones are ignored).
    QString QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2 = QString(),
                             const QString& c3 = QString()) const;

    // The code right-aligned with leading blanks to `ancho` ("1", 4 → "   1").
    // A code already longer than the width is trimmed of blanks and kept whole.
    QString AjustarCodigo(const QString& codigo, int ancho) const;

    // The folder with exactly one trailing separator ("\" or "/", as the folder
    // already uses; the native one when it has none).
    QString ConBarra(const QString& carpeta) const;

    // An imported text made safe to store and compare: every control character
    // (tabs and line breaks included) and every byte-order mark removed.
    QString NormalizarTexto(const QString& texto) const;

    // The date dialog, modal: the day chosen by Enter or a double click as
    // "dd/mm/yyyy"; "" when it is closed without a choice (Esc).
    QString ElegirFecha() const;

    // Set-up of a window at its load: a window without a parent opens centred
    // on its screen. `modo` selects nothing.
    void PrepararFormulario(QWidget* ventana, int modo = 0) const;
    // Takes back every busy pointer the program has set. `modo` selects nothing.
    void PunteroMouse(int modo = 0) const;

    // Splits a file path ("\" or "/" separators) into its folder (without the
    // final separator; "" when the path has none), its file name with the
    // extension, and the extension without its dot (after the name's last ".";
    // "" when none). `cantidad` receives the number of non-empty parts of the path.
    void PartesRuta(const QString& ruta, QString& carpeta, QString& archivo, QString& extension, int& cantidad) const;

    // True when the value equals one of the list's values (letter case counts).
    bool EnLista(const QString& valor, const QStringList& valores) const;

    // Shows a raised error and returns the answer: 4 run the failing step again,
    // 5 go on with the next step, 3 (or any other) leave.
    int MostrarError(const vb::ErrorVB& error, const QString& rutina = QString()) const;
    int MostrarError(long numero, const QString& descripcion, const QString& rutina = QString()) const;
};
