// The marker pages byte for byte: script literals, marker calls, the
// template copy, the built-in page, the page folder and the two buttons.

#include "maps/PaginasMapa.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseMapa.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace paginas;

namespace {

// The value-conversion component's normaliser as the window uses it.
QString sinControles(const QString& t) {
    // Tabs and line breaks are control characters too, so "Roca\n 1" becomes "Roca 1". The halves
    // of a surrogate pair have another category and pass, which keeps characters such as 😀 whole.
    QString r;
    for (QChar c : t)
        if (c.category() != QChar::Other_Control && c != QChar::ByteOrderMark) r += c;
    return r;
}

// Opened without text mode, so line ends arrive as they are on disk. A file that can't be opened
// gives an empty array, the same as an empty file; tests that care about the difference ask
// `QFile::exists`.
QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PaginasMapa, LiteralesDeScript) {
    // The chosen quote alone is escaped, the other stays. "<" becomes \x3C so that a "</script>"
    // in the data can't end the script element around the literal. Characters windows-1252 has
    // stay as they are; others become UTF-16 units, so 😀 takes two escapes.
    const struct { const char* texto; QChar comilla; const char* literal; } casos[] = {
        {"Mitre 5", '\'', "'Mitre 5'"},
        {"O'Higgins \"7\"", '\'', "'O\\'Higgins \"7\"'"},
        {"O'Higgins \"7\"", '"', "\"O'Higgins \\\"7\\\"\""},
        {"a\\b\r\nc", '\'', "'a\\\\b\\r\\nc'"},
        {"</script><b>x", '\'', "'\\x3C/script>\\x3Cb>x'"},
        {"ñá€", '\'', "'ñá€'"},
        {"☃ 😀", '\'', "'\\u2603 \\uD83D\\uDE00'"},
    };
    for (const auto& c : casos) EXPECT_EQ(LiteralJs(QString::fromUtf8(c.texto), c.comilla), QString::fromUtf8(c.literal)) << c.texto;
    EXPECT_EQ(TextoHtml(QStringLiteral("a&b <c> \"d\" ñ☃😀")), QStringLiteral("a&amp;b &lt;c&gt; &quot;d&quot; ñ&#9731;&#128512;"));
}

TEST(PaginasMapa, LlamadasDeMarcador) {
    // A row is name, street, locality, province, country and marker. The four address parts are
    // joined by single blanks even when empty, so "Roca 1" alone is followed by three blanks
    // before "<BR>". The first argument, the address to look up, is trimmed and stays plain text;
    // the second is HTML, escaped as HTML first and as a script literal after. That is why "&"
    // turns into "&amp;" in the second argument and not in the first.
    const struct { FilaMarcador fila; const char* linea; } casos[] = {
        // Quote, backslash and line breaks escaped; the address trimmed, then whole before "<BR>".
        {{" Ana ", " Mitre 5 ", "La\r\nPlata", "Bs 'As'", "AR\\", " 7 "},
         R"(MostrarDireccion('Mitre 5  La\r\nPlata Bs \'As\' AR\\',' Mitre 5  La\r\nPlata Bs \'As\' AR\\\x3CBR>Ana', '7');)"},
        // An empty marker gives ''; control characters of the name and street are dropped.
        {{"Bar\tTito", "Roca\n 1", "", "", "", ""}, R"(MostrarDireccion('Roca 1','Roca 1   \x3CBR>BarTito', '');)"},
        // The window's text is HTML.
        {{"</script><b>x", "A & B", "", "", "", "1"},
         R"(MostrarDireccion('A & B','A &amp; B   \x3CBR>&lt;/script&gt;&lt;b&gt;x', '1');)"},
    };
    for (const auto& c : casos) EXPECT_EQ(LlamadaMarcador(c.fila, sinControles), QString::fromUtf8(c.linea));
    EXPECT_EQ(LlamadaDireccion(QStringLiteral("  Lima 3 "), sinControles), QStringLiteral("MostrarDireccion('Lima 3','Lima 3','1');"));
    // The old form trims nothing: the address keeps its three joining blanks in both arguments,
    // and name and marker keep theirs.
    EXPECT_EQ(LlamadaMarcadorAntigua({" Ana ", "Mitre 5", "", "", "", " T "}, sinControles),
              QStringLiteral("    MostrarDireccion( 'Mitre 5   ','Mitre 5   \\x3CBR> Ana ', ' T ');"));
    // For a single typed address the old page passes the icon name 'Bien', where the new one
    // passes the number '1'.
    EXPECT_EQ(LlamadaDireccionAntigua(QStringLiteral("Lima 3"), sinControles),
              QStringLiteral("    MostrarDireccion( 'Lima 3','Lima 3','Bien');"));
}

