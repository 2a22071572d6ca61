#pragma once
// The engine behind a connection of the data-access component. Callers hand
// it SQL Server text; an engine either runs it as it is (SQL Server) or adapts
// it first (the embedded engine). Errors are appended to the collection given,
// never thrown.

#include "platform/db/AccesoDatos.h"

#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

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

    // The rows of `sql` one at a time, for a forward-only recordset, with
    // `parametros` bound as consultar binds them; nullptr when a statement
    // failed. This form reads them all first (consultar); an engine may read
    // them as they are asked for.
    virtual std::unique_ptr<FlujoFilas> abrirFlujo(const QString& sql, const QVector<QVariant>& parametros,
                                                   Errores& errores);

    // The rows `select` returns with `parametros` bound, counted without
    // reading them (the same number as reading them); nothing, with the
    // reason in `errores`, when it fails. This form wraps the statement in
    // SELECT COUNT(*); an engine may count in a cheaper form that gives the
    // same number. Asked while a forward read of this engine is open, the
    // count sees what that read sees.
    virtual std::optional<long> contar(const QString& select, const QVector<QVariant>& parametros, Errores& errores);

    // Stops the statement this connection is running; it fails as cancelled.
    // Called from another thread than the one running it, while the engine
    // is alive; nothing happens when no statement runs.
    virtual void interrumpir() {}

    // Seconds a statement may run (or wait for a lock held by another
    // connection) before it fails; 0 is no limit.
    virtual void fijarTiempoEspera(int segundos) = 0;

    // ADO isolation level (256 read uncommitted, 4096 read committed, 65536
    // repeatable read, 1048576 serializable) for what runs next; false, with
    // the reason in `errores`, when the server refuses it. The embedded engine
    // has a single level: every statement sees committed data only.
    virtual bool fijarAislamiento(int, Errores&) { return true; }

    // Makes `base` the database that unqualified names refer to; false, with
    // the reason in `errores`, when the server refuses it. The embedded engine
    // holds one database, the file it opened.
    virtual bool fijarBaseDefecto(const QString&, Errores&) { return true; }

    // Whether `columna` of table or view `tabla` is proven to hold a
    // different value in every row (by the schema or the server's catalogue);
    // false when it cannot tell.
    virtual bool claveUnica(const QString&, const QString&) { return false; }

protected:
    // The number the one-row, one-column `conteo` gives.
    std::optional<long> contarCon(const QString& conteo, const QVector<QVariant>& parametros, Errores& errores);
};
