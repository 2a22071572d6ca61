// The form binder over a window's text boxes, driven as the data-entry windows drive it.

#include "platform/ui/CajaMemo.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/CamposForm.h"
#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The tests lean on these details: lengths 13 and 15 become the boxes' maximum lengths, the date
// at midnight is shown without a time, and the NULL name must load as an empty text.
const char* kEsquema = R"(
CREATE TABLE V_MV_CPTE (IDCOMPROBANTE NVARCHAR(13) COLLATE QVTEXTO PRIMARY KEY, CUENTA NVARCHAR(15) COLLATE QVTEXTO,
  NUMERO INT, IMPORTE DECIMAL(12,2), FECHAESTINICIO DATETIME COLLATE QVFECHA, Nombre NVARCHAR(60) COLLATE QVTEXTO);
INSERT INTO V_MV_CPTE VALUES ('0001000000012A', 'C1', 12, 10.5, '2026-03-15 00:00:00', NULL);
)";

// A window with a bound box array, as the schedule window has one.
struct Ventana {
    // Each box starts with "viejo" and its field name, so a box left alone can be told from one
    // that was written or cleared.
    explicit Ventana(const QStringList& campos) {
        auto* capa = new QVBoxLayout(&w);
        for (const QString& campo : campos) {
            auto* caja = new CajaTexto(&w);
            caja->setObjectName("txtfields_" + QString::number(cajas.size()));
            caja->setDataField(campo);
            caja->setText("viejo " + campo);
            capa->addWidget(caja);
            cajas << caja;
        }
    }
    QWidget w;
    // Plain pointers in index order; w, as the parent, owns the boxes.
    ArregloCajas cajas;
};

class Binder : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
    void SetUp() override {
        BaseConectada::SetUp();
        // The binder receives a function that yields the fixture's connection by reference, not a
        // connection of its own. Capturing this is sound because the binder is a member of the
        // same fixture.
        binder.fijarConexion([this]() -> AccesoDatos& { return ad; });
    }
    CamposForm binder;
};

TEST(CamposForm, BuscarIndiceCampoEnCualquierLetra) {
    // The search ignores case but compares the whole name: "Letra " with its trailing blank finds
    // nothing, and -1 stands for not found.
    Ventana v({"Sucursal", "Numero", "LETRA", ""});
    const CamposForm binder;
    EXPECT_EQ(binder.BuscarIndiceCampo("letra", v.cajas), 2);
    EXPECT_EQ(binder.BuscarIndiceCampo("SUCURSAL", v.cajas), 0);
    EXPECT_EQ(binder.BuscarIndiceCampo("Cada", v.cajas), -1);
    EXPECT_EQ(binder.BuscarIndiceCampo("Letra ", v.cajas), -1);
}

TEST_F(Binder, AsociarTablaGuardaTiposYTamanos) {
    // Field and table names differ in case from the schema on purpose. "Cada" is no column, so its
    // box gets type 0 and the limit 32767.
    Ventana v({"idcomprobante", "Cuenta", "NUMERO", "Importe", "FechaEstInicio", "Cada"});
    binder.AsociarTabla(v.cajas, "v_mv_cpte", ad.CadenaConexion());
    EXPECT_EQ(v.cajas[0]->tipoColumna(), TipoAdo::adVarWChar);
    EXPECT_EQ(v.cajas[0]->maxLength(), 13);
    EXPECT_EQ(v.cajas[1]->maxLength(), 15);
    EXPECT_EQ(v.cajas[2]->tipoColumna(), TipoAdo::adInteger);
    EXPECT_EQ(v.cajas[3]->tipoColumna(), TipoAdo::adNumeric);
    EXPECT_EQ(v.cajas[4]->tipoColumna(), TipoAdo::adDBTimeStamp);
    EXPECT_EQ(v.cajas[5]->tipoColumna(), 0);
    EXPECT_EQ(v.cajas[5]->maxLength(), 32767);

    // A name that is not an existing table throws, including one with a statement attached. The
    // checks after the loop show that the boxes keep their earlier types and that the row is still
    // there.
    for (const char* tabla : {"V_MV_CPTE; DELETE FROM V_MV_CPTE", "NO_EXISTE"})
        EXPECT_THROW(binder.AsociarTabla(v.cajas, tabla), vb::ErrorVB) << tabla;
    EXPECT_EQ(v.cajas[0]->tipoColumna(), TipoAdo::adVarWChar);
    EXPECT_EQ(columna("SELECT COUNT(*) FROM V_MV_CPTE"), "1");
}

