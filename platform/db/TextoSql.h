#pragma once
// Text comparison as SQL Server's default collation does it: letter case is
// ignored (for every alphabet, not only ASCII), accents count, trailing blanks
// do not. Accented letters sort beside their base letter ("a" < "á" < "b",
// "n" < "ñ" < "o"). Texts arrive as UTF-8, as the engine hands them over.

#include <string>
#include <string_view>

namespace textosql {

// The letter with its case folded ("Ñ" → "ñ").
char32_t plegar(char32_t c);

// <0, 0 or >0; trailing blanks ignored, case ignored, accents significant.
int comparar(std::string_view a, std::string_view b);

// For a text of ASCII bytes alone, into `clave` the bytes whose plain byte
// order is comparar's order (trailing blanks dropped, case folded), for
// sorting many texts at once; false, `clave` untouched, for any other text.
bool claveDeOrden(std::string_view texto, std::string& clave);

// Code points of a UTF-8 text with their case folded; invalid bytes keep a
// value of their own so that they still compare.
std::u32string plegado(std::string_view utf8);

// LIKE as the server matches it: "%" any run, "_" one character, "[abc]",
// "[a-c]" and "[^…]" sets, `escape` (0 for none) before a wildcard makes it
// literal; case ignored, trailing blanks of the value ignored.
bool parecido(std::string_view valor, std::string_view patron, char32_t escape);

// CHARINDEX: 1-based position of `buscado` in `texto` from character `desde`
// (1-based; below 1 counts as 1), case ignored; 0 when absent.
long posicion(std::string_view buscado, std::string_view texto, long desde);

// LEN: characters without the trailing blanks.
long largo(std::string_view texto);

}  // namespace textosql
