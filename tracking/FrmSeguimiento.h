#pragma once
// The program's main window: the agenda tab and the maintenance tab with its
// filters, toolbar, recalculation and import controls above the paged grid.
// Its load runs the start-up of the run; closing it ends the program.

#include "platform/ui/CamposForm.h"

#include <QPointer>
#include <QWidget>

class CajaTexto;
class FhOcx;
struct FiltrosMantenimiento;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QvDbGrid;

class FrmSeguimiento : public QWidget {
    Q_OBJECT
public:
    explicit FrmSeguimiento(QWidget* padre = nullptr);
    ~FrmSeguimiento() override;

    // Start-up, in order: the run's start-up, the look, the lookup
    // component's connection, the budget-template menus, the toolbar's
    // pictures, the type filter's entries; then the window is shown and the
    // start-up warning offers the equipment without integral repair.
    void Form_Load();
    // Lays the tabs, lists, grid and filter frame out for the window's size;
    // a step that would give a negative size is skipped.
    void Form_Resize();
    // The window-level keys, seen before the focused control, which still gets
    // them: F5 the lookup of the last filter box, F9 the maintenance search.
    void Form_KeyDown(int KeyCode, int Shift);

    // The maintenance search: the recalculation when "Recalcular " is ticked,
    // the grid loaded for the tab's filters, then coloured. A search started
    // while one runs is ignored.
    void CmdCargarMant_Click();
    // The grid's column headed `campo` (trimmed, any case), from 1; 0 when none.
    int BuscarColumnaGrilla(const QString& campo) const;
    // The listed equipment on the map window, shown modally.
    void cmdVerMapa_Click();
    // ---- toolbar (keys compared without case) ----
    // A button: "EJECUTAR" the search, "MAPA" the map, "REPARACION" the repairs
    // window (modeless, one instance), "NOVEDADES" a new agenda event, "SALIR"
    // the end of the program, "MANTENIMIENTOS" and "OT" the sibling modules for
    // the selected equipment; the faces of the drop-down buttons do nothing.
    void TbTareas_ButtonClick(const QString& Key);
    // An entry of a drop-down: "OTROS" the two lists; "PR" and "PRV" the
    // budget module with the entry's template for the selected equipment.
    void TbTareas_ButtonMenuClick(const QString& Boton, const QString& Key);
    // The equipment master module, without a selected equipment.
    void ImgMant_Click();

    // ---- equipment lists ----
    // Adds to the list window the equipment with 120000 hours or more, not in
    // repair, without an integral-repair work order; `mensaje` gets their
    // codes joined by commas (unchanged when the user leaves on an error).
    void EquiposSinRepInt(QString& mensaje);
    // Clears, fills and shows the list window with the equipment that have
    // exactly one of their four maintenance dates in the current year.
    void VerEquiposAnual();
    // The start-up warning: offers the list of equipment without integral repair.
    void AvisoInicial();

    // The import of last-service data.
    void CmdAvanzado_Click();
    // Closes the run (exit time written, components released) and ends the program.
    void Form_Unload();

    // ---- filter boxes of both tabs ----
    // Validates one box by its bound field; a control that is no filter box is
    // left alone. A refused box keeps its text and sets ErrorValidacion.
    void Campo_Valida(QWidget* control);
    // The F5 lookup of the box that last had the focus, then a simulated Enter.
    void ConsultarCampoSeguimiento();
    void txtFieldsNov_GotFocus(int Index);
    void txtFieldsNov_KeyPress(int Index, int& KeyAscii);
    void txtFieldsNov_KeyDown(int Index, int KeyCode, int Shift);

    ArregloCajas txtFieldsNov;          // indexes 0 to 12
    QPointer<CajaTexto> CampoActual;    // the box that last had the focus
    bool ErrorValidacion = false;       // the last validation refused its box

    // ---- programmed-maintenance rule analysis ----
    // Tries the active rules of program `idMantenimiento` (by SECUENCIA) on
    // equipment `Equipo`; the first that applies with its projected date inside
    // the window FhDesde-FhHasta writes one row of "AUX_RECURRENCIAS_MANTENIMIENTO".
    // A refused insert is shown; any other failure reaches the caller.
    static void AnalizarMantenimientoProgramado(const QString& Equipo, const QString& idMantenimiento,
                                                const QString& FhDesde, const QString& FhHasta);
    // The hour counter lies within HsDesde-HsHasta, as numbers; False when any is "".
    static bool EntraEnRangoHoras(const QString& HsDesde, const QString& HsHasta, const QString& HsActuales);
    // The hours (first) or months since the last service FhUltMp have reached
    // CadaHs or CadaMes; CumpleHoras tells which.
    static bool EntraEnRangoCada(const QString& HsActuales, const QString& FhUltMp, const QString& CadaHs,
                                 const QString& CadaMes, bool& CumpleHoras);
    // Hours as whole days, halves to even ("36" → "2"; "" → "0").
    static QString HorasaDias(const QString& Horas);
    // FhActual lies within FhDesde-FhHasta, as dates; False when any is "".
    static bool EntraEnRangoFecha(const QString& FhDesde, const QString& FhHasta, const QString& FhActual);

