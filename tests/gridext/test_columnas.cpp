// The extended grid's column chooser on an embedded database with per-user
// rows: filling the list, moving and ticking, applying, the saved row and the
// next load, and the failures of an apply.

#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "tests/gridext/BaseGrillaM.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// S: Codigo, A, B, C, D (date-time), E, F; 30 rows.
class ColumnasM : public PruebaGrillaM {
protected:
    void SetUp() override {
        PruebaGrillaM::SetUp();
        // Only D needs converting for display; the other columns are plain text, so any change
        // seen in a cell of D comes from the grid's handling of dates.
        ejecutar("CREATE TABLE S (Codigo VARCHAR(5) COLLATE QVTEXTO PRIMARY KEY, A NVARCHAR(9), B NVARCHAR(9), "
                 "C NVARCHAR(9), D DATETIME COLLATE QVFECHA, E NVARCHAR(9), F NVARCHAR(9))");
        // The recursion counts i from 1 to 30, so row 5 is S05, a5, b5, c5, 2024-05-05 08:00:00,
        // e5, f5. The zero padding makes the text order of Codigo agree with the numeric one, and
        // 30 stays within the days of May.
        ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                 "INSERT INTO S SELECT printf('S%02d', i), 'a' || i, 'b' || i, 'c' || i, "
                 "printf('2024-05-%02d 08:00:00', i), 'e' || i, 'f' || i FROM n");
    }

    // Thirty rows at ten a page make three pages, which lets a test tell a paged load from one
    // that brought the whole table. The load comes last because it works from the properties set
    // before it.
    static void cargarS(QvDbGridM& g) {
        g.setPrimaryKey("Codigo");
        g.setPageSize(10);
        g.setColumnas(true);
        g.setSQL("SELECT * FROM S");
        g.LoadQvDBGrid();
    }
    static QListWidget* lista(QvDbGridM& g) { return hijo<QListWidget>(g, "LstCampos"); }
    // Folds order and ticks into one list, a ticked item ending in "+", so that a single
    // comparison covers both.
    static QStringList items(QvDbGridM& g) {
        QStringList r;
        for (int i = 0; i < lista(g)->count(); ++i)
            r << lista(g)->item(i)->text() + (lista(g)->item(i)->checkState() == Qt::Checked ? "+" : "");
        return r;
    }
    static void abrir(QvDbGridM& g) { hijo<QPushButton>(g, "cmdColumnas")->click(); }
    static void clic(QvDbGridM& g, const char* imagen) { QTest::mouseClick(hijo<QLabel>(g, imagen), Qt::LeftButton); }
    static void marcar(QvDbGridM& g, int fila) { lista(g)->item(fila)->setCheckState(Qt::Checked); }
    // The row is selected once, because the selection travels with the item: each further click
    // carries the same item one place on.
    static void mover(QvDbGridM& g, int fila, int veces, const char* imagen) {
        lista(g)->setCurrentRow(fila);
        for (int i = 0; i < veces; ++i) clic(g, imagen);
    }
    // Starts at column 1, since column 0 holds the row numbers and not a field.
    static QStringList cabecera(const FlexGrid& f) {
        QStringList r;
        for (int c = 1; c < f.Cols(); ++c) r << f.TextMatrix(0, c);
        return r;
    }
    // Reads the first row the table gives, with no filter by user or grid, and answers "(ninguna)"
    // when there is no row, so that an absent choice can't be taken for an empty one.
    static QString valorGuardado() {
        Recordset rs;
        gAccesoDatos().AbrirConsulta("SELECT VALOR FROM TA_CONFIG_FORM", rs, 0, 1);
        return rs.BOF() ? QStringLiteral("(ninguna)") : rs.valor(0).toString();
    }
    // B and D moved to the top, ticked and applied.
    static void elegirByD(QvDbGridM& g) {
        // The list starts as Codigo, A, B, C, D, E, F. B goes from 2 to 0, which leaves D still at
        // 4, and three steps then bring it to 1: B, D, Codigo, A, C, E, F. The ticks come after
        // the moves because a moved item loses its tick. The fixed positions hold only while the
        // list is in its starting order.
        abrir(g);
        mover(g, 2, 2, "ImgSubir");  // B
        mover(g, 4, 3, "ImgSubir");  // D
        marcar(g, 0);
        marcar(g, 1);
        hijo<QPushButton>(g, "cmdAplicar")->click();
    }
};

}  // namespace

