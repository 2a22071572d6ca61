// The route page byte for byte, its button, and the page in headless
// Chromium against the stub of the map service.

#include "maps/PaginaRuta.h"
#include "maps/PaginasMapa.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseMapa.h"
#include "tests/maps/Navegador.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <memory>

using namespace paginas;

namespace {

// The page as its items describe it, for a route from `o` to `d` (texts as
// they stand in the script).
QStringList paginaEsperada(const QString& o, const QString& d, bool pasos, int ancho, int alto) {
    // One item per line of the file. The texts o and d are put between the script's double quotes
    // as they come, so the caller passes them already escaped. With pasos the cell of the summary
    // also gets the direcciones panel; the script stays the same, because alCargarRuta looks the
    // panel up and leaves out the steps when it is absent. The link and its text are read from
    // Ajustes at the moment of the call. The empty item at the end is the blank line that closes
    // the file.
    QStringList p = {
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"",
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">",
        "<head>",
        "<input type=\"button\" name=\"imprimir\" value=\"Imprimir\" onclick=\"window.print();\" />",
        "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />",
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"mapas/leaflet.css\" />",
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"mapas/MarkerCluster.css\" />",
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"mapas/MarkerCluster.Default.css\" />",
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"mapas/mapas.css\" />",
        "<script type=\"text/javascript\" src=\"mapas/leaflet.js\"></script>",
        "<script type=\"text/javascript\" src=\"mapas/leaflet.markercluster.js\"></script>",
        "<script type=\"text/javascript\" src=\"mapas/servicios.js\"></script>",
        "<script type=\"text/javascript\" src=\"mapas/mapas.js\"></script>",
        "<title>VEXORA DAV EZUV - Rutas en Google Maps</title>",
        "<script type=\"text/javascript\">",
        "var map = null;",
        "function load() {",
        "  map = Mapas.mapa(\"map\");",
        "  map.setView([0, 0], 2);",
        "  map.addControl(L.control.layers({\"Mapa\": map.teselas}, {\"Ruta\": map.marcas}));",
        "  obtenerRuta(\"" + o + "\", \"" + d + "\");",
        "}",
        "function obtenerRuta(desde, hasta) {",
        "  Mapas.ruta(desde, hasta, alCargarRuta, mostrarError);",
        "}",
        "function alCargarRuta(ruta, puntos) {",
        "  Mapas.trazar(map, ruta, puntos);",
        "  document.getElementById(\"getDistance\").textContent = Mapas.resumen(ruta);",
        "  var panel = document.getElementById(\"direcciones\");",
        "  if (panel) Mapas.pasos(panel, ruta);",
        "}",
        "function mostrarError(codigo) {",
        "  if (codigo == Mapas.SIN_UBICACION)",
        "    alert(\"No se ha encontrado una ubicacion geografica que se corresponda con la direccion especificada.\");",
        "  else if (codigo == Mapas.SERVIDOR)",
        "    alert(\"No se ha podido procesar correctamente la solicitud de ruta o de codigos geograficos, sin saberse el motivo exacto del fallo.\");",
        "  else if (codigo == Mapas.FALTA)",
        "    alert(\"Falta el parametro HTTP o no tiene valor alguno. En las solicitudes de codigos geograficos, esto significa que se ha especificado una direccion vacia.\");",
        "  else if (codigo == Mapas.CLAVE)",
        "    alert(\"La clave proporcionada no es valida o no coincide con el dominio para el cual se ha indicado.\");",
        "  else if (codigo == Mapas.SOLICITUD)",
        "    alert(\"No se ha podido analizar correctamente la solicitud de ruta.\");",
        "  else",
        "    alert(\"Error desconocido.\");",
        "}",
        "</script>",
        "<style type=\"text/css\">",
        ".style1 { text-align: left; }",
        ".style2 { text-align: center; }",
        ".style3 { font-size: small; }",
        "</style>",
        "</head>",
        "<body>",
        "<table>",
        "<tr>",
        QString("<td valign=\"top\"><div id=\"map\" style=\"width: %1px; height: %2px\"></div></td>").arg(ancho).arg(alto),
        "</tr>",
        "<tr>",
        "<td><b>Direcciones de la ruta</b></td>",
        "</tr>",
        "<tr>",
        QString("<td valign=\"top\">Distancia y tiempo: <div id=\"getDistance\"></div>") +
            (pasos ? "<div id=\"direcciones\" style=\"width: 560px\"></div>" : "") + "</td>",
        "</tr>",
        "</table>",
        "<table style=\"width: 100%\">",
        "<tr>",
        "<td class=\"style3\">&nbsp;</td>",
        "</tr>",
        "<tr>",
        "<td class=\"style1\"><span class=\"style3\"><b>Para mas informacion, visitenos en <a href=\"" +
            Ajustes::valor("EnlacePiePagina") + "\"><b>" + Ajustes::valor("TextoEnlacePiePagina") + "</b></a></b></span></td>",
        "</tr>",
        "<tr>",
        "<td class=\"style4\">&nbsp;</td>",
        "</tr>",
        "</table>",
        "</body>",
        "<script type=\"text/javascript\">",
        "window.onload=load;",
        "</script>",
        "",
    };
    return p;
}

// Keeps a loaded map window with its route controls at hand. The opener is replaced, so a page the
// window asks to open is noted in abiertos instead of being launched, and the tests read the
// written file through pagina. RutaEnNavegador builds on this class to run the same page in the
// browser.
class RutaMapa : public PruebaMapa {
protected:
    void SetUp() override {
        PruebaMapa::SetUp();
        qputenv("HOME", carpeta.path().toLocal8Bit());  // the settings file of this test
        Sistema::fijarAbridor([this](const QString& r) {
            abiertos << r;
            return true;
        });
        // Comes before the lookups: findChild returns null for a control that does not exist yet,
        // and the tests use these pointers unchecked.
        mapa->AsegurarCargado();
        origen = mapa->findChild<QLineEdit*>("TxtOrigen");
        destino = mapa->findChild<QLineEdit*>("TxtDestino");
        pasos = mapa->findChild<QCheckBox*>("ChkRecorrido");
    }
    void TearDown() override {
        Sistema::restaurar();
        PruebaMapa::TearDown();
    }
    QStringList pagina() {
        QStringList l;
        // Goes through the windows-1252 reader, the encoding the page declares, so "ñ" compares as
        // a letter. It reads the file as it is now, so the button has to be pressed first.
        texto1252::leerLineas(ruta("GMapsRecorrido.htm"), l);
        return l;
    }
    QStringList abiertos;
    QLineEdit* origen = nullptr;
    QLineEdit* destino = nullptr;
    QCheckBox* pasos = nullptr;
};

TEST_F(RutaMapa, LaPaginaDeLaRuta) {
    const struct {
        const char* origen;
        const char* destino;
        bool pasos;
        int ancho, alto;
        const char* o;  // as the script holds them
        const char* d;
    } casos[] = {
        {" Av. Belgrano 1450,Capital Federal ", "Calle 7 1350,La Plata", true, 1920, 1080,
         "Av. Belgrano 1450,Capital Federal", "Calle 7 1350,La Plata"},
        {"", "", false, 1366, 768, "", ""},
        {"Bar \"El 10\" \\ esq.", "</script><b>x\r\nfin", false, 1280, 1024, "Bar \\\"El 10\\\" \\\\ esq.",
         "\\x3C/script>\\x3Cb>x\\r\\nfin"},
        {"Peña ☃", "x", true, 1920, 1080, "Peña \\u2603", "x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origen);
        origen->setText(QString::fromUtf8(c.origen));
        destino->setText(QString::fromUtf8(c.destino));
        pasos->setChecked(c.pasos);
        // The screen size is set by hand, so the result does not depend on the machine. The map is
        // 250 narrower than the screen, 1366 giving 1116, and takes its full height.
        mapa->AnchoPantalla = c.ancho;
        mapa->AltoPantalla = c.alto;
        mapa->CmdGeneraRuta_Click();
        EXPECT_EQ(pagina(), paginaEsperada(QString::fromUtf8(c.o), QString::fromUtf8(c.d), c.pasos, c.ancho - 250, c.alto));
    }
    // Written anew every time, the last page only; no closing html; the file ends with one empty line.
    QFile f(ruta("GMapsRecorrido.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Raw bytes this time, since the list of lines cannot show the encoding or the line ends.
    const QByteArray b = f.readAll();
    EXPECT_EQ(b.count("<!DOCTYPE"), 1);
    EXPECT_FALSE(b.contains("</html>"));
    EXPECT_TRUE(b.endsWith("</script>\r\n\r\n"));
    // The literal is split after \xF1 because a hexadecimal escape takes in the hex digits that
    // follow it, and "a" is one. The "ñ" is the single byte F1, while the snowman is six plain
    // characters.
    EXPECT_TRUE(b.contains("Pe\xF1" "a \\u2603"));
    // Four clicks ask four times for the same path: the file is overwritten, yet each click shows
    // it.
    EXPECT_EQ(abiertos, QStringList(4, ruta("GMapsRecorrido.htm")));
    // The width is written out, 1920 - 250 = 1670, so this check does not lean on the subtraction
    // made in the loop.
    EXPECT_TRUE(pagina().contains("<td valign=\"top\"><div id=\"map\" style=\"width: 1670px; height: 1080px\"></div></td>"));
}

TEST_F(RutaMapa, ArchivoDeErrorCierreYCarpetaSinPermiso) {
    // An empty error file is put in place before the click; writing the route page must remove it.
    QFile error(ruta("GMaps.err"));
    ASSERT_TRUE(error.open(QIODevice::WriteOnly));
    error.close();
    mapa->CmdGeneraRuta_Click();
    EXPECT_FALSE(QFile::exists(ruta("GMaps.err")));
    EXPECT_TRUE(QFile::exists(ruta("GMapsRecorrido.htm")));
    // Closing the window deletes the route page.
    mapa->show();
    mapa->close();
    EXPECT_FALSE(QFile::exists(ruta("GMapsRecorrido.htm")));

    // A folder that cannot be written: the error box, no page, and on "Ignore" the page is still asked to open.
    mapa->AsegurarCargado();
    // The folder no/existe has not been created under the test's folder, so the page cannot be
    // written there. The change comes after the loading above, which still uses the real folder.
    Sistema::fijarCarpetaPrograma(ruta("no/existe"));
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    // Forgets the opening from the first click, so the list compared below belongs to the failed
    // one alone.
    abiertos.clear();
    mapa->CmdGeneraRuta_Click();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro().at(0).texto.contains("(75)"));
    // The failed write must not create the missing folders on its way.
    EXPECT_FALSE(QDir(ruta("no")).exists());
    EXPECT_EQ(abiertos, QStringList({ruta("no/existe/GMapsRecorrido.htm")}));
}

// Adds the browser and the stub service to the route window. A test sets the service's answers,
// calls abrir with the two ends and then checks the alerts, the drawn elements and the requests.
class RutaEnNavegador : public RutaMapa {
protected:
    void SetUp() override {
        // The base goes first, so the window and its controls are ready before the browser starts
        // on the same folder; TearDown runs the other way round. A skip leaves before
        // apuntarServicios.
        RutaMapa::SetUp();
        navegador = std::make_unique<NavegadorConStub>(carpeta.path());
        if (!navegador->listo()) GTEST_SKIP() << "sin chromium o sin servidor local";
        navegador->apuntarServicios();
    }
    void TearDown() override {
        navegador.reset();
        RutaMapa::TearDown();
    }
    // The page for the route, opened: what it recorded.
    QJsonArray abrir(const QString& desde, const QString& hasta, bool conPasos) {
        // The page asks for its route as soon as it loads, with no further click, so the service
        // must have its answers before this is called.
        origen->setText(desde);
        destino->setText(hasta);
        pasos->setChecked(conPasos);
        mapa->CmdGeneraRuta_Click();
        return navegador->llamadas("GMapsRecorrido.htm");
    }
    static QStringList avisos(const QJsonArray& todas) {
        QStringList r;
        // Takes the message of each recorded alert in order, so comparing with a list of one also
        // rules out a second alert.
        for (const QJsonArray& a : NavegadorConStub::de(todas, "alert")) r << a.at(0).toString();
        return r;
    }
    static void sinErrores(const QJsonArray& todas) {
        // Looks at script errors and the console alone. Alerts are left out because in the failure
        // cases they are the expected result.
        EXPECT_TRUE(NavegadorConStub::de(todas, "error").isEmpty()) << QJsonDocument(todas).toJson().constData();
        EXPECT_TRUE(NavegadorConStub::de(todas, "console.error").isEmpty());
    }
    std::unique_ptr<NavegadorConStub> navegador;
    // Latitude comes first here, whereas the route request carries longitude first; the request
    // check below depends on that swap.
    const QJsonObject lugares{{"Av. de Mayo 500", QJsonArray({-34.6037, -58.3816})}, {"Defensa 1200", QJsonArray({-34.63, -58.35})}};
};

TEST_F(RutaEnNavegador, TrazaLaRutaConSusPasosEnCastellano) {
    navegador->servicio(QJsonObject{{"lugares", lugares}});
    const QJsonArray todas = abrir("Av. de Mayo 500", "Defensa 1200", true);
    ASSERT_FALSE(todas.isEmpty());
    EXPECT_EQ(navegador->elementos("ruta-mapa"), 1);
    EXPECT_EQ(navegador->elementos("pin-mapa"), 2);
    EXPECT_GT(navegador->elementos("leaflet-tile-loaded"), 0);
    // The total agrees with the steps that follow: 0,6 + 1,1 + 1,3 + 1,2 = 4,2 km. The space
    // before each unit is a non-breaking one, so a plain blank in the page would not match. The
    // steps' text is read joined, with nothing between one step and the next.
    EXPECT_EQ(navegador->texto("getDistance"), QString::fromUtf8("4,2\u00A0km (unos 13 minutos)"));
    EXPECT_EQ(navegador->texto("direcciones"),
              QString::fromUtf8("Salga por Avenida de Mayo (600\u00A0m)"
                                "Gire a la derecha en Calle Perú (1,1\u00A0km)"
                                "En la rotonda, tome la 2.ª salida hacia Avenida 9 de Julio (1,3\u00A0km)"
                                "Gire ligeramente a la izquierda en Defensa (1,2\u00A0km)"
                                "Ha llegado a su destino"));
    // Both ends geocoded one after the other, then one route between them, lon,lat first.
    QStringList clases, tramos;
    // The expected list is exact, so a repeated geocoding, a second route or a route asked for
    // before both ends are known would fail.
    for (const QJsonObject& p : navegador->pedidos()) {
        clases << p.value("clase").toString();
        if (p.value("clase").toString() == "ruta") {
            tramos << p.value("tramo").toString();
            EXPECT_EQ(p.value("consulta").toString(), "steps=true&overview=full");
        }
    }
    EXPECT_EQ(clases, QStringList({"geo", "geo", "ruta"}));
    EXPECT_EQ(tramos, QStringList({"-58.3816,-34.6037;-58.35,-34.63"}));
    EXPECT_TRUE(avisos(todas).isEmpty());
    // In the page's own text window.print() stands in the onclick of the Imprimir button; the run
    // must record exactly one call.
    EXPECT_EQ(NavegadorConStub::de(todas, "print").size(), 1);
    sinErrores(todas);
    navegador->fotografiar("GMapsRecorrido.htm", "/tmp/mapa_ruta.png", 1100);  // the summary and steps below the map

    // Without the box: the route and its summary, no step panel.
    const QJsonArray sinPasos = abrir("Av. de Mayo 500", "Defensa 1200", false);
    EXPECT_EQ(navegador->elementos("ruta-mapa"), 1);
    EXPECT_EQ(navegador->texto("getDistance"), QString::fromUtf8("4,2\u00A0km (unos 13 minutos)"));
    // The panel must be absent and not merely empty, so its id is looked for among the texts.
    EXPECT_FALSE(navegador->textos().contains("direcciones"));
    sinErrores(sinPasos);
}

TEST_F(RutaEnNavegador, CadaFalloConSuAviso) {
    // These messages repeat, letter by letter, the ones in the script's mostrarError, which
    // paginaEsperada also holds; a change of wording has to be made in all of them.
    const QString sinUbicacion = "No se ha encontrado una ubicacion geografica que se corresponda con la direccion especificada.";
    const QString servidor = "No se ha podido procesar correctamente la solicitud de ruta o de codigos geograficos, sin saberse el motivo exacto del fallo.";
    const QString falta = "Falta el parametro HTTP o no tiene valor alguno. En las solicitudes de codigos geograficos, esto significa que se ha especificado una direccion vacia.";
    const QString clave = "La clave proporcionada no es valida o no coincide con el dominio para el cual se ha indicado.";
    const QString solicitud = "No se ha podido analizar correctamente la solicitud de ruta.";
    // HTTP statuses by address. One object serves two cases, depending on which address is the
    // origin: the origin is geocoded first and fails, so the destination "x" need not be known.
    const QJsonObject estados{{"Av. de Mayo 500", 500}, {"Defensa 1200", 403}};
    // Three of the route cases share status 400 and differ in their code alone, so the page has to
    // read it: InvalidQuery is a request it could not make sense of, NoSegment gives the same
    // message as an unknown address, and NoRoute has none of its own and ends in the last else of
    // mostrarError. The 502 brings no code and counts as a server failure.
    const struct { const char* caso; QString desde, hasta; QJsonObject servicio; QString aviso; } casos[] = {
        {"vacia", "", "Defensa 1200", {{"lugares", lugares}}, falta},
        {"desconocida", "Calle Inexistente 9", "Defensa 1200", {{"lugares", lugares}}, sinUbicacion},
        {"geocodificador caido", "Av. de Mayo 500", "x", {{"estados", estados}}, servidor},
        {"clave rechazada", "Defensa 1200", "x", {{"estados", estados}}, clave},
        {"ruta mal pedida", "Av. de Mayo 500", "Defensa 1200",
         {{"lugares", lugares}, {"ruta", QJsonObject{{"estado", 400}, {"code", "InvalidQuery"}}}}, solicitud},
        {"sin calle cerca", "Av. de Mayo 500", "Defensa 1200",
         {{"lugares", lugares}, {"ruta", QJsonObject{{"estado", 400}, {"code", "NoSegment"}}}}, sinUbicacion},
        {"sin camino", "Av. de Mayo 500", "Defensa 1200",
         {{"lugares", lugares}, {"ruta", QJsonObject{{"estado", 400}, {"code", "NoRoute"}}}}, "Error desconocido."},
        {"enrutador caido", "Av. de Mayo 500", "Defensa 1200",
         {{"lugares", lugares}, {"ruta", QJsonObject{{"estado", 502}}}}, servidor},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Set before abrir, since each case needs its own answers ready when the page loads.
        navegador->servicio(c.servicio);
        const QJsonArray todas = abrir(c.desde, c.hasta, true);
        ASSERT_FALSE(todas.isEmpty());
        // Exactly one alert and no line drawn, whichever step failed. The page must handle the
        // failure itself: an error that escaped would be caught by sinErrores.
        EXPECT_EQ(avisos(todas), QStringList({c.aviso}));
        EXPECT_EQ(navegador->elementos("ruta-mapa"), 0);
        sinErrores(todas);
    }
}

}  // namespace
