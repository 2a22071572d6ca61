// Picture columns turned into pictures: only real picture files give one.

#include "platform/ui/ImagenCampo.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Encodes a 12 by 8 picture of one colour in memory, in the given format, and returns the file's
// bytes. The check is an EXPECT because ASSERT cannot be used in a function that returns a value,
// so when no writer exists for a format the failure is noted and the bytes are returned as they
// are.
QByteArray archivo(const char* formato, QColor color) {
    QImage imagen(12, 8, QImage::Format_RGB32);
    imagen.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(imagen.save(&buffer, formato)) << formato;
    return bytes;
}

TEST(ImagenCampo, PngJpegYBmpDanSuImagen) {
    const ImagenCampo conversor;
    for (const char* formato : {"PNG", "JPG", "BMP"}) {
        const QImage imagen = conversor.CampoAImagen(QVariant(archivo(formato, QColor(200, 40, 40))));
        ASSERT_FALSE(imagen.isNull()) << formato;
        EXPECT_EQ(imagen.size(), QSize(12, 8)) << formato;
        // JPEG loses some colour, so the red of 200 may come back anywhere from 192 to 208.
        EXPECT_NEAR(QColor(imagen.pixel(5, 5)).red(), 200, 8) << formato;
    }
}

TEST(ImagenCampo, LoQueNoEsImagenDaUnaVacia) {
    const ImagenCampo conversor;
    const QByteArray png = archivo("PNG", Qt::blue);
    // The length 13 is given because the literal holds zero bytes; without it the array would end
    // at the first one, after seven bytes.
    const QByteArray gif = QByteArray("GIF89a\x0c\x00\x08\x00\x80\x00\x00", 13) + QByteArray(30, 0x01);
    const QVariant casos[] = {
        QVariant(),
        QVariant(QMetaType(QMetaType::QByteArray)),
        QVariant(QByteArray()),
        QVariant(QByteArray("texto cualquiera")),
        QVariant(png.left(png.size() / 2)),
        QVariant(QByteArray("BM") + QByteArray(40, '\0')),
        QVariant(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'x')),
        QVariant(gif),
        QVariant(QString::fromLatin1(png)),
        QVariant(42),
    };
    for (const QVariant& v : casos) EXPECT_TRUE(conversor.CampoAImagen(v).isNull()) << v.typeName();
}

}  // namespace
