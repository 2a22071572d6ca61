#pragma once
// The repairs window: the equipment in repair with its repair work order,
// filtered by equipment and work order, and the close-out that declares one
// of them repaired. Modeless; the main toolbar shows its default instance.

#include "platform/ui/CamposForm.h"

#include <QPointer>
#include <QWidget>

class CajaTexto;
class QLabel;
class QPushButton;
class QvDbGrid;

class FrmReparaciones : public QWidget {
    Q_OBJECT
public:
    explicit FrmReparaciones(QWidget* padre = nullptr);
    ~FrmReparaciones() override;

    // The default instance: made (and deleted when it closes) on first use,
    // then reused until it closes.
    static FrmReparaciones& Instancia();
    // Shows the default instance modeless, loading it first when needed.
    static void MostrarInstancia();

    // Lists the equipment in repair that match the two boxes.
    void CmdBuscar_Click();
    // Asks, then takes the current row's equipment out of repair, finishes its
    // work order, recomputes its next service and lists again.
    void CmdReparado_Click();
    // Unloads the window.
    void CmdSalir_Click();
    // The window-level keys, seen before the focused control: F5 the equipment
    // lookup, F9 the search.
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_Resize();

    // Validates one box: only the equipment box is checked, against the
    // equipment records; a code that does not exist is refused with a message.
    void Campo_Valida(QWidget* Texto);
    void txtfields_GotFocus(int Index);
    void txtfields_KeyDown(int Index, int KeyCode, int Shift);
    void txtfields_KeyPress(int Index, int& KeyAscii);

    // ---- controls and state, by their design names ----
    ArregloCajas txtfields;  // 0 "Equipo", 1 "Ot"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;  // the equipment's description
    QPushButton* CmdBuscar = nullptr;
    QPushButton* CmdReparado = nullptr;
    QPushButton* CmdSalir = nullptr;
    QvDbGrid* QvDbGrid1 = nullptr;
    QPointer<CajaTexto> CampoActual;  // the box that last had the focus
    bool ErrorValidacion = false;     // the last validation refused its box

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // F5: the equipment list, its choice into the box, then a simulated Enter.
    void ConsultarEquipo();
    void validar(CajaTexto* caja);
    // Handles a box's event; true when it is consumed.
    bool eventoCaja(int indice, QEvent* evento);
    QString textoCaja(const QString& campo) const;

    bool buscando_ = false;
};
