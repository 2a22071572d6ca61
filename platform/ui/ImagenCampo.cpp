/*
 * Turns a column's bytes into a picture, letting the leading signature choose the one decoder that
 * is tried.
 */
#include "platform/ui/ImagenCampo.h"

#include "platform/db/Recordset.h"

namespace {
// The format the bytes announce, by their signature; nullptr for any other.
const char* formato(const QByteArray& b) {
    if (b.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n"))) return "PNG";
    if (b.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) return "JPG";
    if (b.startsWith(QByteArrayLiteral("BM"))) return "BMP";
    return nullptr;
}
}  // namespace

QImage ImagenCampo::CampoAImagen(const QVariant& valor) const {
    // The type is checked first because toByteArray() would also convert a string.
    if (valor.isNull() || valor.typeId() != QMetaType::QByteArray) return QImage();
    const QByteArray bytes = valor.toByteArray();
    const char* f = formato(bytes);
    // Without a format name, fromData would probe every reader Qt has.
    return f ? QImage::fromData(bytes, f) : QImage();
}

QImage ImagenCampo::CampoAImagen(const Campo& campo) const { return CampoAImagen(campo.Value()); }
