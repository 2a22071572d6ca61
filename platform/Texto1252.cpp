/*
 * Converts between QString and single-byte text, and builds on that pair the reading and writing
 * of whole files, lines, comma-separated items and fixed-length records. Readers load the file
 * complete, decode it and then split it; writers encode at the last moment. Both directions use
 * the kAlto table for bytes 0x80-0x9F and copy other byte values unchanged. One QChar gives one
 * byte, and the record code depends on that.
 */
#include "platform/Texto1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace texto1252 {

namespace {
// Code points of bytes 0x80-0x9F; 0 marks the five bytes that have none.
constexpr char16_t kAlto[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The position in kAlto gives the byte: U+2122 sits at index 25, so it becomes 0x80 + 25 = 0x99.
// Each half of a surrogate pair matches nothing, so a character beyond U+FFFF comes out as two
// "?".
char byteDe(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kAlto[i] != 0 && kAlto[i] == u) return static_cast<char>(0x80 + i);
    }
    return '?';
}
}  // namespace

QByteArray codificar(const QString& texto) {
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) b.append(byteDe(c));
    return b;
}

QString decodificar(const QByteArray& bytes) {
    QString t;
    t.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kAlto[b - 0x80];
            // A byte with no code point keeps its value (0x81 becomes U+0081), so the text has as
            // many characters as there were bytes.
            t.append(QChar(u != 0 ? u : char16_t(b)));
        } else {
            t.append(QChar(char16_t(b)));
        }
    }
    return t;
}

bool leer(const QString& ruta, QString& texto) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    texto = decodificar(f.readAll());
    return true;
}

bool leerLineas(const QString& ruta, QStringList& lineas) {
    QString texto;
    if (!leer(ruta, texto)) return false;
    // CR LF must be folded before lone CRs, or each pair would count as two line ends. "a\r\n\r\n"
    // becomes "a\n\n", loses its last "\n" and gives "a" and an empty line.
    texto.replace("\r\n", "\n").replace('\r', '\n');
    if (texto.endsWith('\n')) texto.chop(1);
    lineas = texto.isEmpty() ? QStringList() : texto.split('\n');
    return true;
}

bool enCodigo(char32_t c) {
    // ASCII and Latin-1 from 0xA0 are the code page's own; only the rest asks the codec.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    // Must come before the cast below, which would cut U+10041 down to 0x41 and report it as "A".
    if (c > 0xFFFF) return false;
    // A real "?" has already returned true as ASCII, so here "?" can only mean that no byte was
    // found.
    return codificar(QString(QChar(char16_t(c)))) != "?";
}

QString html(const QString& texto) {
    const auto llano = [](QChar c) {
        const char16_t u = c.unicode();
        return u != u'&' && u != u'<' && u != u'>' && u != u'"' && (u < 0x80 || (u >= 0xA0 && u <= 0xFF));
    };
    // Text with nothing to replace is returned as it is. Surrogates fail this test, and toUcs4()
    // then joins each pair, so U+1F600 gives one reference, "&#128512;".
    if (std::all_of(texto.begin(), texto.end(), llano)) return texto;
    QString r;
    r.reserve(texto.size() + 16);
    for (char32_t c : texto.toUcs4()) {
        switch (c) {
        case U'&': r += QStringLiteral("&amp;"); break;
        case U'<': r += QStringLiteral("&lt;"); break;
        case U'>': r += QStringLiteral("&gt;"); break;
        case U'"': r += QStringLiteral("&quot;"); break;
        default:
            if (enCodigo(c)) r += QString::fromUcs4(&c, 1);
            else r += QStringLiteral("&#%1;").arg(uint(c));
        }
    }
    return r;
}

bool escribir(const QString& ruta, const QString& texto, bool quitarEnlace) {
    if (quitarEnlace && QFileInfo(ruta).isSymLink() && !QFile::remove(ruta)) return false;
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(codificar(texto)) < 0) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool escribirLineas(const QString& ruta, const QStringList& lineas, bool quitarEnlace) {
    QString texto;
    for (const QString& l : lineas) texto += l + "\r\n";
    return escribir(ruta, texto, quitarEnlace);
}

bool agregarLinea(const QString& ruta, const QString& linea) {
    // Unbuffered: the entry goes to the file in one write whose failure is
    // seen here (a buffered write would only fail, unreported, on closing).
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    const QByteArray b = codificar(linea) + "\r\n";
    // A partial write counts as failure too.
    return f.write(b) == b.size();
}

// Each pass takes one item and the comma or line end after it, so i always advances. For example,
// ' "a,b" x,c' gives "a,b" and "c". Blanks before a comma stay in an unquoted item, a quote never
// closed runs to the end of the text, and "a," gives just "a", with no empty item after it.
QStringList itemsSecuenciales(const QString& texto) {
    QStringList items;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const auto finDeLinea = [&](qsizetype j) { return texto[j] == '\r' || texto[j] == '\n'; };
    // Steps over the line end at i (CR LF counts as one).
    const auto pasarFinDeLinea = [&] {
        if (texto[i] == '\r' && i + 1 < n && texto[i + 1] == '\n') ++i;
        ++i;
    };
    while (i < n) {
        while (i < n && texto[i] == ' ') ++i;
        QString item;
        if (i < n && texto[i] == '"') {
            const qsizetype cierre = texto.indexOf('"', i + 1);
            const qsizetype fin = cierre < 0 ? n : cierre;
            item = texto.mid(i + 1, fin - i - 1);
            i = cierre < 0 ? n : cierre + 1;
            while (i < n && texto[i] != ',' && !finDeLinea(i)) ++i;
        } else {
            const qsizetype inicio = i;
            while (i < n && texto[i] != ',' && !finDeLinea(i)) ++i;
            item = texto.mid(inicio, i - inicio);
        }
        items << item;
        if (i < n) {
            if (texto[i] == ',') ++i;
            else pasarFinDeLinea();
        }
    }
    return items;
}

bool leerItems(const QString& ruta, QStringList& items) {
    QString texto;
    if (!leer(ruta, texto)) return false;
    items = itemsSecuenciales(texto);
    return true;
}

QByteArray registroFijo(const QList<CampoFijo>& campos) {
    QByteArray r;
    for (const CampoFijo& c : campos) {
        QByteArray v = codificar(c.valor.left(c.ancho));
        r.append(v);
        // The value was cut to ancho characters before encoding and each gives one byte, so the
        // padding count cannot go below zero: "ABC" in width 5 gets two blanks.
        r.append(QByteArray(c.ancho - v.size(), ' '));
    }
    return r;
}

QList<QByteArray> partirRegistros(const QByteArray& bytes, int largo) {
    QList<QByteArray> res;
    // A length of zero would keep the loop below from advancing.
    if (largo <= 0) return res;
    for (qsizetype i = 0; i + largo <= bytes.size(); i += largo) res.append(bytes.mid(i, largo));
    return res;
}

}  // namespace texto1252
