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
PartesMarcador partes(const FilaMarcador& f, Normalizador normalizar) {
    return {normalizar(f.direccion) + QLatin1Char(' ') + f.localidad + QLatin1Char(' ') + f.provincia +
                QLatin1Char(' ') + f.pais,
            normalizar(f.nombre)};
}

}  // namespace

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

QString LlamadaMarcador(const FilaMarcador& fila, Normalizador normalizar) {
    const PartesMarcador p = partes(fila, normalizar);
    return QStringLiteral("MostrarDireccion(") + L(p.direccion.trimmed()) + QLatin1Char(',') +
           L(TextoHtml(p.direccion) + QStringLiteral("<BR>") + TextoHtml(p.nombre.trimmed())) + QStringLiteral(", ") +
           L(fila.marcador.trimmed()) + QStringLiteral(");");
}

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
    const QString t = normalizar(texto.trimmed());
    return QStringLiteral("    MostrarDireccion( ") + L(t) + QLatin1Char(',') + L(TextoHtml(t)) +
           QStringLiteral(",'Bien');");
}

QStringList PaginaDelModelo(const QStringList& modelo, const QStringList& llamadas) {
    QStringList r;
    for (const QString& linea : modelo) {
        if (linea.contains(QLatin1String("//<<>>"))) r += llamadas;
        r << linea;
    }
    return r;
}

Servicio ServicioMapas() {
    return {Ajustes::valor(QStringLiteral("ClaveApiMapas")), Ajustes::valor(QStringLiteral("ServicioMapasApi")),
            Ajustes::valor(QStringLiteral("ServicioMapasGeocodificacion")),
            Ajustes::valor(QStringLiteral("ServicioMapasGraficos")),
            Ajustes::valor(QStringLiteral("CarpetaPinesMapa"))};
}

QStringList InicioXhtml(bool doctypeEnDosLineas) {
    const QString publico = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"");
    const QString sistema = QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    QStringList r = doctypeEnDosLineas ? QStringList{publico, sistema} : QStringList{publico + QLatin1Char(' ') + sistema};
    r << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">");
    return r;
}

