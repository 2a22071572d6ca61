#include "maps/InstanciaMapa.h"

#include "maps/FrmMapa.h"

#include <QCoreApplication>

namespace {
FrmMapa* instancia = nullptr;
}  // namespace

FrmMapa& frmMapa() {
    if (!instancia) {
        instancia = new FrmMapa();
        // A window must go before the application object does.
        static const bool registrado = [] {
            qAddPostRoutine(liberarFrmMapa);
            return true;
        }();
        (void)registrado;
    }
    return *instancia;
}

void liberarFrmMapa() {
    delete instancia;
    instancia = nullptr;
}
