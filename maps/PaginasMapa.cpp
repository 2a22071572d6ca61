/*
 * Builds the map pages as lists of lines and writes no file itself. A row or a typed address is
 * normalised, escaped for HTML where the page shows it and then quoted as a JavaScript literal,
 * which gives one MostrarDireccion call. PaginaDelModelo puts such calls into a template,
 * PaginaAntigua into its own start function, and the page's MostrarDireccion hands them on to the
 * shared script. The service addresses take a separate path: ServicioMapas reads them,
 * ScriptServicios turns them into a script, and the head lines of CabeceraMapa load it.
 */
#include "maps/PaginasMapa.h"

#include "platform/Ajustes.h"
#include "platform/Texto1252.h"

namespace paginas {
namespace {

QString hex4(char16_t u) { return QStringLiteral("\\u") + QString::number(uint(u), 16).toUpper().rightJustified(4, u'0'); }

QString L(const QString& texto) { return LiteralJs(texto, QLatin1Char('\'')); }

// The address the page geocodes and the text of the marker's window.
struct PartesMarcador {
    QString direccion, nombre;
};
// Only the street and the name pass through the normaliser; town, province and country are joined
// as the row holds them. The three blanks are added even when a field is empty, so an empty
// localidad leaves two blanks in a row between street and province.
PartesMarcador partes(const FilaMarcador& f, Normalizador normalizar) {
    return {normalizar(f.direccion) + QLatin1Char(' ') + f.localidad + QLatin1Char(' ') + f.provincia +
                QLatin1Char(' ') + f.pais,
            normalizar(f.nombre)};
}

}  // namespace

// Escapes go into a new string, so a backslash added here is never escaped again. With ' as the
// quote, O'Higgins <b> becomes 'O\'Higgins \x3Cb>', while a double quote would pass unchanged.
// U+2028, which older JavaScript takes for a line end inside a string, lies outside Windows-1252
// and is therefore written as an escape too.
QString LiteralJs(const QString& texto, QChar comilla) {
    QString r = comilla;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == comilla) r += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\r')) r += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n')) r += QStringLiteral("\\n");
        else if (c == QLatin1Char('<')) r += QStringLiteral("\\x3C");
        else if (c.isSurrogate() || !texto1252::enCodigo(u)) r += hex4(u);
        else r += c;
    }
    return r + comilla;
}

QString TextoHtml(const QString& texto) { return texto1252::html(texto); }

// The HTML escape must come before the literal, because the browser undoes them the other way
// round: the script reads the string first, then the marker's window reads the result as HTML.
// <BR> is added after TextoHtml so that it stays a tag; L writes it as \x3CBR>, which the script
// turns back into <BR>.
QString LlamadaMarcador(const FilaMarcador& fila, Normalizador normalizar) {
    const PartesMarcador p = partes(fila, normalizar);
    return QStringLiteral("MostrarDireccion(") + L(p.direccion.trimmed()) + QLatin1Char(',') +
           L(TextoHtml(p.direccion) + QStringLiteral("<BR>") + TextoHtml(p.nombre.trimmed())) + QStringLiteral(", ") +
           L(fila.marcador.trimmed()) + QStringLiteral(");");
}

// The text is trimmed before the normaliser runs and not after it. The same result is geocoded as
// it is and shown HTML-escaped, so an address with & keeps it in the first argument and has &amp;
// in the second.
QString LlamadaDireccion(const QString& texto, Normalizador normalizar) {
    const QString t = normalizar(texto.trimmed());
    return QStringLiteral("MostrarDireccion(") + L(t) + QLatin1Char(',') + L(TextoHtml(t)) + QStringLiteral(",'1');");
}

QString LlamadaMarcadorAntigua(const FilaMarcador& fila, Normalizador normalizar) {
    const PartesMarcador p = partes(fila, normalizar);
    return QStringLiteral("    MostrarDireccion( ") + L(p.direccion) + QLatin1Char(',') +
           L(TextoHtml(p.direccion) + QStringLiteral("<BR>") + TextoHtml(p.nombre)) + QStringLiteral(", ") +
           L(fila.marcador) + QStringLiteral(");");
}

