// The marker pages run in headless Chromium against the stand-in map
// services: the calls they make, the pins on the map, the result lines, the
// marker windows' texts and the geocoder's pace.

#include "maps/PaginasMapa.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "tests/maps/BaseMapa.h"
#include "tests/maps/Navegador.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QJsonArray>

namespace {

// Drives the map window as a user would, then loads the page it wrote in the browser and reads
// back what happened there. SetUp joins the two sides: the browser and its stub share the test's
// folder with the window, and the page opener is replaced by one that notes paths in abiertos. A
// test therefore keeps one order: tell the stub which addresses exist, press the button that
// writes the page, call llamadas to run it, and after that ask for elements, texts and requests.
class PaginasEnNavegador : public PruebaMapa {
protected:
    void SetUp() override {
        PruebaMapa::SetUp();
        qputenv("HOME", carpeta.path().toLocal8Bit());  // the settings file of this test
        navegador = std::make_unique<NavegadorConStub>(carpeta.path());
        // GTEST_SKIP returns from SetUp at this point, so the services and the opener below are
        // not set; TearDown still runs afterwards and has to cope with that.
        if (!navegador->listo()) GTEST_SKIP() << "sin chromium o sin servidor local";
        navegador->apuntarServicios();
        Sistema::fijarAbridor([this](const QString& r) {
            abiertos << r;
            return true;
        });
    }
    void TearDown() override {
        // The browser goes first, while the folder it was given still exists, and restaurar is
        // called before the end of this fixture, which the opener captures.
        navegador.reset();
        Sistema::restaurar();
        PruebaMapa::TearDown();
    }
    // The places the geocoder knows, spread over a few streets.
    void conocidas(const QStringList& direcciones) {
        QJsonObject lugares;
        // Whole thousandths are divided once instead of adding 0.004 and 0.006 per step, so the
        // doubles are the ones nearest to the short decimals compared as text: index 1 gives
        // -34.604 and -58.379, index 2 gives -34.608 and -58.373.
        for (int i = 0; i < direcciones.size(); ++i)
            lugares.insert(direcciones.at(i), QJsonArray({(-34600 - 4 * i) / 1000.0, (-58385 + 6 * i) / 1000.0}));
        navegador->servicio(QJsonObject{{"lugares", lugares}});
    }
    // QFile::copy does not overwrite, so a second call in the same test would fail. A failed
    // assertion here leaves this helper alone; the test itself goes on.
    void modeloInstalado() { ASSERT_TRUE(QFile::copy(rutaFuente("maps/Modelo01.html"), ruta("Modelo01.html"))); }
    // Lists n numbered accounts whose addresses the geocoder knows and writes their page: what the page did.
    QJsonArray paginaDeNumeradas(int n) {
        QStringList direcciones;
        for (int i = 1; i <= n; ++i) {
            // Rows are added to whatever the list already holds, so a caller that repeats this
            // must empty the list first. The address of account "3" has to be "Calle de 3", the
            // text registered with the geocoder, or its pin would be missing.
            agregar(QString::number(i));
            direcciones << "Calle de " + QString::number(i);
        }
        conocidas(direcciones);
        mapa->CmdGenera_Click();
        return navegador->llamadas("GMaps.html");
    }
    static QString texto(const QJsonValue& v) { return v.toString(); }
    // Nothing went wrong on the page or on the server.
    void sinErrores(const QJsonArray& todas) {
        EXPECT_TRUE(NavegadorConStub::de(todas, "error").isEmpty()) << QJsonDocument(todas).toJson().constData();
        EXPECT_TRUE(NavegadorConStub::de(todas, "console.error").isEmpty());
        for (const QJsonObject& p : navegador->pedidos()) EXPECT_NE(p.value("clase").toString(), "falta") << p.value("ruta").toString().toStdString();
    }