TEST_F(ColumnasM, EleccionAplicadaGuardadaYLeidaEnLaCargaSiguiente) {
    QvDbGridM g;
    cargarS(g);
    abrir(g);
    // Asked relative to the grid because the grid itself is never shown here, and isVisible would
    // then be false for any child.
    EXPECT_TRUE(hijo<QFrame>(g, "FrmSelCol")->isVisibleTo(&g));
    EXPECT_EQ(items(g), QStringList({"Codigo", "A", "B", "C", "D", "E", "F"}));  // the appended key left out
    EXPECT_EQ(g.PrimaryKey(), "Codigo");
    EXPECT_EQ(lista(g)->currentRow(), 0);
    hijo<QPushButton>(g, "CmdCancelarSel")->click();

    elegirByD(g);
    EXPECT_FALSE(hijo<QFrame>(g, "FrmSelCol")->isVisibleTo(&g));
    // The ticked fields come first and the key is added at the end although nobody ticked it. The
    // ordinals are the list positions of the ticked items, 0 and 1.
    EXPECT_EQ(g.gCamposSel, "[B], [D], [Codigo]");
    EXPECT_EQ(g.gOrdinalSel, "0|1|");
    // The order covers all seven listed fields, ticked or not, and then the key once more, which
    // makes eight entries.
    EXPECT_EQ(g.gCamposOrden, "[B], [D], [Codigo], [A], [C], [E], [F], [Codigo]");
    // The date column is asked for as text in style 103, day/month/year, and keeps its name
    // through the alias. That is why S01 shows 01/05/2024 below, without the hour.
    EXPECT_EQ(g.CamposSel(), "[B], CONVERT(NVARCHAR,[D],103) AS [D], Codigo");
    EXPECT_EQ(g.OrdinalSel(), "0|1|");
    // In the saved form each comma becomes a bar and the spaces are gone. Reading turns the bars
    // back into commas but can't restore the spaces, hence the tighter text expected of the second
    // grid.
    EXPECT_EQ(valorGuardado(), "[B]|CONVERT(NVARCHAR|[D]|103)AS[D]|Codigo");
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"B", "D", "Codigo"}));
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 2), "01/05/2024");
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 10);  // still paged

    abrir(g);
    // The chosen fields lead with their ticks and the rest follow in the order kept. Codigo is on
    // the grid but unticked, as it is there as the key and not by choice.
    EXPECT_EQ(items(g), QStringList({"B+", "D+", "Codigo", "A", "C", "E", "F"}));
    hijo<QPushButton>(g, "CmdCancelarSel")->click();

    // A second grid has nothing in memory of the first one's choice, so what it shows can only
    // come from the saved row.
    QvDbGridM otra;
    cargarS(otra);
    EXPECT_EQ(otra.CamposSel(), "[B],CONVERT(NVARCHAR,[D],103)AS[D],Codigo");
    EXPECT_EQ(cabecera(*otra.MsFlexGrid), QStringList({"B", "D", "Codigo"}));
}

