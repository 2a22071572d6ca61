// The per-user column row: saved and read back, its key free of passwords,
// and a load that shows the saved choice.

#include "core/Inicio.h"
#include "grid/CamposUsuario.h"
#include "grid/QvDbGrid.h"
#include "platform/Sistema.h"
#include "platform/db/Recordset.h"
#include "tests/grid/BaseGrilla.h"

#include <QComboBox>

namespace {

class CamposUsuario : public PruebaGrilla {
protected:
    const char* esquema() const override {
        return "CREATE TABLE TA_CONFIG_FORM (id INTEGER PRIMARY KEY, FORMULARIO NVARCHAR(100), USUARIO NVARCHAR(50),"
               " TIPOOBJETO NVARCHAR(50), NOMBRE NVARCHAR(50), PROPIEDAD NVARCHAR(50), DATAFIELD NVARCHAR(50), VALOR NTEXT);"
               "CREATE TABLE E (CODIGO VARCHAR(5) PRIMARY KEY, A NVARCHAR(10), B NVARCHAR(10), C NVARCHAR(10));"
               "INSERT INTO E VALUES ('1', 'a1', 'b1', 'c1'), ('2', 'a2', 'b2', 'c2');";
    }

    // Every saved row: its columns but the id, joined with ";".
    QStringList filas() {
        Recordset rs;
        gAccesoDatos().AbrirConsulta("SELECT * FROM TA_CONFIG_FORM ORDER BY id", rs);
        QStringList r;
        for (; !rs.EOF(); rs.MoveNext()) {
            QStringList v;
            for (int i = 1; i < rs.FieldCount(); ++i) v << rs.valor(i).toString();
            r << v.join(';');
        }
        return r;
    }
};

}  // namespace

TEST_F(CamposUsuario, SeGuardaYSeLeeLaEleccion) {
    gAccesoDatos().setNombreUsuario("O'Neil");  // a quote in a key value is doubled, not lost
    QvDbGrid g;
    g.setCamposSel("[descripcion], [modelo], CONVERT(NVARCHAR,[FhAlta],103) AS [FhAlta], CODIGO");
    g.GrabaCampos();
    g.GrabaCampos();  // the row is replaced, never repeated
    const QString formulario = FormularioDeLaFila(gSistema().NombrePrograma(), LineaDeComandos());
    EXPECT_EQ(filas(), QStringList({formulario + ";O'Neil;@QvDbGrid;@QVDBGRID;CamposSel;@QvDbGrid;"
                                    "[descripcion]|[modelo]|CONVERT(NVARCHAR|[FhAlta]|103)AS[FhAlta]|CODIGO"}));

    g.setCamposSel("otra");
    g.LeerCampos();
    EXPECT_EQ(g.CamposSel(), "[descripcion],[modelo],CONVERT(NVARCHAR,[FhAlta],103)AS[FhAlta],CODIGO");

    gAccesoDatos().setNombreUsuario("OTRO");  // no row of this user: the list stays
    g.LeerCampos();
    EXPECT_EQ(g.CamposSel(), "[descripcion],[modelo],CONVERT(NVARCHAR,[FhAlta],103)AS[FhAlta],CODIGO");

    ASSERT_TRUE(gAccesoDatos().EjecutarComando("DROP TABLE TA_CONFIG_FORM"));
    g.LeerCampos();  // an unreadable row: every column again
    EXPECT_EQ(g.CamposSel(), "");
}

TEST_F(CamposUsuario, LaClaveNoGuardaLaContrasena) {
    const QString f = FormularioDeLaFila(
        "Orvalis", " ; @server=SRV; @dbname=BASE; @usuario=ANA; @Password=s3cr3t0; @ParametroAdicional=0042; pino@");
    EXPECT_EQ(f, "Orvalis ; @server=SRV; @dbname=BASE; @usuario=ANA;  @ParametroAdicional=0042; pino@");
    EXPECT_FALSE(f.contains("s3cr3t0"));
    EXPECT_EQ(FormularioDeLaFila("Orvalis", QString(200, 'x')).size(), 100);
}

