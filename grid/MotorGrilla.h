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

#include <memory>

class AccesoDatos;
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

private:
    AccesoDatos& acceso() const;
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
