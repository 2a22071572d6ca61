#pragma once
// An extended grid test on the demo database: the demo built in the test's
// data folder and connected as the main instance, as a new user would start.

#include "core/Globales.h"
#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "tests/support/Entorno.h"

#include <QDir>

class PruebaDemoM : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath("data"));
        liberarAccesoDatos();
        orvdb::CrearDemo(ruta("data/demo.db"));
        ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, " ; @server=sqlite; @dbname=demo.db; @usuario=ANA;"));
    }
    void TearDown() override {
        liberarAccesoDatos();
        PruebaConCarpeta::TearDown();
    }
};
