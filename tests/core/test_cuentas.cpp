#include "core/Alertas.h"
#include "core/ExisteCuenta.h"
#include "core/Globales.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tests/core/BaseEsquema.h"

namespace {
class Cuentas : public PruebaConEsquema {
protected:
    void SetUp() override {
        PruebaConEsquema::SetUp();
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('C001', 'OPC1', 'Norte')");
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('O''HARA', NULL, 'Irlanda')");
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('C002', 'C001', 'Cruzada')");
        ejecutar("INSERT INTO MV_ALERTA (CUENTA, ACTIVO, mensaje) VALUES ('C001', 1, 'Deuda vencida')");
        ejecutar("INSERT INTO MV_ALERTA (CUENTA, ACTIVO, mensaje) VALUES ('C001', 0, 'Ya resuelta')");
        ejecutar("INSERT INTO MV_ALERTA (CUENTA, ACTIVO, mensaje) VALUES ('C001', 1, 'Llamar antes')");
        ejecutar("INSERT INTO MV_ALERTA (CUENTA, ACTIVO, mensaje) VALUES ('C002', 0, 'Vieja')");
        ejecutar("INSERT INTO MV_ALERTA (CUENTA, ACTIVO, mensaje) VALUES ('O''HARA', 1, NULL)");
    }
};
}  // namespace

TEST_F(Cuentas, AlertasActivasEnUnaCaja) {
    MostrarAlertasCliente("C002");
    MostrarAlertasCliente("C999");
    EXPECT_TRUE(Mensajes::registro().isEmpty());

    Mensajes::encolarRespuesta(Respuesta::vbOK);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    MostrarAlertasCliente("C001");
    MostrarAlertasCliente("O'HARA");  // an empty alert still shows its line
    ASSERT_EQ(Mensajes::registro().size(), 2);
    EXPECT_EQ(Mensajes::registro()[0].texto, "El cliente tiene alertas : \r\nDeuda vencida\r\nLlamar antes");
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Aviso");
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbInformation);
    EXPECT_EQ(Mensajes::registro()[1].texto, "El cliente tiene alertas : \r\n");
}

TEST_F(Cuentas, AlertasSinTablaLlegaAlLlamador) {
    ejecutar("DROP TABLE MV_ALERTA");
    EXPECT_THROW(MostrarAlertasCliente("C001"), vb::ErrorVB);
}

TEST_F(Cuentas, ExisteCuentaPorCodigoOCodigoOpcional) {
    const struct {
        const char* codigo;
        bool porOpcional;
        bool existe;
        const char* codigoFinal;
        bool porOpcionalFinal;
        const char* descripcion;
    } casos[] = {
        {"C001", false, true, "C001", false, "Norte"},
        {"c001", false, true, "C001", false, "Norte"},     // codes match in any letter case
        {"OPC1", false, true, "C001", true, "Norte"},      // found by the optional code on the second try
        {"O'HARA", false, true, "O'HARA", false, "Irlanda"},
        {"C001", true, true, "C002", true, "Cruzada"},     // the optional code first
        {"C002", true, true, "C002", true, "Cruzada"},     // then the main code, the typed text kept
        {"NADA", false, false, "NADA", false, ""},
        {"NADA", true, false, "NADA", true, ""},
    };
    for (const auto& c : casos) {
        QString codigo = c.codigo;
        bool porOpcional = c.porOpcional;
        Recordset rs;
        EXPECT_EQ(ExisteCuenta(codigo, rs, true, porOpcional), c.existe) << c.codigo;
        EXPECT_EQ(codigo, c.codigoFinal) << c.codigo;
        EXPECT_EQ(porOpcional, c.porOpcionalFinal) << c.codigo;
        ASSERT_TRUE(rs.Abierto()) << c.codigo;
        EXPECT_EQ(rs.EOF() ? QString() : rs.valor("Descripcion").toString(), c.descripcion) << c.codigo;
    }
}