    std::unique_ptr<NavegadorConStub> navegador;
    QStringList abiertos;
};

TEST_F(PaginasEnNavegador, LaPaginaDelModeloMarcaCadaDireccionConocida) {
    modeloInstalado();
    // The rows go in out of name order, and their texts carry what could break a script or its
    // markup: a closing script tag, both kinds of quotes, an ampersand, accents and a line break.
    mapa->AgregaCuenta("", "", "", "Mitre 500", "</script><b>x", "", "Quilmes", "Buenos Aires", "Argentina");
    mapa->AgregaCuenta("", "", "", "Calle Inexistente 9", "Nadie", "", "", "", "");
    mapa->AgregaCuenta("", "", "", "O'Higgins 2100", "Oficina \"Norte\"", "", "Capital Federal", "", "");
    mapa->AgregaCuenta("", "", "", QString::fromUtf8("Peña 3"), QString::fromUtf8("José & Cía"), "", "San\nTelmo", "", "");
    // The two blanks at the end come from the two empty columns after the city. The geocoder is
    // asked with the trimmed text while the window's text keeps the blanks, hence pena in one
    // place and pena.trimmed() in the other.
    const QString pena = QString::fromUtf8("Peña 3 San\nTelmo  ");
    conocidas({"Mitre 500 Quilmes Buenos Aires Argentina", "O'Higgins 2100 Capital Federal", pena.trimmed()});
    mapa->CmdGenera_Click();
    ASSERT_EQ(abiertos, QStringList({ruta("GMaps.html")}));

    const QJsonArray todas = navegador->llamadas("GMaps.html");
    ASSERT_FALSE(todas.isEmpty());
    const auto llamadas = NavegadorConStub::de(todas, "MostrarDireccion");
    ASSERT_EQ(llamadas.size(), 4);
    // By name, "<" sorts first, then José, Nadie and Oficina, so the fourth row added comes
    // second. The icon is the place in that order, counted from 1, and an address that is not
    // found uses up its number too: Calle Inexistente 9 has 3.
    const struct { QString direccion, texto, icono; } esperadas[] = {
        {"Mitre 500 Quilmes Buenos Aires Argentina", "Mitre 500 Quilmes Buenos Aires Argentina<BR>&lt;/script&gt;&lt;b&gt;x", "1"},
        {pena.trimmed(), pena + QString::fromUtf8("<BR>José &amp; Cía"), "2"},
        {"Calle Inexistente 9", "Calle Inexistente 9   <BR>Nadie", "3"},
        {"O'Higgins 2100 Capital Federal", "O'Higgins 2100 Capital Federal  <BR>Oficina &quot;Norte&quot;", "4"},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texto(llamadas.at(i).at(0)), esperadas[i].direccion);
        EXPECT_EQ(texto(llamadas.at(i).at(1)), esperadas[i].texto);
        EXPECT_EQ(texto(llamadas.at(i).at(2)), esperadas[i].icono);
    }
    // One pin per known address; each window shows the name as text, in its <b> and after its <BR>.
    EXPECT_EQ(navegador->elementos("pin-mapa"), 3);
    const auto ventanas = NavegadorConStub::de(todas, "popup");
    ASSERT_EQ(ventanas.size(), 3);
    // The window texts are gathered and then looked up, so the order in which the page made them
    // does not matter.
    QStringList vistos;
    for (const QJsonArray& v : ventanas) {
        EXPECT_EQ(v.at(2).toInt(), 2);
        vistos << texto(v.at(1));
    }
    EXPECT_TRUE(vistos.contains("Mitre 500 Quilmes Buenos Aires Argentina</script><b>x"));
    EXPECT_TRUE(vistos.contains("O'Higgins 2100 Capital Federal  Oficina \"Norte\""));
    EXPECT_TRUE(vistos.contains(pena + QString::fromUtf8("José & Cía")));

