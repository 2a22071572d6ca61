/*
 * Runs the workbook reader as a limited process and turns its binary output into sheets whose
 * cells can be fetched row by row. leerLibroAislado starts the process, keeps its output in datos
 * and has interpretar walk all of it once, checking the layout and noting where each row starts.
 * Later LibroLeido::fila decodes a single row from those offsets. Cell texts are pointers into
 * datos, so the bytes must stay unchanged for as long as sheets or cells are in use.
 */
#include "platform/db/LibroAislado.h"

#include <QFileInfo>
#include <cstring>

namespace {

using namespace formatolibro;

// Reads the output front to back; any read past its end or any value out of
// its range leaves it failed for good.
class Cursor {
public:
    Cursor(const QByteArray& b, qsizetype desde) : p_(b.constData()), n_(b.size()), i_(desde) {}

    template <typename T>
    T numero() {
        T v{};
        // Compares against the bytes left instead of adding to i_, so no sum can overflow. After a
        // failure each read returns zero and the position stays put.
        if (!ok_ || n_ - i_ < qsizetype(sizeof(T))) return fallar(v);
        // Copied rather than cast, because values lie at arbitrary, possibly unaligned offsets.
        std::memcpy(&v, p_ + i_, sizeof(T));
        i_ += sizeof(T);
        return v;
    }

    void texto(const char*& s, qsizetype& largo) {
        const quint32 n = numero<quint32>();
        // The length comes from the output itself and is checked before the pointer is formed. On
        // failure s and largo keep their former values.
        if (!ok_ || n_ - i_ < qsizetype(n)) {
            fallar(0);
            return;
        }
        s = p_ + i_;
        largo = n;
        i_ += n;
    }

    void celda(CeldaLibro& c) {
        const auto tipo = numero<quint8>();
        // Only the field that matches tipo is written; in a reused cell the others keep what an
        // earlier cell left there.
        c.tipo = Tipo(tipo);
        switch (tipo) {
            case Nulo: break;
            case Entero: c.entero = numero<qint64>(); break;
            case Real: c.real = numero<double>(); break;
            case Texto:
            case Fecha: texto(c.texto, c.largo); break;
            default: fallar(0); break;
        }
    }

    bool igual(const char* s, qsizetype largo) {
        if (!ok_ || n_ - i_ < largo || std::memcmp(p_ + i_, s, size_t(largo)) != 0) return fallar(false);
        i_ += largo;
        return true;
    }

    void fallar() { ok_ = false; }
    bool ok() const { return ok_; }
    bool alFinal() const { return ok_ && i_ == n_; }
    qsizetype posicion() const { return i_; }

private:
    template <typename T>
    T fallar(T v) {
        ok_ = false;
        return v;
    }

