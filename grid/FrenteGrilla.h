#pragma once
// What the grid controls built on MotorGrilla share as front ends: the engine
// on the inner grid, the properties with their bag, the controls the engine
// works through, the page bar, the page-size box, the page keys, the marks of
// the two drop-down menus, the order images, refreshing, cancelling a load,
// and the relay of the inner grid's and edit box's events. Each control
// creates its children into the members below, lays them out, and adds what
// is its own.
//
// Event parameters go by reference (connect directly): a handler that assigns
// one changes what the control sees afterwards (PaginaCargada's PageNumber is
// the current page itself; a KeyCode set to 0 stops the grid's own handling).

#include "grid/BolsaPropiedades.h"
#include "grid/ControlesGrilla.h"
#include "grid/MotorGrilla.h"

#include <QWidget>
#include <functional>

class FlexGrid;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

class FrenteGrilla : public QWidget, protected ControlesGrilla {
    Q_OBJECT
public:
    // UserControl_Terminate. The shared data-access instance is left alone:
    // other windows go on using it.
    ~FrenteGrilla() override;

    // ---- public variables ----
    FlexGrid* const MsFlexGrid;  // the inner grid MSFlexGrid1
    QLineEdit* const TxtEdit;    // the hidden edit box txtEdit1

protected:
    MotorGrilla motor_;  // built on the inner grid, before the variables that live in its state

public:
    QString pConnString;         // returned by ConString; never assigned by the control
    bool& pColorIntercalado;     // stripe every second row

    // ---- methods ----
    void LoadQvDBGrid();
    QString EquiCampo(const QString& Campo, bool Equivalencia) const;
    // Clears the grid, disables the control, empties and hides the edit box
    // and keeps the current order (OrdenSent 3).
    void Inicializa();
    void LeerCampos();
    void GrabaCampos();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void CargarGrid();
    void AsignarOrdinal();
    void AjustarColumnas();
    void CargarPagina(qint16 Cual);
    void CargarPaginas();
    void CargarCampos();

    // ---- properties ----
    // Connects the shared data-access instance when it is not connected; a
    // connected instance ignores the string. Errors reach the caller.
    QString ConString() const { return pConnString; }
    void setConString(const QString& valor);
    // Stored with one blank appended.
    QString SQL() const { return e().SQL; }
    void setSQL(const QString& valor);
    QString PrimaryKey() const { return e().PrimaryKey; }
    void setPrimaryKey(const QString& valor);
    // The columns that tell every row of the statement apart, when the key
    // alone may repeat (not kept with the properties).
    void setClaveFilas(const QStringList& columnas) { e().ClaveFilas = columnas; }
    // Find and Order move the "» " mark in their drop-down menu; a value other
    // than 1 or 2 is stored and then raises the toolbar's error 35600.
    qint16 Find() const { return e().Find; }
    void setFind(qint16 valor);
    qint16 Order() const { return e().Order; }
    void setOrder(qint16 valor);
    qint32 AlignCommandBar() const { return e().AlignCommandBar; }
    void setAlignCommandBar(qint32 valor);
    qint32 AlignFilterBar() const { return e().AlignFilterBar; }
    void setAlignFilterBar(qint32 valor);
    qint32 PageSize() const { return e().PageSize; }
    void setPageSize(qint32 valor);
    bool AnchoColFijo() const { return e().AnchoColFijo; }
    void setAnchoColFijo(bool valor);
    QString CamposSel() const { return e().CamposSel; }
    void setCamposSel(const QString& valor);
    QString Campos() const { return e().Campos; }
    void setCampos(const QString& valor);
    QString OrdinalSel() const { return e().OrdinalSel; }
    void setOrdinalSel(const QString& valor);
    bool Columnas() const { return e().Columnas; }
    void setColumnas(bool valor);
    bool OcultarOrdenar() const { return e().OcultarOrdenar; }
    void setOcultarOrdenar(bool valor);
    QString OrderBy() const { return e().OrderBy; }
    void setOrderBy(const QString& valor);
    qint16 OrdenSent() const { return e().OrdenSent; }
    void setOrdenSent(qint16 valor);
    qint32 PaginaActual() const { return e().PaginaActual; }
    qint32 UltimaPagina() const { return e().UltimaPagina; }
    qint16 FormatDate() const { return e().FormatDate; }
    void setFormatDate(qint16 valor);

    // ---- the container's notices ----
    // A control newly placed by a window's designer.
    void UserControl_InitProperties();
    // The values the window kept, each by name with its default for a missing
    // name; a value that fails is passed over.
    void UserControl_ReadProperties(const BolsaPropiedades& bolsa);
    // The values the window keeps; one equal to its default is left out.
    void UserControl_WriteProperties(BolsaPropiedades& bolsa) const;

    // The engine behind the control (for the commands built on it).
    MotorGrilla& motor() { return motor_; }

signals:
    // The container hears of every property assignment by its bag name.
    void PropertyChanged(const QString& nombre);

    void PaginaCargada(qint16& PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int& KeyCode, int& Shift);
    void MSFlexGridKeyPress(int& KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int& Button, int& Shift, float& x, float& Y);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int& KeyCode, int& Shift);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int& KeyCode, int& Shift);
    void txtEditKeyPress(int& KeyAscii);
    void txtEditMouseDown(int& Button, int& Shift, float& x, float& Y);