TEST_F(ColumnasM, TodasNadaMarcadoYCancelar) {
    QvDbGridM g;
    cargarS(g);
    elegirByD(g);
    const QString fila = valorGuardado();

    abrir(g);
    // Unticks B in the list alone; without an apply neither the row nor the grid may follow.
    lista(g)->item(0)->setCheckState(Qt::Unchecked);
    hijo<QPushButton>(g, "CmdCancelarSel")->click();  // nothing changes
    EXPECT_EQ(valorGuardado(), fila);
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"B", "D", "Codigo"}));

    abrir(g);
    hijo<QPushButton>(g, "cmdTodos")->click();
    // All seven positions are ticked and applied in one click, in the order the list already had.
    // Codigo therefore shows twice: once as a listed field and once as the added key.
    EXPECT_EQ(g.gOrdinalSel, "0|1|2|3|4|5|6|");
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"B", "D", "Codigo", "A", "C", "E", "F", "Codigo"}));

    // Nothing ticked: every column, and reopening lists them all unticked.
    abrir(g);
    for (int i = 0; i < lista(g)->count(); ++i) lista(g)->item(i)->setCheckState(Qt::Unchecked);
    hijo<QPushButton>(g, "cmdAplicar")->click();
    EXPECT_EQ(g.gCamposSel, "");
    EXPECT_EQ(g.gOrdinalSel, "");
    // With no choice the table's own order returns, and the date column is headed D_ where a
    // chosen one is headed D. The chooser still lists it as D.
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"Codigo", "A", "B", "C", "D_", "E", "F", "Codigo"}));
    abrir(g);
    EXPECT_EQ(items(g), QStringList({"Codigo", "A", "B", "C", "D", "E", "F"}));
}

TEST_F(ColumnasM, MovimientosEnLosExtremosYConElBotonSostenido) {
    QvDbGridM g;
    cargarS(g);
    abrir(g);
    // Ticks on the first and last items show whether a move that can't happen leaves them alone.
    marcar(g, 0);
    marcar(g, 6);
    mover(g, 0, 1, "ImgSubir");
    mover(g, 6, 1, "ImgBajar");
    EXPECT_EQ(items(g), QStringList({"Codigo+", "A", "B", "C", "D", "E", "F+"}));  // nothing moves at the ends
    mover(g, 6, 1, "ImgSubir");
    EXPECT_EQ(items(g), QStringList({"Codigo+", "A", "B", "C", "D", "F", "E"}));  // the moved item unticked
    EXPECT_EQ(lista(g)->currentRow(), 5);

    // Held: five steps of the repeat move five places, the release one more.
    lista(g)->setCurrentRow(0);
    auto* bajar = hijo<QLabel>(g, "ImgBajar");
    // Looked up by name so that the test can drive the repeat itself.
    auto* repeticion = g.findChild<QTimer*>("repeticionMovimiento");
    QTest::mousePress(bajar, Qt::LeftButton);
    EXPECT_TRUE(hijo<QFrame>(g, "shpBajar")->isVisibleTo(&g));
    EXPECT_TRUE(repeticion->isActive());
    EXPECT_EQ(repeticion->interval(), 100);
    // Raising the signal by hand gives exactly five steps without waiting for the 100 ms interval.
    // It goes through the meta-object because timeout is a private signal of QTimer and can't be
    // emitted from outside.
    for (int i = 0; i < 5; ++i) QMetaObject::invokeMethod(repeticion, "timeout");
    EXPECT_EQ(lista(g)->currentRow(), 5);
    QTest::mouseRelease(bajar, Qt::LeftButton);
    // Five repeats took the item from 0 to 5 and the release adds the sixth step. A plain click
    // moves one place for the same reason: no repeat, one release.
    EXPECT_EQ(lista(g)->currentRow(), 6);
    EXPECT_FALSE(repeticion->isActive());
    EXPECT_FALSE(hijo<QFrame>(g, "shpBajar")->isVisibleTo(&g));
    EXPECT_EQ(items(g), QStringList({"A", "B", "C", "D", "F", "E", "Codigo"}));
    QTest::mouseClick(bajar, Qt::RightButton);  // other buttons do nothing
    EXPECT_EQ(lista(g)->currentRow(), 6);
}

