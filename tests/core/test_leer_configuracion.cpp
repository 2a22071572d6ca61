/*
 * Checks what LeerConfiguracion leaves in the process-wide globals after reading TA_CONFIGURACION
 * and ta_usuarios. Each test inserts its rows first, calls the loader with a base folder, then
 * inspects gBanderas, gUnidadNegocio, gCantidadDecimales and their neighbours. The two helpers
 * write the key rows and the user rows. Because the globals outlive a test, the fixture resets the
 * flags and the logged-in user before each one, and tests about earlier values prime them on
 * purpose.
 */
#include "core/Globales.h"
#include "core/LeerConfiguracion.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"

namespace {
class LeerConfiguracionPrueba : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // The flags survive from one test to the next, so a fresh struct keeps settings already
        // loaded out of the defaults test.
        gBanderas = BanderasConfiguracion{};
        gUsuarioLogeado = "ANA";
        ejecutar(kCrearConfiguracion);
        ejecutar("CREATE TABLE ta_usuarios (Nombre varchar(50) NOT NULL, UNegocio varchar(4) NULL, "
                 "verproforma bit NULL)");
    }
    // The key is stored in upper case whatever spelling the caller uses, but the value is passed
    // on untrimmed because the blanks around it are what several tests are about.
    void clave(const QString& clave, const QString& valor) {
        ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('GENERAL', " +
                 gAccesoDatos().ValorSQL(clave.toUpper(), "'") + ", " + gAccesoDatos().ValorSQL(valor, "'") + ")");
    }
    // Only nombre is quoted here. The other two are pasted as raw SQL, so callers pass NULL, a
    // number, or a literal with its own quotes such as "'  7'".
    void usuario(const QString& nombre, const QString& unegocio, const QString& verproforma) {
        ejecutar("INSERT INTO ta_usuarios (Nombre, UNegocio, verproforma) VALUES (" +
                 gAccesoDatos().ValorSQL(nombre, "'") + ", " + unegocio + ", " + verproforma + ")");
    }
};
}  // namespace

TEST_F(LeerConfiguracionPrueba, SinClavesNiUsuarioQuedanLosValoresPorDefecto) {
    LeerConfiguracion("/opt/orvalis/");
    const BanderasConfiguracion& b = gBanderas;
    EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
    EXPECT_EQ(gCantidadDecimales, " ");
    EXPECT_FALSE(gUtilizarFechaDia);
    // The default unit is 1 right-aligned to four characters, the width of the UNegocio column.
    EXPECT_EQ(gUnidadNegocio, "   1");
    EXPECT_TRUE(b.moduloOrdenDeTrabajo);
    EXPECT_FALSE(b.maderera);
    EXPECT_FALSE(b.usaFacturaProforma);
    EXPECT_FALSE(b.razonSocialPorUneg);
    EXPECT_EQ(b.colorFondo, 0xFFFF00);
    EXPECT_EQ(b.colorLetra, 0);
    EXPECT_EQ(b.condIvaEmpresa, 1);
    EXPECT_EQ(b.topDefault, "1000");
    EXPECT_EQ(b.tituloClientes, "");
    EXPECT_EQ(b.periodo, 0);
    EXPECT_EQ(b.rutaDocTareas, "/opt/orvalis/QVDOCTareas.qvx");
}

// Trimming differs from key to key: " no " turns moduloOrdenDeTrabajo off and " Si " turns
// razonSocialPorUneg on, while "no " still leaves maderera on and " SI" leaves ssBloqueoActivo
// off. Unifying the comparisons would change these results.
TEST_F(LeerConfiguracionPrueba, CadaReglaLeeSuClave) {
    clave("CantidadDecimales", " 3");
    clave("UTILIZARFECHADIA", "si");
    clave("ModuloOrdenDeTrabajo", " no ");
    clave("MADERERA", "no ");
    clave("V_ModificaCPrecio", "X");
    clave("C_ModificaCPrecio", "NO");
    clave("RazonSocialPorUneg", " Si ");
    clave("SS_BloqueoActivo", " SI");
    clave("CFondo", "255");
    clave("CLetra", "65280");
    clave("Top_Default", "250");
    clave("CONDIVA", "3");
    // Blanks between digits are skipped and reading stops at the first letter, so this gives 12,
    // not 1.
    clave("PERIODO", " 1 2abc");
    clave("MaxDto", " 12,5 ");
    clave("TituloClientes", "  Socios ");
    LeerConfiguracion("/opt/orvalis/");
    const BanderasConfiguracion& b = gBanderas;
    EXPECT_EQ(gCantidadDecimales, " 3");
    EXPECT_TRUE(gUtilizarFechaDia);
    EXPECT_FALSE(b.moduloOrdenDeTrabajo);
    EXPECT_TRUE(b.maderera);
    EXPECT_TRUE(b.vModificaCPrecio);
    EXPECT_FALSE(b.cModificaCPrecio);
    EXPECT_TRUE(b.razonSocialPorUneg);
    EXPECT_FALSE(b.ssBloqueoActivo);
    EXPECT_EQ(b.colorFondo, 255);
    EXPECT_EQ(b.colorLetra, 65280);
    EXPECT_EQ(b.topDefault, "250");
    EXPECT_EQ(b.condIvaEmpresa, 3);
    EXPECT_EQ(b.periodo, 12);
    EXPECT_DOUBLE_EQ(b.maxDto, 12.5);
    EXPECT_EQ(b.tituloClientes, "Socios");
}

