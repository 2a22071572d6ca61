#pragma once
// The engine behind a connection of the data-access component. Callers hand
// it SQL Server text; an engine either runs it as it is (SQL Server) or adapts
// it first (the embedded engine). Errors are appended to the collection given,
// never thrown.

#include "platform/db/AccesoDatos.h"

#include <QVariant>
#include <QVector>
#include <memory>

class MotorBD {
public:
    virtual ~MotorBD() = default;

    // "SQLITE", or the DBMS name the server reports.
    virtual QString nombre() const = 0;

    // The rows of the first statement of `sql` that returns columns; the
    // statements before it run as commands. `parametros` bind the "?" marks in
    // order. nullptr when a statement failed.
    virtual std::shared_ptr<DatosResultado> consultar(const QString& sql, const QVector<QVariant>& parametros,
                                                      Errores& errores) = 0;

    // Runs a batch: each statement in turn, every failure collected and the
    // batch going on. `parametros` bind the "?" marks in order. `filas`
    // receives the rows the batch changed.
    virtual void ejecutar(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long* filas) = 0;

    // Seconds a statement may wait for a lock held by another connection.
    virtual void fijarTiempoEspera(int segundos) = 0;
};
