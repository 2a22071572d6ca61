#pragma once
// The map of the equipment listed in the maintenance grid: one entry per
// listed equipment that has a location, marked with the type of its next
// service.

#include <QString>

class AvisoProgreso;
class FlexGrid;
class FrmMapa;
enum class FinPaso;

// The marker of a next-service type (any case): "COMPLETO" T, "COMUN" C,
// "1 SERVICIO" 1, "2 SERVICIO" 2, anything else I.
QString MarcadorServicio(const QString& tipo);

// Adds the grid's equipment (the "NroEquipo" column; none without it) to the
// map's list, unnumbered: a code that is not found, or has no location, adds
// nothing. Each row is one step under the error dialog; returns Salir when
// the user left.
FinPaso AgregarEquiposAlMapa(const FlexGrid& grilla, FrmMapa& mapa, AvisoProgreso& aviso);
