#pragma once
// The contact picker ("Actualización de Contactos"): the map-ready accounts of
// VT_PARA_MAPAS in the extended grid, sent to the map window's list on
// request. It also runs the suite's query configuration tool and reloads the
// list when the tool ends. One instance, owned by the map window that opened
// it, so it takes input while that one is modal.

#include <QPair>
#include <QPointer>
#include <QVector>
#include <QString>
#include <QWidget>

class FlexGrid;
class FrmMapa;
class QAction;
class QvDbGridM;

class FrmPrincipalMapas : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrincipalMapas(FrmMapa& mapa);

    // (Re)loads the grid from VT_PARA_MAPAS under the notice "Cargando"; a
    // failing step closes the notice and goes to the error box.
    void CargarDatos();
    // The column of `Grid` headed `Titulo` (trimmed, any case); Cols when none.
    int IndexCol(const QString& Titulo, const FlexGrid& Grid) const;
    // A province code becomes its name ("Buenos Aires, Argentina" when it has
    // none, "Buenos Aires" when empty); the capital's spellings become
    // "Capital Federal", "Argentina". Nothing calls it.
    void ValidaLocalidad(QString& Localidad, QString& Provincia) const;

    QvDbGridM& QvDbGridM1() const { return *QvDbGridM1_; }

    // The module of the contact lookup that the map window's "VT_CLIENTES2"
    // box runs: shows the picker of `mapa` without waiting, made on first use
    // (and again after "Salir").
    static void Abrir(FrmMapa& mapa);

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    // Every other row in the normal colours, the current one in the
    // selection colours.
    void QvDbGridM1_MSFlexGridRowColChange();
    void QvDbGridM1_Toolbar3Click(QAction* Button);
    // "Configurar": the tool started, waited for, then the reload.
    void configurar();
    // "MAPA": every row of the page to the map list, then the reload.
    void agregarAlMapa();
    // Code and branch of the page's first `filas` rows; none when a column
    // cannot be read.
    QVector<QPair<QString, QString>> cuentasDeLaPagina(int filas) const;
    // The window goes once no toolbar action is running on it any more.
    void liberarSiLibre();

    FrmMapa& mapa_;
    QvDbGridM* QvDbGridM1_ = nullptr;
    bool cargado_ = false;
    bool cargando_ = false;  // CargarDatos running: the highlight waits for its end
    int accionesEnCurso_ = 0;
    bool liberar_ = false;
};
