#pragma once
// Address files for the tests, made on the spot: CSV and text as raw bytes,
// Excel 97-2003 workbooks through python3-xlwt, dBase tables through
// shapelib's writer and SQLite files through the C API; Access files through
// a stand-in for mdbtools.

#include "platform/db/ApiMdb.h"
#include "tests/support/Entorno.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <sqlite3.h>

inline void escribirBytes(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(bytes);
}

// `hojas` is the JSON of tests/support/hacer_libro_xls.py: {"Hoja1": [["Nombre", …], …]}.
inline void escribirLibroXls(const QString& ruta, const QByteArray& hojas) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {rutaFuente(QStringLiteral("tests/support/hacer_libro_xls.py")), ruta});
    ASSERT_TRUE(p.waitForStarted());
    p.write(hojas);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// A dBase field: name, native type ('C', 'N', 'D', 'M'), width, decimals.
struct CampoDbf {
    const char* nombre;
    char tipo;
    int ancho;
    int decimales;
};

// Rows as Windows-1252 byte strings in the file's own form (dates yyyymmdd);
// a null QByteArray is a Null value; `borradas` are marked deleted.
inline void escribirDbf(const QString& ruta, const QVector<CampoDbf>& campos, const QVector<QVector<QByteArray>>& filas,
                        const QVector<int>& borradas = {}) {
    DBFHandle h = DBFCreateEx(QFile::encodeName(ruta).constData(), "LDID/87");
    ASSERT_NE(h, nullptr);
    for (const CampoDbf& c : campos) DBFAddNativeFieldType(h, c.nombre, c.tipo, c.ancho, c.decimales);
    for (int r = 0; r < filas.size(); ++r)
        for (int i = 0; i < filas.at(r).size(); ++i) {
            const QByteArray& v = filas.at(r).at(i);
            if (v.isNull()) DBFWriteNULLAttribute(h, r, i);
            else DBFWriteAttributeDirectly(h, r, i, const_cast<char*>(v.constData()));
        }
    for (int r : borradas) DBFMarkRecordDeleted(h, r, 1);
    DBFClose(h);
}

inline void escribirSqlite(const QString& ruta, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Stands in for mdbtools: a catalog of tables held in memory.
struct TablaFalsa {
    QString nombre;
    QStringList columnas;
    QVector<QVector<QVariant>> filas;
};

class MdbFalsa : public ApiMdb {
public:
    explicit MdbFalsa(QVector<TablaFalsa> tablas) : tablas_(std::move(tablas)) {}
    bool abrir(const QString& ruta) override { return QFile(ruta).size() > 0; }
    QStringList tablas() override {
        QStringList r;
        for (const TablaFalsa& t : tablas_) r << t.nombre;
        return r;
    }
    bool leer(const QString& tabla, DestinoTabla& destino) override {
        for (const TablaFalsa& t : tablas_)
            if (t.nombre.compare(tabla, Qt::CaseInsensitive) == 0) {
                destino.columnas(t.columnas);
                for (const auto& f : t.filas) destino.fila(f);
                return true;
            }
        return false;
    }
    void cerrar() override {}

private:
    QVector<TablaFalsa> tablas_;
};
