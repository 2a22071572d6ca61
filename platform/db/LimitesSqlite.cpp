/*
 * Finds the key that ends each full page of a sorted list by reading the keys twice and sorting
 * them in memory. medir takes the count, total size, shared prefix and longest form, then resets
 * the statement; calcular reads it again and uses those figures to choose between sorting 64-bit
 * numbers, 128-bit numbers or whole texts. Both calls need the same orden, and the second read
 * gives nothing if the keys no longer match what was measured.
 */
#include "platform/db/LimitesSqlite.h"

#include "platform/db/TextoSql.h"

#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <string_view>

namespace limites {
namespace {

std::string_view textoDe(sqlite3_stmt* st) {
    // The braces evaluate left to right, so the text is fetched before its byte count. The view
    // lasts only until the statement is stepped or reset.
    return {reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), size_t(sqlite3_column_bytes(st, 0))};
}

// The key's bytes whose plain byte order is the collation's order into
// `forma`; false when there are none (a QVTEXTO key that is not ASCII).
bool formaDe(std::string_view clave, Orden orden, std::string& forma) {
    if (orden == Orden::Texto) return textosql::claveDeOrden(clave, forma);
    forma.assign(clave);
    return true;
}

// The sort form's bytes past the common ones as a number, the first byte
// highest; a shorter form is padded with zeros, below every byte it lacks.
template <typename Numero>
Numero numeroDe(std::string_view resto) {
    Numero n = 0;
    // With 8 bytes, "AB" becomes 0x4142000000000000. The first byte weighs most, so comparing
    // numbers gives the same order as comparing bytes.
    for (size_t i = 0; i < sizeof(Numero); ++i)
        n = Numero(n << 8) | Numero(i < resto.size() ? static_cast<unsigned char>(resto[i]) : 0);
    return n;
}

template <typename Numero>
std::string textoDeNumero(const std::string& comun, Numero n) {
    std::string r = comun;
    for (size_t i = sizeof(Numero); i-- > 0;) {
        const char c = char((n >> (8 * i)) & 0xff);
        // A zero byte is padding, so the text ends there. This is why forms holding a NUL are kept
        // out of the numeric path: they would come back cut short.
        if (c == 0) break;
        r += c;
    }
    return r;
}

// Every `filas`-th element of `orden` (already sorted), as text.
template <typename T, typename Texto>
std::vector<std::string> cadaPagina(const std::vector<T>& orden, qint64 filas, Texto texto) {
    std::vector<std::string> r;
    // With 7 keys and pages of 3 it returns the 3rd and 6th; the unfinished last page gives no
    // entry. filas must be above zero or the loop would never advance, which calcular ensures.
    for (size_t k = size_t(filas); k <= orden.size(); k += size_t(filas)) r.push_back(texto(orden[k - 1]));
    return r;
}

template <typename Numero>
std::optional<std::vector<std::string>> porNumero(sqlite3_stmt* st, Orden orden, const Medida& m, qint64 filas,
                                                  bool descendente) {
    std::vector<Numero> numeros;
    numeros.reserve(size_t(m.claves));
    std::string forma;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Checks again what medir found, as the data may have changed since. A form that passes
        // starts with the whole of comun, so the cut below stays within it, and it leaves no more
        // bytes than Numero can hold.
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT || !formaDe(textoDe(st), orden, forma) ||
            forma.size() > m.largo || forma.compare(0, m.comun.size(), m.comun) != 0 ||
            forma.find('\0') != std::string::npos || qint64(numeros.size()) >= m.claves)
            return std::nullopt;
        numeros.push_back(numeroDe<Numero>(std::string_view(forma).substr(m.comun.size())));
    }
    // Fewer keys than measured also means a change between the reads.
    if (rc != SQLITE_DONE || qint64(numeros.size()) != m.claves) return std::nullopt;
    if (descendente) std::sort(numeros.begin(), numeros.end(), std::greater<Numero>());
    else std::sort(numeros.begin(), numeros.end());
    return cadaPagina(numeros, filas, [&](Numero n) { return textoDeNumero(m.comun, n); });
}

std::optional<std::vector<std::string>> porTexto(sqlite3_stmt* st, Orden orden, const Medida& m, qint64 filas,
                                                 bool descendente) {
    std::string claves;
    claves.reserve(m.bytes);
    std::vector<size_t> inicios;
    inicios.reserve(size_t(m.claves) + 1);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT || qint64(inicios.size()) >= m.claves) return std::nullopt;
        // All keys go into one buffer, and only their starting offsets are kept.
        inicios.push_back(claves.size());
        claves.append(textoDe(st));
    }
    if (rc != SQLITE_DONE || qint64(inicios.size()) != m.claves) return std::nullopt;
    // A final offset marks the end of the last key, so key k always runs from inicios[k] to
    // inicios[k + 1].
    inicios.push_back(claves.size());
    const auto clave = [&](size_t k) {
        return std::string_view(claves.data() + inicios[k], inicios[k + 1] - inicios[k]);
    };
    std::vector<size_t> filasOrden(size_t(m.claves));
    // Row numbers are sorted instead of the texts, which stay where they are in the buffer.
    for (size_t k = 0; k < filasOrden.size(); ++k) filasOrden[k] = k;
    // Unique under the collation, so no two keys tie.
    std::sort(filasOrden.begin(), filasOrden.end(), [&](size_t a, size_t b) {
        const int r = orden == Orden::Texto ? textosql::comparar(clave(a), clave(b)) : clave(a).compare(clave(b));
        return descendente ? r > 0 : r < 0;
    });
    return cadaPagina(filasOrden, filas, [&](size_t k) { return std::string(clave(k)); });
}

}  // namespace

std::optional<Medida> medir(sqlite3_stmt* st, Orden orden) {
    Medida m;
    size_t comun = 0;
    std::string forma;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            sqlite3_reset(st);
            return std::nullopt;
        }
        const std::string_view clave = textoDe(st);
        m.bytes += clave.size();
        // Once one key fails this test the numeric path stays off, but counting and adding up
        // bytes go on, because porTexto reserves its memory from them.
        if (m.enNumero && formaDe(clave, orden, forma) && forma.find('\0') == std::string::npos) {
            if (m.claves == 0) {
                m.comun = forma;
                comun = forma.size();
            }
            const size_t hasta = std::min(comun, forma.size());
            // The shared length can only shrink. After "A010", comparing "A023" brings it from 4
            // down to 2, leaving "A0".
            comun = size_t(std::mismatch(forma.data(), forma.data() + hasta, m.comun.data()).first - forma.data());
            m.largo = std::max(m.largo, forma.size());
        } else {
            m.enNumero = false;
        }
        ++m.claves;
    }
    // Rewinds the statement for the second read; rc already holds how the first one ended.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return std::nullopt;
    // Until here comun held the first key's whole form; now it is cut to the shared part.
    m.comun.resize(std::min(comun, m.comun.size()));
    m.enNumero = m.enNumero && m.largo - m.comun.size() <= 16;
    return m;
}

std::optional<std::vector<std::string>> calcular(sqlite3_stmt* st, Orden orden, const Medida& m, qint64 filas,
                                                 bool descendente) {
    if (filas <= 0) return std::nullopt;
    if (!m.enNumero) return porTexto(st, orden, m, filas, descendente);
    // The bytes left after the prefix decide the width: a longest form of 12 with 2 shared leaves
    // 10, which needs the 128-bit number.
    if (m.largo - m.comun.size() <= 8) return porNumero<quint64>(st, orden, m, filas, descendente);
    return porNumero<unsigned __int128>(st, orden, m, filas, descendente);
}

}  // namespace limites