// The query brings a column named ID and the grid's key names a column SI doesn't have. The list
// must then show every field, the last one included, where the other tests see the added key
// dropped from the end.
TEST_F(ColumnasM, ConCampoIdNoSeApartaNingunaClave) {
    ejecutar("CREATE TABLE SI (ID INTEGER PRIMARY KEY, X NVARCHAR(9), Y NVARCHAR(9))");
    ejecutar("INSERT INTO SI VALUES (1, 'x', 'y')");
    QvDbGridM g;
    g.setPrimaryKey("Codigo");
    g.setColumnas(true);
    g.setSQL("SELECT * FROM SI");
    g.LoadQvDBGrid();
    abrir(g);
    EXPECT_EQ(items(g), QStringList({"ID", "X", "Y"}));
    EXPECT_EQ(g.PrimaryKey(), "Codigo");
}

TEST_F(ColumnasM, FilaDeOtraGrillaYFilaQueNoSePuedeGrabar) {
    {
        // The block ends this grid's life before the next is made, so only the saved row links the
        // two.
        QvDbGrid otra;
        otra.setCamposSel("[NOMBRE], CODIGO");  // a choice over T, saved by the paged grid
        otra.GrabaCampos();
    }
    QvDbGridM g;
    cargarS(g);
    // The saved fields don't exist in S, so the load drops the choice without a message and shows
    // the seven columns plus the key, eight in all.
    EXPECT_TRUE(g.CamposSel().isEmpty());
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 10);  // paged, every column
    EXPECT_EQ(cabecera(*g.MsFlexGrid).size(), 8);
    EXPECT_TRUE(Mensajes::registro().isEmpty());

    elegirByD(g);
    const QString fila = valorGuardado();
    // From here the table refuses any row that names column A.
    ejecutar("ALTER TABLE TA_CONFIG_FORM RENAME TO TA_VIEJA");
    // The columns keep the order that the copy by SELECT * relies on. The row already saved names
    // B, D and Codigo, so it passes the check, while a choice of every column contains [A] and is
    // refused.
    ejecutar("CREATE TABLE TA_CONFIG_FORM (id INTEGER PRIMARY KEY, FORMULARIO NVARCHAR(100), USUARIO NVARCHAR(50), "
             "TIPOOBJETO NVARCHAR(50), NOMBRE NVARCHAR(50), PROPIEDAD NVARCHAR(50), DATAFIELD NVARCHAR(50), "
             "VALOR NTEXT CHECK (instr(VALOR, '[A]') = 0))");
    ejecutar("INSERT INTO TA_CONFIG_FORM SELECT * FROM TA_VIEJA");
    abrir(g);
    hijo<QPushButton>(g, "cmdTodos")->click();
    EXPECT_EQ(valorGuardado(), fila);  // the previous row stays
}

TEST_F(ColumnasM, ColumnaQueDejoLaTablaAvisaYNoCambiaNada) {
    QvDbGridM g;
    cargarS(g);
    elegirByD(g);
    const QString fila = valorGuardado();
    abrir(g);
    // Dropped after the list was filled, so the chooser still offers E and the failure comes only
    // when the choice is applied.
    ejecutar("ALTER TABLE S DROP COLUMN E");
    marcar(g, 5);  // E
    // Queued before the click, as the error box asks for its answer while the apply is still
    // running.
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    hijo<QPushButton>(g, "cmdAplicar")->click();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("Ha ocurrido el Siguiente Error (207) "));
    EXPECT_FALSE(Mensajes::registro()[0].titulo.contains("Cargar"));
    EXPECT_EQ(valorGuardado(), fila);
    // The spaces show that this is the choice held in memory since the first apply, put back as it
    // was and not read again from the saved row.
    EXPECT_EQ(g.CamposSel(), "[B], CONVERT(NVARCHAR,[D],103) AS [D], Codigo");
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"B", "D", "Codigo"}));
}
