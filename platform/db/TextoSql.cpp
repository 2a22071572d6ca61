/*
 * Compares, matches, searches and measures UTF-8 text by code point with its case folded. Text
 * beyond plain ASCII is decoded by leerUtf8 and mapped either to its folded letter or to its base
 * letter, through tables for the common scripts. comparar, claveDeOrden and parecido have shorter
 * ways for ASCII that must give the same answer as the general one. LIKE uses a single matcher,
 * coincide, over either an ASCII view or a decoded copy.
 */
#include "platform/db/TextoSql.h"

#include <QChar>
#include <QString>
#include <vector>

namespace textosql {
namespace {

// Code points below this bound (Latin, Greek, Cyrillic and their neighbours)
// have their keys precomputed: collations run millions of times in a sort.
constexpr char32_t kTabla = 0x3000;

char32_t plegarQt(char32_t c) { return QChar::toCaseFolded(c); }

// Base letter of a folded code point: canonical decompositions stripped
// ("á" → "a", "ǖ" → "ü" → "u").
char32_t baseQt(char32_t c) {
    // One step of decomposition can leave a letter that decomposes again, hence the repetition;
    // the bound keeps the loop finite. Only the first code point of each step is kept, which drops
    // the accent.
    for (int vueltas = 0; vueltas < 4; ++vueltas) {
        if (QChar::decompositionTag(c) != QChar::Canonical) break;
        const QString d = QChar::decomposition(c);
        if (d.isEmpty()) break;
        const char32_t primero = d.at(0).isHighSurrogate() && d.size() > 1
                                     ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                     : d.at(0).unicode();
        c = plegarQt(primero);
    }
    return c;
}

struct Tablas {
    std::vector<char32_t> pleg, base;
    Tablas() : pleg(kTabla), base(kTabla) {
        for (char32_t c = 0; c < kTabla; ++c) {
            pleg[c] = plegarQt(c);
            // Built from the folded letter, so both cases share a key: "Á" (0xC1) folds to "á"
            // (0xE1), whose base is "a" (0x61).
            base[c] = baseQt(pleg[c]);
        }
    }
};

const Tablas& tablas() {
    // Filled at the first use and shared from then on; C++ runs this initialisation once even with
    // several threads.
    static const Tablas t;
    return t;
}

char32_t clavePrimaria(char32_t c) { return c < kTabla ? tablas().base[c] : baseQt(plegarQt(c)); }

// Reads one code point of UTF-8 at `i`; an invalid byte becomes 0xDC00 + byte.
char32_t leerUtf8(std::string_view s, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Number of continuation bytes the first byte calls for, -1 when it cannot start a character.
    const int resto = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    // A sequence cut off by the end of the text gives up its first byte alone. Each call advances
    // `i` by at least one, which the callers' loops need to finish.
    if (resto < 0 || i + size_t(resto) >= s.size()) {
        ++i;
        return 0xDC00 + b;
    }
    // The mask keeps the payload bits of the first byte. For "ñ" (C3 B1) `resto` is 1 and the mask
    // 0x1F, which leaves 3; then 3 << 6 | 0x31 = 0xF1.
    char32_t c = b & (0x3F >> resto);
    for (int k = 1; k <= resto; ++k) {
        const unsigned char sig = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((sig & 0xC0) != 0x80) {
            // Only the first byte is consumed, so the one that broke the sequence is read afresh
            // as a possible start.
            ++i;
            return 0xDC00 + b;
        }
        c = (c << 6) | (sig & 0x3F);
    }
    i += size_t(resto) + 1;
    return c;
}

std::string_view sinBlancosFinales(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

unsigned char minusculaAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

template <typename Clave>
int compararPor(std::string_view a, std::string_view b, Clave clave) {
    // Separate positions, since letters with equal keys can differ in bytes: "á" takes two and "a"
    // one. When one text runs out first, it sorts before the other.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = clave(leerUtf8(a, i));
        const char32_t cb = clave(leerUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

char32_t plegar(char32_t c) { return c < kTabla ? tablas().pleg[c] : plegarQt(c); }

int comparar(std::string_view a, std::string_view b) {
    a = sinBlancosFinales(a);
    b = sinBlancosFinales(b);
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    // ASCII prefix: byte by byte, the common case of codes and names.
    for (; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        // Both texts have matched in ASCII so far, so `i` is on a character boundary in each and
        // the rest can be decoded from here.
        if ((ca | cb) & 0x80) break;
        if (ca == cb) continue;
        const unsigned char la = minusculaAscii(ca), lb = minusculaAscii(cb);
        if (la != lb) return la < lb ? -1 : 1;
    }
    if (i == n) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    a = a.substr(i);
    b = b.substr(i);
    // Base letters first; only texts equal in them are told apart by accents.
    if (const int r = compararPor(a, b, clavePrimaria)) return r;
    // "caña" sorts before "canb" in the first pass, because a < b once ñ counts as n. "cana" and
    // "caña" tie there, and this pass puts n (0x6E) before ñ (0xF1).
    return compararPor(a, b, [](char32_t c) { return plegar(c); });
}

bool claveDeOrden(std::string_view texto, std::string& clave) {
    texto = sinBlancosFinales(texto);
    // Checked in full before `clave` is touched. The folding is the one comparar uses on ASCII, so
    // signs such as "_" fall in the same place among the letters.
    for (const char c : texto)
        if (static_cast<unsigned char>(c) & 0x80) return false;
    clave.resize(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) clave[i] = char(minusculaAscii(static_cast<unsigned char>(texto[i])));
    return true;
}

std::u32string plegado(std::string_view utf8) {
    std::u32string r;
    // A code point takes at least one byte, so the byte count is enough room.
    r.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) r.push_back(plegar(leerUtf8(utf8, i)));
    return r;
}

namespace {

// Plain ASCII text seen with its case folded, without copying it: LIKE runs
// once per row, and most values and patterns are ASCII.
struct AsciiPlegado {
    // A view: the text must outlive this object.
    std::string_view t;
    size_t size() const { return t.size(); }
    char32_t operator[](size_t i) const { return minusculaAscii(static_cast<unsigned char>(t[i])); }
};

bool esAscii(std::string_view t) {
    for (const char c : t)
        if (static_cast<unsigned char>(c) & 0x80) return false;
    return true;
}

// A "[…]" set at p[i] (i on the "["); on success `fin` is the index after "]".
template <typename Texto>
bool leerConjunto(const Texto& p, size_t i, char32_t c, bool& dentro, size_t& fin) {
    size_t k = i + 1;
    bool negado = false;
    if (k < p.size() && p[k] == U'^') {
        negado = true;
        ++k;
    }
    bool hallado = false;
    // A "]" in first place, also after "^", is a member of the set: "[]a]" accepts "]" and "a".
    bool primero = true;
    while (k < p.size() && (p[k] != U']' || primero)) {
        primero = false;
        // A range needs an end other than the closing bracket, so "[a-]" holds "a" and "-". Limits
        // compare by folded code point: "á" (0xE1) is outside "[a-c]".
        if (k + 2 < p.size() && p[k + 1] == U'-' && p[k + 2] != U']') {
            if (c >= p[k] && c <= p[k + 2]) hallado = true;
            k += 3;
        } else {
            if (c == p[k]) hallado = true;
            ++k;
        }
    }
    if (k >= p.size()) return false;  // no closing bracket: "[" is literal
    dentro = hallado != negado;
    fin = k + 1;
    return true;
}

// v and p with their case folded; escape folded too (0 for none).
template <typename Texto>
bool coincide(const Texto& v, const Texto& p, char32_t escape) {
    // Walks both texts and remembers only the latest "%", with the value position its run reaches;
    // a later "%" makes retrying an earlier one pointless. For "aab" against "%ab", the "b" fails
    // at the second "a", the run grows by one character, and "ab" then matches.
    size_t vi = 0, pi = 0;
    size_t comodinP = std::u32string::npos, comodinV = 0;
    while (vi < v.size()) {
        if (pi < p.size()) {
            const char32_t c = p[pi];
            // An escape that ends the pattern has nothing to protect and follows the ordinary
            // rules below.
            if (escape && c == escape && pi + 1 < p.size()) {
                if (p[pi + 1] == v[vi]) {
                    pi += 2;
                    ++vi;
                    continue;
                }
            } else if (c == U'%') {
                comodinP = ++pi;
                comodinV = vi;
                continue;
            } else if (c == U'_') {
                ++pi;
                ++vi;
                continue;
            } else if (c == U'[') {
                bool dentro = false;
                size_t fin = 0;
                if (leerConjunto(p, pi, v[vi], dentro, fin)) {
                    if (dentro) {
                        pi = fin;
                        ++vi;
                        continue;
                    }
                } else if (c == v[vi]) {
                    ++pi;
                    ++vi;
                    continue;
                }
            } else if (c == v[vi]) {
                ++pi;
                ++vi;
                continue;
            }
        }
        // Reached on any mismatch. Without a "%" behind there is nothing to retry; otherwise its
        // run takes one more character and the pattern resumes just after it.
        if (comodinP == std::u32string::npos) return false;
        pi = comodinP;
        vi = ++comodinV;
    }
    while (pi < p.size() && p[pi] == U'%') ++pi;
    // The value is used up, so what remains of the pattern may only be "%" signs.
    return pi == p.size();
}

}  // namespace

bool parecido(std::string_view valor, std::string_view patron, char32_t escape) {
    valor = sinBlancosFinales(valor);
    escape = escape ? plegar(escape) : 0;
    // Both ways fold ASCII alike, so this choice changes the cost and not the result.
    if (escape < 0x80 && esAscii(valor) && esAscii(patron))
        return coincide(AsciiPlegado{valor}, AsciiPlegado{patron}, escape);
    return coincide(plegado(valor), plegado(patron), escape);
}

long posicion(std::string_view buscado, std::string_view texto, long desde) {
    const std::u32string b = plegado(buscado);
    const std::u32string t = plegado(texto);
    if (b.empty()) return 0;
    // Positions count characters, not bytes. Looking for "B" in "abcb" from 3 starts at index 2,
    // finds index 3 and returns 4. An empty `buscado` has already given 0.
    const size_t inicio = desde > 1 ? size_t(desde - 1) : 0;
    if (inicio >= t.size()) return 0;
    const size_t r = t.find(b, inicio);
    return r == std::u32string::npos ? 0 : long(r + 1);
}

long largo(std::string_view texto) {
    texto = sinBlancosFinales(texto);
    long n = 0;
    for (size_t i = 0; i < texto.size();) {
        // Called for its advance of `i`: "ñu" counts 2 although it has three bytes, and an invalid
        // byte counts as one character.
        leerUtf8(texto, i);
        ++n;
    }
    return n;
}

}  // namespace textosql
