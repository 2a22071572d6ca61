#pragma once
// QvDbGrid: the control that windows place on themselves to show any SELECT
// one page at a time, with a filter bar, a command bar, a status bar and a
// per-user column choice in its own window. It is a front end of MotorGrilla
// (FrenteGrilla holds what it shares with the extended grid): it owns its
// child controls and their layout, paints the current cell on request, and
// raises the control's 21 events.

#include "grid/FrenteGrilla.h"

class QLabel;

class QvDbGrid : public FrenteGrilla {
    Q_OBJECT
public:
    // UserControl_Initialize: page 1, no chosen columns, the page-size box
    // empty, the control disabled until LoadQvDBGrid.
    explicit QvDbGrid(QWidget* padre = nullptr);

    bool& pPintaFilaSel;         // paint the current cell while it is current

protected:
    void resizeEvent(QResizeEvent* evento) override;  // UserControl_Resize
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    void MSFlexGrid1_Click() override;
    void MSFlexGrid1_EnterCell() override;
    void MSFlexGrid1_LeaveCell() override;
    void MSFlexGrid1_KeyDown(int& KeyCode, int& Shift) override;
    void txtEdit1_GotFocus() override;
    void txtEdit1_LostFocus() override;
    // Painting the current cell acts on every move of it.
    bool celdasObservadas() const override { return pPintaFilaSel || FrenteGrilla::celdasObservadas(); }

private:
    // Children and layout (QvDbGridHijos.cpp).
    void crearBarraFiltros();
    void crearBarraComandos();
    void crearResto();
    void UserControl_Resize();

    void pintarCeldaActual(long color, bool negrita);

    // Commands (ComandosGrilla.cpp).
    void conectarComandos();
    void BuscarEnGrilla();
    void Toolbar1_ButtonClick(QAction* boton);
    void cmdColumnas_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};