TEST(PaginasMapa, ElModeloRecibeLasLlamadasAntesDeCadaMarca) {
    const QStringList llamadas = {"L1", QString::fromUtf8("Peña ☃")};
    // The literal is split after \xF1 because a hex escape takes all the hex digits that follow,
    // and "a" is one. The snowman has no windows-1252 code and comes out as "?".
    const QByteArray l1 = "L1", l2 = "Pe\xF1" "a ?";
    // A mark is a line that starts with //<<>> after optional blanks; text behind it doesn't
    // matter, but a blank inside it ("// <<>>") does. The whole set of calls goes before each mark
    // and the mark line itself stays, so a template with two marks gets the calls twice.
    const struct { QList<QByteArray> modelo; QStringList llamadas; QList<QByteArray> pagina; } casos[] = {
        {{"a", "b"}, llamadas, {"a", "b"}},
        {{"a", "  //<<>>", "b"}, llamadas, {"a", l1, l2, "  //<<>>", "b"}},
        {{"//<<>>", "x", "//<<>> otra"}, llamadas, {l1, l2, "//<<>>", "x", l1, l2, "//<<>> otra"}},
        {{"a", "//<<>>"}, {}, {"a", "//<<>>"}},
        {{"// <<>>"}, llamadas, {"// <<>>"}},
    };
    for (const auto& c : casos) EXPECT_EQ(PaginaDelModelo(c.modelo, c.llamadas), c.pagina);
}

TEST(PaginasMapa, LaPaginaIncorporada) {
    const QStringList p = PaginaIncorporada();
    EXPECT_EQ(p.first(), "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    EXPECT_EQ(p.at(1), "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">");
    // The character set first in the head, then the library and the shared script beside the page.
    EXPECT_EQ(p.mid(2, 1 + CabeceraMapa().size()), QStringList{"<head>"} + CabeceraMapa());
    EXPECT_EQ(CabeceraMapa().first(), "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />");
    // These lines may stand anywhere in the page; their order isn't checked, unlike that of the
    // head's first lines above.
    for (const char* linea : {
             "<title>Rutas en Google Maps </title>",
             "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />",
             "<script type=\"text/javascript\" src=\"mapas/leaflet.js\"></script>",
             "<script type=\"text/javascript\" src=\"mapas/servicios.js\"></script>",
             "  MostrarDireccion('Av. Belgrano 1450, Capital Federal, Buenos Aires','Casa','1');",
             "  MostrarDireccion('Av. Corrientes 3200, Capital Federal, Buenos Aires','Casa2','2');",
             "  MostrarDireccion('Av. Santa Fe 1800, Capital Federal, Buenos Aires','Oficina','3');",
             "<div id=\"map_canvas\" style=\"width: 1116px; height: 768px\"></div>",
             "<pre id=\"fileDisplayArea\"></pre>",
             "<body onload=\"Inicializar();\">",
         })
        EXPECT_TRUE(p.contains(QString::fromUtf8(linea))) << linea;
    EXPECT_EQ(p.last(), "</html>");
    EXPECT_FALSE(p.join('\n').contains("GUnload"));
}

