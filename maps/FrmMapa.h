#pragma once
// The map window: an ordered list of places (lvwDB) that the map pages draw,
// filled by the other windows through AgregaCuenta, and the controls around it.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QToolButton;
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

public slots:
    void cmdSubir_Click();
    void cmdBajar_Click();
    void CmdQuita_Click();
    void CmdLimpiar_Click();
    void imgAgregar_Click();
    void lvwDB_ColumnClick(int columna);

private:
    void Form_Load();
    void construirControles();
    // Row key: "A" and the next number, restarting at 1 on an empty list.
    QString nuevaClave();

    bool cargado_ = false;
    int ultimaClave_ = 0;

    VistaLista* lvwDB_ = nullptr;
    QLineEdit* txtDetalle_ = nullptr;
    QLineEdit* TxtMensaje_ = nullptr;
    QComboBox* CmbIcono_ = nullptr;
    QToolButton* imgAgregar_ = nullptr;
    QToolButton* cmdSubir_ = nullptr;
    QToolButton* cmdBajar_ = nullptr;
    QToolButton* CmdQuita_ = nullptr;
    QToolButton* CmdLimpiar_ = nullptr;
};
