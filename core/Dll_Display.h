#pragma once
// The progress notice: a modeless "please wait" window that a long operation
// updates as it goes. Each update also lets pending window messages run, which
// keeps the spinner turning and lets a press on the cancel button arrive.

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class Lbf_CtrlDisplay;

class Dll_Display {
public:
    Dll_Display();
    ~Dll_Display();
    Dll_Display(const Dll_Display&) = delete;
    Dll_Display& operator=(const Dll_Display&) = delete;

    // Titles the notice, shows the cancel button only when it may be cancelled,
    // and shows the notice without waiting (not top-most, no owner).
    void CartelInicio(const QString& Titulo, bool PermiteCancelar);
    // Sets each line that is given (a Null value shows as an empty line), repaints,
    // reports in Cancelado whether the cancel button has been pressed, then lets
    // pending messages run once; a press delivered by that pass is reported by
    // the next call.
    void CartelMostrar(bool& Cancelado, const std::optional<QVariant>& linea1 = std::nullopt,
                       const std::optional<QVariant>& linea2 = std::nullopt,
                       const std::optional<QVariant>& linea3 = std::nullopt);
    // Whether the cancel button has been pressed, without updating or
    // letting messages run (a loop that shows its progress less often than
    // it reads the button).
    bool CartelCancelado() const;
    // Hides and discards the window; the next use starts from a fresh one.
    void CartelCerrar();
    // Top-most (true) or ordinary (false) window, without moving it.
    void Siempre_Visible(bool vNewValue);

private:
    // The window, created and loaded (not shown) the first time it is needed.
    Lbf_CtrlDisplay& ventana();
    static QString TextoNoNulo(const QVariant& valor);

    std::unique_ptr<Lbf_CtrlDisplay> ventana_;
};

// The program's shared notice, created on first use.
Dll_Display& gCartel();
// Drops the shared notice (and its window); the next gCartel() makes a new one.
void liberarCartel();