    // The result lines, in the list's order (by name): found ones with their place, the other marked.
    EXPECT_EQ(navegador->texto("resultados"), "Mitre 500 Quilmes Buenos Aires Argentina,-34.6,-58.385\r\n" +
                                                  pena.trimmed() + ",-34.608,-58.373\r\n"
                                                  "Calle Inexistente 9,DIRECCION NO ENCONTRADA\r\n"
                                                  "O'Higgins 2100 Capital Federal,-34.604,-58.379\r\n");
    EXPECT_TRUE(NavegadorConStub::de(todas, "alert").isEmpty());
    // Each address asked once, as the page's origin sends it, in JSON.
    QStringList preguntadas;
    for (const QJsonObject& p : navegador->pedidos()) {
        // Requests of other classes are passed over. The comparison after the loop needs the exact
        // sequence, so it catches a repeated address, a skipped one and a change of order.
        if (p.value("clase").toString() != "geo") continue;
        preguntadas << p.value("q").toString();
        EXPECT_EQ(p.value("format").toString(), "json");
        EXPECT_TRUE(p.value("referer").toString().startsWith(navegador->base() + "/")) << p.value("referer").toString().toStdString();
    }
    EXPECT_EQ(preguntadas, QStringList({esperadas[0].direccion, esperadas[1].direccion, esperadas[2].direccion, esperadas[3].direccion}));
    EXPECT_GT(navegador->elementos("leaflet-tile-loaded"), 0);
    sinErrores(todas);

    navegador->fotografiar("GMaps.html", "/tmp/mapa_pagina_modelo.png");
}

TEST_F(PaginasEnNavegador, LaPaginaIncorporadaMarcaAvisaYAnota) {
    // The stub is not told of this address, so it is the one that must lead to the alert and to
    // the line marked as not found.
    const QString oficina = "Av. Santa Fe 1800, Capital Federal, Buenos Aires";
    conocidas({"Av. Belgrano 1450, Capital Federal, Buenos Aires", "Av. Corrientes 3200, Capital Federal, Buenos Aires"});
    mapa->CmdGeneraUno_Click();
    ASSERT_EQ(abiertos, QStringList({ruta("GMaps.htm")}));
    const QJsonArray todas = navegador->llamadas("GMaps.htm");
    ASSERT_FALSE(todas.isEmpty());

    EXPECT_EQ(navegador->elementos("pin-mapa"), 2);
    const auto avisos = NavegadorConStub::de(todas, "alert");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(texto(avisos.at(0).at(0)), "Error Para 3 " + oficina);
    const QString lineas = navegador->texto("fileDisplayArea");
    EXPECT_TRUE(lineas.startsWith("Av. Belgrano 1450, Capital Federal, Buenos Aires,-34.6,-58.385\r\n"));
    EXPECT_TRUE(lineas.endsWith(oficina + ",DIRECCION NO ENCONTRADA\r\n"));
    // The tiles of the setting, with the attribution of the default tile server.
    EXPECT_GT(navegador->elementos("leaflet-tile-loaded"), 0);
    EXPECT_EQ(navegador->elementos("leaflet-control-attribution"), 1);
    sinErrores(todas);

    navegador->fotografiar("GMaps.htm", "/tmp/mapa_pagina_incorporada.png");
}