TEST(PaginasMapa, LaPaginaAntiguaConSusControles) {
    const QStringList llamadas = {"    MostrarDireccion( 'a','b', 'c');"};
    const QStringList pie = {"<table>", "</table>"};
    const QString capas = "  map.addControl(L.control.layers({\"Mapa\": map.teselas}, {\"Direcciones\": map.marcas}));";
    const QString zoom = "  map.addControl(L.control.zoom());";
    const QString escala = "  map.addControl(L.control.scale());";
    // The three options are layers, zoom and scale, and their controls come out in that order
    // whichever are on.
    const struct { OpcionesAntiguas o; QStringList controles; } casos[] = {
        {{}, {}},
        {{true, false, false}, {capas}},
        {{false, true, true}, {zoom, escala}},
        {{true, true, true}, {capas, zoom, escala}},
    };
    for (const auto& c : casos) {
        const QStringList p = PaginaAntigua(llamadas, c.o, 900, pie);
        const qsizetype i = p.indexOf(llamadas.first());
        // `indexOf` gives -1 for a missing line; the slice below would then start at the top of
        // the page and compare unrelated lines.
        ASSERT_GT(i, 0);
        // The slice takes one line more than the expected controls. Finding the closing brace
        // there shows that no other control was written: with no options the brace follows the
        // call directly.
        EXPECT_EQ(p.mid(i + 1, c.controles.size() + 1), c.controles + QStringList{"}"});
        EXPECT_TRUE(p.contains("<div id=\"map_canvas\" style=\"width: 100%; height: 900px\"></div>"));
        EXPECT_EQ(p.mid(p.size() - 4), pie + QStringList({"</body>", "</html>"}));
    }
}

TEST(PaginasMapa, LasDireccionesDeLosServiciosEnAscii) {
    // © and ñ are escaped here although windows-1252 has both, unlike in `LiteralJs`. The script
    // is therefore plain ASCII and reads the same whichever ASCII-based character set the browser
    // assumes.
    const Servicio s{"https://t.test/{z}/{x}/{y}.png?k='1'", QString::fromUtf8("© Peña </script>"), "https://g.test?key=a\\b",
                     "https://r.test"};
    EXPECT_EQ(ScriptServicios(s), QStringList({
                                      "// Written by the program with every map page: where the pages ask for tiles, places and routes.",
                                      "var ServiciosMapas = {",
                                      "  teselas: 'https://t.test/{z}/{x}/{y}.png?k=\\'1\\'',",
                                      "  atribucion: '\\u00A9 Pe\\u00F1a \\x3C/script>',",
                                      "  geocodificador: 'https://g.test?key=a\\\\b',",
                                      "  rutas: 'https://r.test'",
                                      "};",
                                  }));
}

// Fixture for the two page buttons, working in the test's own folder. Opening a page is replaced
// by a recorder: it notes the path in `abiertos` and reports success if the file exists, so no
// browser starts and a page that was never written still fails to open, as it would for a user.
class BotonesMapa : public PruebaMapa {
protected:
    // The base goes first because it provides `carpeta` and `mapa`. HOME and the recorder are in
    // place before the window loads.
    void SetUp() override {
        PruebaMapa::SetUp();
        qputenv("HOME", carpeta.path().toLocal8Bit());  // the settings file of this test
        Sistema::fijarAbridor([this](const QString& r) {
            abiertos << r;
            return QFile::exists(r);
        });
        mapa->AsegurarCargado();
    }
    void TearDown() override {
        // The recorder holds `this`, so it must be gone before the fixture is destroyed.
        Sistema::restaurar();
        PruebaMapa::TearDown();
    }
    // A failed ASSERT in a helper leaves the helper, not the test, which then goes on with
    // whatever template was there before. An empty list writes a template without lines.
    void modelo(const QStringList& lineas) { ASSERT_TRUE(texto1252::escribirLineas(ruta("Modelo01.html"), lineas)); }
    void generar() { mapa->CmdGenera_Click(); }
    QStringList pagina() {
        QStringList l;
        texto1252::leerLineas(ruta("GMaps.html"), l);
        return l;
    }
    QStringList abiertos;
};

