#pragma once
// Fixture of the main window's tests: a copy of the demo database in the
// program folder's data, connected as the suite's launch string would connect
// it, so that the window's start-up renews the run instead of connecting again.

#include "core/Dll_Display.h"
#include "core/Globales.h"
#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"
#include "tracking/FrmEquiposSinRep.h"
#include "tracking/FrmSeguimiento.h"

#include <QDir>
#include <QTest>
#include <memory>

// The boxes shown so far, as "kind:title".
inline QStringList CuadrosMostrados() {
    QStringList r;
    for (const auto& m : Mensajes::registro()) r << m.tipo + ":" + m.titulo;
    return r;
}

class PruebaVentana : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        liberarAccesoDatos();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("data")));
        orvdb::CrearDemo(ruta(QStringLiteral("data/demo.db")));
        ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=demo.db; @usuario=DEMO;")));
        // The demo's equipment over 120000 hours would raise the start-up
        // warning in every test; the tests of the lists keep them.
        if (!conAvisoInicial()) {
            ASSERT_TRUE(gAccesoDatos().EjecutarComando(
                QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsActuales=119000 WHERE HsActuales>=120000")));
        }
    }
    virtual bool conAvisoInicial() const { return false; }

    void TearDown() override {
        ventana.reset();
        liberarFrmEquiposSinRep();
        liberarCartel();
        PruebaConBase::TearDown();
    }

    // The window, loaded as the program opens it.
    FrmSeguimiento& abrir() {
        ventana = std::make_unique<FrmSeguimiento>();
        ventana->Form_Load();
        return *ventana;
    }

    static void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    std::unique_ptr<FrmSeguimiento> ventana;
};
