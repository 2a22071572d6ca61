#pragma once
// SQL text as a list of tokens, the unit every rewrite of the system's SQL
// Server text works on: a string literal, a [bracketed] or "quoted" name, a
// comment or a run of blanks is one token, so nothing inside them is ever
// taken for a keyword. Joining the tokens gives the text back unchanged.

#include <QPair>
#include <QString>
#include <QVector>

namespace sqlts {

enum class Clase {
    Blanco,      // blanks, tabs and line breaks
    Comentario,  // "-- …" to the end of the line, "/* … */"
    Palabra,     // keyword or bare name (letters, digits, "_", "#", "$")
    Nombre,      // [bracketed] or "quoted" name
    Cadena,      // 'text' with '' inside, N'text' included
    Numero,
    Variable,    // @name, @@name
    Simbolo,     // punctuation and operators ("<=", ">=", "<>", "!=", "||" as one)
};

struct Ficha {
    Clase clase;
    QString texto;

    bool significativa() const { return clase != Clase::Blanco && clase != Clase::Comentario; }
    // A keyword or bare name equal to `palabra` in any case.
    bool es(const char* palabra) const;
    bool esSimbolo(char c) const { return clase == Clase::Simbolo && texto.size() == 1 && texto.at(0) == QLatin1Char(c); }
    bool saltoDeLinea() const { return clase == Clase::Blanco && (texto.contains(u'\n') || texto.contains(u'\r')); }
    // A name without its brackets or quotes.
    QString nombre() const;
    // The text of a string literal, quotes undone.
    QString valorCadena() const;
};

using Fichas = QVector<Ficha>;

Fichas dividir(const QString& sql);
QString unir(const Fichas& fichas);
QString unir(const Fichas& fichas, int desde, int hasta);  // [desde, hasta)

// The token at `i`, or an empty blank past either end: rules read ahead
// freely on text cut anywhere ("CREATE TABLE T (A NVARCHAR(") and find nothing there.
const Ficha& en(const Fichas& f, int i);

// Index of the next significant token after `i` (fichas.size() when none).
int siguiente(const Fichas& f, int i);
// Index of the ")" closing the "(" at `i` (f.size() when unbalanced).
int cierre(const Fichas& f, int i);
// Ranges [desde, hasta) of the parts of f[desde, hasta) between the commas
// that are not inside parentheses.
QVector<QPair<int, int>> partesPorComas(const Fichas& f, int desde, int hasta);

// A string literal token for `texto`, quotes doubled and NUL characters left
// out (the embedded engine ends a statement at a NUL, whatever the quotes).
Ficha cadena(const QString& texto);

}  // namespace sqlts