TEST_F(BotonesMapa, MarcadoresDesdeElModelo) {
    agregar("Ana");
    agregar("Beto", "T");
    mapa->findChild<QLineEdit*>("TxtDireccion")->setText("Lima 3");
    const QString llamadaAna = LlamadaMarcador({"Ana", "Calle de Ana", "", "", "", "1"}, sinControles);
    // "Beto" was added with marker "T", but the page shows "2": the list numbers its rows by
    // position and that number replaces the given marker.
    const QString llamadaBeto = LlamadaMarcador({"Beto", "Calle de Beto", "", "", "", "2"}, sinControles);
    const struct { QStringList modelo; QStringList pagina; } casos[] = {
        {{"<html>", "</html>"}, {"<html>", "</html>"}},
        {{"a", "//<<>>", "b"}, {"a", llamadaAna, llamadaBeto, "//<<>>", "b"}},
        {{"//<<>>", "//<<>>"}, {llamadaAna, llamadaBeto, "//<<>>", llamadaAna, llamadaBeto, "//<<>>"}},
    };
    // All three pages go to the same file, so each must replace the one before; the bytes checked
    // after the loop are those of the third.
    for (const auto& c : casos) {
        modelo(c.modelo);
        generar();
        EXPECT_EQ(pagina(), c.pagina);
    }
    // The typed address box is emptied first; every page opened.
    EXPECT_EQ(mapa->findChild<QLineEdit*>("TxtDireccion")->text(), "");
    EXPECT_EQ(abiertos, QStringList(3, ruta("GMaps.html")));
    EXPECT_EQ(mapa->ArchivoPagina, ruta("GMaps.html"));
    EXPECT_EQ(mapa->ArchivoModelo, ruta("Modelo01.html"));
    // Each line ends in CR LF, the last one included.
    EXPECT_EQ(bytes(ruta("GMaps.html")), (casos[2].pagina.join("\r\n") + "\r\n").toLatin1());

    // An empty list: only the template's lines.
    mapa->InicializaListView();
    generar();
    EXPECT_EQ(pagina(), casos[2].modelo);
}

TEST_F(BotonesMapa, SinModeloOModeloVacio) {
    // A page from an earlier run is put there first, to show that a missing template also removes
    // the old page instead of leaving it to be taken for a new one.
    QFile vieja(ruta("GMaps.html"));
    ASSERT_TRUE(vieja.open(QIODevice::WriteOnly));
    vieja.close();
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    generar();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().at(0).texto,
              "No se encuentra el archivo Modelo01.html, necesario para ejecutar este proceso, por favor, pongase en "
              "contanco con su proveedor de sistemas");
    EXPECT_EQ(Mensajes::registro().at(0).titulo, "Aviso al operador");
    EXPECT_EQ(Mensajes::registro().at(0).icono, Estilo::vbCritical);
    EXPECT_FALSE(QFile::exists(ruta("GMaps.html")));
    EXPECT_TRUE(abiertos.isEmpty());

    // An empty template fails on its first read: the central error box, no routine named.
    modelo({});
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    Mensajes::encolarRespuesta(Respuesta::vbAbort);  // the button goes on: no page to open
    generar();
    // The record still holds the box of the first part: entry 0 is the missing template, 1 the
    // failed read and 2 the failed opening.
    ASSERT_EQ(Mensajes::registro().size(), 3);
    EXPECT_TRUE(Mensajes::registro().at(2).texto.contains("(53)"));
    EXPECT_TRUE(Mensajes::registro().at(1).texto.contains("(62)"));
    EXPECT_TRUE(Mensajes::registro().at(1).titulo.endsWith(" Aviso al operador!!! - 2 "));
    EXPECT_FALSE(Mensajes::registro().at(1).titulo.contains(" - GenerarMapaDelModelo"));
    EXPECT_FALSE(QFile::exists(ruta("GMaps.html")));
}

