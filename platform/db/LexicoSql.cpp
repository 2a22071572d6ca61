/*
 * Cuts SQL text into tokens and offers the small moves that rewriting rules need on them. dividir
 * walks the text once, choosing a branch by the current character and the one after it, and its
 * tokens cover the input without gaps, so unir gives the same text back. The other functions work
 * on token indexes: siguiente skips blanks and comments, cierre and partesPorComas count
 * parentheses, and en tolerates an index outside the list. Ficha's methods and cadena convert
 * between a token's written form and its plain value.
 */
#include "platform/db/LexicoSql.h"

namespace sqlts {
namespace {

bool esLetraDeNombre(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$'; }

// End (exclusive) of a quoted run starting at `i` and closed by `fin`, where a
// doubled closing character stands for itself.
qsizetype finCitado(const QString& s, qsizetype i, QChar fin) {
    qsizetype k = i + 1;
    while (k < s.size()) {
        if (s.at(k) == fin) {
            // A doubled closing character is skipped as a pair. In 'it''s' the quotes at 3 and 4
            // are passed over, the one at 6 closes the run and 7 is returned.
            if (k + 1 < s.size() && s.at(k + 1) == fin) {
                k += 2;
                continue;
            }
            return k + 1;
        }
        ++k;
    }
    // A run that is never closed takes the rest of the text.
    return s.size();
}

}  // namespace

bool Ficha::es(const char* palabra) const {
    return clase == Clase::Palabra && texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

QString Ficha::nombre() const {
    if (clase != Clase::Nombre || texto.size() < 2) return texto;
    // The closing character is the one that can appear doubled inside, so [a]]b] gives a]b.
    const QChar fin = texto.at(0) == u'[' ? QChar(u']') : QChar(u'"');
    QString n = texto.mid(1, texto.size() - 2);
    n.replace(QString(2, fin), QString(fin));
    return n;
}

QString Ficha::valorCadena() const {
    // Starting from the first quote also skips the N of N'text'.
    const qsizetype inicio = texto.indexOf(u'\'');
    QString v = texto.mid(inicio + 1);
    if (v.endsWith(u'\'')) v.chop(1);
    v.replace(QStringLiteral("''"), QStringLiteral("'"));
    return v;
}

Fichas dividir(const QString& s) {
    Fichas r;
    qsizetype i = 0;
    const qsizetype n = s.size();
    // Cuts the token from i up to fin and moves i there. Each branch must pass a fin beyond i, or
    // the loop would not advance.
    auto agregar = [&](Clase c, qsizetype fin) {
        r.append(Ficha{c, s.mid(i, fin - i)});
        i = fin;
    };
    while (i < n) {
        const QChar c = s.at(i);
        // At the last character d is a null QChar, so the tests for two-character openings fail
        // without reading past the end.
        const QChar d = i + 1 < n ? s.at(i + 1) : QChar();
        if (c.isSpace()) {
            qsizetype k = i;
            while (k < n && s.at(k).isSpace()) ++k;
            agregar(Clase::Blanco, k);
        } else if (c == u'-' && d == u'-') {
            qsizetype k = i;
            while (k < n && s.at(k) != u'\n' && s.at(k) != u'\r') ++k;
            agregar(Clase::Comentario, k);
        } else if (c == u'/' && d == u'*') {
            const qsizetype k = s.indexOf(QStringLiteral("*/"), i + 2);
            agregar(Clase::Comentario, k < 0 ? n : k + 2);
        } else if (c == u'\'') {
            agregar(Clase::Cadena, finCitado(s, i, u'\''));
        } else if ((c == u'N' || c == u'n') && d == u'\'') {
            // This branch must precede the one for words, which would otherwise take the N alone.
            // The scan starts at the quote, but the token still includes the N.
            agregar(Clase::Cadena, finCitado(s, i + 1, u'\''));
        } else if (c == u'[') {
            agregar(Clase::Nombre, finCitado(s, i, u']'));
        } else if (c == u'"') {
            agregar(Clase::Nombre, finCitado(s, i, u'"'));
        } else if (c == u'@') {
            qsizetype k = i + 1;
            if (k < n && s.at(k) == u'@') ++k;
            while (k < n && esLetraDeNombre(s.at(k))) ++k;
            agregar(Clase::Variable, k);
        } else if (c.isDigit() || (c == u'.' && d.isDigit())) {
            qsizetype k = i;
            // Numbers are tried before words because digits are name characters too.
            if (c == u'0' && (d == u'x' || d == u'X')) {
                k += 2;
                while (k < n && s.at(k).isLetterOrNumber()) ++k;
            } else {
                while (k < n && s.at(k).isDigit()) ++k;
                if (k < n && s.at(k) == u'.') ++k;
                while (k < n && s.at(k).isDigit()) ++k;
                // An exponent counts only when a digit follows it, directly or after a sign:
                // "1e+5" is one number, while "1e" becomes the number 1 and the word e.
                if (k + 1 < n && (s.at(k) == u'e' || s.at(k) == u'E') &&
                    (s.at(k + 1).isDigit() || ((s.at(k + 1) == u'+' || s.at(k + 1) == u'-') && k + 2 < n && s.at(k + 2).isDigit())))
                {
                    k += 2;
                    while (k < n && s.at(k).isDigit()) ++k;
                }
            }
            agregar(Clase::Numero, k);
        } else if (esLetraDeNombre(c)) {
            qsizetype k = i;
            while (k < n && esLetraDeNombre(s.at(k))) ++k;
            agregar(Clase::Palabra, k);
        } else {
            static const QString dobles[] = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                             QStringLiteral("!="), QStringLiteral("||")};
            qsizetype largo = 1;
            // Without this, "<=" would become two tokens. Any other symbol is a token of one
            // character.
            for (const QString& op : dobles)
                if (QStringView(s).mid(i, 2) == op) largo = 2;
            agregar(Clase::Simbolo, i + largo);
        }
    }
    return r;
}

QString unir(const Fichas& fichas) { return unir(fichas, 0, int(fichas.size())); }

QString unir(const Fichas& fichas, int desde, int hasta) {
    QString r;
    // Stops at the end of the list even if hasta lies beyond it, as it does when a caller adds 1
    // to the result of cierre for an unbalanced text.
    for (int i = desde; i < hasta && i < fichas.size(); ++i) r += fichas.at(i).texto;
    return r;
}

const Ficha& en(const Fichas& f, int i) {
    // Static, so the reference handed out stays valid after the call.
    static const Ficha nada{Clase::Blanco, QString()};
    return i >= 0 && i < f.size() ? f.at(i) : nada;
}

int siguiente(const Fichas& f, int i) {
    // The token at i itself is not looked at; passing -1 finds the first significant one.
    int k = i + 1;
    while (k < f.size() && !f.at(k).significativa()) ++k;
    return k;
}

int cierre(const Fichas& f, int i) {
    int nivel = 0;
    for (int k = i; k < f.size(); ++k) {
        // With i on a "(" the level rises to 1 at once, and the ")" that brings it back to 0 is
        // the match; inner pairs cancel out.
        if (f.at(k).esSimbolo('(')) ++nivel;
        else if (f.at(k).esSimbolo(')') && --nivel == 0) return k;
    }
    return int(f.size());
}

QVector<QPair<int, int>> partesPorComas(const Fichas& f, int desde, int hasta) {
    QVector<QPair<int, int>> partes;
    int nivel = 0, inicio = desde;
    for (int i = desde; i < hasta; ++i) {
        if (f.at(i).esSimbolo('(')) ++nivel;
        else if (f.at(i).esSimbolo(')')) --nivel;
        else if (nivel == 0 && f.at(i).esSimbolo(',')) {
            partes.append({inicio, i});
            inicio = i + 1;
        }
    }
    // The last part has no comma after it, so it is added here. "a, f(b, c)" gives two parts, and
    // an empty range gives one empty part.
    partes.append({inicio, hasta});
    return partes;
}

Ficha cadena(const QString& texto) {
    QString t = texto;
    t.remove(QChar(u'\0'));
    // The reverse of valorCadena: O'Neil is written 'O''Neil'.
    t.replace(u'\'', QStringLiteral("''"));
    return Ficha{Clase::Cadena, u'\'' + t + u'\''};
}

}  // namespace sqlts