// "NO\t" is not NO, so the module keeps its default of true, and "SI\r\n" is not SI. A lone tab or
// line feed counts as content, not as an empty value.
TEST_F(LeerConfiguracionPrueba, SoloLosBlancosSeRecortanNoLasTabulacionesNiLosSaltos) {
    clave("ModuloOrdenDeTrabajo", "NO\t");
    clave("RazonSocialPorUneg", "SI\r\n");
    clave("MADERERA", "\t");
    clave("TituloClientes", " Socios\t ");
    clave("Top_Default", "\n");
    LeerConfiguracion("/");
    const BanderasConfiguracion& b = gBanderas;
    EXPECT_TRUE(b.moduloOrdenDeTrabajo);
    EXPECT_FALSE(b.razonSocialPorUneg);
    EXPECT_TRUE(b.maderera);
    EXPECT_EQ(b.tituloClientes, "Socios\t");
    EXPECT_EQ(b.topDefault, "\n");
}

// A value that does not fit leaves periodo at the 7 set beforehand and does not stop the load: the
// other key is still read.
TEST_F(LeerConfiguracionPrueba, UnValorQueNoCabeConservaElAnterior) {
    gBanderas.periodo = 7;
    clave("PERIODO", "40000");
    clave("CONDIVAEMPRESA", "2");
    LeerConfiguracion("/");
    EXPECT_EQ(gBanderas.periodo, 7);
    EXPECT_EQ(gBanderas.condIvaEmpresa, 2);
}

TEST_F(LeerConfiguracionPrueba, UnidadDeNegocioDelUsuario) {
    const struct { const char* nombre; const char* unegocio; const char* esperada; } casos[] = {
        {"ANA", "NULL", "   1"},
        {"ANA", "''", "   1"},
        {"ANA", "' 12'", " 12"},
        {"O'NEIL", "'  7'", "  7"},
    };
    for (const auto& c : casos) {
        ejecutar("DELETE FROM ta_usuarios");
        usuario(c.nombre, c.unegocio, "0");
        gUsuarioLogeado = c.nombre;
        // Cleared per case so that the unit from the previous case cannot pass for this one's
        // result.
        gUnidadNegocio.clear();
        LeerConfiguracion("/");
        EXPECT_EQ(gUnidadNegocio, c.esperada) << c.nombre << " " << c.unegocio;
    }
}

// A missing user row differs from a row with a NULL unit: the second load finds no row and keeps "
// 5" instead of going back to "   1".
TEST_F(LeerConfiguracionPrueba, SinFilaDelUsuarioSeConservaLaUnidadDeLaCargaAnterior) {
    usuario("ANA", "'  5'", "1");
    LeerConfiguracion("/");
    ejecutar("DELETE FROM ta_usuarios");
    LeerConfiguracion("/");
    EXPECT_EQ(gUnidadNegocio, "  5");
}

TEST_F(LeerConfiguracionPrueba, LaFacturaProformaLaDecideElUsuario) {
    clave("UsaFacturaProforma", "SI");
    LeerConfiguracion("/");
    EXPECT_TRUE(gBanderas.usaFacturaProforma);  // no row: the key stands
    usuario("ANA", "NULL", "0");
    LeerConfiguracion("/");
    EXPECT_FALSE(gBanderas.usaFacturaProforma);
}

TEST_F(LeerConfiguracionPrueba, ConLaConexionCerradaTodoQuedaEnSusValoresVacios) {
    liberarAccesoDatos();
    // Primed to true to show that the load overwrites the flag even when there is nothing to read.
    gBanderas.maderera = true;
    LeerConfiguracion("/");
    EXPECT_EQ(gCantidadDecimales, "");
    EXPECT_FALSE(gBanderas.maderera);
    EXPECT_TRUE(gBanderas.moduloOrdenDeTrabajo);
    EXPECT_EQ(gBanderas.colorFondo, 0xFFFF00);
    EXPECT_EQ(gBanderas.condIvaEmpresa, 1);
    EXPECT_EQ(gBanderas.topDefault, "1000");
    EXPECT_EQ(gUnidadNegocio, "   1");
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}
