#pragma once
// FrmPrincipalMapas ("Actualización de Contactos"): the map-ready accounts of
// VT_PARA_MAPAS in the extended grid, whose action toolbar sends the rows of
// the page shown to the map window's address list ("Agregar al Mapa") or
// closes the picker ("Salir"). One picker at a time, owned by the map window
// so that it takes input while that window is modal.

#include <QWidget>

class FlexGrid;
class FrmMapa;
class QAction;
class QvDbGridM;

class FrmPrincipalMapas : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrincipalMapas(FrmMapa& mapa);

    QvDbGridM* const QvDbGridM1;

    // The grid (re)loaded over VT_PARA_MAPAS under the notice "Cargando"; a
    // failing step closes the notice and goes to the error box as "Cargar Datos".
    void CargarDatos();
    // The first column of `Grid` whose header, trimmed, equals `Titulo`
    // trimmed, ignoring case; the column count when none does.
    int IndexCol(const QString& Titulo, const FlexGrid& Grid) const;
    // The province's description for its code (an empty one "Buenos Aires"),
    // and the capital's spellings made "Capital Federal", "Argentina".
    void ValidaLocalidad(QString& Localidad, QString& Provincia) const;

    // Opens the picker over the map window (one instance, made on first use).
    static void Abrir(FrmMapa& mapa);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Form_Load();
    // Event 13: only the current row in the selection colours.
    void QvDbGridM1_MSFlexGridRowColChange();
    // Event 23: the toolbar's actions by key, ignoring case.
    void QvDbGridM1_Toolbar3Click(QAction* Button);
    void agregarAlMapa();

    FrmMapa& mapa_;
    bool pintando_ = false;   // the highlight is repainting
    int filaPintada_ = -1;    // the row now in the selection colours
};
