#include "platform/db/TextosRepetidos.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <cstring>

namespace {

constexpr int kHuecos = 256;
// Texts a column gives before its table is made.
constexpr int kAntesDeBuscar = 64;
// Every this many texts looked for, at least a quarter must have been found
// for the column to go on looking.
constexpr int kTramo = 256;

}  // namespace

QString TextosRepetidos::texto(const char* t, int n) {
    if (leidos_ < kAntesDeBuscar) {
        ++leidos_;
        return QString::fromUtf8(t, n);
    }
    if (!buscar_ || n == 0 || n > kLargoMaximo) return QString::fromUtf8(t, n);
    if (!huecos_) huecos_ = std::make_unique<Hueco[]>(kHuecos);
    Hueco& h = huecos_[qHash(QByteArrayView(t, n)) % kHuecos];
    QString texto;
    if (h.largo == n && std::memcmp(h.bytes, t, size_t(n)) == 0) {
        ++hallados_;
        texto = h.texto;
    } else {
        texto = QString::fromUtf8(t, n);
        h.largo = n;
        std::memcpy(h.bytes, t, size_t(n));
        h.texto = texto;
    }
    if (++buscados_ == kTramo) {
        buscar_ = hallados_ * 4 >= kTramo;
        if (!buscar_) huecos_.reset();
        buscados_ = hallados_ = 0;
    }
    return texto;
}
