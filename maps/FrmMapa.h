#pragma once
// The map window: an ordered list of places (lvwDB) that the map pages draw,
// filled by the other windows through AgregaCuenta, and the controls around it.

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>

class CajaTexto;
class QCheckBox;
class QComboBox;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class VistaLista;

class FrmMapa : public QDialog {
    Q_OBJECT
public:
    explicit FrmMapa(QWidget* padre = nullptr);
    ~FrmMapa() override;

    // The fourteen columns of the list, by position.
    enum Columna {
        colNombre, colDireccion, colCPostal, colLocalidad, colProvincia, colPais, colContacto, colTelefono,
        colObservaciones, colZona, colCodigo, colSucursal, colMarcador, colOrden, kColumnas
    };

    // ---- the address list ----
    // Adds one row: the given address when `Cta` is empty, otherwise the
    // account Cta/Suc of VT_PARA_MAPAS (nothing when it has none); an empty
    // `marcador` stands for "Marcador". Loads the window first when it is not
    // loaded. Renumbers the list unless noAsignaOrdinal.
    void AgregaCuenta(const QString& Cta, const QString& Suc, const QString& marcador, const QString& Direccion,
                      const QString& Nombre, const QString& CodPostal, const QString& Localidad,
                      const QString& Provincia, const QString& Pais);
    // Numbers every row in display order: "Orden" the number fitted to four
    // characters, "Marcador" the number.
    void AsignarOrdinal();
    // Sets the list up with its fourteen columns and no row; the sort column stays.
    void InicializaListView();
    // 0-based index of the first column whose trimmed header equals the trimmed
    // title (case counts); 0 when none does.
    int ColumnaPorTitulo(const QString& titulo) const;
    // Exchanges the "Orden" texts of the selected row and its neighbour above
    // (38) or below (40), re-sorts on "Orden" and selects the neighbour's place.
    void MoverItem(int KeyCode);

    // Whether the list is left unnumbered; belongs to the window object, not to one opening.
    bool noAsignaOrdinal = false;

    // Runs the load when the window is not loaded.
    void AsegurarCargado();
    bool Cargado() const { return cargado_; }

    VistaLista& lvwDB() const { return *lvwDB_; }

    // ---- the window ----
    // The lookup for the active address box, by its tag: the account lookup
    // ("VT_CLIENTES") or the contact picker ("VT_CLIENTES2"); then an account
    // code in the box is replaced by the account's address.
    void CmdConsultar();

    // The active address box: the last of TxtOrigen, TxtDestino, TxtDireccion
    // and txtDetalle that received the focus; none before the first focus.
    QLineEdit* ControlActivo() const { return ControlActivo_; }
    qint32 AltoPantalla = 0;   // screen size in pixels, worked out at every load
    qint32 AnchoPantalla = 0;
    // Full path of the page last written; deleted when the window unloads.
    QString ArchivoPagina;

    // Opens the contact picker over this window without waiting for it; set by
    // the picker's module. Until then the lookup goes on without it.
    using AbrirSelector = void (*)(FrmMapa& mapa);
    static void fijarSelector(AbrirSelector abrir);

public slots:
    void cmdSubir_Click();
    void cmdBajar_Click();
    void CmdQuita_Click();
    void CmdLimpiar_Click();
    void imgAgregar_Click();
    void lvwDB_ColumnClick(int columna);
    void CmdBuscar_Click();
    void CmdExcel_Click();
    void CmdSalir_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Form_Load();
    void Form_Unload();
    // Unloads (Form_Unload) before the dialog closes, however it is closed.
    void done(int resultado) override;
    void construirControles();
    void construirPie(QVBoxLayout* principal);
    void activarCaja(CajaTexto* caja, bool seleccionar);
    // Replaces an account code in `caja` by the account's address.
    void leerCuenta(QLineEdit* caja);
    // Row key: "A" and the next number, restarting at 1 on an empty list.
    QString nuevaClave();

    bool cargado_ = false;
    int ultimaClave_ = 0;

    QPointer<QLineEdit> ControlActivo_;

    VistaLista* lvwDB_ = nullptr;
    CajaTexto* txtDetalle_ = nullptr;
    QLineEdit* TxtMensaje_ = nullptr;
    CajaTexto* TxtDireccion_ = nullptr;
    CajaTexto* TxtOrigen_ = nullptr;
    CajaTexto* TxtDestino_ = nullptr;
    QCheckBox* ChkRecorrido_ = nullptr;
    QCheckBox* Chkcm_ = nullptr;
    QCheckBox* Chkce_ = nullptr;
    QCheckBox* Chkcbc_ = nullptr;
    QCheckBox* Chkctm_ = nullptr;
    QComboBox* lati1_ = nullptr;
    QComboBox* longi1_ = nullptr;
    QComboBox* lati2_ = nullptr;
    QComboBox* longi2_ = nullptr;
    QComboBox* tmapa_ = nullptr;
    QPushButton* CmdBuscar_ = nullptr;
    QPushButton* CmdGeneraUno_ = nullptr;
    QPushButton* CmdGenera_ = nullptr;
    QPushButton* CmdGeneraRuta_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
    QToolButton* CmdExcel_ = nullptr;
    QToolButton* CmdLeer_ = nullptr;
    QStatusBar* sbStatusBar_ = nullptr;
    QComboBox* CmbIcono_ = nullptr;
    QToolButton* imgAgregar_ = nullptr;
    QToolButton* cmdSubir_ = nullptr;
    QToolButton* cmdBajar_ = nullptr;
    QToolButton* CmdQuita_ = nullptr;
    QToolButton* CmdLimpiar_ = nullptr;
};