TEST_F(BotonesMapa, LaPaginaIncorporadaSeEscribeDeNuevoCadaVez) {
    mapa->CmdGeneraUno_Click();
    const QByteArray primera = bytes(ruta("GMaps.htm"));
    mapa->CmdGeneraUno_Click();
    EXPECT_EQ(bytes(ruta("GMaps.htm")), primera);
    // The page ends with a line break, so the split yields one empty piece after the last line.
    EXPECT_EQ(texto1252::decodificar(primera).split("\r\n").size(), PaginaIncorporada().size() + 1);
    EXPECT_EQ(abiertos, QStringList(2, ruta("GMaps.htm")));
}

TEST_F(BotonesMapa, CarpetaDePaginasYArchivoDeError) {
    // Both buttons must delete an error file left by an earlier run. The template is written for
    // each, though the built-in page doesn't use it, so that the other button doesn't stop at its
    // missing-template box.
    for (auto boton : {&FrmMapa::CmdGeneraUno_Click, &FrmMapa::CmdGenera_Click}) {
        modelo({"x"});
        QFile error(ruta("GMaps.err"));
        ASSERT_TRUE(error.open(QIODevice::WriteOnly));
        error.close();
        (mapa.get()->*boton)();
        EXPECT_FALSE(QFile::exists(ruta("GMaps.err")));
        EXPECT_EQ(mapa->ArchivoError, ruta("GMaps.err"));
    }
    // A closing slash is added when it is missing and not doubled when it is there, so "/" stays
    // "/". A program folder of blanks counts as none and TEMP takes its place: "  " with
    // "/var/tmp" gives "/var/tmp/".
    const struct { const char* programa; const char* temp; const char* carpeta; } casos[] = {
        {"/", "/tmp", "/"},
        {"/opt/orvalis/", "/tmp", "/opt/orvalis/"},
        {"/opt/orvalis", "/tmp", "/opt/orvalis/"},
        {"  ", "/var/tmp", "/var/tmp/"},
    };
    for (const auto& c : casos) {
        Sistema::fijarCarpetaPrograma(c.programa);
        qputenv("TEMP", c.temp);
        EXPECT_EQ(mapa->CarpetaPaginas(), c.carpeta) << c.programa;
    }
}

TEST_F(BotonesMapa, LetrasDelCodigoDeLaPagina) {
    mapa->AgregaCuenta("", "", "ñ", QString::fromUtf8("Peñá € ☃"), QString::fromUtf8("Añá ☃"), "", "", "", "");
    modelo({"//<<>>"});
    generar();
    const QByteArray b = bytes(ruta("GMaps.html"));
    EXPECT_EQ(b, QByteArray("MostrarDireccion('Pe\xF1\xE1 \x80 \\u2603','Pe\xF1\xE1 \x80 &#9731;   \\x3CBR>A\xF1\xE1 &#9731;', '1');\r\n"
                            "//<<>>\r\n"));
}

