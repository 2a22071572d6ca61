#pragma once
// The embedded engine: one SQLite database file, opened with the system's
// collations and functions, in WAL mode with foreign keys enforced. It runs
// SQL Server text: a batch is split into statements, each rewritten
// (ReescrituraTsql.h) and run in turn. BEGIN/COMMIT/ROLLBACK TRANSACTION nest
// as on the server (only the outermost pair reaches SQLite, the BEGIN as
// IMMEDIATE) and SET options are accepted and have no effect.

#include "platform/db/MotorBD.h"
#include "platform/db/PaginasSqlite.h"
#include "platform/db/ReescrituraTsql.h"
#include "platform/db/SentenciasSqlite.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

class MotorSqlite : public MotorBD {
public:
    // Opens an existing database file; nullptr, with the reason in `errores`,
    // when the file is missing or is not a database. Never creates a file.
    static std::unique_ptr<MotorSqlite> abrir(const QString& ruta, Errores& errores);
    ~MotorSqlite() override;

    QString nombre() const override { return QStringLiteral("SQLITE"); }
    std::shared_ptr<DatosResultado> consultar(const QString& sql, const QVector<QVariant>& parametros,
                                              Errores& errores) override;
    void ejecutar(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long* filas) override;
    bool claveUnica(const QString& tabla, const QString& columna) override;
    void fijarTiempoEspera(int segundos) override;
    std::optional<long> contar(const QString& select, const QVector<QVariant>& parametros, Errores& errores) override;
    // A single SELECT is stepped as its rows are asked for; a batch is read whole.
    std::unique_ptr<FlujoFilas> abrirFlujo(const QString& sql, const QVector<QVariant>& parametros,
                                           Errores& errores) override;
    void interrumpir() override;

    sqlite3* manejador() const { return db_; }

private:
    explicit MotorSqlite(sqlite3* db) : db_(db), sentencias_(db), paginas_(db, sentencias_) {}

    // One statement of a batch, as split.
    struct Paso {
        enum class Tipo { Sql, Comenzar, Confirmar, Deshacer, Ninguno } tipo = Tipo::Sql;
        sqlts::Fichas fichas;
        QString texto;
        bool cambiaEsquema = false;  // CREATE, ALTER, DROP
    };
    // The steps of a batch text. Splits and rewrites are remembered, as the
    // same texts come back (the grid's page and count statements, the core's
    // reads); a statement is rewritten just before it first runs, so that it
    // sees the tables made earlier in its batch.
    QVector<Paso> plan(const QString& sql);
    const Reescrita& reescrita(const Paso& paso);
    // Runs one step. When `datos` is given and the statement returns columns,
    // its rows go there and the result is true. Parameters are taken from
    // `parametros` starting at `usados`.
    bool correr(const Paso& paso, const QVector<QVariant>& parametros, int& usados, Errores& errores, long& filas,
                DatosResultado* datos);
    void controlDeTransaccion(Paso::Tipo tipo, Errores& errores);
    // Whether an open transaction was ended by SQLite itself; the error is then collected.
    bool transaccionPerdida(Errores& errores);
    // The statement of `sql`, the final text of `paso`, from those kept; a
    // definition (CREATE, ALTER, DROP) first forgets everything read from the schema.
    int preparar(const Paso& paso, const QString& sql, SentenciasSqlite::Prestada& s);
    bool correrSqlite(const char* sql, Errores& errores);
    void anotarError(Errores& errores) const;
    QVector<ColumnaTabla> columnasDe(const QString& tabla);

    sqlite3* db_;
    int nivelTransaccion_ = 0;
    QHash<QString, QVector<ColumnaTabla>> esquema_;  // by table name in lower case
    QHash<QString, QVector<Paso>> planes_;            // by batch text
    QHash<QString, Reescrita> reescritas_;            // by statement text; forgotten with esquema_ when a table changes
    QHash<QString, bool> claves_;                     // claveUnica by table and column; forgotten with esquema_
    SentenciasSqlite sentencias_;                     // forgotten with esquema_
    PaginasSqlite paginas_;                           // forgotten with esquema_
};
