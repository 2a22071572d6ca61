#pragma once
// A percentage bar with a centred caption, drawn on a picture box.

#include <QString>

class QLabel;

// Draws on `caja` a bar `porcentaje` (0-100) wide in the colour `color`
// (0x00BBGGRR), under the caption «texto porcentaje%» centred in the box's
// font and text colour; where the bar covers the caption the caption shows
// inverted, so it stays readable.
void DibujarAvance(QLabel& caja, double porcentaje, qint32 color, const QString& texto);
