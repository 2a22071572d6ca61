#pragma once
// The row count of a grid's statement. It runs in a worker thread on a
// connection of its own while the window goes on processing its events, so
// that "Cancelar carga..." can stop it: the wait ends at once and the
// count's statement is interrupted on its connection; a count given up gives
// nothing, which touches nothing else.
//
// The counting connections are kept for the process, not per grid: a window
// opened afresh counts on a connection that is already open and has the
// database's pages at hand. They serve while the shared connection names the
// same database (an embedded one by the file its name resolves to and the
// moment that file was made); a count that fails closes its connection, so
// the next one opens another. Each serves one count at a time: a count
// started while another runs opens a connection more.

#include <QString>
#include <functional>
#include <optional>

class AccesoDatos;

// The rows of `sql` (AccesoDatos::ContarFilas: the same number as reading them;
// a statement holding "exec " is read and its rows counted) on a counting
// connection to the database `acceso` names. std::nullopt when `parar`
// answered true before the count ended. A failing count raises its
// vb::ErrorVB here. When no second connection can be opened, the count runs
// on `acceso` itself, without a worker.
std::optional<long> ContarFilasEsperando(AccesoDatos& acceso, const QString& sql, const std::function<bool()>& parar);
