#pragma once
// The SQL Server engine: one connection through the ODBC driver manager
// (unixODBC on Linux, the system's on Windows) with the driver the settings
// name. The server speaks the system's SQL, so each text goes to it unchanged,
// a batch whole: the server runs its statements in turn and reports each
// one's row count or errors, every diagnostic record in order, with the
// server's native numbers. BEGIN/COMMIT/ROLLBACK TRANSACTION are statements
// like any other; the connection stays in autocommit mode and the server
// keeps a transaction begun that way open until the text that ends it.

#include "platform/db/CadenaOdbc.h"
#include "platform/db/MotorBD.h"

#include <QHash>

#include <functional>
#include <mutex>
#include <optional>

class MotorOdbc : public MotorBD {
public:
    // Connects with the driver's connection string (cadenaConexionOdbc), never
    // prompting. nullptr, with the driver's records in `errores`, when the
    // connection fails; no text kept holds the password.
    static std::unique_ptr<MotorOdbc> conectar(const DatosConexionOdbc& datos, Errores& errores);
    ~MotorOdbc() override;
    MotorOdbc(const MotorOdbc&) = delete;
    MotorOdbc& operator=(const MotorOdbc&) = delete;

    // The DBMS name the driver reports, in upper case ("MICROSOFT SQL SERVER").
    QString nombre() const override { return nombre_; }
    // The first result with columns of the batch; statements after it are
    // discarded with the statement, as a closed recordset discards them.
    std::shared_ptr<DatosResultado> consultar(const QString& sql, const QVector<QVariant>& parametros,
                                              Errores& errores) override;
    void ejecutar(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long* filas) override;
    void fijarTiempoEspera(int segundos) override;
    bool fijarAislamiento(int nivelAdo, Errores& errores) override;
    // Changes the connection's current catalog unless it is that one already.
    bool fijarBaseDefecto(const QString& base, Errores& errores) override;
    // The driver is asked to cancel the statement running now (the server
    // stops it and its batch fails).
    void interrumpir() override;
    // A unique index of the table on that column alone, as the driver's
    // statistics report it; asked once per table, column and database of the
    // connection (the grid asks at every page).
    bool claveUnica(const QString& tabla, const QString& columna) override;

private:
    MotorOdbc() = default;

    // Runs `sql` and walks its results in order. A result with columns goes
    // to `conColumnas`, which returns true to stop there; the others add their
    // row counts to `filas`. Every failure's records go to `errores`.
    void correr(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long& filas,
                const std::function<bool(void* sentencia, int columnas)>& conColumnas);
    // The catalogue's answer to claveUnica; nothing when it could not be asked.
    std::optional<bool> preguntarClaveUnica(const QString& tabla, const QString& columna);

    // The statement handle running now, for a cancel from another thread.
    std::mutex mutexEnCurso_;
    void* enCurso_ = nullptr;  // SQLHSTMT
    void* entorno_ = nullptr;   // SQLHENV
    void* conexion_ = nullptr;  // SQLHDBC
    bool conectado_ = false;
    QString nombre_;
    QString base_;
    int tiempo_ = 30;
    QHash<QString, bool> claves_;  // claveUnica's answers, by database, table and column
};
