#pragma once
// The recurrence schedule of a work order: one row of "v_qz_recurrencias",
// keyed by the work-order id, written and removed with bound values only.

#include <QString>

class AccesoDatos;

// What the schedule window writes; the texts are the boxes' trimmed texts.
struct FilaRecurrencia {
    QString cuenta;             // the work order's account
    QString codigoMant;         // the equipment code, fitted to 25
    QString idComprobante;      // the key
    QString frecuencia;         // "D", "S", "M" or "A"
    QString cada;               // interval; blank stores Null
    QString fechaInicio;        // start date as shown; a day-first date is stored as a date
    bool soloDiasLaborables = false;
    QString totalRepeticiones;  // blank stores Null
    QString usuariosNoFin;      // blank stores Null
    QString usuariosSiFin;      // blank stores Null
};

// Inserts the row (`nueva`) or rewrites the row of its id. Every save also
// writes Medidas "F", km_inicial 0, repeticiones 0, total_kilometros Null,
// finalizado false and actualizado Null. Raises vb::ErrorVB with the
// connection's first error when the database refuses it, and when there is no
// row left to rewrite.
void EscribirRecurrencia(AccesoDatos& acceso, const FilaRecurrencia& fila, bool nueva);

// Removes the schedule row of the work order, when there is one. Raises
// vb::ErrorVB with the connection's first error when the delete fails.
void BorrarRecurrencia(AccesoDatos& acceso, const QString& idComprobante);
