#pragma once
// Every window the program shows lies inside its screen's available area,
// whatever place and size its code or saved settings gave it: moved in, and
// made smaller only when it is larger than the area.

#include <QRect>

class QWidget;

// The place of a window of geometry `ventana` (frame included) inside `area`.
QRect LugarDentro(const QRect& ventana, const QRect& area);
// Puts `ventana` (a top-level window) inside the available area of its screen.
void PonerDentroDeLaPantalla(QWidget& ventana);
// From now on every top-level window of the application is put inside its
// screen each time it is shown.
void MantenerVentanasEnPantalla();
