/*
 * Opens the shared converter's date dialog and keeps its answer globally.
 */
#include "core/FechaElegida.h"

#include "core/Globales.h"
#include "platform/ui/Conversor.h"

QString ElegirFecha() {
    gFechaElegida = gConversor().ElegirFecha();
    return gFechaElegida;
}
