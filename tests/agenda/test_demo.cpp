// The schedule window tried as a new user would, with keys, clicks and right
// clicks on the demo database.

#include "core/Inicio.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/Programa.h"
#include "tests/agenda/BaseRecurrencias.h"
#include "tests/support/Anchos.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {
using C = FrmQz_Recurrencias;
class Demo : public PruebaRecurrencias {
protected:
    void teclear(CajaTexto* c, const QString& texto) {
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
    void clic(const char* accion) {
        QToolButton* b = ventana->Barrautil1->boton(accion);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
};
}  // namespace

TEST_F(Demo, UnUsuarioProgramaYBorraLaRecurrenciaDeUnaOrden) {
    FrmQz_Recurrencias& w = abrir();
    ComprobarAnchos(&w);
    w.grab().save("/tmp/recurrencias_inactiva.png");
    EXPECT_FALSE(w.Barrautil1->grabarenabled());

    teclear(caja(C::kSucursal), "1");
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kNumero));
    teclear(caja(C::kNumero), "102");
    teclear(caja(C::kLetra), "A");
    ASSERT_EQ(w.IdComprobanteActual, "000100000102A");
    EXPECT_FALSE(caja(C::kCodigo)->text().isEmpty());

    Mensajes::encolarModal([](QWidget* d) {
        QTableView* lista = static_cast<DialogoConsulta*>(d)->lstConsulta();
        const QAbstractItemModel* m = lista->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            if (m->index(f, 0).data().toString() != "ANA" && m->index(f, 0).data().toString() != "LUIS") continue;
            lista->setCurrentIndex(m->index(f, 0));
            QTest::keyClick(lista, Qt::Key_Space);
        }
        QTest::keyClick(lista, Qt::Key_Return);
        return static_cast<DialogoConsulta*>(d)->result();
    });
    CajaTexto* usuarios = caja(C::kUsuariosNoFin);
    QTest::mouseClick(usuarios, Qt::RightButton, {}, usuarios->rect().center());
    EXPECT_EQ(usuarios->text(), "ANA;LUIS");
    ComprobarAnchos(&w);
    w.grab().save("/tmp/recurrencias_cargada.png");

    clic("GRABAR");
    EXPECT_EQ(filas("SELECT frecuencia, usuarios_no_fin FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
              QStringList{"D|ANA;LUIS"});
    EXPECT_TRUE(caja(C::kSucursal)->isEnabled());

    teclear(caja(C::kSucursal), "1");
    teclear(caja(C::kNumero), "102");
    teclear(caja(C::kLetra), "A");
    EXPECT_EQ(usuarios->text(), "ANA;LUIS");
    Mensajes::encolarRespuesta(Respuesta::vbNo);
    clic("BORRAR");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"), QStringList{"1"});
    EXPECT_FALSE(caja(C::kSucursal)->isEnabled());
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    clic("BORRAR");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"), QStringList{"0"});
    EXPECT_TRUE(caja(C::kSucursal)->isEnabled());
}

TEST_F(Demo, UnaCorridaConLaOrdenComoValorDeLanzamiento) {
    InicializarSistema();
    FrmQz_Recurrencias& w = abrir("000100000101A");
    EXPECT_TRUE(w.optSemanal->isChecked());
    EXPECT_EQ(caja(C::kCada)->text(), "2");
    ComprobarAnchos(&w);
    w.grab().save("/tmp/recurrencias_lanzamiento.png");
    CajaTexto* cada = caja(C::kCada);
    ASSERT_EQ(QApplication::focusWidget(), cada);
    QTest::keyClick(cada, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cada, "3");
    EXPECT_THROW(QTest::keyClick(cada, Qt::Key_F2), ProgramaTerminado);
    ventana.reset();
    conectarDemo();
    EXPECT_EQ(filas("SELECT frecuencia, cada, usuarios_no_fin FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000101A'"),
              QStringList{"S|3|ANA;JUAN"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Control_Acceso WHERE EGRESO IS NULL"), QStringList{"0"});
}
