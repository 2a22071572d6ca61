#pragma once
// Text files shared with the rest of the suite (logs, lookup definitions, import
// files, generated pages) are Windows-1252 with CR LF line ends, whatever the
// workstation's locale. This small codec reads and writes them byte for byte.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace texto1252 {

// Characters outside Windows-1252 are written as "?".
QByteArray codificar(const QString& texto);
QString decodificar(const QByteArray& bytes);
// True when the character has a byte of its own in Windows-1252.
bool enCodigo(char32_t c);
// Text for a page written in Windows-1252: "&", "<", ">" and '"' as entities,
// every character outside the code page as a numeric reference ("&#9731;"),
// so nothing becomes markup and nothing becomes "?".
QString html(const QString& texto);

// Whole file as text; false when it cannot be read.
bool leer(const QString& ruta, QString& texto);
// Lines split at CR LF, LF or a lone CR; a final line end adds no empty line.
bool leerLineas(const QString& ruta, QStringList& lineas);
// Replaces the file with the lines, each ended by CR LF. Written to a temporary
// file first and renamed, so a failure never leaves a half-written file.
// `quitarEnlace` first removes a symbolic link found under the name, so a
// file of a predictable name in a shared folder replaces the link instead of
// writing wherever it points.
bool escribirLineas(const QString& ruta, const QStringList& lineas, bool quitarEnlace = false);
// Replaces the file with the text as it stands (no line ends added).
bool escribir(const QString& ruta, const QString& texto, bool quitarEnlace = false);
// Appends one line and its CR LF, creating the file when missing.
bool agregarLinea(const QString& ruta, const QString& linea);

// The items a sequential read of the text gives, one after another to its end:
// leading blanks are skipped, an item ends at a comma or at the end of its line,
// and an item that begins with a double quote runs to the next double quote
// (line ends included), the quotes dropped and the rest up to the comma or the
// line end passed over. A blank line gives an empty item.
QStringList itemsSecuenciales(const QString& texto);
// The same for a whole file; false when it cannot be read.
bool leerItems(const QString& ruta, QStringList& items);

// Fixed-length records: each field cut or padded with blanks to its width.
struct CampoFijo {
    QString valor;
    int ancho;
};
QByteArray registroFijo(const QList<CampoFijo>& campos);
// Splits bytes into records of the given length; a short tail is dropped.
QList<QByteArray> partirRegistros(const QByteArray& bytes, int largo);

}  // namespace texto1252
