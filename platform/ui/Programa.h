#pragma once
// "The program ends at once": no further handler of any window runs. In tests the
// end is recorded and the call unwinds with ProgramaTerminado instead.

#include <stdexcept>

struct ProgramaTerminado : std::runtime_error {
    int codigo;
    explicit ProgramaTerminado(int c) : std::runtime_error("programa terminado"), codigo(c) {}
};

class Programa {
public:
    [[noreturn]] static void terminar(int codigo = 0);

    // ---- test double ----
    static void activarPrueba();      // terminar() throws ProgramaTerminado
    static void desactivarPrueba();
    static int terminaciones();       // calls recorded since activarPrueba()
};
