#pragma once
// The program's look: a calm blue office palette on Qt's Fusion style, in
// place of the skin engine the main window used to load from files.

class QWidget;

// Applies the style and palette to the whole application and to a window
// already built.
void AplicarEstiloSeguimiento(QWidget* ventana);
