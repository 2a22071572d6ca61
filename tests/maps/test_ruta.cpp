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

using namespace paginas;

namespace {

// The page as its items describe it, for a route from `o` to `d` (texts as
// they stand in the script).
QStringList paginaEsperada(const QString& o, const QString& d, bool pasos, int ancho, int alto) {
    QStringList p = {
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"",
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">",
        "<head>",
        "<input type=\"button\" name=\"imprimir\" value=\"Imprimir\" onclick=\"window.print();\" />",
        "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />",
        "<title>VEXORA DAV EZUV - Rutas en Google Maps</title>",
        "<script type=\"text/javascript\" src=\" https://rutas.test/api/?file=api&amp;v=3.x&amp;key=K86\"></script>",
        "<script type=\"text/javascript\">",
        "var map = null;",
        "var gdir = null;",
        "var geocoder = null;",
        "function load() {",
        "  if (GBrowserIsCompatible()) {",
        "    map = new GMap2(document.getElementById(\"map\"));",
        "    gdir = new GDirections(map, document.getElementById(\"direcciones\"));",
        "    GEvent.addListener(gdir, \"load\", onGDirectionsLoad);",
        "    GEvent.addListener(gdir, \"error\", mostrarError);",
        "    obtenerRuta(\"" + o + "\", \"" + d + "\");",
        "    map.addControl(new GMapTypeControl());",
        "    map.addControl(new GLargeMapControl());",
        "  }",
        "}",
        "function obtenerRuta(desde, hasta) {",
        "  gdir.load(\"from: \" + desde + \" to: \" + hasta, {\"locale\": \"es\", travelMode: G_TRAVEL_MODE_DRIVING});",
        "}",
        "function onGDirectionsLoad() {",
        "  document.getElementById(\"getDistance\").innerHTML = gdir.getSummaryHtml();",
        "}",
        "function mostrarError() {",
        "  var codigo = gdir.getStatus().code;",
        "  if (codigo == G_GEO_UNKNOWN_ADDRESS)",
        "    alert(\"No se ha encontrado una ubicacion geografica que se corresponda con la direccion especificada.\");",
        "  else if (codigo == G_GEO_SERVER_ERROR)",
        "    alert(\"No se ha podido procesar correctamente la solicitud de ruta o de codigos geograficos, sin saberse el motivo exacto del fallo.\");",
        "  else if (codigo == G_GEO_MISSING_QUERY)",
        "    alert(\"Falta el parametro HTTP o no tiene valor alguno. En las solicitudes de codigos geograficos, esto significa que se ha especificado una direccion vacia.\");",
        "  else if (codigo == G_GEO_BAD_KEY)",
        "    alert(\"La clave proporcionada no es valida o no coincide con el dominio para el cual se ha indicado.\");",
        "  else if (codigo == G_GEO_BAD_REQUEST)",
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
        "window.onunload=GUnload;",
        "</script>",
        "",
    };
    return p;
}

class RutaMapa : public PruebaMapa {
protected:
    void SetUp() override {
        PruebaMapa::SetUp();
        qputenv("HOME", carpeta.path().toLocal8Bit());  // the settings file of this test
        Ajustes::fijar("ServicioRutasApi", "https://rutas.test/api");
        Ajustes::fijar("ClaveApiRutas", "K86");
        Sistema::fijarAbridor([this](const QString& r) {
            abiertos << r;
            return true;
        });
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
        mapa->AnchoPantalla = c.ancho;
        mapa->AltoPantalla = c.alto;
        mapa->CmdGeneraRuta_Click();
        EXPECT_EQ(pagina(), paginaEsperada(QString::fromUtf8(c.o), QString::fromUtf8(c.d), c.pasos, c.ancho - 250, c.alto));
    }
    // Written anew every time, the last page only; no closing html; the file ends with one empty line.
    QFile f(ruta("GMapsRecorrido.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(b.count("<!DOCTYPE"), 1);
    EXPECT_FALSE(b.contains("</html>"));
    EXPECT_TRUE(b.endsWith("</script>\r\n\r\n"));
    EXPECT_TRUE(b.contains("Pe\xF1" "a \\u2603"));
    EXPECT_EQ(abiertos, QStringList(4, ruta("GMapsRecorrido.htm")));
    EXPECT_TRUE(pagina().contains("<td valign=\"top\"><div id=\"map\" style=\"width: 1670px; height: 1080px\"></div></td>"));
}

TEST_F(RutaMapa, ArchivoDeErrorCierreYCarpetaSinPermiso) {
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
    Sistema::fijarCarpetaPrograma(ruta("no/existe"));
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    abiertos.clear();
    mapa->CmdGeneraRuta_Click();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro().at(0).texto.contains("(75)"));
    EXPECT_FALSE(QDir(ruta("no")).exists());
    EXPECT_EQ(abiertos, QStringList({ruta("no/existe/GMapsRecorrido.htm")}));
}

TEST_F(RutaMapa, EnElNavegadorConElStub) {
    NavegadorConStub navegador(carpeta.path());
    if (!navegador.listo()) GTEST_SKIP() << "sin chromium o sin servidor local";
    Ajustes::fijar("ServicioRutasApi", navegador.base());
    origen->setText("A");
    destino->setText("B");
    pasos->setChecked(true);
    mapa->CmdGeneraRuta_Click();
    const QJsonArray todas = navegador.llamadas("GMapsRecorrido.htm");
    ASSERT_FALSE(todas.isEmpty());
    const auto cargas = NavegadorConStub::de(todas, "load");
    ASSERT_EQ(cargas.size(), 1);
    EXPECT_EQ(cargas.at(0), QJsonArray({"from: A to: B", "es", "driving"}));
    EXPECT_EQ(NavegadorConStub::de(todas, "GDirections").at(0), QJsonArray({"direcciones"}));
    EXPECT_EQ(navegador.texto("getDistance"), QString::fromUtf8("12,5\u00A0km (unos 20 minutos)"));
    QStringList avisos;
    for (const QJsonArray& a : NavegadorConStub::de(todas, "alert")) avisos << a.at(0).toString();
    EXPECT_EQ(avisos, QStringList({
                          "No se ha encontrado una ubicacion geografica que se corresponda con la direccion especificada.",
                          "No se ha podido procesar correctamente la solicitud de ruta o de codigos geograficos, sin saberse el motivo exacto del fallo.",
                          "Falta el parametro HTTP o no tiene valor alguno. En las solicitudes de codigos geograficos, esto significa que se ha especificado una direccion vacia.",
                          "La clave proporcionada no es valida o no coincide con el dominio para el cual se ha indicado.",
                          "No se ha podido analizar correctamente la solicitud de ruta.",
                          "Error desconocido.",
                      }));
    EXPECT_EQ(NavegadorConStub::de(todas, "print").size(), 1);
    QStringList controles;
    for (const QJsonArray& a : NavegadorConStub::de(todas, "addControl")) controles << a.at(0).toString();
    EXPECT_EQ(controles, QStringList({"GMapTypeControl", "GLargeMapControl"}));
    EXPECT_TRUE(NavegadorConStub::de(todas, "error").isEmpty());
    EXPECT_TRUE(NavegadorConStub::de(todas, "console.error").isEmpty());
    navegador.fotografiar("GMapsRecorrido.htm", "/tmp/mapa_ruta.png");
}

}  // namespace
