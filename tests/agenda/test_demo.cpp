// The schedule window tried as a new user would, with keys, clicks and right
// clicks on the demo database.

#include "core/Inicio.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/CajaVariasLineas.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/Programa.h"
#include "tests/agenda/BaseRecurrencias.h"
#include "tests/support/Anchos.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {
using C = FrmQz_Recurrencias;
// Helpers that act as the user does. Both send real Qt events, so the window's own key and click
// handling runs instead of being bypassed by a direct call.
class Demo : public PruebaRecurrencias {
protected:
    // Types into the box and confirms with Return. Nothing is cleared first, so a caller that
    // wants exactly this text must start from an empty or selected box.
    void teclear(CajaTexto* c, const QString& texto) {
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
    // The bar must have a button for accion, because the pointer is used at once. The point
    // clicked is in the button's own coordinates.
    void clic(const char* accion) {
        QToolButton* b = ventana->Barrautil1->boton(accion);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
};
}  // namespace

// One recurrence through its whole life: the order is entered in three boxes, users are picked in
// the lookup, the row is saved, read back, and deleted only after a Yes.
TEST_F(Demo, UnUsuarioProgramaYBorraLaRecurrenciaDeUnaOrden) {
    FrmQz_Recurrencias& w = abrir();
    ComprobarAnchos(&w);
    w.grab().save("/tmp/recurrencias_inactiva.png");
    EXPECT_FALSE(w.Barrautil1->grabarenabled());

    teclear(caja(C::kSucursal), "1");
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kNumero));
    teclear(caja(C::kNumero), "102");
    teclear(caja(C::kLetra), "A");
    // The key joins the branch padded to four digits, the number padded to eight and the letter:
    // 1, 102 and A give 0001, 00000102 and A. The test stops here on a mismatch, since every later
    // query uses this key.
    ASSERT_EQ(w.IdComprobanteActual, "000100000102A");
    EXPECT_FALSE(caja(C::kCodigo)->text().isEmpty());

    // Queued before the right click below, because the lookup is modal and the click would not
    // return until something drives the dialog.
    Mensajes::encolarModal([](QWidget* d) {
        QTableView* lista = static_cast<DialogoConsulta*>(d)->lstConsulta();
        const QAbstractItemModel* m = lista->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            // Space marks a row and the loop goes on, so both users end up marked before Return
            // accepts the list.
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
    // filas gives one string per row with the columns joined by "|". The frequency is D although
    // the test never chose one.
    EXPECT_EQ(filas("SELECT frecuencia, usuarios_no_fin FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
              QStringList{"D|ANA;LUIS"});
    // The branch box is enabled again after the save, so another order can be entered.
    EXPECT_TRUE(caja(C::kSucursal)->isEnabled());

    teclear(caja(C::kSucursal), "1");
    teclear(caja(C::kNumero), "102");
    teclear(caja(C::kLetra), "A");
    // The order was entered again by its three boxes, so this text must match the list saved
    // above.
    EXPECT_EQ(usuarios->text(), "ANA;LUIS");
    // The answer has to wait in the queue before the click, as the question blocks. After No, the
    // row stays and the branch box stays locked, with the order still loaded.
    Mensajes::encolarRespuesta(Respuesta::vbNo);
    clic("BORRAR");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"), QStringList{"1"});
    EXPECT_FALSE(caja(C::kSucursal)->isEnabled());
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    clic("BORRAR");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"), QStringList{"0"});
    EXPECT_TRUE(caja(C::kSucursal)->isEnabled());
}

// Opened with the order as launch value, the window loads it without typing, and F2 saves and ends
// the run. The stored recurrence is weekly, every 2.
TEST_F(Demo, UnaCorridaConLaOrdenComoValorDeLanzamiento) {
    InicializarSistema();
    FrmQz_Recurrencias& w = abrir("000100000101A");
    EXPECT_TRUE(w.optSemanal->isChecked());
    EXPECT_EQ(caja(C::kCada)->text(), "2");
    ComprobarAnchos(&w);
    w.grab().save("/tmp/recurrencias_lanzamiento.png");
    CajaTexto* cada = caja(C::kCada);
    ASSERT_EQ(QApplication::focusWidget(), cada);
    // Selecting all makes the typed 3 replace the loaded 2 instead of joining it.
    QTest::keyClick(cada, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cada, "3");
    // The end of the program reaches the test as an exception, so nothing after the save runs
    // inside the window.
    EXPECT_THROW(QTest::keyClick(cada, Qt::Key_F2), ProgramaTerminado);
    // The window is destroyed and the demo database connected again before the queries below look
    // at what the run left behind.
    ventana.reset();
    conectarDemo();
    EXPECT_EQ(filas("SELECT frecuencia, cada, usuarios_no_fin FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000101A'"),
              QStringList{"S|3|ANA;JUAN"});
    // No access record may stay without its exit once the run has ended.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Control_Acceso WHERE EGRESO IS NULL"), QStringList{"0"});
}

// The interval and the repetitions take digits only, typed or pasted; a value
// that reaches them otherwise and cannot be stored is refused, naming its box,
// before anything is written.
TEST_F(Demo, LosNumerosDeLaRecurrenciaSonCifras) {
    FrmQz_Recurrencias& w = abrir();
    teclear(caja(C::kSucursal), "1");
    teclear(caja(C::kNumero), "102");
    teclear(caja(C::kLetra), "A");
    ASSERT_EQ(w.IdComprobanteActual, "000100000102A");
    for (C::Caja i : {C::kCada, C::kRepeticiones}) {
        ASSERT_TRUE(caja(i)->isEnabled()) << i;
        caja(i)->setFocus();
        caja(i)->clear();
        QTest::keyClicks(caja(i), "abc");
        EXPECT_EQ(caja(i)->text(), "") << i;
        // The filter works key by key: of 1e3 only the e is dropped, which leaves 13.
        QTest::keyClicks(caja(i), "1e3");
        EXPECT_EQ(caja(i)->text(), "13") << i;
    }

    // Each case spoils one box and keeps the other valid, so the message can name only that box.
    // 2147483648 is one above the largest signed 32-bit integer.
    const struct {
        const char *cada, *repeticiones, *caja;
    } casos[] = {
        {"abc", "2", "Cada"},
        {"1e3", "2", "Cada"},
        {"3", "abc", "Finalizar después de"},
        {"3", "1e3", "Finalizar después de"},
        {"3", "2147483648", "Finalizar después de"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cada) + " " + c.repeticiones);
        // setText sends no key events, so these values reach the boxes without passing the digit
        // filter checked above.
        caja(C::kCada)->setText(c.cada);
        caja(C::kRepeticiones)->setText(c.repeticiones);
        // Emptying the log first leaves avisos() with this case's message alone.
        Mensajes::limpiar();
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        clic("GRABAR");
        EXPECT_EQ(avisos(), QStringList{QStringLiteral("Aviso al operador...|\"%1\" debe ser un número entero de hasta "
                                                       "2147483647.")
                                            .arg(QString::fromUtf8(c.caja))});
        EXPECT_EQ(filas("SELECT COUNT(*) FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
                  QStringList{"0"});
    }
    // The largest value allowed is stored, and the five refusals before it have not blocked the
    // window.
    caja(C::kCada)->setText("3");
    caja(C::kRepeticiones)->setText("2147483647");
    clic("GRABAR");
    EXPECT_EQ(filas("SELECT cada, total_repeticiones FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
              QStringList{"3|2147483647"});
}

// "Características" and the two user lists show several lines with a vertical
// scroll bar; the user lists take keys, clicks and the lookup in them.
TEST_F(Demo, LasCajasDeVariasLineas) {
    // Written before the order is loaded, so that the box receives four lines separated by CR LF.
    ASSERT_TRUE(gAccesoDatos().EjecutarComando(
        "UPDATE V_MA_MANTENIMIENTOS SET Caracteristicas = ? "
        "WHERE CODIGO = (SELECT CODIGOMANT FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000102A')",
        {"Motor diesel 4 cilindros\r\nTanque de 200 litros\r\nCabina insonorizada\r\nTablero digital"}));
    FrmQz_Recurrencias& w = abrir();
    teclear(caja(C::kSucursal), "1");
    teclear(caja(C::kNumero), "102");
    teclear(caja(C::kLetra), "A");
    ASSERT_EQ(w.IdComprobanteActual, "000100000102A");

    for (C::Caja i : {C::kCaracteristicas, C::kUsuariosNoFin, C::kUsuariosSiFin}) {
        // The cast yields null for a box of another type, and the assertion stops the test before
        // the pointer is used.
        auto* varias = qobject_cast<CajaVariasLineas*>(caja(i));
        ASSERT_NE(varias, nullptr) << i;
        EXPECT_EQ(varias->editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << i;
        EXPECT_GE(varias->height(), 2 * varias->fontMetrics().lineSpacing()) << i;
        EXPECT_EQ(varias->editor()->geometry(), varias->rect()) << i;
    }
    auto* carac = qobject_cast<CajaVariasLineas*>(caja(C::kCaracteristicas));
    // The stored CR LF pairs come back as single line feeds, with no blank lines between them.
    EXPECT_EQ(carac->editor()->toPlainText(),
              "Motor diesel 4 cilindros\nTanque de 200 litros\nCabina insonorizada\nTablero digital");
    // A maximum above 0 means that the four lines do not all fit, so the bar has something to
    // scroll.
    EXPECT_GT(carac->editor()->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(carac->height(), 3 * carac->fontMetrics().lineSpacing());
    ComprobarAnchos(&w);
    w.grab().save("/tmp/recurrencias_varias_lineas.png");

    // Typed where the user types, the names reach the box; Enter adds no line
    // and goes on to the next box.
    auto* no = qobject_cast<CajaVariasLineas*>(caja(C::kUsuariosNoFin));
    // The click goes to the viewport, the child widget that receives mouse events in a Qt scroll
    // area.
    QTest::mouseClick(no->editor()->viewport(), Qt::LeftButton);
    // The box itself must report the focus, although the click landed on the editor inside it.
    EXPECT_TRUE(no->hasFocus());
    EXPECT_EQ(w.IndiceCampo, C::kUsuariosNoFin);
    QTest::keyClicks(no->editor(), "ANA;LUIS");
    QTest::keyClick(no->editor(), Qt::Key_Return);
    EXPECT_EQ(no->text(), "ANA;LUIS");
    EXPECT_FALSE(no->hasFocus());

    // A right click on the list opens its lookup, which appends to it.
    Mensajes::encolarModal([](QWidget* d) {
        QTableView* lista = static_cast<DialogoConsulta*>(d)->lstConsulta();
        const QAbstractItemModel* m = lista->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            if (m->index(f, 0).data().toString() != "JUAN") continue;
            lista->setCurrentIndex(m->index(f, 0));
            QTest::keyClick(lista, Qt::Key_Space);
        }
        QTest::keyClick(lista, Qt::Key_Return);
        return static_cast<DialogoConsulta*>(d)->result();
    });
    QTest::mouseClick(no->editor()->viewport(), Qt::RightButton);
    // Nothing left in the queue shows that the right click did open the dialog and the handler
    // above ran.
    EXPECT_EQ(Mensajes::pendientes(), 0);
    EXPECT_EQ(no->text(), "ANA;LUIS;JUAN");
    EXPECT_EQ(no->editor()->toPlainText(), "ANA;LUIS;JUAN");

    clic("GRABAR");
    EXPECT_EQ(filas("SELECT usuarios_no_fin FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
              QStringList{"ANA;LUIS;JUAN"});
}
