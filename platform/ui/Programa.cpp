#include "platform/ui/Programa.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool gPrueba = false;
int gTerminaciones = 0;
}  // namespace

void Programa::terminar(int codigo) {
    if (gPrueba) {
        ++gTerminaciones;
        throw ProgramaTerminado(codigo);
    }
    // Ends without unwinding: no window handler, destructor or queued event runs.
    std::fflush(nullptr);
    std::_Exit(codigo);
}

void Programa::activarPrueba() {
    gPrueba = true;
    gTerminaciones = 0;
}

void Programa::desactivarPrueba() { gPrueba = false; }
int Programa::terminaciones() { return gTerminaciones; }