// Mode 1 clears the detail boxes: those whose field is no column of the associated table.
TEST_F(Binder, InicializarCamposTodoOSoloElDetalle) {
    // Two boxes bound to columns, two bound to names the table lacks, and one with no field. The
    // last is never cleared, in either mode.
    Ventana v({"IDCOMPROBANTE", "CUENTA", "Cada", "usuarios_no_fin", ""});
    auto* suelta = new QLineEdit("suelta", &v.w);
    auto* memo = new CajaMemo(&v.w);
    memo->setDataField("Detalle");
    auto* memoSuelto = new CajaMemo(&v.w);
    memoSuelto->setText("suelto");
    binder.AsociarTabla(v.cajas, "V_MV_CPTE");
    // The line break must come back as CR LF, just as it was set.
    memo->setText("linea 1\r\nlinea 2");
    EXPECT_EQ(memo->text(), "linea 1\r\nlinea 2");
    // Gives each box a known text again, such as "x IDC", so the lists below show which ones were
    // cleared.
    for (CajaTexto* caja : v.cajas) caja->setText("x " + caja->DataField().left(3));
    // The memo is bound to "Detalle", which is no column either, so it is cleared along with the
    // detail boxes.
    binder.InicializarCampos(&v.w, 1);
    const QStringList detalle = {"x IDC", "x CUE", "", "", "x "};
    for (int i = 0; i < v.cajas.size(); ++i) EXPECT_EQ(v.cajas[i]->text(), detalle[i]) << i;
    EXPECT_EQ(memo->text(), "");
    // Without the mode the bound column boxes are emptied as well. The plain line edit and the
    // memo without a field keep their text throughout.
    binder.InicializarCampos(&v.w);
    const QStringList todo = {"", "", "", "", "x "};
    for (int i = 0; i < v.cajas.size(); ++i) EXPECT_EQ(v.cajas[i]->text(), todo[i]) << i;
    EXPECT_EQ(suelta->text(), "suelta");
    EXPECT_EQ(memoSuelto->text(), "suelto");
}

TEST_F(Binder, CargarControlesPorNombreConNuloVacio) {
    // Boxes are matched to columns by name in any case, not by position. "Cada" has no column and
    // keeps its old text, unlike "NOMBRE", whose NULL empties the box.
    Ventana v({"cuenta", "Numero", "importe", "FECHAESTINICIO", "NOMBRE", "Cada"});
    Recordset rs;
    ad.AbrirConsulta("SELECT * FROM V_MV_CPTE", rs);
    binder.CargarControles(v.cajas, rs);
    const QStringList esperado = {"C1", "12", "10.5", "15/03/2026", "", "viejo Cada"};
    for (int i = 0; i < v.cajas.size(); ++i) EXPECT_EQ(v.cajas[i]->text(), esperado[i]) << i;

    // With no row to load, the boxes must stay as they are instead of being emptied.
    ad.AbrirConsulta("SELECT * FROM V_MV_CPTE WHERE 1 = 0", rs);
    v.cajas[0]->setText("queda");
    binder.CargarControles(v.cajas, rs);
    EXPECT_EQ(v.cajas[0]->text(), "queda");
}

