/*
 * Keeps a progress window behind an owning pointer, built the first time something needs it and
 * destroyed on closing. A long operation calls CartelInicio, then CartelMostrar as it advances,
 * then CartelCerrar; gCartel hands out one instance for the whole program. The cancelled state has
 * no field here: it is read from the button's caption.
 */
#include "core/Dll_Display.h"

#include "core/Lbf_CtrlDisplay.h"
#include "platform/Bombeo.h"
#include "platform/ui/Conversor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

// Defined here, where Lbf_CtrlDisplay is complete, because unique_ptr needs the full type to
// delete it.
Dll_Display::Dll_Display() = default;
Dll_Display::~Dll_Display() = default;

Lbf_CtrlDisplay& Dll_Display::ventana() {
    if (!ventana_) ventana_ = std::make_unique<Lbf_CtrlDisplay>();
    return *ventana_;
}

QString Dll_Display::TextoNoNulo(const QVariant& valor) { return Conversor().SinNulo(valor); }

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar) {
    Lbf_CtrlDisplay& v = ventana();
    v.setWindowTitle(Titulo);
    v.CmdDisplayCancelar()->setVisible(PermiteCancelar);
    v.show();
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<QVariant>& linea1,
                                const std::optional<QVariant>& linea2, const std::optional<QVariant>& linea3) {
    Lbf_CtrlDisplay& v = ventana();
    const std::optional<QVariant>* lineas[3] = {&linea1, &linea2, &linea3};
    for (int i = 0; i < 3; ++i) {
        // A line that is not given keeps its earlier text.
        if (lineas[i]->has_value()) v.LblCtrol(i)->setText(TextoNoNulo(**lineas[i]));
    }
    v.repaint();
    Cancelado = CartelCancelado();
    // Last step on purpose: the pump may run a handler that closes the notice.
    platform::bombearMensajes();
}

bool Dll_Display::CartelCancelado() const {
    // The caption "Abortado" is the mark of a press; with no window the answer is false.
    return ventana_ && ventana_->CmdDisplayCancelar()->text() == QLatin1String("Abortado");
}

void Dll_Display::CartelCerrar() {
    ventana().hide();
    // The caption goes with the window, so a press on this notice does not carry over to the next.
    ventana_.reset();
}

void Dll_Display::Siempre_Visible(bool vNewValue) { ventana().fijarSiempreVisible(vNewValue); }

namespace {
std::unique_ptr<Dll_Display>& cartelCompartido() {
    static std::unique_ptr<Dll_Display> cartel;
    return cartel;
}
}  // namespace

// The static registers the cleanup once per process, however often the notice is dropped and
// rebuilt. The reference returned holds until liberarCartel runs.
Dll_Display& gCartel() {
    // The window must go while the application still exists, even when the
    // program ends without releasing the notice.
    static const bool alTerminar = (qAddPostRoutine(liberarCartel), true);
    Q_UNUSED(alTerminar);
    auto& cartel = cartelCompartido();
    if (!cartel) cartel = std::make_unique<Dll_Display>();
    return *cartel;
}

void liberarCartel() { cartelCompartido().reset(); }
