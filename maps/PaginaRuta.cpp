/*
 * Builds the text of a route page as a list of lines, HTML with its script inside, plus a footer
 * block. Nothing is drawn or looked up here: the route's two ends are written into the script as
 * literals, and the browser asks for the route once the page has loaded. The answer comes back
 * through one of two script functions, which fill the map and the distance box or show an alert.
 * The footer reaches the page builder as a parameter, so the two functions don't call each other.
 */
#include "maps/PaginaRuta.h"

#include "maps/PaginasMapa.h"
#include "platform/Ajustes.h"

namespace paginas {

// A complete table with no head or body of its own, so it has to be placed inside the body of
// another page.
QStringList MarcaRegistrada() {
    // Both settings pass through TextoHtml because one lands inside a quoted attribute and the
    // other in element text. They are asked for again on each call; nothing is kept here.
    return {
        QStringLiteral("<table style=\"width: 100%\">"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td class=\"style3\">&nbsp;</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td class=\"style1\"><span class=\"style3\"><b>Para mas informacion, visitenos en <a href=\"") +
            TextoHtml(Ajustes::valor(QStringLiteral("EnlacePiePagina"))) + QStringLiteral("\"><b>") +
            TextoHtml(Ajustes::valor(QStringLiteral("TextoEnlacePiePagina"))) + QStringLiteral("</b></a></b></span></td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td class=\"style4\">&nbsp;</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
    };
}

QStringList PaginaRuta(const Ruta& r, const QStringList& pie) {
    // Trims an end of the route and turns it into a script literal. The call to obtenerRuta adds
    // no quotes around the result.
    const auto L = [](const QString& t) { return LiteralJs(t.trimmed(), QLatin1Char('"')); };
    // The message goes between the quotes unescaped, so a new text must not contain a double
    // quote, a backslash or a line break.
    const QString alerta = QStringLiteral("    alert(\"%1\");");
    QStringList p = InicioXhtml(true) + QStringList{
        QStringLiteral("<head>"),
        QStringLiteral("<input type=\"button\" name=\"imprimir\" value=\"Imprimir\" onclick=\"window.print();\" />"),
        QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />"),
    };
    p += CabeceraMapa();
    // load runs obtenerRuta, which hands Mapas.ruta the success and error functions; a code
    // matching none of the tests ends in "Error desconocido.". The map is 250 pixels narrower than
    // anchoPantalla (1280 gives 1030px), with altoPantalla as its height. The "direcciones" box is
    // written only when recorrido is set, and the script tests for it before listing the steps, so
    // the same script serves both pages. Distance and time appear either way.
    p += QStringList{
        QStringLiteral("<title>VEXORA DAV EZUV - Rutas en Google Maps</title>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var map = null;"),
        QStringLiteral("function load() {"),
        QStringLiteral("  map = Mapas.mapa(\"map\");"),
        QStringLiteral("  map.setView([0, 0], 2);"),
        QStringLiteral("  map.addControl(L.control.layers({\"Mapa\": map.teselas}, {\"Ruta\": map.marcas}));"),
        QStringLiteral("  obtenerRuta(") + L(r.origen) + QStringLiteral(", ") + L(r.destino) + QStringLiteral(");"),
        QStringLiteral("}"),
        QStringLiteral("function obtenerRuta(desde, hasta) {"),
        QStringLiteral("  Mapas.ruta(desde, hasta, alCargarRuta, mostrarError);"),
        QStringLiteral("}"),
        QStringLiteral("function alCargarRuta(ruta, puntos) {"),
        QStringLiteral("  Mapas.trazar(map, ruta, puntos);"),
        QStringLiteral("  document.getElementById(\"getDistance\").textContent = Mapas.resumen(ruta);"),
        QStringLiteral("  var panel = document.getElementById(\"direcciones\");"),
        QStringLiteral("  if (panel) Mapas.pasos(panel, ruta);"),
        QStringLiteral("}"),
        QStringLiteral("function mostrarError(codigo) {"),
        QStringLiteral("  if (codigo == Mapas.SIN_UBICACION)"),
        alerta.arg(QStringLiteral("No se ha encontrado una ubicacion geografica que se corresponda con la direccion especificada.")),
        QStringLiteral("  else if (codigo == Mapas.SERVIDOR)"),
        alerta.arg(QStringLiteral("No se ha podido procesar correctamente la solicitud de ruta o de codigos geograficos, sin saberse el motivo exacto del fallo.")),
        QStringLiteral("  else if (codigo == Mapas.FALTA)"),
        alerta.arg(QStringLiteral("Falta el parametro HTTP o no tiene valor alguno. En las solicitudes de codigos geograficos, esto significa que se ha especificado una direccion vacia.")),
        QStringLiteral("  else if (codigo == Mapas.CLAVE)"),
        alerta.arg(QStringLiteral("La clave proporcionada no es valida o no coincide con el dominio para el cual se ha indicado.")),
        QStringLiteral("  else if (codigo == Mapas.SOLICITUD)"),
        alerta.arg(QStringLiteral("No se ha podido analizar correctamente la solicitud de ruta.")),
        QStringLiteral("  else"),
        alerta.arg(QStringLiteral("Error desconocido.")),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral(".style1 { text-align: left; }"),
        QStringLiteral(".style2 { text-align: center; }"),
        QStringLiteral(".style3 { font-size: small; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<table>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td valign=\"top\"><div id=\"map\" style=\"width: %1px; height: %2px\"></div></td>")
            .arg(r.anchoPantalla - 250)
            .arg(r.altoPantalla),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td><b>Direcciones de la ruta</b></td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td valign=\"top\">Distancia y tiempo: <div id=\"getDistance\"></div>") +
            (r.recorrido ? QStringLiteral("<div id=\"direcciones\" style=\"width: 560px\"></div>") : QString()) +
            QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
    };
    // Goes in after the route table closes and before the body does, unchanged, so its lines must
    // already be valid, escaped markup.
    p += pie;
    // load waits for the window's load event because it needs the "map" element to exist. The
    // empty last entry leaves a final line break when the lines are joined with one.
    p += QStringList{
        QStringLiteral("</body>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("window.onload=load;"),
        QStringLiteral("</script>"),
        QString(),
    };
    return p;
}

}  // namespace paginas