QString LlamadaDireccionAntigua(const QString& texto, Normalizador normalizar) {
    // A typed address loses its outer blanks here as well; only the row's call in this older form
    // keeps them.
    const QString t = normalizar(texto.trimmed());
    return QStringLiteral("    MostrarDireccion( ") + L(t) + QLatin1Char(',') + L(TextoHtml(t)) +
           QStringLiteral(",'Bien');");
}

// The template is handled as bytes and never decoded, so its lines survive whatever they hold. The
// marked line itself stays after the calls. A template without the mark comes back unchanged, with
// no calls in it and no error.
QList<QByteArray> PaginaDelModelo(const QList<QByteArray>& modelo, const QStringList& llamadas) {
    QList<QByteArray> bytes;
    // Encoded once, before the loop, and reused at each marked line. LiteralJs has already escaped
    // what Windows-1252 lacks.
    for (const QString& l : llamadas) bytes << texto1252::codificar(l);
    QList<QByteArray> r;
    for (const QByteArray& linea : modelo) {
        if (linea.contains("//<<>>")) r += bytes;
        r << linea;
    }
    return r;
}

// The values fill Servicio by position. All four fields are strings, so a changed order here or in
// the struct would still compile and send the pages to the wrong service.
Servicio ServicioMapas() {
    return {Ajustes::valor(QStringLiteral("MapaTeselas")), Ajustes::valor(QStringLiteral("MapaAtribucion")),
            Ajustes::valor(QStringLiteral("MapaGeocodificador")), Ajustes::valor(QStringLiteral("MapaRutas"))};
}

QStringList ScriptServicios(const Servicio& s) {
    // ASCII whatever the page's own character set.
    const auto ascii = [](const QString& texto) {
        QString r;
        for (QChar c : L(texto)) r += c.unicode() < 0x80 ? QString(c) : hex4(c.unicode());
        return r;
    };
    return {
        QStringLiteral("// Written by the program with every map page: where the pages ask for tiles, places and routes."),
        QStringLiteral("var ServiciosMapas = {"),
        QStringLiteral("  teselas: ") + ascii(s.teselas) + QLatin1Char(','),
        QStringLiteral("  atribucion: ") + ascii(s.atribucion) + QLatin1Char(','),
        QStringLiteral("  geocodificador: ") + ascii(s.geocodificador) + QLatin1Char(','),
        QStringLiteral("  rutas: ") + ascii(s.rutas),
        QStringLiteral("};"),
    };
}

QStringList CabeceraMapa() {
    QStringList r = {QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />")};
    for (const char* hoja : {"leaflet.css", "MarkerCluster.css", "MarkerCluster.Default.css", "mapas.css"})
        r << QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"mapas/%1\" />").arg(QLatin1String(hoja));
    // The order counts: the cluster plugin extends the object leaflet.js creates, and servicios.js
    // defines ServiciosMapas before mapas.js is run.
    for (const char* script : {"leaflet.js", "leaflet.markercluster.js", "servicios.js", "mapas.js"})
        r << QStringLiteral("<script type=\"text/javascript\" src=\"mapas/%1\"></script>").arg(QLatin1String(script));
    return r;
}

QStringList InicioXhtml(bool doctypeEnDosLineas) {
    const QString publico = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"");
    const QString sistema = QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    QStringList r = doctypeEnDosLineas ? QStringList{publico, sistema} : QStringList{publico + QLatin1Char(' ') + sistema};
    r << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">");
    return r;
}