TEST_F(CamposUsuario, LaCargaMuestraLaEleccionGuardada) {
    QvDbGrid g;
    g.setCamposSel("[C], [A], CODIGO");
    g.GrabaCampos();
    g.setCamposSel("");
    preparar(g, "SELECT A, B, C FROM E ORDER BY CODIGO", 50);
    g.LoadQvDBGrid();
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "C", "A", "CODIGO"}));
    EXPECT_EQ(columna(*g.MsFlexGrid, 1), QStringList({"c1", "c2"}));

    // A second load goes through the chosen-columns discovery; the search box
    // offers the statement's fields until the chooser has run.
    g.setSQL("SELECT A, B, C FROM E ORDER BY CODIGO");
    g.LoadQvDBGrid();
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "C", "A", "CODIGO"}));
    auto* campos = g.findChild<QComboBox*>("CboFiltroCampo");
    QStringList nombres;
    for (int i = 0; i < campos->count(); ++i) nombres << campos->itemText(i);
    EXPECT_EQ(nombres, QStringList({"Todos", "A", "B", "C"}));
}

TEST_F(CamposUsuario, UnaEleccionConColumnasQueEstaGrillaNoTieneEsNingunaEleccion) {
    // Another grid of the run chose a column this grid's statement lacks.
    QvDbGrid otra;
    otra.setCamposSel("[C], [A], CODIGO");
    otra.GrabaCampos();

    QvDbGrid g;
    preparar(g, "SELECT A, B FROM E ORDER BY CODIGO", 1);
    g.LoadQvDBGrid();
    EXPECT_EQ(g.CamposSel(), "");
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "A", "B", "CODIGO"}));
    EXPECT_EQ(columna(*g.MsFlexGrid, 1), QStringList({"a1"}));  // one page of one row
    g.CargarPagina(2);
    EXPECT_EQ(columna(*g.MsFlexGrid, 1), QStringList({"a2"}));

    // A choice this grid can show is still taken, in any letter case.
    otra.setCamposSel("[b], CODIGO");
    otra.GrabaCampos();
    g.setSQL("SELECT A, B FROM E ORDER BY CODIGO");
    g.LoadQvDBGrid();
    EXPECT_EQ(cabecera(*g.MsFlexGrid), QStringList({"", "B", "CODIGO"}));
}

// The same table refusing any row that names column C.
class CamposUsuarioSinC : public CamposUsuario {
protected:
    const char* esquema() const override {
        return "CREATE TABLE TA_CONFIG_FORM (id INTEGER PRIMARY KEY, FORMULARIO NVARCHAR(100), USUARIO NVARCHAR(50),"
               " TIPOOBJETO NVARCHAR(50), NOMBRE NVARCHAR(50), PROPIEDAD NVARCHAR(50), DATAFIELD NVARCHAR(50),"
               " VALOR NTEXT CHECK (instr(VALOR, '[C]') = 0));";
    }
};

TEST_F(CamposUsuarioSinC, UnaFilaQueNoSePuedeGrabarDejaLaAnterior) {
    QvDbGrid g;
    g.setCamposSel("[A], CODIGO");
    g.GrabaCampos();
    g.setCamposSel("[C], CODIGO");
    g.GrabaCampos();
    EXPECT_GT(gAccesoDatos().Conex().Errors().Count(), 0);  // kept for the caller, not shown
    QStringList quedan = filas();
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_TRUE(quedan.first().endsWith(";[A]|CODIGO")) << quedan.first().toStdString();

    // No transaction was left open: the next row is written for good.
    g.setCamposSel("[B], CODIGO");
    g.GrabaCampos();
    EXPECT_FALSE(gAccesoDatos().EjecutarComando("ROLLBACK TRANSACTION"));
    quedan = filas();
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_TRUE(quedan.first().endsWith(";[B]|CODIGO")) << quedan.first().toStdString();
}