protected:
    FrenteGrilla(const OpcionesGrilla& opciones, QWidget* padre);

    EstadoGrilla& e() { return motor_.estado(); }
    const EstadoGrilla& e() const { return motor_.estado(); }

    // StatusBar1 with its panel, Pbar and the hidden CmdCancel, to be placed.
    void crearEstadoYProgreso();
    // Once the children exist: the shared handlers connected, then the steps
    // of UserControl_Initialize both controls take (page 1, no chosen
    // columns, the page-size box empty, the control disabled).
    void iniciarFrente();
    // The page-size box's keys, the order images and the edit box's events.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // Runs an engine routine for a host: a control destroyed meanwhile ends it quietly.
    void llamar(const std::function<void()>& rutina);
    // Runs what a user's click started: a failure that reaches it, with no
    // caller to hear of it, goes to the error box.
    void delUsuario(const std::function<void()>& accion);

    // The inner grid's and edit box's events; each raises the control's event.
    virtual void MSFlexGrid1_Click() { emit MsFlexGridClick(); }
    virtual void MSFlexGrid1_EnterCell() { emit MsFlexGridEnterCell(); }
    virtual void MSFlexGrid1_LeaveCell() { emit MSFlexGridLeaveCell(); }
    virtual void MSFlexGrid1_KeyDown(int& KeyCode, int& Shift) = 0;
    virtual void txtEdit1_GotFocus() { emit txtEditGotFocus(); }
    virtual void txtEdit1_LostFocus() { emit txtEditLostFocus(); }

    // Page bar: each button moves the current page when it can and shows it,
    // which loads it.
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    // PageDown and PageUp turn the page; a second Down on the last row (or Up
    // on the first) in a row turns it too. Run after the host saw the key.
    void teclaDePagina(int KeyCode);

    // Page size: a size from the list, or Enter on a typed size (held between
    // 1 and 2000); either rebuilds the page list.
    void CboRegistros_Click(int indice);
    void CboRegistros_KeyDown();
    // "ACTUALIZAR": the search dropped and the rows counted and shown again.
    void Actualizar();
    void recargarPaginas();

    // The drop-down menus: the chosen item takes the mark "» ".
    void Toolbar1_ButtonMenuClick(QAction* item);
    void Toolbar2_ButtonMenuClick(QAction* item);
    void ImgOrdenN_Click();

    // ControlesGrilla.
    void paginasVaciar() override;
    void paginasAgregar(const QStringList& paginas) override;
    int paginasCantidad() const override;
    QString paginaTexto() const override;
    void paginaSeleccionar(int indice) override;
    void etiquetaPaginas(const QString& texto) override;
    QString registrosTexto() const override;
    void registrosFijarTexto(const QString& texto) override;
    void registrosSeleccionar(int indice) override;
    void filtroVaciar() override;
    void filtroAgregar(const QString& campo) override;
    QString filtroTexto() const override;
    void filtroSeleccionar(int indice) override;
    void progreso(int valor) override;
    void cancelarVisible(bool visible) override;
    void relojDeArena(bool activo) override;
    void panelOrden(const QString& texto) override;
    void habilitar(bool habilitado) override;
    void columnasVisible(bool visible) override;
    void ordenVisible(bool visible) override;
    int anchoTexto(const QString& texto) const override;
    void focoGrilla() override;
    void pintarGrilla(bool pintar) override;
    // A host connected to the inner grid (or its model) or to the control's
    // cell events hears them.
    bool celdasObservadas() const override;
    void paginaCargada(qint16& pagina) override;

    // The children both controls have, by their names.
    QFrame* FrmFiltros = nullptr;
    QComboBox* CboRegistros = nullptr;
    QComboBox* CboFiltroCampo = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QMenu* menuBuscar = nullptr;
    QLineEdit* txtBuscar = nullptr;

    QFrame* FrmComandos = nullptr;
    QToolButton* cmdPrimero = nullptr;
    QToolButton* cmdAnterior = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lblPaginas = nullptr;
    QToolButton* cmdSiguiente = nullptr;
    QToolButton* cmdUltimo = nullptr;
    QLabel* lblPagSelect = nullptr;
    QComboBox* cboPagSelect = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QMenu* menuOrden = nullptr;
    QLabel* ImgOrdenAsc = nullptr;
    QLabel* ImgOrdenDesc = nullptr;
    QLabel* ImgOrdenN = nullptr;
    QPushButton* cmdColumnas = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    QLabel* panelEstado = nullptr;
    QProgressBar* Pbar = nullptr;
    QPushButton* CmdCancel = nullptr;

private:
    void cboPagSelect_Click();
    void CmdCancel_Click();
    void mostrarPagina();
    void marcarMenu(QMenu* menu, qint16 valor);
    qint16 marcarElegido(QMenu* menu, QAction* elegido);
    bool filtroEdicion(QEvent* evento);
    // A property's Let: the value stored, the container told under its bag name.
    template <class T, class V>
    void asignar(T& campo, const V& valor, const char* nombre);

    bool sinPintar_ = false;  // the inner grid's painting held by pintarGrilla
    int oyentesPropios_ = 0;  // the control's own connections to the inner grid's cell events
    qint16 bajadas_ = 0;  // Down presses on the last row since the last turn
    qint16 subidas_ = 0;  // Up presses on the first row since the last turn
};
