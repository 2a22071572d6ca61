#pragma once
// What the repairs window asks of the database: the list of the equipment in
// repair, and the close-out that takes one equipment out of repair, finishes
// its repair work order and recomputes its next service.

#include <QString>

// The grid's SELECT over "VT_MANTENIMIENTOS_PRO": the equipment in repair,
// with the code (fitted to 25 characters) and the work order (as typed) as
// filters when they are not blank, quotes doubled.
QString SentenciaReparaciones(const QString& equipo, const QString& ot);

// Takes the equipment `codigo` out of repair (Reparacion 0, no work order,
// the server's date as its last service) and finishes the work order `ot`
// (FINALIZADA 1, the workstation's stamp), both in one transaction. Returns ""
// when both were written, else the first error's description, and then
// neither was kept.
QString SacarDeReparacion(const QString& codigo, const QString& ot);

// The work order that the equipment's record names, trimmed ("" when none).
QString OtDelEquipo(const QString& codigo);

// After a close-out: when the equipment is out of repair and its hour counter
// is above 0, recomputes its next service from its last-service type. Returns
// whether the calculation ran; its failures reach the caller.
bool RecalcularReparado(const QString& codigo);
