#pragma once
// The suite's lookup component: told where its definitions file is and which
// column to return, it shows a lookup list over a table or a SELECT and keeps
// the user's choice for the caller to read.

#include <QString>
#include <QStringList>
#include <functional>

class AccesoDatos;

class Consultas {
public:
    // Connection text of the lookups, as the start-up hands it over.
    QString CadenaConexionConsultas() const { return cadenaConexion_; }
    void setCadenaConexionConsultas(const QString& v) { cadenaConexion_ = v; }
    // Path of the lookup-definitions file ("consultas.qvx"); when no file has
    // that exact name, the one of its folder whose name differs only in case.
    QString ArchivoConsultas() const { return archivo_; }
    void setArchivoConsultas(const QString& v) { archivo_ = v; }
    // True: a table shown by name takes its columns and title from its record
    // of the definitions file, when it has one.
    bool OpcionConsultas() const { return opcion_; }
    void setOpcionConsultas(bool v) { opcion_ = v; }
    // The column whose value a single choice returns; "" for the first column.
    QString CampoRetorno() const { return campoRetorno_; }
    void setCampoRetorno(const QString& v) { campoRetorno_ = v; }
    // Several rows may be chosen; stays set until set again.
    bool SeleccionMultiple() const { return multiple_; }
    void setSeleccionMultiple(bool v) { multiple_ = v; }
    // The column whose values a multiple choice collects; "" for CampoRetorno.
    QString CampoSeleccion() const { return campoSeleccion_; }
    void setCampoSeleccion(const QString& v) { campoSeleccion_ = v; }

    // Shows the lookup list modally over `origen`, a SELECT or a table or view
    // name, and returns when the user has chosen or cancelled.
    // - titulo: the window's title ("" for the definition's title, or the name);
    // - campos: columns of a table, as "|A|B|" ("" for the definition's, or all);
    // - filtro: a row condition (WHERE clause without the word);
    // - orden: ORDER BY columns of a table;
    // - multiple: non-zero for multiple choice (as SeleccionMultiple);
    // - eleccion: in multiple choice, the values already chosen, each followed by ";".
    // `coleccion`, when given, receives FilasElegidas(). A query that cannot run
    // raises vb::ErrorVB before anything is shown.
    void MostrarConsulta(const QString& origen, QStringList* coleccion = nullptr, const QString& titulo = QString(),
                         const QString& campos = QString(), const QString& filtro = QString(),
                         const QString& orden = QString(), int multiple = 0, const QString& eleccion = QString());

    // The return column's value of the chosen row (in multiple choice, of the
    // row current when the choice was confirmed); "" when cancelled.
    QString ValorElegido() const { return valorElegido_; }
    // Multiple choice: the chosen values in the order they were checked; after
    // a cancel, the values that were chosen before.
    QStringList FilasElegidas() const { return filasElegidas_; }

    // The connection the lists are read through (the program's main one).
    using Conexion = std::function<AccesoDatos&()>;
    void fijarConexion(Conexion conexion) { conexion_ = std::move(conexion); }

private:
    QString cadenaConexion_, archivo_, campoRetorno_, campoSeleccion_;
    bool opcion_ = false;
    bool multiple_ = false;
    QString valorElegido_;
    QStringList filasElegidas_;
    Conexion conexion_;
};
