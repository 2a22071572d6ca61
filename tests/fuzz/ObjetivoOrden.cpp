// The orders of the text and date columns on any three texts: each must be a
// total order (a text equals itself, a pair orders the same both ways round,
// no three texts in a cycle), or an index on such a column stops finding rows.

#include "platform/db/FechaSql.h"
#include "platform/db/TextoSql.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Comparacion = int (*)(std::string_view, std::string_view);

int signo(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

void fallar(const char* orden, const char* motivo, std::string_view a, std::string_view b, std::string_view c) {
    std::fprintf(stderr, "%s: %s\n[%.*s]\n[%.*s]\n[%.*s]\n", orden, motivo, int(a.size()), a.data(), int(b.size()),
                 b.data(), int(c.size()), c.data());
    std::abort();
}

void comprobar(const char* orden, Comparacion cmp, const std::vector<std::string_view>& t) {
    for (const auto& a : t) {
        if (cmp(a, a) != 0) fallar(orden, "distinto de sí mismo", a, a, a);
        for (const auto& b : t) {
            if (signo(cmp(a, b)) != -signo(cmp(b, a))) fallar(orden, "par en los dos sentidos", a, b, b);
            for (const auto& c : t) {
                const int ab = signo(cmp(a, b)), bc = signo(cmp(b, c)), ac = signo(cmp(a, c));
                if (ab <= 0 && bc <= 0 && ac > 0) fallar(orden, "tres en ciclo", a, b, c);
                if (ab == 0 && bc == 0 && ac != 0) fallar(orden, "igualdad no transitiva", a, b, c);
            }
        }
    }
}

}  // namespace

// Up to three texts, one a line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    std::vector<std::string_view> textos;
    size_t desde = 0;
    while (textos.size() < 2) {
        const size_t salto = texto.find('\n', desde);
        if (salto == std::string_view::npos) break;
        textos.push_back(texto.substr(desde, salto - desde));
        desde = salto + 1;
    }
    textos.push_back(texto.substr(desde));
    comprobar("fechas", compararFechas, textos);
    comprobar("textos", textosql::comparar, textos);
    // Sorted by their keys, ASCII texts keep the text order.
    std::string ca, cb;
    for (const auto& a : textos)
        for (const auto& b : textos)
            if (textosql::claveDeOrden(a, ca) && textosql::claveDeOrden(b, cb) &&
                signo(ca.compare(cb)) != signo(textosql::comparar(a, b)))
                fallar("textos", "clave de orden distinta del orden", a, b, b);
    return 0;
}
