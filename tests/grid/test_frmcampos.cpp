// The column chooser window on its own: how it lists the columns from the
// last choice, what applying returns, moving items, and closing it.

#include "grid/FrmCampos.h"
#include "tests/support/Anchos.h"
#include "tests/support/Entorno.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the column chooser as the grid does, works it with simulated clicks and keys, and checks
// the list and the strings it hands back. Input goes in through public fields before show():
// gCampos holds the columns ended by "|", the key last, while gCamposSel and gOrdinalSel carry the
// previous choice. Applying rewrites those two, fills gCamposOrden with the full order and hides
// the window; cancelling sets cancelar and leaves the choice alone.
struct Item {
    QString texto;
    bool marcado;
    bool operator==(const Item&) const = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages: a ticked item prints
// as "a+", an unticked one as "a-".
void PrintTo(const Item& i, std::ostream* os) { *os << i.texto.toStdString() << (i.marcado ? "+" : "-"); }

QList<Item> items(const FrmCampos& v) {
    QList<Item> r;
    for (int i = 0; i < v.lista()->count(); ++i) {
        r << Item{v.lista()->item(i)->text(), v.lista()->item(i)->checkState() == Qt::Checked};
    }
    return r;
}

// A window opened as the grid opens it.
std::unique_ptr<FrmCampos> abrir(const QString& campos, const QString& sel = {}, const QString& ordinales = {}) {
    auto v = std::make_unique<FrmCampos>();
    v->gCampos = campos;
    v->gCamposSel = sel;
    v->gOrdinalSel = ordinales;
    // The fields must be filled by now: showing the window is what turns them into list items and
    // empties gCampos.
    v->show();
    return v;
}

void pasarRaton(QWidget* w) {
    QMouseEvent mover(QEvent::MouseMove, QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move directly to the widget before returning, so the real pointer
    // plays no part.
    QApplication::sendEvent(w, &mover);
}

void pulsar(FrmCampos& v, const char* nombre) {
    // The name is the widget's Qt object name and must belong to a child of the window, since the
    // result is used at once.
    QWidget* w = v.findChild<QWidget*>(nombre);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

TEST(FrmCampos, SinEleccionPreviaListaTodoSinMarcarYApartaLaClave) {
    auto v = abrir("[descripcion]|[modelo]|CODIGO|");
    EXPECT_EQ(items(*v), QList<Item>({{"descripcion", false}, {"modelo", false}}));
    EXPECT_EQ(v->gCampos, "");  // consumed
    pulsar(*v, "CmdAplica");
    EXPECT_FALSE(v->cancelar);
    EXPECT_FALSE(v->isVisible());
    // With nothing ticked even the key is left out of the choice, whereas gCamposOrden still names
    // every column and the key.
    EXPECT_EQ(v->gCamposSel, "");
    EXPECT_EQ(v->gOrdinalSel, "");
    EXPECT_EQ(v->gCamposOrden, "[descripcion], [modelo], [CODIGO]");
}

TEST(FrmCampos, LaEleccionPreviaVaPrimeroMarcadaEnSuOrden) {
    auto v = abrir("[a]|[b]|[c]|[d]|CODIGO|", "[a],[d], [c], CODIGO", "1|2|3|");
    EXPECT_EQ(items(*v), QList<Item>({{"a", true}, {"d", true}, {"c", true}, {"b", false}}));
    v->lista()->item(1)->setCheckState(Qt::Unchecked);
    v->lista()->item(3)->setCheckState(Qt::Checked);
    pulsar(*v, "CmdAplica");
    EXPECT_EQ(v->gCamposSel, "[a], [c], [b], [CODIGO]");
    // Ordinals are positions in the list as shown, counted from 1, not places in gCampos: the
    // ticked rows 0, 2 and 3 hold a, c and b, which gives "1|3|4|" although b came second in
    // gCampos.
    EXPECT_EQ(v->gOrdinalSel, "1|3|4|");
    EXPECT_EQ(v->gCamposOrden, "[a], [d], [c], [b], [CODIGO]");
}

TEST(FrmCampos, EleccionSinOrdinalesOfreceTodasLasColumnas) {
    // What a choice applied with nothing ticked leaves behind.
    auto v = abrir("[a]|[b]|[c]|CODIGO|", "[a], [b], CODIGO", "");
    // The empty ordinals outweigh the names in gCamposSel: a and b do not come back ticked, and c,
    // absent from that choice, is still offered.
    EXPECT_EQ(items(*v), QList<Item>({{"a", false}, {"b", false}, {"c", false}}));
}

TEST(FrmCampos, TodosMarcaCadaItemYAplica) {
    auto v = abrir("[x1]|[x2]|[x3]|[x4]|k|");
    // No click on CmdAplica follows: this one button ticks, applies and hides the window.
    pulsar(*v, "CmdAll");
    EXPECT_EQ(v->gOrdinalSel, "1|2|3|4|");
    EXPECT_EQ(v->gCamposSel, "[x1], [x2], [x3], [x4], [k]");
    EXPECT_FALSE(v->isVisible());
}

TEST(FrmCampos, SubirYBajarDejanElItemSinMarcarYSeleccionado) {
    auto v = abrir("[x1]|[x2]|[x3]|k|");
    v->lista()->item(1)->setCheckState(Qt::Checked);
    v->lista()->setCurrentRow(1);
    pulsar(*v, "ImgSube");
    EXPECT_EQ(items(*v), QList<Item>({{"x2", false}, {"x1", false}, {"x3", false}}));
    // The selection travels with the moved item, which is what lets repeated clicks carry the same
    // item further.
    EXPECT_EQ(v->lista()->currentRow(), 0);
    pulsar(*v, "ImgSube");  // first: nothing
    EXPECT_EQ(v->lista()->item(0)->text(), "x2");
    // Two steps down take x2 from row 0 to row 2, past x1 and then x3.
    pulsar(*v, "ImgBaja");
    pulsar(*v, "ImgBaja");
    EXPECT_EQ(items(*v), QList<Item>({{"x1", false}, {"x3", false}, {"x2", false}}));
    pulsar(*v, "ImgBaja");  // last: nothing
    EXPECT_EQ(v->lista()->currentRow(), 2);

    // Moving cleared the tick on x2, so ticks are set again once the order is final. Rows 0 and 2
    // now hold x1 and x2, hence "1|3|".
    v->lista()->item(0)->setCheckState(Qt::Checked);
    v->lista()->item(2)->setCheckState(Qt::Checked);
    pulsar(*v, "CmdAplica");
    EXPECT_EQ(v->gOrdinalSel, "1|3|");
    EXPECT_EQ(v->gCamposSel, "[x1], [x2], [k]");
}

TEST(FrmCampos, CerrarOEscapeNoAplican) {
    for (const bool conEscape : {false, true}) {
        auto v = abrir("[a]|[b]|k|", "[a], k", "1|");
        if (conEscape) QTest::keyClick(v.get(), Qt::Key_Escape);
        else pulsar(*v, "ImgCancelar");
        EXPECT_TRUE(v->cancelar);
        EXPECT_FALSE(v->isVisible());
        // The key is still the bare "k" that went in; applying would have rewritten it as "[k]".
        EXPECT_EQ(v->gCamposSel, "[a], k");
        EXPECT_EQ(v->gCamposOrden, "");
    }
}

TEST(FrmCampos, MarcoDelCierreAlPasarElRaton) {
    auto v = abrir("[a]|k|");
    QWidget* marco = v->findChild<QWidget*>("Shape1");
    EXPECT_TRUE(marco->isVisible());
    // No leave event is sent to the button: the move over the label is itself what hides the
    // frame.
    pasarRaton(v->findChild<QWidget*>("Label1"));
    EXPECT_FALSE(marco->isVisible());
    pasarRaton(v->findChild<QWidget*>("ImgCancelar"));
    EXPECT_TRUE(marco->isVisible());
    EXPECT_EQ(v->findChild<QWidget*>("ImgCancelar")->toolTip(), "Cerrar");
    EXPECT_EQ(v->findChild<QLabel*>("Label1")->text(), "Seleccionar Columnas");
    EXPECT_EQ(v->findChild<QLabel*>("Label2")->text(), "Control o Mayúscula para selección Múltiple");
    EXPECT_EQ(v->size(), QSize(243, 421));
}

}  // namespace

TEST(FrmCampos, CadaTextoCabeEnSuControl) {
    // The last column has spaces and an accent in its name; "|" alone separates entries, so it
    // stays one item.
    auto v = abrir("[descripcion]|[modelo]|[Fecha de la última visita]|CODIGO|");
    ComprobarAnchos(v.get());
}
