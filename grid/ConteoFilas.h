#pragma once
// The row count of a grid's statement. It runs in a worker thread on a
// connection of its own while the window goes on processing its events, so
// that "Cancelar carga..." can stop the wait; the result of a count given up
// is dropped with its connection, which touches nothing else.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AccesoDatos;

// A grid's own connection for its counts: opened by its first count and kept
// for the next ones while the shared connection names the same database. A
// count given up keeps it until it ends, then closes it; a count that fails
// closes it too, so the next one opens it afresh.
class ConexionConteo {
public:
    ConexionConteo();
    ~ConexionConteo();
    ConexionConteo(const ConexionConteo&) = delete;
    ConexionConteo& operator=(const ConexionConteo&) = delete;

private:
    friend std::optional<long> ContarFilasEsperando(AccesoDatos&, const QString&, const std::function<bool()>&,
                                                    ConexionConteo&);
    std::shared_ptr<AccesoDatos> conexion_;
    QString servidor_, base_, usuario_, clave_, archivo_;
};

// The rows of `sql` (AccesoDatos::ContarFilas: the same number as reading them;
// a statement holding "exec " is read and its rows counted), on `propia`.
// std::nullopt when `parar` answered true before the count ended. A failing
// count raises its vb::ErrorVB here. When the connection cannot be opened a
// second time, the count runs on `acceso` itself, without a worker.
std::optional<long> ContarFilasEsperando(AccesoDatos& acceso, const QString& sql, const std::function<bool()>& parar,
                                         ConexionConteo& propia);
