// orvalis-lector-xls: reads one .xls workbook with freexl and writes its
// sheets and cells to standard output in the layout of FormatoLibro.h. freexl
// reads out of bounds on some damaged workbooks, so the program runs this in a
// process of its own, under limits it sets before starting it: whatever a bad
// file does here ends this process only.
//
//   orvalis-lector-xls <archivo.xls>
// Exit status 0 when the output is complete; anything else is a failure.

#include "platform/db/FormatoLibro.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <cstring>
#include <freexl.h>
#include <unistd.h>

namespace {

using namespace formatolibro;

// The output is gathered in a buffer of its own and written in large blocks:
// a workbook gives hundreds of thousands of small values.
class Salida {
public:
    void agregar(const void* p, std::size_t n) {
        if (usado_ + n > sizeof buffer_ && !vaciar()) return;
        if (n > sizeof buffer_) {
            escribir(p, n);
            return;
        }
        std::memcpy(buffer_ + usado_, p, n);
        usado_ += n;
    }
    bool vaciar() {
        escribir(buffer_, usado_);
        usado_ = 0;
        return ok_;
    }

private:
    void escribir(const void* p, std::size_t n) {
        const char* c = static_cast<const char*>(p);
        while (ok_ && n > 0) {
            const ssize_t k = ::write(1, c, n);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) ok_ = false;
            else {
                c += k;
                n -= std::size_t(k);
            }
        }
    }

    char buffer_[1 << 20];
    std::size_t usado_ = 0;
    bool ok_ = true;
};

Salida salida;

void bytes(const void* p, std::size_t n) { salida.agregar(p, n); }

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

// The file's bytes and freexl's copy of the whole workbook, in many small
// blocks, take about three times the file's size. In a new process each page of them would cost a fault
// when first touched; the heap is grown and its pages made present up front,
// in one call, so that freexl's blocks come from memory already there.
void prepararMemoria(const char* ruta) {
    struct stat st;
    if (::stat(ruta, &st) != 0 || st.st_size <= 0) return;
    const std::size_t previsto = std::min<std::size_t>(std::size_t(st.st_size) * 3, std::size_t(256) << 20);
    mallopt(M_TOP_PAD, int(previsto));
    mallopt(M_TRIM_THRESHOLD, int(previsto) * 2);
    void* p = std::malloc(1);
    const std::uintptr_t pagina = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t desde = (std::uintptr_t(p) + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t hasta = std::uintptr_t(::sbrk(0));
    if (hasta > desde) ::madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_POPULATE_WRITE);
    std::free(p);
}

}  // namespace

// freexl opens the workbook with fopen and reads it a sector at a time, with a
// seek before each: a system call every 512 bytes. This definition takes the
// place of the C library's for freexl: the file is read into memory whole, and
// freexl's seeks and reads are served from there.
extern "C" FILE* fopen(const char* ruta, const char* modo) {
    const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) {
        if (fd >= 0) ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    char* bytes = static_cast<char*>(std::malloc(std::size_t(st.st_size)));
    std::size_t leidos = 0;
    while (bytes && leidos < std::size_t(st.st_size)) {
        const ssize_t n = ::read(fd, bytes + leidos, std::size_t(st.st_size) - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        leidos += std::size_t(n);
    }
    ::close(fd);
    // The bytes stay until the process ends, with the stream. Its buffer is
    // one sector: each seek throws the buffer away, and a larger one would be
    // filled again for every sector read.
    FILE* f = bytes && leidos > 0 ? fmemopen(bytes, leidos, modo) : nullptr;
    if (f) std::setvbuf(f, nullptr, _IOFBF, 512);
    return f;
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    bytes(kMagia, std::strlen(kMagia));
    numero(kVersion);
    prepararMemoria(argv[1]);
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
    // The workbook is not closed: the process ends here and the system takes its memory back at once.
    return salida.vaciar() ? 0 : 1;
}
