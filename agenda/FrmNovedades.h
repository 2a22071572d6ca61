#pragma once
// "Novedades": the modal editor of one agenda event (a row of
// MV_AGENDANOVEDADES). Date, time, account, task, detail, status, priority,
// assignee, the stopwatch of the time spent, the equipment's counters and
// next visits, and a follow-up event with its calendar reminder. After each
// save it resets itself for a further new event and stays open; Esc or
// "Salir" closes it without asking.
//
// The caller creates it, sets the public fields, and shows it with Mostrar()
// (or all in one with Abrir); the load runs once, before the window shows.

#include "platform/ui/CajaTexto.h"
#include "platform/ui/CamposForm.h"

#include <QDialog>
#include <QVariant>
#include <functional>

class CajaMemo;
class FlexGrid;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;

class FrmNovedades : public QDialog {
    Q_OBJECT
public:
    explicit FrmNovedades(QWidget* padre = nullptr);
    ~FrmNovedades() override;

    // Opens a fresh editor modally on event `id` ("0" for a new one) and
    // returns once it is closed. `codigoMant`: the equipment a new event
    // starts from ("" for none).
    static void Abrir(const QString& id, bool obligatorioMantenimiento, const QString& codigoMant = QString());
    // The load (once) and the modal show; returns when the window closes.
    int Mostrar();

    // ---- public fields, set between creating the window and showing it ----
    QString Id = QStringLiteral("0");  // "0" new event; else the ID of the row to edit
    QString CodigoMant;                // equipment code (the load of an event replaces it)
    QString cuenta;                    // offered to callers; the window never reads it
    QVariant FhUltimoMantenimiento;
    QVariant HsActuales;
    QVariant HsMantenimiento;
    QVariant HsSemanales;
    QVariant FhProximoMantenimiento;
    QVariant FhProximoMantenimientoEsp;
    QVariant FhUltimoMantenimientoEsp;
    QVariant HsMantenimientoEsp;
    bool ObligatorioMantenimiento = false;  // equipment block on, an equipment code required

    // The next event number of the current business unit, as text.
    QString UltimoEvento() const;

    // ---- handlers and routines, by their names ----
    void Form_Load();
    void Form_KeyDown(int KeyCode, int Shift);
    void TBar_ButtonClick(const QString& clave);
    void MSFlexGrid1_Click();
    void InicializaNovedad();
    void CargarEstados();
    void CargarUsuarios();
    void txtfields_GotFocus(int indice);
    void txtfields_KeyDown(int indice, int KeyCode);
    void ValidaCampoNovedad(int indice);
    void ConsultarCampo();
    void TbarTimer_ButtonClick(const QString& clave);
    void Timer1_Timer();
    void CmdCalcularVisita_Click();
    void GrabarNovedad();
    void CargarNovedad();
    void GrabarNovedadAgendada();

    // ---- controls, by their design names ----
    // Box i of the array (the detail, index 3, is multi-line: see Detalle()).
    QWidget* txtfields(int indice) const;
    CajaTexto* caja(const QString& campo) const;  // a one-line box by DataField, any case
    CajaMemo* Detalle() const { return detalle_; }
    // The text of a box by DataField (any case), the detail included.
    QString texto(const QString& campo) const;
    void fijarTexto(const QString& campo, const QString& valor);
    int indice(const QString& campo) const;  // BuscarIndiceCampo over all 19 boxes

    QToolBar* TBar = nullptr;
    QAction* boton(const QString& clave) const;       // of TBar, by key (any case)
    QToolBar* TbarTimer = nullptr;
    QAction* botonTimer(const QString& clave) const;  // of TbarTimer, by key (any case)
    QRadioButton* optPri[4] = {};                     // optPri1 … optPri4
    FlexGrid* MSFlexGrid1 = nullptr;
    QLabel* lblEstado = nullptr;
    QLabel* LblCuenta = nullptr;
    QLabel* lblTarea = nullptr;
    QComboBox* cboUsuarios = nullptr;
    QLabel* lblInicio = nullptr;
    QLabel* lblFin = nullptr;
    QLabel* lblTimer = nullptr;
    QPushButton* CmdCalcularVisita = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- window state ----
    QWidget* CampoActual = nullptr;
    bool ErrorValidacion = false;
    bool TimerActivo = false;
    bool TimerPausado = false;
    QString TiempoEnPausa;

protected:
    // Keys reach the window before the focused control: F2, F5 and Esc are
    // the window's (the dialog's own Esc and default button never act), Enter
    // and typed characters in a box go to its handlers.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void construirGeneral();
    void construirDetalle();
    void construirEstado();
    void construirAgendar();
    void construirPie();
    void ordenTabulacion();
    CajaTexto* nuevaCaja(int indice, const char* campo, const char* tag, int largo, QWidget* padre);

    // The stopwatch's buttons and "Guardar": running, or stopped.
    void habilitarCronometro(bool corriendo);

    // Validation pieces.
    void rechazar(int indice, const QString& mensaje);
    void validarCuenta(int indice);
    void validarMantenimiento(int indice);
    // The eight equipment boxes (and the account box with `conCuenta`) from
    // the equipment's row; false, boxes untouched, when there is no such row.
    bool llenarEquipo(const QString& codigo, bool conCuenta);

    // Save pieces.
    struct Prioridad {
        int numero;
        QString texto;
    };
    Prioridad prioridadElegida() const;
    int prioridadGrabada(int elegida) const;
    // Field list of an event row in the table's column order.
    void camposEvento(const QString& fechaHora, const QString& detalle, const QString& numero, int prioridad);
    QString llamadaMemo(const QString& textoPrioridad) const;
    bool conSeguimiento() const;  // the follow-up strip is filled (concept and date)
    bool fechaHoraValida(const QString& campoFecha, const QString& campoHora, QString& fechaHora);
    QString sentenciaEquipo() const;
    void copiarEquipoACampos();
    // Runs a statement list as one transaction; false when it failed or left
    // an error. With `duplicadoCallado` a duplicate key fails without a box;
    // `nativo` receives the failure's native number.
    bool ejecutarLote(const QStringList& sentencias, bool duplicadoCallado = false, long* nativo = nullptr);
    // Saves a new event with the statements `armar` makes for its number,
    // the number taken inside the save's transaction. The number saved; ""
    // when the save failed (its box shown, ErrorValidacion set).
    QString grabarNueva(const std::function<QStringList(const QString& numero)>& armar);

    bool cargado_ = false;
    QString equipoMostrado_;  // the equipment whose row the eight boxes show ("" none)
    ArregloCajas txtfields_;  // index 3 stays null: the detail is detalle_
    CajaMemo* detalle_ = nullptr;
    QWidget* bloqueEquipo_ = nullptr;
    QList<QLabel*> bandas_;
};
