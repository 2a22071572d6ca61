#pragma once
// The date dialog as the windows open it: its answer lands in gFechaElegida.

#include <QString>

// Opens gConversor's date dialog, stores the chosen "dd/mm/yyyy" text ("" when
// cancelled) in gFechaElegida and returns it.
QString ElegirFecha();
