/*
 * Checks reading and writing of the configuration table, by Cfg and GrabaDfg on the main
 * connection and by CfgQV and GrabaCfgQV on the statistics one. Reads return the value and hand
 * back the auxiliary text through a reference; writes insert the row or update it. Reading
 * failures ask the operator what to do, while a failed write only returns false. The table name
 * comes from the global gTablaConfiguracion, which some tests point at a missing table to force
 * those failures.
 */
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"

namespace {
class ConfiguracionPrueba : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        ejecutar(kCrearConfiguracion);
        ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES "
                 "('GENERAL', 'CANTIDADDECIMALES', '3', 'aux', 0)");
        ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES "
                 "('GENERAL', 'SINVALOR', NULL, NULL, 0)");
    }
    // Leaves out the GENERAL rows put in by SetUp, so the result holds just what the test wrote.
    // Columns are joined by bars, with <null> for a database null.
    QStringList configuracion(AccesoDatos& acceso = gAccesoDatos()) {
        return filas("SELECT Grupo, Clave, Valor, ValorAux, PoliticaNegocio FROM TA_CONFIGURACION "
                     "WHERE Grupo NOT IN ('GENERAL') ORDER BY Clave",
                     acceso);
    }
};
}  // namespace

// A missing key and an empty value can be told apart: the first returns one blank, the second,
// stored as null, an empty string. Keys match without regard to case or outer blanks.
TEST_F(ConfiguracionPrueba, CfgLeeValorYValorAux) {
    const struct { const char* clave; const char* valor; const char* aux; } casos[] = {
        {"CantidadDecimales", "3", "aux"},
        {" CantidadDecimales ", "3", "aux"},
        {"cantidaddecimales", "3", "aux"},
        {"NoExiste", " ", ""},
        {"SinValor", "", ""},
    };
    for (const auto& c : casos) {
        // The starting text shows whether the call wrote to aux: here it must always be replaced,
        // even when the key does not exist.
        QString aux = "previo";
        EXPECT_EQ(Cfg(c.clave, aux), c.valor) << c.clave;
        EXPECT_EQ(aux, c.aux) << c.clave;
    }
    EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
}

TEST_F(ConfiguracionPrueba, CfgConLaConexionCerradaDevuelveVacioSinTocarValorAux) {
    liberarAccesoDatos();
    QString aux = "previo";
    EXPECT_EQ(Cfg("CantidadDecimales", aux), "");
    EXPECT_EQ(aux, "previo");
    // A read on a closed connection does not open it as a side effect.
    EXPECT_FALSE(gAccesoDatos().Conectado());
}

TEST_F(ConfiguracionPrueba, CfgQVLeeLaBaseDeEstadisticas) {
    conectar(gAccesoEstadisticas(), "QV_ESTADISTICAS.db");
    ejecutar(kCrearConfiguracion, gAccesoEstadisticas());
    ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('BaseDeDatos', 'TIMEOUT', '120')",
             gAccesoEstadisticas());
    QString aux;
    EXPECT_EQ(CfgQV("TimeOut", aux), "120");
    // The same key is absent from the main database, so the single blank shows that the two
    // connections are kept apart.
    EXPECT_EQ(Cfg("TimeOut", aux), " ");
}

TEST_F(ConfiguracionPrueba, UnaLecturaFallidaAvisaUnaVezPorPasoYDevuelveVacio) {
    gTablaConfiguracion = "TA_NO_EXISTE";
    const struct { QList<int> respuestas; } casos[] = {
        {{Respuesta::vbIgnore, Respuesta::vbIgnore}},  // the query and then the read of its row
        {{Respuesta::vbRetry, Respuesta::vbAbort}},    // the query runs again, then the read ends
    };
    for (const auto& c : casos) {
        Mensajes::limpiar();
        for (int r : c.respuestas) Mensajes::encolarRespuesta(r);
        QString aux = "previo";
        EXPECT_EQ(Cfg("CantidadDecimales", aux), "");
        EXPECT_EQ(aux, "previo");
        // Each failed step shows one message. Ignore goes on to the next step, which fails too,
        // while Retry repeats the same one, so both cases end with two.
        ASSERT_EQ(Mensajes::registro().size(), c.respuestas.size());
        for (const auto& caja : Mensajes::registro()) {
            EXPECT_TRUE(caja.titulo.endsWith(" - Cfg Aviso al operador!!! - 2 ")) << caja.titulo.toStdString();
        }
    }
}

