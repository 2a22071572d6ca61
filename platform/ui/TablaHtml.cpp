#include "platform/ui/TablaHtml.h"

namespace {

bool esBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// The character an entity names; `fin` gets the position after its ";".
// A text that is no entity known here stays as written, as browsers leave it.
bool entidad(const QString& s, qsizetype i, char32_t& c, qsizetype& fin) {
    const qsizetype pc = s.indexOf(u';', i + 1);
    if (pc < 0 || pc - i > 10) return false;
    const QStringView nombre = QStringView(s).mid(i + 1, pc - i - 1);
    bool ok = true;
    if (nombre.startsWith(u'#')) {
        const bool hex = nombre.size() > 1 && (nombre[1] == u'x' || nombre[1] == u'X');
        const uint n = nombre.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return false;
        c = n;
    } else if (nombre == u"amp") c = U'&';
    else if (nombre == u"lt") c = U'<';
    else if (nombre == u"gt") c = U'>';
    else if (nombre == u"quot") c = U'"';
    else if (nombre == u"apos") c = U'\'';
    else if (nombre == u"nbsp") c = 0xA0;
    else return false;
    fin = pc + 1;
    return true;
}

// The cell's text from its text as written: entities decoded, every run
// of blanks one blank, none at either end.
QString textoCelda(const QString& s) {
    QString r;
    r.reserve(s.size());
    bool blanco = false;
    for (qsizetype i = 0; i < s.size();) {
        const QChar ch = s[i];
        if (esBlanco(ch)) {
            blanco = true;
            ++i;
            continue;
        }
        if (blanco && !r.isEmpty()) r += u' ';
        blanco = false;
        char32_t c;
        qsizetype fin;
        if (ch == u'&' && entidad(s, i, c, fin)) {
            r += QString::fromUcs4(&c, 1);
            i = fin;
        } else {
            r += ch;
            ++i;
        }
    }
    return r;
}

// The value of an attribute in a tag's text (quoted with either quote, or bare).
QString atributo(QStringView etiqueta, QStringView nombre) {
    qsizetype i = 0;
    while ((i = etiqueta.indexOf(nombre, i, Qt::CaseInsensitive)) >= 0) {
        qsizetype j = i + nombre.size();
        const bool separado = i > 0 && esBlanco(etiqueta[i - 1]);
        while (j < etiqueta.size() && esBlanco(etiqueta[j])) ++j;
        if (!separado || j >= etiqueta.size() || etiqueta[j] != u'=') {
            i = j;
            continue;
        }
        ++j;
        while (j < etiqueta.size() && esBlanco(etiqueta[j])) ++j;
        if (j >= etiqueta.size()) return {};
        const QChar q = etiqueta[j];
        if (q == u'\'' || q == u'"') {
            const qsizetype k = etiqueta.indexOf(q, j + 1);
            return etiqueta.mid(j + 1, (k < 0 ? etiqueta.size() : k) - j - 1).toString();
        }
        qsizetype k = j;
        while (k < etiqueta.size() && !esBlanco(etiqueta[k]) && etiqueta[k] != u'>') ++k;
        return etiqueta.mid(j, k - j).toString();
    }
    return {};
}

// The tag's name, lower case, with its "/" for a closing tag.
QString nombreEtiqueta(QStringView etiqueta) {
    qsizetype k = 0;
    while (k < etiqueta.size() && !esBlanco(etiqueta[k]) && etiqueta[k] != u'>') ++k;
    return etiqueta.left(k).toString().toLower();
}

}  // namespace

QList<FilaHtml> LeerTablaHtml(const QString& s) {
    QList<FilaHtml> filas;
    bool enCelda = false;
    // The cell's text as written, markup inside it (none in the program's
    // pages) left out as a browser leaves it out of the text.
    QString crudo;
    qsizetype inicioTexto = 0;
    const auto cerrarCelda = [&](qsizetype hasta) {
        if (!enCelda) return;
        crudo += QStringView(s).mid(inicioTexto, hasta - inicioTexto);
        filas.last().last().texto = textoCelda(crudo);
        crudo.clear();
        enCelda = false;
    };
    qsizetype i = 0;
    while ((i = s.indexOf(u'<', i)) >= 0) {
        if (QStringView(s).mid(i, 4) == u"<!--") {
            const qsizetype fin = s.indexOf(QStringLiteral("-->"), i + 4);
            if (fin < 0) break;
            i = fin + 3;
            continue;
        }
        const qsizetype fin = s.indexOf(u'>', i);
        if (fin < 0) break;
        const QStringView etiqueta = QStringView(s).mid(i + 1, fin - i - 1);
        const QString nombre = nombreEtiqueta(etiqueta);
        if (nombre == u"td" || nombre == u"th") {
            cerrarCelda(i);
            if (filas.isEmpty()) filas.append(FilaHtml());
            const QString color = atributo(etiqueta, u"bgcolor");
            filas.last().append(CeldaHtml{QString(), color.isEmpty() ? QColor() : QColor::fromString(color)});
            enCelda = true;
            inicioTexto = fin + 1;
        } else if (nombre == u"tr") {
            cerrarCelda(i);
            filas.append(FilaHtml());
        } else if (nombre == u"/td" || nombre == u"/th" || nombre == u"/tr" || nombre == u"table" ||
                   nombre == u"/table") {
            cerrarCelda(i);
        } else if (enCelda) {
            crudo += QStringView(s).mid(inicioTexto, i - inicioTexto);
            inicioTexto = fin + 1;
        }
        i = fin + 1;
    }
    return filas;
}
