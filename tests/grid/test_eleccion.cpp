// The column choice through the grid: the chooser driven as a user drives
// it, the select lists it makes, the row saved for the user and read back by
// the next load, and a cancelled chooser.

#include "grid/DescubrirCampos.h"
#include "grid/FrmCampos.h"
#include "grid/QvDbGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/BaseGrilla.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the column chooser of a QvDbGrid over a small database and checks what each choice leaves
// in the grid and in TA_CONFIG_FORM. The first test calls ListasDeEleccion directly, with no grid.
// The others queue a handler for the modal chooser and then click the grid's column button, which
// opens it, so the handler must be queued before the click. They then compare the select lists,
// the header and the saved VALOR.
TEST(ListasDeEleccion, FechaConvertidaDecimalLlanoYClaveAlFinal) {
    const QVector<Columna> campos = {{"a", TipoAdo::adVarWChar}, {"d", TipoAdo::adDBTimeStamp},
                                     {"h", TipoAdo::adNumeric}, {"CODIGO", TipoAdo::adVarChar}};
    // The fields are a, d and CODIGO. The key is also among the fields, yet it must come out once,
    // at the end and without brackets.
    ListasElegidas l = ListasDeEleccion(campos.mid(0, 2) << campos.last(), "CODIGO", 103);
    EXPECT_EQ(l.CamposSel, "[a], CONVERT(NVARCHAR,[d],103) AS [d], CODIGO");
    EXPECT_EQ(l.ListaCamposSel, "[a],[d], CODIGO");
    // With an empty key name the lists end in ID, and CODIGO is still left out although it is
    // among the fields. The comparison is exact to the blank: the date conversion keeps its
    // leading space even in first place.
    l = ListasDeEleccion(campos.mid(1), "", 120);
    EXPECT_EQ(l.CamposSel, " CONVERT(NVARCHAR,[d],120) AS [d], [h], ID");
    EXPECT_EQ(l.ListaCamposSel, "[d], [h], ID");
}

// The grid's queries select A, D and H only. CODIGO, the primary key, still shows up as the last
// grid column, and Z must never be offered.
const char* kEsquema = R"(
CREATE TABLE TA_CONFIG_FORM (id INTEGER PRIMARY KEY, FORMULARIO NVARCHAR(100), USUARIO NVARCHAR(50),
  TIPOOBJETO NVARCHAR(50), NOMBRE NVARCHAR(50), PROPIEDAD NVARCHAR(50), DATAFIELD NVARCHAR(50), VALOR NTEXT);
CREATE TABLE E (CODIGO VARCHAR(5) PRIMARY KEY, A NVARCHAR(10), D DATETIME COLLATE QVFECHA, H DECIMAL(10,2),
  Z NVARCHAR(5));
INSERT INTO E VALUES ('1', 'a1', '2024-03-05 00:00:00', 1.5, 'z1'), ('2', 'a2', '2024-03-06 00:00:00', 2, 'z2');
)";

class EleccionColumnas : public PruebaGrilla {
protected:
    const char* esquema() const override { return kEsquema; }

