#pragma once
// The map window: an ordered list of places (lvwDB) that the map pages draw,
// filled by the other windows through AgregaCuenta, and the controls around it.

#include "platform/db/Recordset.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <functional>
#include <memory>

class CajaTexto;
class LecturaAnticipada;
class QCheckBox;
class QComboBox;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class VistaLista;
namespace paginas { struct FilaMarcador; }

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

    // While one lives, AgregaCuenta takes the accounts named here (code and
    // branch, as given to it) from one read ahead of them all rather than
    // reading each; any it cannot be sure of it still reads itself.
    class CuentasAnticipadas {
    public:
        CuentasAnticipadas(FrmMapa& mapa, const QVector<QPair<QString, QString>>& cuentas);
        ~CuentasAnticipadas();
        CuentasAnticipadas(const CuentasAnticipadas&) = delete;
        CuentasAnticipadas& operator=(const CuentasAnticipadas&) = delete;

    private:
        FrmMapa& mapa_;
        std::unique_ptr<LecturaAnticipada> lectura_;
    };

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

    // ---- marker pages ----
    QString ArchivoModelo;  // the template "Modelo01.html" of the page folder
    QString ArchivoError;   // "GMaps.err" of the page folder: deleted before each page, never written
    // The folder of the pages: the program's, or TEMP when that is blank, with one final separator.
    QString CarpetaPaginas() const;
    // Writes the built-in marker page (three samples) into ArchivoPagina.
    void GenerarMapa();
    // Writes ArchivoPagina from the template ArchivoModelo with the marker calls
    // before each line holding "//<<>>".
    void GenerarMapaDelModelo();
    // The marker calls: one per list row in display order, or only the typed
    // address when TxtDireccion is not blank.
    QStringList AgregaDirecciones() const;
    // Writes the route page (origin to destination) into ArchivoPagina; raises
    // when it cannot, leaving no half-written page.
    void GenerarMapaRuta();
    // The footer table of the route page and of the older marker page.
    QStringList AgregarMarcaRegistrada() const;
    // The older marker page and its calls; nothing calls them.
    void GenerarMapaOLD();
    QStringList AgregaDireccionesOLD() const;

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
    void CmdGeneraUno_Click();
    void CmdGenera_Click();
    void CmdGeneraRuta_Click();
    // "Importar de Excel": the address source window, then its stored query
    // read into the list (FrmMapaImportar.cpp).
    void CmdLeer_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Reads every record of the stored source query into the list.
    void importarFuente(class FrmArchivoMap& fuente);
    void Form_Load();
    void Form_Unload();
    // Unloads (Form_Unload) before the dialog closes, however it is closed.
    void done(int resultado) override;
    void construirControles();
    void construirPie(QVBoxLayout* principal);
    void activarCaja(CajaTexto* caja, bool seleccionar);
    // Replaces an account code in `caja` by the account's address.
    void leerCuenta(QLineEdit* caja);
    // A page button: the page folder, `nombre` and "GMaps.err" deleted when
    // there, the page written by `escribir`, then opened; each step trapped
    // without a routine name.
    void generarPagina(const QString& nombre, const std::function<void()>& escribir);
    // What the marker calls take from each row, in display order.
    QList<paginas::FilaMarcador> filasMarcador() const;
    // Row key: "A" and the next number, restarting at 1 on an empty list.
    QString nuevaClave();
    // Adds a row with the text `texto`(column) gives for each column (column
    // 0 its own text); false when the user chose to leave after a failure.
    // Called once per row: a template, so the texts' reader costs no
    // allocation of its own.
    template <class Texto>
    bool agregarFila(const Texto& texto);
    QStringList textosFila_;  // reused by agregarFila, row after row
    // Where each column AgregaCuenta reads sits in the view's rows: looked up
    // by name once per layout (the last one kept) rather than once per row.
    const QVector<int>& camposCuenta(const Recordset& rs);
    QVector<::Columna> columnasCuenta_;
    QVector<int> indicesCuenta_;

    const LecturaAnticipada* anticipadas_ = nullptr;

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
