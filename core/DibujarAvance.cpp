/*
 * Paints the whole picture into an off-screen image the size of the box and then hands it over as
 * the label's pixmap. The caption goes down first, because the bar is combined with the pixels
 * already there.
 */
#include "core/DibujarAvance.h"

#include "platform/vb.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

void DibujarAvance(QLabel& caja, double porcentaje, qint32 color, const QString& texto) {
    // At least 1x1, since a painter cannot open on an empty image.
    const QSize tamano = caja.size().expandedTo(QSize(1, 1));
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(caja.palette().color(caja.backgroundRole()));
    QPainter pintor(&imagen);
    pintor.setFont(caja.font());
    pintor.setPen(caja.palette().color(caja.foregroundRole()));
    const QString leyenda = texto + u' ' + vb::Format(porcentaje, QStringLiteral("###")) + u'%';
    pintor.drawText(imagen.rect(), Qt::AlignCenter, leyenda);
    // Each pixel under the bar becomes NOT (colour XOR pixel), as a Not Xor pen draws.
    const QColor barra(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    pintor.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Clamped to the box: at 200 pixels wide, 37.5 gives 75 and 130 gives 200.
    const int ancho = qBound(0, int(std::lround(tamano.width() * porcentaje / 100.0)), tamano.width());
    pintor.fillRect(QRect(0, 0, ancho, tamano.height()), barra);
    pintor.end();
    caja.setPixmap(QPixmap::fromImage(imagen));
    caja.repaint();
}