    // The last argument of preparar is the page size: 10 holds both rows of E on the first page.
    void cargar(QvDbGrid& g) {
        preparar(g, "SELECT A, D, H FROM E", 10);
        g.LoadQvDBGrid();
    }
    // The user ticks the named columns (in the list's order) and presses the button.
    static void elegir(QStringList marcar, const char* boton = "CmdAplica") {
        // The handler runs later, when the chooser opens, so it captures its arguments by value.
        Mensajes::encolarModal([marcar, boton](QWidget* w) {
            auto* v = qobject_cast<FrmCampos*>(w);
            v->show();
            for (int i = 0; i < v->lista()->count(); ++i) {
                QListWidgetItem* item = v->lista()->item(i);
                // Each item is set one way or the other, so ticks left from the previous choice
                // cannot leak into this one. A name that is not in the list is silently ignored.
                item->setCheckState(marcar.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
            }
            QTest::mouseClick(v->findChild<QWidget*>(boton), Qt::LeftButton);
            return 0;
        });
    }
    static void columnas(QvDbGrid& g) { QTest::mouseClick(g.findChild<QPushButton*>("cmdColumnas"), Qt::LeftButton); }
    // The chosen list as built: a page load keeps it with "|" for ",".
    static QString elegidas(const QvDbGrid& g) { return g.CamposSel().replace('|', ','); }
    // Reads the first row without any filter, so it counts on the test saving a single setting. An
    // empty result means either that there is no row or that VALOR is empty.
    static QString guardado() {
        Recordset rs;
        gAccesoDatos().AbrirConsulta("SELECT VALOR FROM TA_CONFIG_FORM", rs);
        return rs.EOF() ? QString() : rs.valor(0).toString();
    }
};

TEST_F(EleccionColumnas, LaEleccionSeGuardaYLaLeeLaCargaSiguiente) {
    {
        QvDbGrid g;
        cargar(g);
        g.show();
        ASSERT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "A", "D", "H", "CODIGO"}));
        // Asked for as D, A but chosen as A, D, because the list's order decides.
        elegir({"D", "A"});
        columnas(g);
        EXPECT_EQ(elegidas(g), "[A], CONVERT(NVARCHAR,[D],103) AS [D], CODIGO");
        EXPECT_EQ(g.motor().estado().ListaCamposSel, "[A],[D], CODIGO");
        // A and D are the first and second fields of the query, and each position is followed by a
        // bar.
        EXPECT_EQ(g.OrdinalSel(), "1|2|");
        EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "A", "D", "CODIGO"}));
        EXPECT_EQ(columna(*g.MsFlexGrid, 2), QStringList({"05/03/2024", "06/03/2024"}));
        // In the saved text each comma becomes a bar, those inside CONVERT included, and the
        // blanks are dropped.
        EXPECT_EQ(guardado(), "[A]|CONVERT(NVARCHAR|[D]|103)AS[D]|CODIGO");

        // A decimal column comes plain; the chooser offers the last choice first.
        Mensajes::encolarModal([](QWidget* w) {
            auto* v = qobject_cast<FrmCampos*>(w);
            v->show();
            QStringList textos;
            for (int i = 0; i < v->lista()->count(); ++i) textos << v->lista()->item(i)->text();
            EXPECT_EQ(textos, QStringList({"A", "D", "H"}));
            v->lista()->item(0)->setCheckState(Qt::Unchecked);
            v->lista()->item(1)->setCheckState(Qt::Unchecked);
            v->lista()->item(2)->setCheckState(Qt::Checked);
            QTest::mouseClick(v->findChild<QWidget*>("CmdAplica"), Qt::LeftButton);
            return 0;
        });
        columnas(g);
        EXPECT_EQ(elegidas(g), "[H], CODIGO");
        EXPECT_EQ(columna(*g.MsFlexGrid, 1), QStringList({"1.5", "2"}));
    }
    // The first grid is already destroyed here, so this one has to get the choice from the
    // database.
    QvDbGrid otra;
    cargar(otra);
    // There is no blank after the comma, unlike just after choosing, because the saved text had
    // lost it.
    EXPECT_EQ(elegidas(otra), "[H],CODIGO");
    EXPECT_EQ(cabecera(*otra.MsFlexGrid), QStringList({"", "H", "CODIGO"}));
}

TEST_F(EleccionColumnas, NadaMarcadoEsTodasLasColumnasAhoraYEnLaCargaSiguiente) {
    const QStringList todas{"", "A", "D", "H", "CODIGO"};
    {
        QvDbGrid g;
        cargar(g);
        // A real choice is saved first, so that the empty one has something to replace.
        elegir({"A"});
        columnas(g);
        ASSERT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "A", "CODIGO"}));
        elegir({});
        columnas(g);
        EXPECT_EQ(elegidas(g), "");
        EXPECT_EQ(guardado(), "");
        EXPECT_EQ(cabecera(*g.MsFlexGrid), todas);
        EXPECT_EQ(columna(*g.MsFlexGrid, 1), QStringList({"a1", "a2"}));
    }
    // The next load reads the saved row as no choice: every column, one page at a time.
    QvDbGrid otra;
    // With one row to a page, the second page shows that paging also works with no choice saved.
    preparar(otra, "SELECT A, D, H FROM E", 1);
    otra.LoadQvDBGrid();
    EXPECT_EQ(elegidas(otra), "");
    EXPECT_EQ(cabecera(*otra.MsFlexGrid), todas);
    EXPECT_EQ(columna(*otra.MsFlexGrid, 1), QStringList({"a1"}));
    otra.CargarPagina(2);
    EXPECT_EQ(columna(*otra.MsFlexGrid, 1), QStringList({"a2"}));
}

TEST_F(EleccionColumnas, CerrarElSelectorNoCambiaNada) {
    QvDbGrid g;
    cargar(g);
    // A is ticked before cancelling, so the test would notice if the tick were applied or saved.
    elegir({"A"}, "ImgCancelar");
    columnas(g);
    EXPECT_EQ(elegidas(g), "");
    EXPECT_EQ(guardado(), "");
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "A", "D", "H", "CODIGO"}));
}

}  // namespace