namespace {
// The page's MostrarDireccion: the marker's window shows the text in bold.
QString cuerpoMostrar(const QString& mapa, const QString& lista, bool avisar) {
    // The tags are written with \x3C because this line stands inside a script element. JavaScript
    // takes exactly two digits after \x, so the b that follows is not read as part of the code.
    return QStringLiteral("  Mapas.mostrar(%1, Direccion, \"\\x3Cb>\" + Textodescriptivo + \"\\x3C/b>\", QueIcono, %2, %3);")
        .arg(mapa, lista, avisar ? QStringLiteral("true") : QStringLiteral("false"));
}
}  // namespace

// The script stands in the head, before the map's div exists, so the map is created from the
// body's onload. Inicializar can call MostrarDireccion although it is declared further down,
// because JavaScript hoists function declarations.
QStringList PaginaIncorporada() {
    QStringList r = InicioXhtml(false) + QStringList{QStringLiteral("<head>")} + CabeceraMapa();
    r += QStringList{
        QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />"),
        QStringLiteral("<title>Rutas en Google Maps </title>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var mapa = null;"),
        QStringLiteral("function Inicializar() {"),
        QStringLiteral("  mapa = Mapas.mapa(\"map_canvas\");"),
        QStringLiteral("  mapa.setView([-34.6037389, -58.3837591], 13);"),
        QStringLiteral("  MostrarDireccion('Av. Belgrano 1450, Capital Federal, Buenos Aires','Casa','1');"),
        QStringLiteral("  MostrarDireccion('Av. Corrientes 3200, Capital Federal, Buenos Aires','Casa2','2');"),
        QStringLiteral("  MostrarDireccion('Av. Santa Fe 1800, Capital Federal, Buenos Aires','Oficina','3');"),
        QStringLiteral("}"),
        QStringLiteral("function MostrarDireccion(Direccion,Textodescriptivo,QueIcono) {"),
        cuerpoMostrar(QStringLiteral("mapa"), QStringLiteral("\"fileDisplayArea\""), true),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body onload=\"Inicializar();\">"),
        QStringLiteral("<div id=\"map_canvas\" style=\"width: 1116px; height: 768px\"></div>"),
        QStringLiteral("<pre id=\"fileDisplayArea\"></pre>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return r;
}

QStringList PaginaAntigua(const QStringList& llamadas, const OpcionesAntiguas& o, int altoPantalla,
                          const QStringList& pie) {
    QStringList r = InicioXhtml(false) + QStringList{QStringLiteral("<head>")} + CabeceraMapa();
    r += QStringList{
        QStringLiteral("<title>Rutas en Google Maps </title>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var map = null;"),
        QStringLiteral("function Inicializar() {"),
        QStringLiteral("  map = Mapas.mapa(\"map_canvas\", {zoomControl: false});"),
        QStringLiteral("  map.setView([0, 0], 13);"),
    };
    // The calls land inside Inicializar, after map is assigned; any earlier, MostrarDireccion
    // would hand a null map to the shared script. They go in as they are, so each must be a
    // complete statement.
    r += llamadas;
    if (o.tipoMapa)
        r << QStringLiteral("  map.addControl(L.control.layers({\"Mapa\": map.teselas}, {\"Direcciones\": map.marcas}));");
    // The map is requested with zoomControl: false, so the zoom buttons come from this option
    // alone.
    if (o.barraControl) r << QStringLiteral("  map.addControl(L.control.zoom());");
    if (o.escala) r << QStringLiteral("  map.addControl(L.control.scale());");
    r += QStringList{
        QStringLiteral("}"),
        QStringLiteral("function MostrarDireccion(Direccion,Textodescriptivo,QueIcono) {"),
        cuerpoMostrar(QStringLiteral("map"), QStringLiteral("null"), false),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body onload=\"Inicializar();\">"),
        QStringLiteral("<div id=\"map_canvas\" style=\"width: 100%; height: %1px\"></div>").arg(altoPantalla),
    };
    // The footer is inserted unescaped and must already be HTML that can stand inside body.
    r += pie;
    r << QStringLiteral("</body>") << QStringLiteral("</html>");
    return r;
}

}  // namespace paginas
