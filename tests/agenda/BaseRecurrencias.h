#pragma once
// Fixture of the schedule window's tests: a copy of the demo database in the
// program folder's data, connected as the run's start-up leaves it, and the
// window opened as a run with the switch opens it.

#include "agenda/FrmQz_Recurrencias.h"
#include "core/Globales.h"
#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"

#include <QDir>
#include <QTest>
#include <memory>
#include <ostream>
#include <sqlite3.h>

inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

class PruebaRecurrencias : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("data")));
        orvdb::CrearDemo(ruta(QStringLiteral("data/demo.db")));
        conectarDemo();
    }

    void TearDown() override {
        ventana.reset();
        PruebaConBase::TearDown();
    }

    static void conectarDemo() {
        liberarAccesoDatos();
        ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=demo.db; @usuario=DEMO;")));
    }

    // Runs SQLite's own text on the demo file, past the program's rewrite (a trigger).
    void sqliteDirecto(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta(QStringLiteral("data/demo.db")).toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The window shown and activated, with `lanzamiento` as the launch value.
    FrmQz_Recurrencias& abrir(const QString& lanzamiento = QString()) {
        gParametroAdicional = lanzamiento;
        ventana = std::make_unique<FrmQz_Recurrencias>();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    CajaTexto* caja(FrmQz_Recurrencias::Caja i) const { return ventana->txtfields(i); }

    // Types the id's three parts and presses Enter in the letter box.
    void cargar(const QString& sucursal, const QString& numero, const QString& letra) {
        for (auto [i, texto] : {std::pair{FrmQz_Recurrencias::kSucursal, sucursal}, {FrmQz_Recurrencias::kNumero, numero},
                                {FrmQz_Recurrencias::kLetra, letra}}) {
            caja(i)->setFocus();
            caja(i)->selectAll();
            QTest::keyClicks(caja(i), texto);
        }
        QTest::keyClick(caja(FrmQz_Recurrencias::kLetra), Qt::Key_Return);
    }

    static QStringList recurrencia(const QString& id) {
        return filas(QStringLiteral("SELECT cuenta, trim(CodigoMant), Medidas, frecuencia, cada, km_inicial, "
                                    "solodiaslaborables, repeticiones, total_repeticiones, total_kilometros, finalizado, "
                                    "actualizado, usuarios_no_fin, usuarios_si_fin FROM V_QZ_RECURRENCIAS "
                                    "WHERE IdComprobante = '%1'")
                         .arg(id));
    }

    // The texts of the message boxes shown so far.
    static QStringList avisos() {
        QStringList r;
        for (const auto& m : Mensajes::registro()) r << m.titulo + "|" + m.texto;
        return r;
    }

    std::unique_ptr<FrmQz_Recurrencias> ventana;
};