TEST_F(BotonesMapa, ElModeloSeCopiaEnSusPropiosBytes) {
    // Every byte value, line ends aside, in the lines around the marker line.
    QByteArray todos;
    // 254 bytes, among them codes to which windows-1252 gives no character, such as 81 and 9D.
    // Template lines must therefore be copied as bytes; a trip through text could change them.
    // With CR and LF left out, index 128 holds byte 130, where the later `mid(128)` starts.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') todos += char(b);
    QFile f(ruta("Modelo01.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(todos + "\r\n//<<>>\n" + todos.mid(128) + "\r" + QByteArray::fromHex("C38DC381C39DE2809D") + "\r\n");
    f.close();
    agregar(QString::fromUtf8("Ñandú"));
    generar();
    // CR LF, a lone LF and a lone CR each ended a line of the template; in the page all of them
    // have become CR LF. The marker call is the one line that is encoded from text.
    EXPECT_EQ(bytes(ruta("GMaps.html")),
              todos + "\r\n" + texto1252::codificar(LlamadaMarcador({QString::fromUtf8("Ñandú"), QString::fromUtf8("Calle de Ñandú"), "", "", "", "1"}, sinControles)) +
                  "\r\n//<<>>\r\n" + todos.mid(128) + "\r\n" + QByteArray::fromHex("C38DC381C39DE2809D") + "\r\n");
}

TEST_F(BotonesMapa, LaBibliotecaYLosServiciosJuntoALaPagina) {
    Ajustes::fijar("MapaGeocodificador", "https://geo.sitio.test/v1?key=K");
    mapa->CmdGeneraUno_Click();
    // `QFileInfo::size` is 0 for a missing file as well, so one check covers both absent and empty
    // copies.
    for (const char* archivo : {"leaflet.js", "leaflet.css", "leaflet.markercluster.js", "MarkerCluster.css",
                                "MarkerCluster.Default.css", "images/layers.png", "images/marker-icon.png", "mapas.js",
                                "mapas.css"})
        EXPECT_GT(QFileInfo(ruta(QStringLiteral("mapas/") + archivo)).size(), 0) << archivo;
    QStringList servicios;
    ASSERT_TRUE(texto1252::leerLineas(ruta("mapas/servicios.js"), servicios));
    // The expected script is built from the settings in force, so the two `contains` checks below
    // pin the actual values: the geocoder set above, and the tile address nobody set here.
    EXPECT_EQ(servicios, ScriptServicios(ServicioMapas()));
    EXPECT_TRUE(servicios.contains("  geocodificador: 'https://geo.sitio.test/v1?key=K',"));
    EXPECT_TRUE(servicios.contains("  teselas: 'https://tile.openstreetmap.org/{z}/{x}/{y}.png',"));

    // A second page rewrites the addresses and leaves the copied library as it was.
    const QDateTime copiada = QFileInfo(ruta("mapas/leaflet.js")).lastModified();
    Ajustes::fijar("MapaGeocodificador", "https://otro.test");
    modelo({"//<<>>"});
    // The other button is used on purpose: both kinds of page share the one "mapas" folder and its
    // scripts.
    generar();
    ASSERT_TRUE(texto1252::leerLineas(ruta("mapas/servicios.js"), servicios));
    EXPECT_TRUE(servicios.contains("  geocodificador: 'https://otro.test',"));
    EXPECT_EQ(QFileInfo(ruta("mapas/leaflet.js")).lastModified(), copiada);
}

TEST_F(BotonesMapa, UnaCarpetaQueNoSePuedeEscribir) {
    // The parent "no" doesn't exist either, so the page can't be created.
    Sistema::fijarCarpetaPrograma(ruta("no/existe"));
    Mensajes::encolarRespuesta(Respuesta::vbAbort);  // the page cannot be written
    Mensajes::encolarRespuesta(Respuesta::vbAbort);  // nothing opens it
    mapa->CmdGeneraUno_Click();
    // The button goes on after the failed write and still tries to open the page, hence the second
    // box.
    ASSERT_EQ(Mensajes::registro().size(), 2);
    EXPECT_TRUE(Mensajes::registro().at(0).texto.contains("(75)"));
    EXPECT_TRUE(Mensajes::registro().at(1).texto.contains("(53)"));
    EXPECT_FALSE(QFile::exists(ruta("no/existe/GMaps.htm")));
    // Listing a folder that doesn't exist gives an empty list, so this holds whether or not "no"
    // was created, as long as no file was left in it.
    EXPECT_TRUE(QDir(ruta("no")).entryList(QDir::Files).isEmpty());
}

}  // namespace
