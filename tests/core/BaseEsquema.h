#pragma once
// Fixture of the start-up and window-routine tests: a main database made from
// the system's schema (with the statistics database beside it) in the test's
// folder, connected as the main instance.

#include "core/Dll_Display.h"
#include "db/CrearBase.h"
#include "tests/core/BaseDePrueba.h"

class PruebaConEsquema : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        liberarAccesoDatos();
        orvdb::CrearBase(rutaBase());
        orvdb::CrearBaseEstadisticas(orvdb::rutaEstadisticas(rutaBase()));
        conectarBase();
    }

    // Connects the main instance to the test's database as ANA.
    void conectarBase() {
        AccesoDatos& acceso = gAccesoDatos();
        acceso.setNombreServidor("sqlite");
        acceso.setNombreBase(rutaBase());
        acceso.setNombreUsuario("ANA");
        ASSERT_TRUE(acceso.Conectar());
    }

    void TearDown() override {
        liberarCartel();
        PruebaConBase::TearDown();
    }

    QString rutaBase() const { return ruta("empresa.db"); }
};
