#pragma once
// A grid test: the shared data-access instance connected to data/prueba.db,
// made (as the data-access tests make theirs) from the test's own schema, and
// a QvDbGrid set as the hosts set it.

#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "tests/grid/ImprimirQt.h"
#include "tests/platform/db/BaseDePrueba.h"
#include "tests/support/Entorno.h"

#include <QDir>
#include <gtest/gtest.h>

class PruebaGrilla : public PruebaConCarpeta {
protected:
    virtual const char* esquema() const = 0;

    void SetUp() override {
        PruebaConCarpeta::SetUp();
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("data")));
        crearBase(ruta(QStringLiteral("data/prueba.db")), esquema());
        ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=prueba.db; @usuario=ANA;")));
    }

    void TearDown() override {
        liberarAccesoDatos();
        PruebaConCarpeta::TearDown();
    }

    // A grid set as the tracking window sets its own before each search.
    void preparar(QvDbGrid& g, const QString& sql, qint32 tamano) {
        g.setConString(gAccesoDatos().CadenaConexion());
        g.setPrimaryKey(QStringLiteral("CODIGO"));
        g.setPageSize(tamano);
        g.setSQL(sql);
        g.pColorIntercalado = true;
        g.setColumnas(true);
    }

    // The texts of one grid column, rows 1 to the last.
    static QStringList columna(const FlexGrid& f, int c) {
        QStringList r;
        for (int i = 1; i < f.Rows(); ++i) r << f.TextMatrix(i, c);
        return r;
    }
    static QStringList cabecera(const FlexGrid& f) {
        QStringList r;
        for (int c = 0; c < f.Cols(); ++c) r << f.TextMatrix(0, c);
        return r;
    }
};