    const char* p_;
    qsizetype n_;
    qsizetype i_;
    bool ok_ = true;
};

// One sheet's cells checked and indexed; false when they are not well formed.
bool leerHoja(Cursor& c, HojaLibro& h) {
    h.filas = c.numero<quint32>();
    h.columnas = c.numero<quint16>();
    // The sizes are checked before any memory is reserved, so a damaged count cannot ask for more
    // than the limits allow.
    if (!c.ok() || h.filas > kMaxFilas || h.columnas > kMaxColumnas) return false;
    h.inicios.reserve(h.filas);
    h.conTexto.fill(false, h.columnas);
    CeldaLibro celda;
    for (quint32 f = 0; f < h.filas && c.ok(); ++f) {
        // Cells vary in length, so a row can be reached directly only through its recorded offset.
        h.inicios.append(c.posicion());
        for (quint16 col = 0; col < h.columnas && c.ok(); ++col) {
            c.celda(celda);
            // Row 0 is the heading and does not mark its column as text.
            if (f > 0 && (celda.tipo == Texto || celda.tipo == Fecha)) h.conTexto[col] = true;
        }
    }
    return c.ok();
}

// The whole output checked; Danado when anything in it is not as it must be.
void interpretar(LibroLeido& libro) {
    Cursor c(libro.datos, 0);
    // Set first so that every early return below leaves the workbook damaged.
    libro.resultado = LibroLeido::Danado;
    if (!c.igual(kMagia, qsizetype(std::strlen(kMagia))) || c.numero<quint8>() != kVersion) return;
    const auto estado = c.numero<quint8>();
    if (estado == Rechazado) {
        libro.codigo = c.numero<qint32>();
        // A refusal, too, must end in the closing mark with nothing after it.
        if (c.igual(kFin, sizeof kFin) && c.alFinal()) libro.resultado = LibroLeido::Rechazado;
        return;
    }
    const quint32 hojas = c.numero<quint32>();
    if (estado != Leido || hojas > kMaxHojas) return;
    for (quint32 i = 0; i < hojas && c.ok(); ++i) {
        HojaLibro h;
        const char* nombre = nullptr;
        qsizetype largo = 0;
        c.texto(nombre, largo);
        const auto legible = c.numero<quint8>();
        if (legible > 1) c.fallar();
        // An unreadable sheet brings its name and flag but no size or cells, so reading goes on at
        // the next sheet. If the cursor has failed, the loop ends and the final check rejects the
        // output.
        if (!c.ok() || !legible) {
            ++libro.omitidas;
            continue;
        }
        h.nombre = QString::fromUtf8(nombre, largo);
        if (!leerHoja(c, h)) return;
        libro.hojas.append(std::move(h));
    }
    if (c.igual(kFin, sizeof kFin) && c.alFinal()) {
        libro.resultado = LibroLeido::Leido;
        return;
    }
    libro.hojas.clear();
}

}  // namespace

void LibroLeido::fila(const HojaLibro& hoja, quint32 f, QVector<CeldaLibro>& celdas) const {
    celdas.resize(hoja.columnas);
    // Needs a sheet of this same workbook and f below hoja.filas. The cells were already checked
    // by interpretar, so the cursor's state is not tested again.
    Cursor c(datos, hoja.inicios.at(f));
    for (CeldaLibro& celda : celdas) c.celda(celda);
}

QString programaLectorLibro() {
    static const QString programa = [] {
        // Resolves the link to the real executable, whose folder is then searched. The answer is
        // worked out on the first call and kept for the process's life.
        const QString junto = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        const QString aqui = QFileInfo(junto).absolutePath() + QStringLiteral("/orvalis-lector-xls");
        return QFileInfo(aqui).isExecutable() ? aqui : QStringLiteral(ORV_LECTOR_XLS_CONSTRUIDO);
    }();
    return programa;
}

LimitesProceso& limitesLectorLibro() {
    // One shared object handed out by reference: a change made through it is seen by later
    // callers.
    static LimitesProceso limites;
    return limites;
}

LibroLeido leerLibroAislado(const QString& programa, const QString& archivo, const LimitesProceso& limites) {
    LibroLeido libro;
    // freexl keeps each workbook in many small blocks that it then walks again
    // and again: on the heap in huge pages those walks miss the address cache
    // far less, which halves a large workbook's read.
    SalidaProceso s = ejecutarLimitado(programa, {archivo}, limites, {QStringLiteral("GLIBC_TUNABLES=glibc.malloc.hugetlb=1")});
    if (s.fin == SalidaProceso::SinIniciar) {
        libro.resultado = LibroLeido::SinLector;
        return libro;
    }
    // The result is still Danado here, its initial value, which covers a reader that started but
    // did not finish well.
    if (s.fin != SalidaProceso::Bien) return libro;
    // The output moves into the workbook before it is interpreted, since offsets are taken from
    // datos.
    libro.datos = std::move(s.salida);
    interpretar(libro);
    if (libro.resultado != LibroLeido::Leido) libro.datos.clear();
    return libro;
}
