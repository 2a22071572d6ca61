#pragma once
// The status bar of the map window: panels found by their keys (the objectName
// of a QLabel inside the bar, any letter case): MENSAJE, SERVER, USUARIO,
// BASEDEDATOS, CAJA and VERSION.

#include <QString>

class QStatusBar;

// Shows `mensaje` in MENSAJE; on the first call for a bar (SERVER still empty)
// also the connection, the cash box (its row in the cash-box table made when
// missing; gCaja becomes "1" when empty) and the program version, each also as
// its panel's tip. Missing panels and failing steps are passed over.
void CargarBarraEstado(QStatusBar& barra, const QString& mensaje);
