#include "core/InstanciaConsultas.h"

#include "core/Globales.h"
#include "platform/ui/Consultas.h"

namespace {
Consultas crear() {
    Consultas c;
    // Through the accessor every time: the main instance may be released and made anew.
    c.fijarConexion([]() -> AccesoDatos& { return gAccesoDatos(); });
    return c;
}
}  // namespace

Consultas& gConsultas() {
    static Consultas consultas = crear();
    return consultas;
}
