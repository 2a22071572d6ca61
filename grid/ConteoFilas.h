#pragma once
// The row count of a grid's statement. It runs in a worker thread on a
// connection of its own while the window goes on processing its events, so
// that "Cancelar carga..." can stop the wait; the result of a count given up
// is dropped with its connection, which touches nothing else.

#include <QString>
#include <functional>
#include <optional>

class AccesoDatos;

// The rows of `sql` (AccesoDatos::ContarFilas: the same number as reading them;
// a statement holding "exec " is read and its rows counted).
// std::nullopt when `parar` answered true before the count ended. A failing
// count raises its vb::ErrorVB here. When the connection cannot be opened a
// second time, the count runs on `acceso` itself, without a worker.
std::optional<long> ContarFilasEsperando(AccesoDatos& acceso, const QString& sql, const std::function<bool()>& parar);
