#include "core/FechaServidor.h"
#include "core/Globales.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"

namespace {
class FechaServidorPrueba : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        ejecutar(kCrearConfiguracion);
    }
    static bool cercaDeAhora(const QDateTime& f) {
        return qAbs(f.secsTo(QDateTime::currentDateTime())) <= 5;
    }
};
}  // namespace

TEST_F(FechaServidorPrueba, LaDelServidorSinFraccionesDeSegundo) {
    gUtilizarFechaDia = true;
    ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('GENERAL', 'FECHAOPERHASTA', '31/12/2023')");
    const QDateTime f = FechaServidor();
    EXPECT_TRUE(cercaDeAhora(f)) << f.toString().toStdString();
    EXPECT_EQ(f.time().msec(), 0);
}

TEST_F(FechaServidorPrueba, SinConexionEsElRelojDelPuesto) {
    liberarAccesoDatos();
    gUtilizarFechaDia = true;
    EXPECT_TRUE(cercaDeAhora(FechaServidor()));
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(FechaServidorPrueba, ElRespaldoEsLaFechaOperativaConfigurada) {
    gUtilizarFechaDia = true;
    ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('GENERAL', 'FECHAOPERHASTA', '31/12/2023')");
    EXPECT_EQ(FechaDeRespaldo(), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    ejecutar("DELETE FROM TA_CONFIGURACION");
    EXPECT_TRUE(cercaDeAhora(FechaDeRespaldo()));
}

TEST_F(FechaServidorPrueba, SinUtilizarFechaDiaNoSeLeeLaConfiguracion) {
    // Reading a store that does not exist would show the central error box.
    gTablaConfiguracion = "TA_NO_EXISTE";
    EXPECT_TRUE(cercaDeAhora(FechaDeRespaldo()));
    EXPECT_TRUE(Mensajes::registro().isEmpty());

    gUtilizarFechaDia = true;
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    EXPECT_TRUE(cercaDeAhora(FechaDeRespaldo()));
    EXPECT_EQ(Mensajes::registro().size(), 1);
}
