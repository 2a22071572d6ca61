#pragma once
// What the workbook reader process writes to its standard output and the
// program reads back: the magic and version, then either the library's refusal
// (its error code) or every sheet with its cells row by row, then the end
// mark. Numbers are little-endian; a text is its length (u32) and its UTF-8
// bytes. The program trusts none of it: every count and length is checked
// against what is left, and anything else than this exact layout is a damaged
// workbook.
//
//   "ORVXLS" u8 version
//   u8 estado            Leido: u32 hojas, then each sheet; Rechazado: i32 code
//   sheet:               text name, u8 legible; when 1: u32 filas, u16 columnas,
//                        then filas*columnas cells
//   cell:                u8 tipo, then per tipo: nothing | i64 | f64 | text | text
//   "\0FIN"

#include <cstdint>

namespace formatolibro {

inline constexpr char kMagia[] = "ORVXLS";  // six bytes, no terminator sent
inline constexpr std::uint8_t kVersion = 1;
inline constexpr char kFin[] = {'\0', 'F', 'I', 'N'};

enum Estado : std::uint8_t { Leido = 0, Rechazado = 1 };
// Fecha carries the library's own text (yyyy-mm-dd[ hh:mm:ss] or hh:mm:ss).
enum Tipo : std::uint8_t { Nulo = 0, Entero = 1, Real = 2, Texto = 3, Fecha = 4 };

// The largest sheet an .xls can hold, and more sheets than one can list.
inline constexpr std::uint32_t kMaxFilas = 65536;
inline constexpr std::uint32_t kMaxColumnas = 256;
inline constexpr std::uint32_t kMaxHojas = 65535;

}  // namespace formatolibro
