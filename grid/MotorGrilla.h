#pragma once
// The engine of a paged grid, without widgets: it turns a SELECT into pages of
// rows in a ModeloFlexGrid, with the field discovery, alias table, row count,
// page list, page statement, order clause, display routines and the per-user
// column row. A front end (the control a window places) owns it, gives it the
// inner grid's model and its other controls, and relays its users' actions.
//
// Window events are processed while rows are counted; a front end destroyed
// meanwhile ends the running routine at once (ControlDestruido reaches the
// front end's entry point, which returns without touching anything).

#include "grid/ControlesGrilla.h"
#include "grid/EstadoGrilla.h"
#include "grid/OpcionesGrilla.h"
#include "platform/vb.h"

#include <memory>
#include <optional>

class AccesoDatos;
struct ColumnaBuscada;
class ModeloFlexGrid;

struct ControlDestruido {};

class MotorGrilla {
public:
    MotorGrilla(ModeloFlexGrid& rejilla, ControlesGrilla& controles, const OpcionesGrilla& opciones = {});
    ~MotorGrilla();
    MotorGrilla(const MotorGrilla&) = delete;
    MotorGrilla& operator=(const MotorGrilla&) = delete;

    EstadoGrilla& estado() { return e_; }
    const EstadoGrilla& estado() const { return e_; }
    const OpcionesGrilla& opciones() const { return opciones_; }

    // Loading and paging.
    void LoadQvDBGrid();
    void CargarPaginas();
    void CargarPagina(qint16 cual);
    void CargarGrid();
    void cboPagSelect_Click();

    // Field discovery and alias table.
    void Equias();
    void CargarCampos();
    QString EquiCampo(const QString& campo, bool equivalencia) const;

    // Display.
    void AsignarOrdinal();
    void AjustarColumnas();
    void SincronizarBarras();

    // Order clause and page label.
    void ArmarOrden();
    void MostrarPagina();

    // Per-user column row.
    void LeerCampos();
    void GrabaCampos();

    // Search (BuscarEnGrilla) for the search box's text in the field named by
    // the search-field box ("Todos" for every column): with Find 1 the cells
    // of the shown page that contain it are coloured; otherwise a condition is
    // added to the filter and the rows are counted and shown again. A text
    // that no column can hold ends the search with a notice and returns false
    // (the search box keeps its text), as does a count the user cancels (the
    // filter then stays as it was); true otherwise.
    bool BuscarEnGrilla(const QString& textoCaja, const QString& campo);

    // The column choice the chooser returned (its ticked list, ordinals and
    // full ordered list), made the grid's select list, saved for the user
    // when `guardar`, and the page loaded again in the query's own order.
    // When the chosen columns cannot be probed nothing of the grid or of the
    // saved row changes, and the probe's failure is returned.
    std::optional<vb::ErrorVB> AplicarEleccion(const QString& elegidos, const QString& ordinales,
                                               const QString& ordenados, bool guardar);

private:
    AccesoDatos& acceso() const;
    // The field a grid header stands for: a converted date column headed with
    // the date alias suffix ("FechaAlta_") is its field (FechaAlta).
    QString campoDeEncabezado(const QString& encabezado) const;
    ColumnaBuscada columnaBuscada(const QString& campo) const;
    void colorearCoincidencias(const QString& texto, const QString& campo);
    // Processes pending window events; raises ControlDestruido when the
    // front end was destroyed meanwhile.
    void bombear();
    void cargarGrid();
    void mostrarSinFilas(const class Recordset& rs);

    ModeloFlexGrid& rejilla_;
    ControlesGrilla& controles_;
    OpcionesGrilla opciones_;
    EstadoGrilla e_;
    std::shared_ptr<bool> vivo_;
};