QStringList PaginaIncorporada(const Servicio& s) {
    const QString centro = QStringLiteral("new GLatLng(-34.6037389,-58.3837591)");
    return InicioXhtml(false) + QStringList{
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />"),
        QStringLiteral("<title>Rutas en Google Maps </title>"),
        QStringLiteral("<script type=\"text/javascript\" src=\"") + TextoHtml(s.api) +
            QStringLiteral("/maps?file=api&amp;v=3.x&amp;key=") + TextoHtml(s.clave) + QStringLiteral("\"></script>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var mapa = null;"),
        QStringLiteral("var geocoder = null;"),
        QStringLiteral("function Inicializar() {"),
        QStringLiteral("  if (GBrowserIsCompatible()) {"),
        QStringLiteral("    var opciones = {zoom: 13, center: ") + centro +
            QStringLiteral(", mapTypeId: google.maps.MapTypeId.ROADMAP, overviewMapControl: true, "
                           "overviewMapControlOptions: {opened: true}};"),
        QStringLiteral("    mapa = new google.maps.Map(document.getElementById(\"map_canvas\"), opciones);"),
        QStringLiteral("    mapa.setCenter(") + centro + QStringLiteral(", 13);"),
        QStringLiteral("    geocoder = new GClientGeocoder();"),
        QStringLiteral("    MostrarDireccion('Av. Belgrano 1450, Capital Federal, Buenos Aires','Casa','1');"),
        QStringLiteral("    MostrarDireccion('Av. Corrientes 3200, Capital Federal, Buenos Aires','Casa2','2');"),
        QStringLiteral("    MostrarDireccion('Av. Santa Fe 1800, Capital Federal, Buenos Aires','Oficina','3');"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral("function MostrarDireccion(Direccion,Textodescriptivo,QueIcono) {"),
        QStringLiteral("  var address = encodeURI(Direccion);"),
        QStringLiteral("  var key = ") + L(s.clave) + QStringLiteral(";"),
        QStringLiteral("  var url = ") + L(s.geocodificacion) +
            QStringLiteral(" + \"/maps/api/geocode/json?address=\" + address + \"&sensor=false&key=\" + key;"),
        QStringLiteral("  var solicitud = new XMLHttpRequest();"),
        QStringLiteral("  solicitud.open(\"GET\", url, true);"),
        QStringLiteral("  solicitud.onload = function () {"),
        QStringLiteral("    var respuesta = JSON.parse(solicitud.responseText);"),
        QStringLiteral("    var lista = document.getElementById(\"fileDisplayArea\");"),
        QStringLiteral("    if (respuesta.status == \"OK\") {"),
        QStringLiteral("      var lugar = respuesta.results[0].geometry.location;"),
        QStringLiteral("      var point = new GLatLng(lugar.lat, lugar.lng);"),
        QStringLiteral("      mapa.setCenter(point, 13);"),
        QStringLiteral("      var icono = new GIcon(G_DEFAULT_ICON);"),
        QStringLiteral("      icono.image = ") + L(s.graficos) +
            QStringLiteral(" + \"/chart?chst=d_map_pin_letter&chld=\" + QueIcono + \"|FF0000|000000\";"),
        QStringLiteral("      var marca = new GMarker(point, {icon: icono, label: \"A\"});"),
        QStringLiteral("      mapa.addOverlay(marca);"),
        QStringLiteral("      GEvent.addListener(marca, \"click\", function () {"),
        QStringLiteral("        mapa.openInfoWindowHtml(point, \"\\x3Cb>\" + Textodescriptivo + \"\\x3C/b>\");"),
        QStringLiteral("      });"),
        QStringLiteral("      lista.textContent += Direccion + \",\" + lugar.lat + \",\" + lugar.lng + \"\\r\\n\";"),
        QStringLiteral("    } else {"),
        QStringLiteral("      alert(\"Error Para \" + QueIcono + \" \" + Direccion);"),
        QStringLiteral("      lista.textContent += Direccion + \",DIRECCION NO ENCONTRADA\\r\\n\";"),
        QStringLiteral("    }"),
        QStringLiteral("  };"),
        QStringLiteral("  solicitud.send();"),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body onload=\"Inicializar();\" onunload=\"GUnload()\">"),
        QStringLiteral("<div id=\"map_canvas\" style=\"width: 1116px; height: 768px\"></div>"),
        QStringLiteral("<pre id=\"fileDisplayArea\"></pre>"),
        QStringLiteral("<script type=\"text/javascript\"></script>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

QStringList PaginaAntigua(const Servicio& s, const QStringList& llamadas, const OpcionesAntiguas& o,
                          int altoPantalla, const QStringList& pie) {
    QStringList r = InicioXhtml(false) + QStringList{
        QStringLiteral("<head>"),
        QStringLiteral("<title>Rutas en Google Maps </title>"),
        QStringLiteral("<script type=\"text/javascript\" src=\"") + TextoHtml(s.api) +
            QStringLiteral("/maps?file=api&amp;v=2&amp;key=") + TextoHtml(s.clave) + QStringLiteral("\"></script>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var map = null;"),
        QStringLiteral("var geocoder = null;"),
        QStringLiteral("function Inicializar() {"),
        QStringLiteral("  if (GBrowserIsCompatible()) {"),
        QStringLiteral("    map = new GMap2(document.getElementById(\"map_canvas\"));"),
        QStringLiteral("    map.setCenter(new GLatLng(0, 0), 13);"),
        QStringLiteral("    geocoder = new GClientGeocoder();"),
    };
    r += llamadas;
    if (o.tipoMapa) r << QStringLiteral("    map.addControl(new GMapTypeControl());");
    if (o.barraControl) r << QStringLiteral("    map.addControl(new GLargeMapControl());");
    if (o.escala) r << QStringLiteral("    map.addControl(new GScaleControl());");
    if (o.miniatura) r << QStringLiteral("    map.addControl(new GOverviewMapControl());");
    r += QStringList{
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral("function MostrarDireccion(Direccion,Textodescriptivo,QueIcono) {"),
        QStringLiteral("  geocoder.getLatLng(Direccion, function (point) {"),
        QStringLiteral("    if (!point) return;"),
        QStringLiteral("    map.setCenter(point, 13);"),
        QStringLiteral("    var icono = new GIcon(G_DEFAULT_ICON);"),
        QStringLiteral("    icono.image = ") + L(s.carpetaPines) + QStringLiteral(" + QueIcono + \".png\";"),
        QStringLiteral("    var marca = new GMarker(point, {icon: icono});"),
        QStringLiteral("    map.addOverlay(marca);"),
        QStringLiteral("    GEvent.addListener(marca, \"click\", function () {"),
        QStringLiteral("      marca.openInfoWindowHtml(\"\\x3Cb>\" + Textodescriptivo + \"\\x3C/b>\");"),
        QStringLiteral("    });"),
        QStringLiteral("  });"),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body onload=\"Inicializar();\" onunload=\"GUnload()\">"),
        QStringLiteral("<div id=\"map_canvas\" style=\"width: 100%; height: %1px\"></div>").arg(altoPantalla),
    };
    r += pie;
    r << QStringLiteral("</body>") << QStringLiteral("</html>");
    return r;
}

}  // namespace paginas