TEST(CamposForm, FiltrarTeclaSegunLaCaja) {
    using namespace TipoAdo;
    // One key press: the box's tag and column type, its text with the cursor or selection, the
    // key, and whether it gets through.
    struct Caso {
        const char* tag;
        int tipo;
        const char* texto;  // "|" marks the cursor; "[…]" the selection
        char tecla;
        bool pasa;
    };
    // The tag decides first, trimmed and in any case: dates take digits and /, times digits and a
    // colon. Other tags leave it to the column type. Integers take digits and a sign at the very
    // start; decimal types also take one point or comma, so "1,2" refuses a second separator.
    // Selected text counts as already replaced, which is why "[1.2]" accepts a new point.
    // Backspace and Enter pass.
    const Caso casos[] = {
        {"fecha", 0, "1|", '5', true},
        {" FECHA ", 0, "15|", '/', true},
        {"fecha", 0, "15|", 'a', false},
        {"fecha", adVarWChar, "|", '-', false},
        {"fecha", 0, "|", '\b', true},
        {"fecha", 0, "|", '\r', true},
        {"FMTHORA", 0, "10|", ':', true},
        {"fmthora", 0, "10|", '/', false},
        {"fmthora", 0, "10|", 'x', false},
        {"", adInteger, "12|", '3', true},
        {"", adInteger, "|12", '-', true},
        {"", adInteger, "1|2", '-', false},
        {"", adInteger, "-|12", '+', false},
        {"", adInteger, "12|", '.', false},
        {"", adInteger, "12|", 'e', false},
        {"", adNumeric, "12|", ',', true},
        {"", adCurrency, "12|", '.', true},
        {"", adDouble, "1.2|", '.', false},
        {"", adNumeric, "1,2|", '.', false},
        {"", adNumeric, "[1.2]|", '.', true},
        {"", adNumeric, "[1.]2|", '5', true},
        {"", adNumeric, "|", '+', true},
        {"", adNumeric, "|", ' ', false},
        {"", adVarWChar, "ab|", 'z', true},
        {"", adVarWChar, "|", '/', true},
        {"", 0, "|", '%', true},
        {"PARTNER", adInteger, "|", 'x', false},
    };
    const CamposForm binder;
    for (const Caso& c : casos) {
        CajaTexto caja;
        caja.setTag(c.tag);
        caja.fijarColumna(c.tipo, 10);
        QString texto = QString::fromUtf8(c.texto);
        // The cursor mark is removed before the brackets are located, so their positions do not
        // count it. Rows with brackets ignore the cursor position.
        const int cursor = texto.indexOf('|');
        texto.remove('|');
        const int abre = texto.indexOf('['), cierra = texto.indexOf(']');
        texto.remove('[').remove(']');
        caja.setText(texto);
        // For "[1.]2" the brackets are at 0 and 3, so 3 - 0 - 1 = 2 characters are selected: "1.".
        if (abre >= 0) caja.setSelection(abre, cierra - abre - 1);
        else caja.setCursorPosition(cursor);
        int ascii = c.tecla;
        // The key is passed by reference: 0 afterwards means it was swallowed, and an accepted key
        // keeps its value.
        binder.FiltrarTecla(&caja, ascii);
        EXPECT_EQ(ascii, c.pasa ? int(c.tecla) : 0) << c.tag << " " << c.tipo << " " << c.texto << " " << c.tecla;
    }
    // A plain line edit tagged as a date box is filtered the same way.
    QLineEdit suelta;
    // On a plain QLineEdit the tag is a dynamic property, so the filter does not depend on the box
    // being a CajaTexto.
    suelta.setProperty("Tag", "fecha");
    int letra = 'q';
    binder.FiltrarTecla(&suelta, letra);
    EXPECT_EQ(letra, 0);
}

TEST(CamposForm, TeclaValidaSoloEnter) {
    const CamposForm binder;
    for (int tecla : {13, 9, 27, 113, 40, 0}) EXPECT_EQ(binder.TeclaValida(tecla), tecla == 13) << tecla;
}

// Enter moves on to the next enabled, visible control that takes the focus by Tab, in tab order.
TEST(CamposForm, NavegarCamposSiguienteEnOrdenDeTabulacion) {
    QWidget w;
    auto* capa = new QVBoxLayout(&w);
    auto caja = [&](const QString& nombre) {
        auto* c = new CajaTexto(&w);
        c->setObjectName(nombre);
        capa->addWidget(c);
        return c;
    };
    CajaTexto* a = caja("a");
    CajaTexto* b = caja("b");
    auto* etiqueta = new QLabel("Cuenta", &w);
    capa->addWidget(etiqueta);
    CajaTexto* apagada = caja("apagada");
    apagada->setEnabled(false);
    CajaTexto* oculta = caja("oculta");
    CajaTexto* c = caja("c");
    auto* sinFoco = new QPushButton("x", &w);
    // Takes the focus by click but not by Tab, so Enter has to pass over it.
    sinFoco->setFocusPolicy(Qt::ClickFocus);
    capa->addWidget(sinFoco);
    CajaTexto* d = caja("d");
    // Tab order other than creation order: a, c, b, apagada, oculta, x, d.
    const QList<QWidget*> orden = {a, c, b, apagada, oculta, sinFoco, d};
    // Each call places the second widget right after the first, so the pairs must be chained from
    // the front.
    for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    w.show();
    oculta->hide();
    w.activateWindow();
    // QApplication::focusWidget reports a widget only while a window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const CamposForm binder;
    // From a, Enter goes to c and then b, following the tab order and not the creation order. From
    // b it skips the disabled box, the hidden one and the button and lands on d; from d it wraps
    // round to a. Tab and Esc codes move nothing.
    const struct { CajaTexto* desde; int tecla; CajaTexto* llega; } casos[] = {
        {a, 13, c}, {c, 13, b}, {b, 13, d}, {d, 13, a}, {a, 9, a}, {b, 27, b},
    };
    for (const auto& k : casos) {
        k.desde->setFocus();
        binder.NavegarCampos(k.tecla);
        EXPECT_EQ(QApplication::focusWidget(), k.llega)
            << k.desde->objectName().toStdString() << " " << k.tecla << " → "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nada");
    }
    b->setFocus();
    // The second argument replaces the focused control as the starting point: from a the next is
    // c, whereas from b it would have been d.
    binder.NavegarCampos(13, a);
    EXPECT_EQ(QApplication::focusWidget(), c);
}

}  // namespace
