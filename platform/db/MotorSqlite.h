#pragma once
// The embedded engine: one SQLite database file, opened with the system's
// collations and functions, in WAL mode with foreign keys enforced.

#include "platform/db/MotorBD.h"

struct sqlite3;

class MotorSqlite : public MotorBD {
public:
    // Opens an existing database file; nullptr, with the reason in `errores`,
    // when the file is missing or is not a database. Never creates a file.
    static std::unique_ptr<MotorSqlite> abrir(const QString& ruta, Errores& errores);
    ~MotorSqlite() override;

    QString nombre() const override { return QStringLiteral("SQLITE"); }
    std::shared_ptr<DatosResultado> consultar(const QString& sql, const QVector<QVariant>& parametros,
                                              Errores& errores) override;
    void ejecutar(const QString& sql, Errores& errores, long* filas) override;
    void fijarTiempoEspera(int segundos) override;

    sqlite3* manejador() const { return db_; }

private:
    explicit MotorSqlite(sqlite3* db) : db_(db) {}
    void anotarError(Errores& errores) const;
    sqlite3* db_;
};