    // ---- agenda tab ----
    // Rebuilds the event list and the due-service list for the tab's filters.
    // Each step's failure goes to the error dialog (4 repeats it, 5 goes on).
    void cmdEjecutarNov_Click();
    // Empty the list and build its ten columns with the user's saved widths and positions.
    void InicializaListNov();
    void InicializaListNov2();
    // Sorts the event list by the clicked column, the direction reversed at every click.
    void LvwNov_ColumnClick(int Columna);
    // Opens the selected event in the editor; errors are ignored.
    void LvwNov_DblClick();
    // The selector: the three fixed agendas, then the owners who share theirs
    // with the user; "Agenda Personal" selected.
    void CargarAgendas();
    // "Compartir Agenda": the users to share the agenda with, chosen from the
    // list of persons, replace the user's shares in one transaction.
    void cmdCompartir_Click();
    // The event editor on a new event (with the maintenance grid's current
    // equipment when that tab is shown), or on the selected event; the lists
    // are refreshed when it closes.
    void NuevaNov();
    void ModificaNov();
    void Toolbar3_ButtonClick(const QString& clave);

    // ---- controls, by their design names ----
    QTabWidget* SSTab1 = nullptr;
    // "Mantenimiento" tab
    QFrame* FrmMant = nullptr;  // the filter frame
    FhOcx* FhOcx1 = nullptr;
    QComboBox* CmbTipMP = nullptr;
    QLabel* LblColorCla = nullptr;
    QLabel* LblReparacion = nullptr;
    QLabel* LblAbono = nullptr;
    QLabel* LblKtr = nullptr;
    QCheckBox* chkCalcular = nullptr;
    QLineEdit* TxtRecalcularCodigo = nullptr;
    QPushButton* CmdAvanzado = nullptr;
    QPushButton* CmdCargarMant = nullptr;  // the hidden search button "F9 &Ejecutar"
    QPushButton* cmdVerMapa = nullptr;     // the hidden map button "Ver Mapa"
    QToolBar* TbTareas = nullptr;
    QvDbGrid* QvDbGrid1 = nullptr;
    // "&Agenda de Novedades" tab
    QFrame* FrmNov = nullptr;
    QComboBox* cboAgendas = nullptr;
    QPushButton* cmdCompartir = nullptr;
    QPushButton* cmdEjecutarNov = nullptr;
    QCheckBox* chkPri[4] = {};
    QToolBar* Toolbar3 = nullptr;
    QLabel* ImgMant = nullptr;
    QTreeWidget* LvwNov = nullptr;
    QTreeWidget* LvwNov2 = nullptr;
    // description labels of the boxes
    QLabel* LblCuenta = nullptr;  // box 2
    QLabel* lblTarea = nullptr;   // box 3
    QLabel* Label10 = nullptr;    // box 5
    QLabel* Label11 = nullptr;    // box 8
    QLabel* Label15 = nullptr;    // box 11
    QLabel* Label16 = nullptr;    // box 12

    // A toolbar button of TbTareas by its key (any case); nullptr when none.
    QAction* boton(const QString& clave) const;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void crearPestanaMantenimiento(QWidget* pagina);
    void crearPestanaAgenda(QWidget* pagina);
    // One menu entry per budget template on "PR" and on "PRV".
    void CargarMenusPresupuesto();
    void crearCajas();
    // The maintenance tab's filters; blank dates defaulted (both blank: the
    // date control shows "Todo").
    FiltrosMantenimiento filtrosMantenimiento();
    // The grid counts as loaded with at least 3 columns.
    bool grillaCargada() const;
    // The current row's code under the header "NroEquipo"; "" without that column.
    QString equipoSeleccionado() const;
    void mostrarSinRepIntegral();
    int indiceCaja(const QWidget* caja) const;
    void validar(CajaTexto* caja);
    void rechazar(const QString& mensaje);
    // The events of a filter box; true when the event is consumed.
    bool eventoCaja(int indice, QEvent* evento);

    bool buscando_ = false;

    // The agenda tab's signals, connected once.
    void conectarAgenda();
    // Empties a list and builds its columns; `primera` heads column 2.
    void inicializarLista(QTreeWidget* lista, const QString& primera, long anchoPrimera);
    QStringList personasDeLaAgenda();
    Qt::SortOrder ordenNov_ = Qt::DescendingOrder;  // the first click sorts ascending
    int claveNov_ = -1;                             // -1: not sorted yet
};
