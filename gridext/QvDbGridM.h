#pragma once
// QvDbGridM: the extended grid control. It runs the paged grid's engine
// behind a second front end that adds an action toolbar whose clicks go to
// the host window, a search box with a placeholder and type-to-search, and
// keys that act wherever the focus is inside the control (F9 refreshes, F3
// raises "Nuevo", Esc ends the program).
//
// Event parameters go by reference (connect directly), as in every grid
// control: a host's MSFlexGridKeyDown handler that sets KeyCode to 0 stops
// the page keys and type-to-search for that key.

#include "grid/FrenteGrilla.h"
#include "gridext/TotalesGrilla.h"

#include <QPalette>

class QAction;
class QListWidget;
class QTimer;
class WebBrowser;

class QvDbGridM : public FrenteGrilla {
    Q_OBJECT
public:
    // A control newly placed: UserControl_Initialize, then UserControl_InitProperties.
    explicit QvDbGridM(QWidget* padre = nullptr);
    // A control on a window that kept its values: UserControl_Initialize, then
    // UserControl_ReadProperties of the window's bag.
    QvDbGridM(const BolsaPropiedades& bolsa, QWidget* padre = nullptr);

    // ---- public variables ----
    QString gCampos;       // the column chooser's lists
    QString gCamposOrden;
    QString gCamposSel;
    QString gOrdinalSel;
    bool cancelar = false;  // the chooser closed without applying

private:
    VariablesTotales totales_;  // before the variables that live in it

public:
    QString& pCamposTotalizar;  // totals rows (TotalesGrilla.h)
    QString& gCamposSum;
    QString& gOperacion;
    QString& gColumnaTotalF;
    QString& gLeyendaTot;
    bool& gTotalFinal;
    long& gColorTot;
    bool& gPintarFila;

    // ---- column chooser (the frame FrmSelCol) ----
    // Fills the list: the chosen columns first and ticked, the others after
    // them unticked; the key's entry, when discovery appended one, becomes
    // PrimaryKey and leaves the list; the first item is selected.
    void CargarCamposSel();

    // ---- totals and widths ----
    // The final total row (also run by AsignarOrdinal when gTotalFinal is set).
    void TotalizadorFinal();
    // The visible columns stretched towards the grid's width.
    void AjustarGrid();
    // The column of `Grid` headed `Titulo` (trimmed, any case); Cols when none.
    qint16 IndexColGrid(const QString& Titulo, const FlexGrid& Grid) const;

    // ---- print preview (VistaPreviaGrid.cpp) ----
    // Writes the rows of `Grid` as an HTML page into the temporary folder and
    // opens its print preview; failures go to the shared error box.
    void VistaPreviaGrid(FlexGrid& Grid);
    // The browser's print preview of its page, asked for a second time when
    // the first request fails; a second failure raises vb::ErrorVB.
    void PreviaFinal();
    QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames) const;
    QString ColorARGB(const QString& Color) const;

    // ---- the action toolbar's buttons ----
    // Each Let keeps the flag and shows or hides its button (never disables
    // it); each Get shows or hides the button by the flag again and returns it.
    bool NuevoEnabled();
    void setNuevoEnabled(bool valor);
    bool MapaEnabled();
    void setMapaEnabled(bool valor);
    bool MailEnabled();
    void setMailEnabled(bool valor);
    bool GuiaEnabled();
    void setGuiaEnabled(bool valor);
    bool SobreEnabled();
    void setSobreEnabled(bool valor);
    bool ConfigEnabled();
    void setConfigEnabled(bool valor);

    // The shared values, then the six button flags (True when missing), which
    // change no button until their Let or Get runs.
    void UserControl_ReadProperties(const BolsaPropiedades& bolsa);

signals:
    void MsFlexGridSelChange();
    // A button of the action toolbar was clicked (or F3 pressed, for "NUEVO"):
    // the host acts on its key, the action's object name.
    void Toolbar3Click(QAction* Button);

protected:
    void resizeEvent(QResizeEvent* evento) override;  // UserControl_Resize
    // The key preview over every child, then the shared handling.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void MSFlexGrid1_KeyDown(int& KeyCode, int& Shift) override;
    void etiquetaPaginas(const QString& texto) override;
    // The totals after the engine's row numbers; the "ID" column and
    // AjustarGrid after its column widths.
    void trasNumerarFilas() override;
    void trasAjustarColumnas() override;
    bool celdasObservadas() const override;

private:
    QvDbGridM(const BolsaPropiedades* bolsa, QWidget* padre);

    enum Boton { Nuevo, Mapa, Mail, Guia, Sobre, Config, Salir, kBotones };

    // Children and layout (QvDbGridMHijos.cpp).
    void crearBarraFiltros();
    void crearBarraComandos();
    void crearResto();
    void UserControl_Resize();

    // UserControl_Initialize's own steps, and the key preview on every child.
    void iniciar();
    // F9, F3 and Esc; true when the key was taken.
    bool UserControl_KeyDown(int KeyCode);
    void Toolbar1_ButtonClick(QAction* boton);
    // The search with the box's text (the placeholder counts as none); once
    // it is done the box shows the placeholder again, otherwise it keeps its
    // text. A failure goes to the error box.
    void BuscarEnGrilla();
    // The search box's events (txtBuscar_Change, _GotFocus, _KeyDown, _LostFocus).
    void txtBuscar_Change();
    void txtBuscar_GotFocus();
    bool txtBuscar_KeyDown(int KeyCode);
    void txtBuscar_LostFocus();
    bool esMarca() const;
    void Toolbar3_ButtonClick(QAction* boton);
    bool botonVisible(Boton boton);
    void fijarBoton(Boton boton, bool valor, const char* propiedad);
    // The search box's back (Base) or text (Text) in a colour number.
    void colorearBusqueda(QPalette::ColorRole parte, long color);

    // The column chooser (QvDbGridMColumnas.cpp).
    void crearSelector();
    void cmdColumnas_Click();
    void cmdAplicar_Click();
    void cmdTodos_Click();
    void CmdCancelarSel_Click();
    // The selected item one place up or down, unticked; nothing at the ends.
    void ImgSubir_Click();
    void ImgBajar_Click();
    // Holding the left button on a move image shows its shape and, after
    // 100 ms, moves once every 100 ms; the release moves once more.
    bool imagenMovimiento(QObject* objeto, QEvent* evento);
    void repetirMovimiento();

    QLabel* Image1 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QAction* botones_[kBotones] = {};
    bool banderas_[Salir] = {};
    QFrame* FrmSelCol = nullptr;
    QLabel* LblSelCol = nullptr;
    QListWidget* LstCampos = nullptr;
    QLabel* ImgSubir = nullptr;
    QFrame* shpSubir = nullptr;
    QLabel* ImgBajar = nullptr;
    QFrame* shpBajar = nullptr;
    QPushButton* cmdTodos = nullptr;
    QPushButton* cmdAplicar = nullptr;
    QPushButton* CmdCancelarSel = nullptr;
    QTimer* repeticion_ = nullptr;     // the held move's 100-ms steps
    QLabel* imagenSostenida_ = nullptr;  // the move image held down
    bool MoviendoItem = false;
    WebBrowser* WebBrowser1 = nullptr;
};
