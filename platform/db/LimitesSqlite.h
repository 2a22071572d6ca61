#pragma once
// The last key of every page of a list, from the list's keys read in no order
// (by an index of its condition) and sorted here as the key's collation orders
// them. The keys are read twice: the first read counts and measures them, the
// second keeps of each key only the bytes of its sort form after those every
// key's form shares (leading blanks of padded codes, a common letter) as one
// number whose order is the collation's, when they fit in 16 bytes. Sorting
// those numbers costs a fraction of sorting texts, and they take little new
// memory (each fresh page of memory costs more here than reading a page of
// the database). Any other keys (not ASCII under QVTEXTO, longer, holding a
// NUL byte) are kept whole and sorted with the collation's own comparison.

#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace limites {

// How the keys compare: BINARY by their bytes, QVTEXTO as textosql::comparar.
enum class Orden { Binario, Texto };

struct Medida {
    qint64 claves = 0;      // how many keys
    size_t bytes = 0;       // their bytes in all
    std::string comun;      // the bytes every key's sort form starts with
    size_t largo = 0;       // the longest sort form
    bool enNumero = true;   // every sort form past `comun` fits 16 bytes, without a NUL
};

// The first read of `st` (one column, reset afterwards); nothing when a key is
// not a text or the read fails.
std::optional<Medida> medir(sqlite3_stmt* st, Orden orden);

// The second read of `st`: the last key of each whole page of `filas` rows in
// the list's order (ascending, or `descendente`); nothing when the read fails
// or its keys do not fit `medida` (the data changed between both reads).
// Under QVTEXTO an ASCII key may come back as its sort form (case folded,
// trailing blanks dropped), which the collation holds equal to the key itself:
// as the bound of a seek it gives the same rows.
std::optional<std::vector<std::string>> calcular(sqlite3_stmt* st, Orden orden, const Medida& medida, qint64 filas,
                                                 bool descendente);

}  // namespace limites
