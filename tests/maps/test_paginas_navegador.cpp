// The marker pages run in headless Chromium against the stub of the map
// service: the calls they make, the requests, the pins and the result lines.

#include "maps/PaginasMapa.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "tests/maps/BaseMapa.h"
#include "tests/maps/Navegador.h"
#include "tests/support/Anchos.h"

#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>

namespace {

class PaginasEnNavegador : public PruebaMapa {
protected:
    void SetUp() override {
        PruebaMapa::SetUp();
        qputenv("HOME", carpeta.path().toLocal8Bit());  // the settings file of this test
        navegador = std::make_unique<NavegadorConStub>(carpeta.path());
        if (!navegador->listo()) GTEST_SKIP() << "sin chromium o sin servidor local";
        Ajustes::fijar("ServicioMapasApi", navegador->base());
        Ajustes::fijar("ServicioMapasGeocodificacion", navegador->base());
        Ajustes::fijar("ServicioMapasGraficos", navegador->base() + "/pines");
        Ajustes::fijar("ClaveApiMapas", "CLAVE-DE-PRUEBA");
        Sistema::fijarAbridor([this](const QString& r) {
            abiertos << r;
            return true;
        });
    }
    void TearDown() override {
        navegador.reset();
        Sistema::restaurar();
        PruebaMapa::TearDown();
    }
    // Addresses the stub's geocoder does not find.
    void noEncontradas(const QStringList& direcciones) {
        QFile f(ruta("geocodificacion.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"noEncontradas", QJsonArray::fromStringList(direcciones)}}).toJson());
    }
    // The shipped template, with the service's addresses and key set as a site sets them.
    void modeloDelSitio() {
        QStringList lineas;
        ASSERT_TRUE(texto1252::leerLineas(rutaFuente("maps/Modelo01.html"), lineas));
        lineas.replaceInStrings("https://maps.google.com", navegador->base());
        lineas.replaceInStrings("https://maps.googleapis.com", navegador->base());
        lineas.replaceInStrings("https://chart.googleapis.com", navegador->base() + "/pines");
        ASSERT_TRUE(texto1252::escribirLineas(ruta("Modelo01.html"), lineas));
    }
    static QString texto(const QJsonValue& v) { return v.toString(); }

    std::unique_ptr<NavegadorConStub> navegador;
    QStringList abiertos;
};

TEST_F(PaginasEnNavegador, UnaPaginaDelModeloConTresFilas) {
    modeloDelSitio();
    mapa->AgregaCuenta("", "", "", "Mitre 500", "</script><b>x", "", "Quilmes", "Buenos Aires", "Argentina");
    mapa->AgregaCuenta("", "", "", "Calle Inexistente 9", "Nadie", "", "", "", "");
    mapa->AgregaCuenta("", "", "", "O'Higgins 2100", "Oficina \"Norte\"", "", "Capital Federal", "", "");
    noEncontradas({"Calle Inexistente 9"});
    mapa->CmdGenera_Click();
    ASSERT_EQ(abiertos, QStringList({ruta("GMaps.html")}));

    const QJsonArray todas = navegador->llamadas("GMaps.html");
    ASSERT_FALSE(todas.isEmpty());
    const auto llamadas = NavegadorConStub::de(todas, "MostrarDireccion");
    ASSERT_EQ(llamadas.size(), 3);
    const struct { const char* direccion; const char* texto; const char* icono; } esperadas[] = {
        {"Mitre 500 Quilmes Buenos Aires Argentina", "Mitre 500 Quilmes Buenos Aires Argentina<BR>&lt;/script&gt;&lt;b&gt;x", "1"},
        {"Calle Inexistente 9", "Calle Inexistente 9   <BR>Nadie", "2"},
        {"O'Higgins 2100 Capital Federal", "O'Higgins 2100 Capital Federal  <BR>Oficina &quot;Norte&quot;", "3"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texto(llamadas.at(i).at(0)), QString::fromUtf8(esperadas[i].direccion));
        EXPECT_EQ(texto(llamadas.at(i).at(1)), QString::fromUtf8(esperadas[i].texto));
        EXPECT_EQ(texto(llamadas.at(i).at(2)), QString::fromUtf8(esperadas[i].icono));
    }
    // The name shows as text: the window's html makes only its <b> and the <BR>.
    const auto ventanas = NavegadorConStub::de(todas, "openInfoWindowHtml");
    ASSERT_EQ(ventanas.size(), 2);
    bool vista = false;
    for (const QJsonArray& v : ventanas) {
        EXPECT_EQ(v.at(2).toInt(), 2);
        vista = vista || texto(v.at(1)).endsWith("</script><b>x");
    }
    EXPECT_TRUE(vista);
    EXPECT_TRUE(navegador->texto("resultados").contains("Calle Inexistente 9,DIRECCION NO ENCONTRADA\r\n"));
    EXPECT_TRUE(NavegadorConStub::de(todas, "error").isEmpty());
    EXPECT_TRUE(NavegadorConStub::de(todas, "console.error").isEmpty());

    navegador->fotografiar("GMaps.html", "/tmp/mapa_pagina_modelo.png");
}

TEST_F(PaginasEnNavegador, LaPaginaIncorporadaGeocodificaYAnota) {
    const QString oficina = "Av. Santa Fe 1800, Capital Federal, Buenos Aires";
    noEncontradas({oficina});
    mapa->CmdGeneraUno_Click();
    ASSERT_EQ(abiertos, QStringList({ruta("GMaps.htm")}));
    const QJsonArray todas = navegador->llamadas("GMaps.htm");
    ASSERT_FALSE(todas.isEmpty());

    const auto pedidos = NavegadorConStub::de(todas, "XMLHttpRequest");
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(texto(pedidos.at(0).at(1)),
              navegador->base() + "/maps/api/geocode/json?address=Av.%20Belgrano%201450,%20Capital%20Federal,%20Buenos%20Aires"
                                  "&sensor=false&key=CLAVE-DE-PRUEBA");
    const auto marcas = NavegadorConStub::de(todas, "GMarker");
    ASSERT_EQ(marcas.size(), 2);
    QStringList pines;
    for (const QJsonArray& m : marcas) {
        pines << texto(m.at(2));
        EXPECT_EQ(texto(m.at(3)), "A");
    }
    pines.sort();
    EXPECT_EQ(pines, QStringList({navegador->base() + "/pines/chart?chst=d_map_pin_letter&chld=1|FF0000|000000",
                                  navegador->base() + "/pines/chart?chst=d_map_pin_letter&chld=2|FF0000|000000"}));
    EXPECT_EQ(NavegadorConStub::de(todas, "addOverlay").size(), 2);
    const auto avisos = NavegadorConStub::de(todas, "alert");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(texto(avisos.at(0).at(0)), "Error Para 3 " + oficina);
    const auto mapa = NavegadorConStub::de(todas, "mapa");
    ASSERT_EQ(mapa.size(), 1);
    EXPECT_EQ(texto(mapa.at(0).at(0)), "map_canvas");
    EXPECT_TRUE(NavegadorConStub::de(todas, "error").isEmpty());

    // The result lines, in the order the answers came: found ones with their place, the other marked.
    const QString lineas = navegador->texto("fileDisplayArea");
    EXPECT_TRUE(lineas.contains("Av. Belgrano 1450, Capital Federal, Buenos Aires,-34.5,-58.25\r\n"));
    EXPECT_TRUE(lineas.contains(oficina + ",DIRECCION NO ENCONTRADA\r\n"));
}

}  // namespace
