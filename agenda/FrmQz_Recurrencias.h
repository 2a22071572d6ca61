#pragma once
// "Recurrencias": keeps, for one open work order with equipment, the rule by
// which its task repeats (frequency, interval, start, repetitions) and whom to
// notify. The order is named by its id, typed or handed over as the launch
// value (gParametroAdicional); closing the window ends the program.

#include "platform/db/Recordset.h"
#include "platform/ui/CamposForm.h"
#include "platform/ui/ImagenCampo.h"

#include <QWidget>
#include <memory>

class Barrautil;
class CajaTexto;
class FlexGrid;
class QLabel;
class QRadioButton;

class FrmQz_Recurrencias : public QWidget {
    Q_OBJECT
public:
    // Builds and loads the window; the run's start-up must have connected gAccesoDatos.
    explicit FrmQz_Recurrencias(QWidget* padre = nullptr);

    // Indexes of the box array, by field.
    enum Caja {
        kSucursal = 0, kCodigo = 1, kMatricula = 2, kSerie = 3, kModelo = 4, kDescripcion = 5, kUbicacion = 6,
        kCaracteristicas = 7, kCada = 8, kFechaInicio = 9, kRepeticiones = 10, kUsuariosNoFin = 11,
        kUsuariosSiFin = 12, kNumero = 13, kLetra = 14, kCajas = 15
    };

    // ---- the window's public operations ----
    void Inicializa();  // back to idle: only the id boxes take input
    void AbrirRecordset(const QString& tabla);
    void CampoValida(int index, CajaTexto* Texto);
    bool Datosvalidos();
    void VerRelacion() {}
    void InicializaDetalle();
    void DetalleOn(bool Off);
    // Lists the custom fields ("P_…", any case) of `Lrcs` with their values.
    void AsignarPersonalizados(FlexGrid* MSFlexGrid1, const Recordset& Lrcs);

    // ---- events, as the controls raise them ----
    void Form_Activate();
    void Barrautil1_Accion(const QString& accion);
    void txtfields_KeyDown(int index, int KeyCode, int Shift);

    // ---- controls ----
    CajaTexto* txtfields(int i) const { return txtfields_.at(i); }
    const ArregloCajas& cajas() const { return txtfields_; }
    Barrautil* Barrautil1 = nullptr;
    QLabel* lblDesc = nullptr;
    QLabel* lblFrecuencia = nullptr;
    QLabel* Picture1 = nullptr;
    QRadioButton* optDiaria = nullptr;
    QRadioButton* optSemanal = nullptr;
    QRadioButton* optMensual = nullptr;
    QRadioButton* optAnual = nullptr;
    QRadioButton* optCada = nullptr;
    QRadioButton* optDiasLaborables = nullptr;

    // ---- window state ----
    Recordset rsComprobante;
    QString TablaActiva;
    QString IdComprobanteActual;
    bool ModoNuevo = false;
    bool ModoBorrar = false;
    bool ModoModificar = false;
    bool Grabando = false;
    bool SinRecurrencia = false;
    bool SaltarACada = false;
    int IndiceCampo = 0;
    bool ErrorValidacion = false;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void construir();
    void conectar();
    void Form_Load();
    void Form_Unload();
    void CargarOrdenTrabajo();
    void GrabarRecurrencia();
    void AsignarCamposRecurrencia();
    void ConsultarCampoOT();

    // Frequency options: the user's click and the same handling from code.
    void optDiaria_Click();
    void optFrecuencia_Click(const QString& unidad);
    void optCada_Click();
    void optDiasLaborables_Click();
    void elegir(QRadioButton* opcion);
    // The interval box takes input unless the schedule runs on working days.
    void habilitarCada();

    // Box events.
    void txtfields_GotFocus(int index);
    void txtfields_LostFocus(int index);
    // True when the character is dropped.
    bool txtfields_KeyPress(int index, int& KeyAscii);
    void txtfields_MouseDown(int index, int Button);
    void habilitarConsulta(int index);
    // The window's key preview: every key goes to the toolbar.
    void Form_KeyDown(int KeyCode);

    // After a save or delete that worked: the end with a launch value, else idle again.
    void despuesDeGrabar();
    void enfocarSucursal();
    // The box bound to `campo`, found by the binder.
    CajaTexto* caja(const QString& campo) const;
    int indiceDe(QObject* objeto) const;

    ArregloCajas txtfields_;
    QList<QLabel*> etiquetasDetalle_;
    std::unique_ptr<ImagenCampo> imagen_;
    bool activada_ = false;
};
