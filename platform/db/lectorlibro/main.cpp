// orvalis-lector-xls: reads one .xls workbook with freexl and writes its
// sheets and cells to standard output in the layout of FormatoLibro.h. freexl
// reads out of bounds on some damaged workbooks, so the program runs this in a
// process of its own, under limits it sets before starting it: whatever a bad
// file does here ends this process only.
//
//   orvalis-lector-xls <archivo.xls>
// Exit status 0 when the output is complete; anything else is a failure.

#include "platform/db/FormatoLibro.h"

#include <cstdio>
#include <cstring>
#include <freexl.h>

namespace {

using namespace formatolibro;

void bytes(const void* p, std::size_t n) { std::fwrite(p, 1, n, stdout); }

template <typename T>
void numero(T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // the machines this runs on are little-endian
    bytes(b, sizeof(T));
}

void texto(const char* s) {
    const std::size_t n = s ? std::strlen(s) : 0;
    numero(static_cast<std::uint32_t>(n));
    bytes(s, n);
}

void celda(const FreeXL_CellValue& v) {
    switch (v.type) {
        case FREEXL_CELL_INT:
            numero(Entero);
            numero(static_cast<std::int64_t>(v.value.int_value));
            return;
        case FREEXL_CELL_DOUBLE:
            numero(Real);
            numero(v.value.double_value);
            return;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            numero(Texto);
            texto(v.value.text_value);
            return;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            numero(Fecha);
            texto(v.value.text_value);
            return;
        default: numero(Nulo); return;
    }
}

// One sheet: its flag, size and cells, or the flag alone when freexl cannot
// give its size.
void hoja(const void* h, unsigned short i) {
    unsigned filas = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(h, i) != FREEXL_OK || freexl_worksheet_dimensions(h, &filas, &cols) != FREEXL_OK ||
        filas > kMaxFilas || cols > kMaxColumnas) {
        numero(std::uint8_t{0});
        return;
    }
    numero(std::uint8_t{1});
    numero(static_cast<std::uint32_t>(filas));
    numero(static_cast<std::uint16_t>(cols));
    FreeXL_CellValue v;
    for (unsigned f = 0; f < filas; ++f)
        for (unsigned short c = 0; c < cols; ++c) {
            if (freexl_get_cell_value(h, f, c, &v) != FREEXL_OK) v.type = FREEXL_CELL_NULL;
            celda(v);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    bytes(kMagia, std::strlen(kMagia));
    numero(kVersion);
    const void* h = nullptr;
    const int codigo = freexl_open(argv[1], &h);
    unsigned hojas = 0;
    if (codigo != FREEXL_OK || freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK) {
        numero(Rechazado);
        numero(static_cast<std::int32_t>(codigo != FREEXL_OK ? codigo : FREEXL_INVALID_HANDLE));
    } else {
        if (hojas > kMaxHojas) hojas = 0;
        numero(Leido);
        numero(static_cast<std::uint32_t>(hojas));
        for (unsigned i = 0; i < hojas; ++i) {
            const char* nombre = nullptr;
            if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &nombre) != FREEXL_OK || !nombre) {
                texto(nullptr);
                numero(std::uint8_t{0});
                continue;
            }
            texto(nombre);
            hoja(h, static_cast<unsigned short>(i));
        }
    }
    bytes(kFin, sizeof kFin);
    if (h) freexl_close(h);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
