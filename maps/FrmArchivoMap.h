#pragma once
// "Seleccione el Archivo Origen": the user picks an external address file,
// the window connects to it through the shared source connection gCnnMapas,
// lists its tables or sheets and keeps the choice (file, connection string,
// queries, table and the seven column choices) in the configuration store for
// the next import. Shown modally by the map window's import, which reads
// Aceptar() afterwards and reconnects through ConectarProveedor.

#include "platform/db/ConexionFuente.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/CamposForm.h"

#include <QDialog>
#include <QVector>

class QLineEdit;
class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class FrmArchivoMap : public QDialog {
    Q_OBJECT
public:
    explicit FrmArchivoMap(QWidget* padre = nullptr);

    // True after " &Aceptar"; False after "&Cancelar", a close by the title bar
    // and each time the window is shown.
    bool Aceptar() const { return aceptar_; }

    // The twelve settings of group "DATOS" from the window / into it.
    void GrabarConfig();
    void Leerconfig();
    void LeerConfigCampos();

    // Builds the connection string for the file in the "Tabla" box, opens
    // gCnnMapas with it and fills cmbTabla; closes it at the end unless
    // `NoCerrar`. `OtraOpcionCnn` switches an Excel file to its other string.
    void ConectarProveedor(bool NoCerrar, bool OtraOpcionCnn);

    // The controls, by their names.
    QLineEdit* txtfields(int i) const { return txtfields_.at(i); }
    QComboBox* CmbCampos(int i) const { return CmbCampos_.at(i); }
    QComboBox* cmbTabla() const { return cmbTabla_; }
    FlexGrid* MSFlexGrid2() const { return MSFlexGrid2_; }
    QTabWidget* SSTab1() const { return SSTab1_; }

public slots:
    void CmdBuscar_Click();
    void CmdCambiarODBC_Click();
    void cmbTabla_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // Reads the first records of the chosen table into the preview grid and
    // offers its columns in the seven combos; leaves gCnnMapas closed.
    void CmdProbarLectura_Click();
    // Writes the mapping query of the seven combos into the "Sentencia" box.
    void CmdGenerarSQL_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    // Esc and the title bar's close count as "&Cancelar".
    void reject() override;

private:
    void Form_Load();
    void construir();
    // The box bound to `campo` (any case).
    QLineEdit* caja(const QString& campo) const;
    // Opens gCnnMapas with `cadena` and, when it connects, lists its tables.
    bool conectarYListar(const QString& cadena, const QString& extension);
    void listarTablas(const QString& extension);
    // Preview steps 6 to 10 on the open rsPrevia; false when the user chose to leave.
    bool mostrarPrevia();
    // The connection's first error counts as no failure: none, or a warning.
    static bool conecto();
    static void mostrarErrorProveedor();
    static QStringList avisosProveedor();
    void avisarConexion(const QStringList& avisos, const QString& exito) const;
    // One step of ConectarProveedor through the shared runner; false when the
    // user chose to leave.
    bool paso(const std::function<void()>& accion);

    bool aceptar_ = false;
    bool MostrarAviso = false;
    RecordsetFuente rsPrevia;

    ArregloCajas txtfields_;
    QVector<QLabel*> Label1_;
    QVector<QComboBox*> CmbCampos_;
    QComboBox* cmbTabla_ = nullptr;
    FlexGrid* MSFlexGrid2_ = nullptr;
    QTabWidget* SSTab1_ = nullptr;
};

// Adds `texto` to a combo's list as the list's own AddItem does: the text shown
// and the current choice stay as they were, and no change is signalled.
void agregarSinElegir(QComboBox* combo, const QString& texto);
