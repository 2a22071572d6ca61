#pragma once
// The suite's picture converter: the bytes of a picture column as a picture.

#include <QImage>
#include <QVariant>

class Campo;

class ImagenCampo {
public:
    // The picture the value holds when its bytes are a PNG, JPEG or BMP file
    // that decodes; an empty picture for Null, for any other bytes and for a
    // damaged file.
    QImage CampoAImagen(const QVariant& valor) const;
    QImage CampoAImagen(const Campo& campo) const;
};
