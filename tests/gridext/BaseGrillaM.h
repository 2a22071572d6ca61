#pragma once
// An extended grid test: the system's schema in the test's folder, connected
// as the main instance, with a table T of 120 rows (CODIGO "C001".."C120",
// NOMBRE "n1".."n120") for the grid to page.

#include "gridext/QvDbGridM.h"
#include "platform/ui/FlexGrid.h"
#include "tests/core/BaseEsquema.h"

class PruebaGrillaM : public PruebaConEsquema {
protected:
    void SetUp() override {
        PruebaConEsquema::SetUp();
        ejecutar("CREATE TABLE T (CODIGO VARCHAR(5) COLLATE QVTEXTO PRIMARY KEY, NOMBRE NVARCHAR(20) COLLATE QVTEXTO)");
        ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                 "INSERT INTO T SELECT printf('C%03d', i), 'n' || i FROM n");
    }

    // The grid set as its host sets it, then loaded.
    void cargar(QvDbGridM& g, qint32 tamano = 50) {
        g.setPrimaryKey(QStringLiteral("CODIGO"));
        g.setPageSize(tamano);
        g.setSQL(QStringLiteral("SELECT NOMBRE FROM T"));
        g.LoadQvDBGrid();
    }

    template <class T>
    static T* hijo(QvDbGridM& g, const char* nombre) {
        return g.findChild<T*>(QString::fromLatin1(nombre));
    }
};
