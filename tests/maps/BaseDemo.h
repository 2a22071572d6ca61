#pragma once
// Fixture of the map window's tests on the demo database: the demo built for
// today in the test's folder, connected as the main instance.

#include "core/Dll_Display.h"
#include "db/CrearBase.h"
#include "tests/core/BaseDePrueba.h"
#include "tests/grid/ImprimirQt.h"

class PruebaDemo : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        liberarAccesoDatos();
        orvdb::CrearDemo(ruta("demo.db"));
        AccesoDatos& acceso = gAccesoDatos();
        acceso.setNombreServidor("sqlite");
        acceso.setNombreBase(ruta("demo.db"));
        acceso.setNombreUsuario("demo");
        ASSERT_TRUE(acceso.Conectar());
    }

    void TearDown() override {
        liberarCartel();
        PruebaConBase::TearDown();
    }
};
