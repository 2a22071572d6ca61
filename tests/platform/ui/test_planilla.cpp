// The listing window over a view: rows by blocks, the caller's filter, names only.

#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/Planilla.h"
#include "platform/ui/VentanaPlanilla.h"
#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"
#include "tests/support/Anchos.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

// The view has 600 rows, more than two blocks of 256, so that after one scroll there is still
// something left to read. Row i has i in cada, and every third row has frecuencia S: rows 3, 6, 9
// and so on.
const char* kEsquema = R"(
CREATE TABLE T_RECURRENCIAS (IDCOMPROBANTE NVARCHAR(13) COLLATE QVTEXTO, frecuencia NVARCHAR(1) COLLATE QVTEXTO,
  cada INT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
  INSERT INTO T_RECURRENCIAS SELECT printf('0001%08dA', i), CASE WHEN i % 3 = 0 THEN 'S' ELSE 'M' END, i FROM n;
CREATE VIEW v_qz_recurrencias AS SELECT IDCOMPROBANTE, frecuencia, cada FROM T_RECURRENCIAS;
)";

class PlanillaPrueba : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
    void SetUp() override {
        BaseConectada::SetUp();
        // The connection is given as a function returning a reference to the fixture's own ad, set
        // once the base class has finished its SetUp.
        planilla.fijarConexion([this]() -> AccesoDatos& { return ad; });
    }

    // Queues the window's handling: what it shows first, then after scrolling to the end once.
    void mirar() {
        // Must be called before MostrarVista, which runs this function when it shows the window.
        // What is seen goes into the fixture's fields, so that each test can check it after the
        // window has closed.
        Mensajes::encolarModal([this](QWidget* w) {
            auto* v = qobject_cast<VentanaPlanilla*>(w);
            EXPECT_NE(v, nullptr);
            if (!v) return 0;
            titulo = v->windowTitle();
            v->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
            primeras = v->grdPlanilla()->model()->rowCount();
            textoFilas = v->lblFilas()->text();
            ComprobarAnchos(v);
            v->grdPlanilla()->scrollToBottom();
            // Pending events are handled before counting again, so that work left queued by the
            // scroll is done.
            QCoreApplication::processEvents();
            luego = v->grdPlanilla()->model()->rowCount();
            QTest::keyClick(v->grdPlanilla(), Qt::Key_Escape);
            EXPECT_FALSE(v->isVisible());
            return v->result();
        });
    }

    Planilla planilla;
    QString titulo, textoFilas;
    int primeras = -1, luego = -1;
};

TEST_F(PlanillaPrueba, LeeUnBloquePorCadaTramoQueMuestra) {
    mirar();
    planilla.MostrarVista("v_qz_recurrencias", ad.CadenaConexion(), "Recurrencias", "");
    EXPECT_EQ(titulo, "Recurrencias");
    EXPECT_EQ(primeras, ModeloConsulta::kPagina);
    // The first block is 256 of the 600 rows, hence the mention of more; one scroll to the end
    // brings the count to 512.
    EXPECT_EQ(textoFilas, "256 filas leídas, hay más");
    EXPECT_EQ(luego, 2 * ModeloConsulta::kPagina);
}

TEST_F(PlanillaPrueba, FiltroDelLlamadorYTituloPorDefecto) {
    mirar();
    // Multiples of 3 up to 30 make 10 rows, under one block, so the label gives a plain total. The
    // filter ends in an SQL comment, which would swallow whatever followed it on the same line of
    // the query. With an empty title the window shows the view's name as it was passed, brackets
    // included.
    planilla.MostrarVista("[v_qz_recurrencias]", ad.CadenaConexion(), "", "frecuencia = 'S' AND cada <= 30 -- semanales");
    EXPECT_EQ(titulo, "[v_qz_recurrencias]");
    EXPECT_EQ(primeras, 10);
    EXPECT_EQ(textoFilas, "10 filas");
}

TEST_F(PlanillaPrueba, SoloNombresYVistasQueExisten) {
    for (const char* vista : {"v_qz_recurrencias; DELETE FROM T_RECURRENCIAS", "v_qz_recurrencias x", "NO_EXISTE", ""})
        EXPECT_THROW(planilla.MostrarVista(vista, ad.CadenaConexion(), "X"), vb::ErrorVB) << vista;
    // No window was registered, so each refusal came before anything was shown, and the 600 rows
    // below prove that the DELETE in the first name did not run.
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_EQ(columna("SELECT COUNT(*) FROM T_RECURRENCIAS"), "600");
}

}  // namespace