TEST_F(PaginasEnNavegador, UnaDireccionPorSegundoConSuProgreso) {
    modeloInstalado();
    const QJsonArray todas = paginaDeNumeradas(5);
    ASSERT_FALSE(todas.isEmpty());

    // The page's own (fake) clock at each geocoder request, and the line it showed then.
    QList<double> horas;
    QStringList progreso;
    for (const QJsonArray& f : NavegadorConStub::de(todas, "fetch")) {
        // A fetch record holds the address, the page's clock and the progress line at that moment.
        // Other fetches are skipped so that horas gets one entry per geocoder request.
        if (!texto(f.at(0)).startsWith(navegador->base() + "/geo/search?format=json&q=")) continue;
        horas << f.at(1).toDouble();
        progreso << texto(f.at(2));
    }
    ASSERT_EQ(horas.size(), 5);
    // Five requests leave four gaps of at least 1000 on the page's clock, which makes 4000 from
    // the first to the last.
    for (int i = 1; i < 5; ++i) EXPECT_GE(horas.at(i) - horas.at(i - 1), 1000) << i;
    EXPECT_GE(horas.last() - horas.first(), 4000);
    // The line was captured at the request, so the page must write it before it asks and not when
    // the answer arrives. The text read further down is the closing one, left after the last
    // address.
    EXPECT_EQ(progreso, QStringList({"Buscando direccion 1 de 5", "Buscando direccion 2 de 5", "Buscando direccion 3 de 5",
                                     "Buscando direccion 4 de 5", "Buscando direccion 5 de 5"}));
    EXPECT_EQ(navegador->texto("progresoMapas"), "Direcciones buscadas: 5 de 5");
    EXPECT_EQ(navegador->elementos("pin-mapa"), 5);
    sinErrores(todas);
}

TEST_F(PaginasEnNavegador, LaPaginaAntiguaConLosControlesDeSusCasillas) {
    mapa->AsegurarCargado();
    mapa->findChild<QLineEdit*>("TxtDireccion")->clear();  // else its address alone is marked
    agregar("Ana");
    conocidas({"Calle de Ana   "});  // the older calls keep the blanks of the empty columns
    mapa->ArchivoPagina = ruta("GMapsViejo.htm");
    const struct { const char* casilla; const char* control; } casillas[] = {
        {"Chkctm", "leaflet-control-layers"}, {"Chkcbc", "leaflet-control-zoom"}, {"Chkce", "leaflet-control-scale"}};
    // Both passes write the same file from one window. A single pin in each shows that the second
    // page replaces the first instead of adding to it.
    for (bool marcadas : {false, true}) {
        SCOPED_TRACE(marcadas);
        for (const auto& c : casillas) mapa->findChild<QCheckBox*>(c.casilla)->setChecked(marcadas);
        // No page element is counted for this box; it is switched with the rest so that the error
        // check covers the page in both states.
        mapa->findChild<QCheckBox*>("Chkcm")->setChecked(marcadas);
        mapa->GenerarMapaOLD();
        const QJsonArray todas = navegador->llamadas("GMapsViejo.htm");
        ASSERT_FALSE(todas.isEmpty());
        EXPECT_EQ(navegador->elementos("pin-mapa"), 1);
        for (const auto& c : casillas) EXPECT_EQ(navegador->elementos(c.control), marcadas ? 1 : 0) << c.control;
        sinErrores(todas);
    }
}

TEST_F(PaginasEnNavegador, UnaListaLargaSeAgrupa) {
    modeloInstalado();
    // The limit lies between these two: 50 rows still show one pin each, 51 are grouped.
    const struct { int filas; bool agrupada; } casos[] = {{50, false}, {51, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas);
        // Without this the second case would list 50 + 51 = 101 rows and no longer test the limit.
        mapa->InicializaListView();
        const QJsonArray todas = paginaDeNumeradas(c.filas);
        ASSERT_FALSE(todas.isEmpty());
        // Holds in both cases: grouping changes the pins that are drawn, not the number of markers
        // that get a window.
        EXPECT_EQ(NavegadorConStub::de(todas, "popup").size(), c.filas);
        // Close pins gather into clusters; a short list shows every pin.
        if (c.agrupada) {
            EXPECT_GT(navegador->elementos("marker-cluster"), 0);
            EXPECT_LT(navegador->elementos("pin-mapa"), c.filas);
        } else {
            EXPECT_EQ(navegador->elementos("marker-cluster"), 0);
            EXPECT_EQ(navegador->elementos("pin-mapa"), c.filas);
        }
        sinErrores(todas);
    }
    navegador->fotografiar("GMaps.html", "/tmp/mapa_lista_larga.png");
}

}  // namespace
