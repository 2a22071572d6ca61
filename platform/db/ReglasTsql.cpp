// The token helpers of the rewrite and its small rules: hints, names, DELETE.

#include "platform/db/ReglasTsql.h"

namespace sqlts {

// Builds a new list with each pending text, split into tokens, in front of the token at its index.
// The indices are those of f as passed in, so no token may be added or removed between noting a
// text and this call. The pending texts are then cleared, so a second call changes nothing.
void Inserciones::aplicar(Fichas& f) {
    if (pendientes_.isEmpty()) return;
    Fichas r;
    r.reserve(f.size() + pendientes_.size() * 4);
    // Runs one step past the last token, so that a text noted at f.size() is added at the end;
    // compararComoTexto() needs this when the literal is the statement's last token.
    for (int i = 0; i <= f.size(); ++i) {
        const auto p = pendientes_.constFind(i);
        if (p != pendientes_.cend()) r += dividir(p.value());
        if (i < f.size()) r.append(f.at(i));
    }
    f = std::move(r);
    pendientes_.clear();
}

// Overwrites the tokens, hasta included, with empty blanks instead of removing them, so the
// indices a caller holds stay right in the middle of a loop.
void borrar(Fichas& f, int desde, int hasta) {
    for (int i = desde; i <= hasta && i < f.size(); ++i) f[i] = Ficha{Clase::Blanco, QString()};
}

int primera(const Fichas& f) { return siguiente(f, -1); }

// Here hasta is not included, unlike in borrar(), and it must not be greater than f.size().
QVector<int> significativas(const Fichas& f, int desde, int hasta) {
    QVector<int> r;
    for (int i = desde; i < hasta; ++i)
        if (f.at(i).significativa()) r.append(i);
    return r;
}

// Matches the words one by one against the tokens that s points to, from position k. On a mismatch
// k stays where matching stopped: reading ORDER BY over ORDER X returns false with k already moved
// by one, so a caller that wants to try something else must keep its own copy of k.
bool leer(const Fichas& f, const QVector<int>& s, int& k, std::initializer_list<const char*> palabras) {
    for (const char* p : palabras) {
        if (k >= s.size()) return false;
        const Ficha& t = f.at(s.at(k));
        // A pattern that does not begin with an ASCII letter is compared by its first character
        // alone, so it can only stand for a one-character symbol.
        const bool simbolo = !((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
        if (simbolo ? !t.esSimbolo(p[0]) : !t.es(p)) return false;
        ++k;
    }
    return true;
}

bool esNombre(const Ficha& t) { return t.clase == Clase::Palabra || t.clase == Clase::Nombre; }

// Gives the index just after the last token that is neither blank nor a semicolon, so that text
// inserted there lands before a closing semicolon. For the tokens SELECT, blank, A, semicolon it
// gives 3.
int finDeSentencia(const Fichas& f) {
    for (int i = int(f.size()) - 1; i >= 0; --i)
        if (f.at(i).significativa() && !f.at(i).esSimbolo(';')) return i + 1;
    return int(f.size());
}

namespace {

bool esSugerencia(const Ficha& t) {
    static const char* const sugerencias[] = {"NOLOCK", "READUNCOMMITTED", "READCOMMITTED", "REPEATABLEREAD",
                                              "SERIALIZABLE", "ROWLOCK", "PAGLOCK", "TABLOCK", "TABLOCKX",
                                              "UPDLOCK", "XLOCK", "HOLDLOCK", "READPAST", "NOWAIT"};
    for (const char* s : sugerencias)
        if (t.es(s)) return true;
    return false;
}

// "(" at i holding only table hints separated by commas: the ")" index, or -1.
int listaDeSugerencias(const Fichas& f, int i) {
    if (i >= f.size() || !f.at(i).esSimbolo('(')) return -1;
    bool alguna = false;
    for (int k = siguiente(f, i); k < f.size(); k = siguiente(f, k)) {
        // Brackets without a hint are refused, so a call with no arguments, such as getdate(),
        // keeps its parentheses.
        if (f.at(k).esSimbolo(')')) return alguna ? k : -1;
        // A single token that is neither a hint nor a comma refuses the whole list, so a list is
        // dropped entire or not at all.
        if (esSugerencia(f.at(k))) alguna = true;
        else if (!f.at(k).esSimbolo(',')) return -1;
    }
    return -1;
}

}  // namespace

void quitarSugerencias(Fichas& f) {
    // Index of the last significant token kept. A hint list without WITH is taken as one only
    // straight after a word or a name, as in T (NOLOCK).
    int anterior = -1;
    for (int i = 0; i < f.size(); ++i) {
        if (!f.at(i).significativa()) continue;
        if (f.at(i).es("WITH")) {
            const int fin = listaDeSugerencias(f, siguiente(f, i));
            if (fin > 0) {
                // The loop goes on through the blanked tokens and skips them, so anterior still
                // points at the token before the list.
                borrar(f, i, fin);
                continue;
            }
        } else if (f.at(i).esSimbolo('(') && anterior >= 0 &&
                   (f.at(anterior).clase == Clase::Palabra || f.at(anterior).clase == Clase::Nombre)) {
            const int fin = listaDeSugerencias(f, i);
            if (fin > 0) {
                borrar(f, i, fin);
                continue;
            }
        }
        anterior = i;
    }
}

void adaptarNombres(Fichas& f) {
    for (int i = 0; i < f.size(); ++i) {
        Ficha& t = f[i];
        if (t.clase == Clase::Cadena && !t.texto.startsWith(u'\'')) {
            t.texto.remove(0, 1);  // N'…'
        } else if (t.clase == Clase::Variable) {
            // The prefix is 7 characters long, so @Admin_Clientes becomes Clientes. The two @@
            // names below become one word token each, brackets included, so a rule that looks for
            // an opening bracket token finds none there.
            if (t.texto.startsWith(QStringLiteral("@Admin_"), Qt::CaseInsensitive))
                t = Ficha{Clase::Palabra, t.texto.mid(7)};
            else if (t.texto.compare(QStringLiteral("@@IDENTITY"), Qt::CaseInsensitive) == 0)
                t = Ficha{Clase::Palabra, QStringLiteral("scope_identity()")};
            else if (t.texto.compare(QStringLiteral("@@TRANCOUNT"), Qt::CaseInsensitive) == 0)
                t = Ficha{Clase::Palabra, QStringLiteral("qv_trancount()")};
        } else if ((t.es("dbo") || (t.clase == Clase::Nombre && t.nombre().compare(u"dbo", Qt::CaseInsensitive) == 0)) &&
                   i + 1 < f.size() && f.at(i + 1).esSimbolo('.')) {
            // The qualifier goes together with its dot, so dbo.T leaves T; a dbo without a dot
            // directly after it is kept.
            borrar(f, i, i + 1);
        } else if (t.es("ISNULL") && en(f, siguiente(f, i)).esSimbolo('(')) {
            t.texto = QStringLiteral("qv_isnull");
        }
    }
}

void completarDelete(Fichas& f) {
    Inserciones ins;
    for (int i = 0; i < f.size(); ++i) {
        if (!f.at(i).es("DELETE")) continue;
        const int j = siguiente(f, i);
        if (j < f.size() && !f.at(j).es("FROM") &&
            (f.at(j).clase == Clase::Palabra || f.at(j).clase == Clase::Nombre))
            ins.antes(j, QStringLiteral("FROM "));
    }
    // Applied after the loop, because inserting inside it would shift the indices still to be
    // visited.
    ins.aplicar(f);
}

// Finds each call of a listed function whose closing bracket is followed by an equality or
// inequality sign and then a literal, and adds the collation after that literal. In
// LTRIM(RTRIM(CODIGO)) = 'x' the first closing bracket belongs to RTRIM and is followed by another
// bracket, so nothing happens; the second belongs to LTRIM and the literal gets its COLLATE.
void compararComoTexto(Fichas& f) {
    static const char* const funciones[] = {"LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER", "SUBSTRING", "SUBSTR",
                                            "REPLACE", "qv_isnull", "COALESCE", "qv_convert"};
    auto esFuncionDeTexto = [&](const Ficha& t) {
        for (const char* n : funciones)
            if (t.es(n)) return true;
        return false;
    };
    Inserciones ins;
    QVector<int> abiertos;  // "(" still open, to find the call a ")" closes
    int anterior = -1;
    for (int i = 0; i < f.size(); ++i) {
        const Ficha& t = f.at(i);
        if (!t.significativa()) continue;
        // What is stored is the token before the bracket, the possible function name, or -1 when
        // the bracket opens the statement.
        if (t.esSimbolo('(')) abiertos.append(anterior);
        // Must be worked out before the next step removes the entry that names the function.
        const bool cierraLlamada = t.esSimbolo(')') && !abiertos.isEmpty() && abiertos.last() >= 0 &&
                                   esFuncionDeTexto(f.at(abiertos.last()));
        if (t.esSimbolo(')') && !abiertos.isEmpty()) abiertos.removeLast();
        if (cierraLlamada) {
            const int op = siguiente(f, i), lit = siguiente(f, op);
            const bool comparacion = op < f.size() && (f.at(op).esSimbolo('=') || f.at(op).texto == u"<>" ||
                                                       f.at(op).texto == u"!=");
            if (comparacion && lit < f.size() && f.at(lit).clase == Clase::Cadena)
                ins.antes(lit + 1, QStringLiteral(" COLLATE QVTEXTO"));
        }
        anterior = i;
    }
    ins.aplicar(f);
}

void concatenarTextos(Fichas& f) {
    auto esTexto = [&](int i) {
        if (i < 0 || i >= f.size() || f.at(i).clase != Clase::Cadena) return false;
        bool numero = false;
        f.at(i).valorCadena().trimmed().toDouble(&numero);
        return !numero;  // the server adds a number written as text
    };
    int anterior = -1;
    for (int i = 0; i < f.size(); ++i) {
        if (!f.at(i).significativa()) continue;
        // One text literal on either side is enough: 'A' + CODIGO becomes 'A' || CODIGO, while '5'
        // + 1 keeps its plus sign because '5' reads as a number.
        if (f.at(i).esSimbolo('+') && (esTexto(anterior) || esTexto(siguiente(f, i)))) f[i].texto = QStringLiteral("||");
        anterior = i;
    }
}

}  // namespace sqlts
