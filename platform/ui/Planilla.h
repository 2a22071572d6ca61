#pragma once
// The suite's listing component: a read-only window over a view, its rows read
// a block at a time as the list scrolls, so a view of any length opens at once.

#include <QString>
#include <functional>

class AccesoDatos;

class Planilla {
public:
    // Shows the listing window over `vista` modally and returns when it closes.
    // `titulo` titles the window (the view's name when ""); `filtro` is a row
    // condition over the view's columns ("" for every row). `cadenaConexion`
    // names the connection, as the callers hand it over; the rows are read
    // through the component's connection. Raises vb::ErrorVB, before anything
    // is shown, when `vista` is no name or cannot be read.
    void MostrarVista(const QString& vista, const QString& cadenaConexion, const QString& titulo,
                      const QString& filtro = QString());

    // The connection the views are read through (the program's main one).
    using Conexion = std::function<AccesoDatos&()>;
    void fijarConexion(Conexion conexion) { conexion_ = std::move(conexion); }

private:
    Conexion conexion_;
};
