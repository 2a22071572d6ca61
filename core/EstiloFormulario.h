#pragma once
// The common look of a data-entry window.

class QWidget;

// Gives the window the suite's icon when it has none ("quorvel.ico" of the
// current folder) and, except for the MDI frame, sets the toolbar style
// gEstiloBarra on its toolbars Barrautil1, TBarRep1 and Util0011 (their
// property "StyleBar"); then lets pending events run. Every step that fails
// is passed over.
void AplicarEstiloFormulario(QWidget& ventana);
