#pragma once
// The equipment list window: a heading, a grid laid out either as the short
// list (equipment without integral repair) or as the annual list (equipment
// with one maintenance date in the year), and "Salir". Closing it unloads it;
// the next use makes a new one.

#include <QWidget>

class FlexGrid;
class QLabel;
class QPushButton;

class FrmEquiposSinRep : public QWidget {
    Q_OBJECT
public:
    explicit FrmEquiposSinRep(QWidget* padre = nullptr);

    // Clears the grid's texts and leaves it with 2 rows and 1 column.
    void BorrarGrid();
    // One row of the short list (code, description, account, hours); the
    // "Equipo" cell takes the classification's colour.
    void CargaListEquipos(const QString& Equipo, const QString& Desc, const QString& Cta, const QString& Hs,
                          const QString& IdClas);
    // One row of the annual list; each date of the current year is orange.
    void CargarAnual(const QString& Equipo, const QString& Desc, const QString& Cta, const QString& Hs,
                     const QString& IdClas, const QString& FhUltMant, const QString& Prox1, const QString& Prox2,
                     const QString& Prox3);
    void CmdSalir_Click();
    void Form_Resize();

    QLabel* Label1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* CmdSalir = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The layout (column count, headers, widths) unless the grid has it; then
    // the row to write into: the last one after a new layout, else a new one.
    int filaNueva(int columnas, int anchoVentana);
    void colorClasificacion(int fila, const QString& IdClas);
};

// The one list window of the run, made on first use and again after it closed.
FrmEquiposSinRep& frmEquiposSinRep();
// Destroys the window (a test that wants a new one).
void liberarFrmEquiposSinRep();
