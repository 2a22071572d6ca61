#pragma once
// A database file for the data-access tests: made with the raw SQLite API and
// the system's extensions, as the schema tools make the shipped ones.

#include "platform/db/AccesoDatos.h"
#include "platform/db/ExtensionesSqlite.h"
#include "tests/support/Entorno.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The file is a database even with no statements: SQLite writes nothing until
// asked to, and an empty file is no database to the connection.
inline void crearBase(const QString& ruta, const char* ddl) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    registrarExtensiones(db);
    char* error = nullptr;
    int rc = sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, &error);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, ddl, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// An in-memory connection with the extensions, for the SQL-level checks.
class ConexionMemoria {
public:
    ConexionMemoria() {
        sqlite3_open(":memory:", &db_);
        registrarExtensiones(db_);
    }
    ~ConexionMemoria() { sqlite3_close(db_); }
    ConexionMemoria(const ConexionMemoria&) = delete;
    ConexionMemoria& operator=(const ConexionMemoria&) = delete;

    // Runs statements; the error text, "" on success.
    std::string ejecutar(const char* sql) {
        char* error = nullptr;
        std::string r;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) r = error ? error : "error";
        sqlite3_free(error);
        return r;
    }

    // First column of every row, as text ("NULL" for Null); "ERROR: …" on failure.
    std::string valores(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return std::string("ERROR: ") + sqlite3_errmsg(db_);
        std::string r;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!r.empty()) r += '|';
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r += t ? t : "NULL";
        }
        if (rc != SQLITE_DONE) r = std::string("ERROR: ") + sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return r;
    }

    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A test with the component connected to data/prueba.db, made from esquema().
class BaseConectada : public PruebaConCarpeta {
protected:
    virtual const char* esquema() const = 0;

    void SetUp() override {
        PruebaConCarpeta::SetUp();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("data")));
        crearBase(ruta(QStringLiteral("data/prueba.db")), esquema());
        ad.setNombreServidor(QStringLiteral("SQLite"));
        ad.setNombreBase(QStringLiteral("prueba.db"));
        ASSERT_TRUE(ad.Conectar()) << errores();
    }

    // The error collection as text, one error a line.
    std::string errores() {
        std::string r;
        for (int i = 0; i < ad.Conex().Errors().Count(); ++i)
            r += std::to_string(ad.Conex().Errors().Item(i).NativeError) + " " +
                 ad.Conex().Errors().Item(i).Description.toStdString() + "\n";
        return r;
    }

    long primerNativo() { return ad.Conex().Errors().Count() ? ad.Conex().Errors().Item(0).NativeError : 0; }

    // First column of every row joined with "|" (dates as dd/mm/yyyy …).
    QString columna(const QString& sql) {
        Recordset rs;
        ad.AbrirConsulta(sql, rs);
        QStringList r;
        for (; !rs.EOF(); rs.MoveNext()) {
            const QVariant v = rs.valor(0);
            r << (v.isNull() ? QStringLiteral("NULL")
                             : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                                  : v.toString());
        }
        return r.join(u'|');
    }

    AccesoDatos ad;
};