TEST_F(ConfiguracionPrueba, GrabaDfgAgregaYLuegoActualizaLaFila) {
    EXPECT_TRUE(GrabaDfg("Mapas_Arch", "  C:\\datos\\clientes.xls ", "", false, "DATOS", true));
    // The key is stored in capitals and the value trimmed. An auxiliary text that is not given
    // becomes null in a new row.
    EXPECT_EQ(configuracion(), QStringList{"DATOS|MAPAS_ARCH|C:\\datos\\clientes.xls|<null>|0"});

    EXPECT_TRUE(GrabaDfg("Mapas_Arch", "otro.xls", "", true, "DATOS", true));
    // There is still one row: the second call found it by its key and changed its value and its
    // flag.
    EXPECT_EQ(configuracion(), QStringList{"DATOS|MAPAS_ARCH|otro.xls|<null>|1"});
    QString aux;
    EXPECT_EQ(Cfg("Mapas_Arch", aux), "otro.xls");
}

TEST_F(ConfiguracionPrueba, GrabaDfgDejaValorAuxCuandoNoSeDa) {
    GrabaDfg("Mapas_sql", "", "SELECT * FROM VT_PARA_MAPAS", false, "DATOS", true);
    // An empty auxiliary text means that none is given, so the stored query stays, while the empty
    // value is written over the old one.
    GrabaDfg("Mapas_sql", "", "", false, "DATOS", true);
    QString aux;
    EXPECT_EQ(Cfg("Mapas_sql", aux), "");
    EXPECT_EQ(aux, "SELECT * FROM VT_PARA_MAPAS");
}

TEST_F(ConfiguracionPrueba, RecortarDecideLosBlancosDeValorYValorAux) {
    GrabaDfg("SinRecortar", "  a  ", " b ", false, "DATOS", false);
    GrabaDfg("Recortado", "  a  ", "   ", false, "DATOS", true);
    GrabaDfg("Nulo", QVariant(), "", false, "DATOS", true);
    // Rows come in order of key. An auxiliary text of blanks only counts as given and is trimmed
    // to an empty string, not null, and a null value is stored as empty text.
    EXPECT_EQ(configuracion(), (QStringList{"DATOS|NULO||<null>|0", "DATOS|RECORTADO|a||0",
                                            "DATOS|SINRECORTAR|  a  | b |0"}));
}

TEST_F(ConfiguracionPrueba, GrabaCfgQVSiempreRecortaValorAux) {
    conectar(gAccesoEstadisticas(), "QV_ESTADISTICAS.db");
    ejecutar(kCrearConfiguracion, gAccesoEstadisticas());
    // The last argument asks for no trimming, yet " x " is stored as x. With the same argument
    // GrabaDfg keeps the blanks around b in the test above.
    EXPECT_TRUE(GrabaCfgQV("TimeOut", 0, " x ", false, "BaseDeDatos", false));
    EXPECT_EQ(configuracion(gAccesoEstadisticas()), QStringList{"BaseDeDatos|TIMEOUT|0|x|0"});
    EXPECT_EQ(configuracion(), QStringList{});
}

TEST_F(ConfiguracionPrueba, UnaEscrituraQueNoPuedeCorrerNoAvisaPeroLoDice) {
    gTablaConfiguracion = "TA_NO_EXISTE";
    EXPECT_FALSE(GrabaDfg("Mapas_Arch", "x", "", false, "DATOS", true));
    // A caller learns of the failure from the returned false alone, since the operator sees no
    // message.
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}
