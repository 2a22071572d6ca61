#pragma once
// The map pages as lines of text, before they are written: the marker calls of
// the address list, the template page, the built-in marker page and the
// older marker page. Pure functions: the window writes the lines with
// texto1252::escribirLineas and opens the page.
//
// Every text that goes into a page script is a JavaScript string literal
// whose backslash, quote, line breaks and "<" are escaped ("<" as "\x3C", so
// no text can end the script) and whose characters outside Windows-1252 are
// written "\uXXXX"; text shown as HTML has & < > " escaped and characters
// outside Windows-1252 as numeric references.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace paginas {

// The literal of a text between the given quotes (' or ").
QString LiteralJs(const QString& texto, QChar comilla);
// The text escaped for HTML.
QString TextoHtml(const QString& texto);

// The XHTML 1.0 Strict document type (on one line, or split after its public
// identifier) and the opening of the html element with the "v" prefix.
QStringList InicioXhtml(bool doctypeEnDosLineas);

// What a marker call takes from one row of the address list.
struct FilaMarcador {
    QString nombre, direccion, localidad, provincia, pais, marcador;
};

// The form of a text the page geocodes and shows (the value-conversion
// component's normaliser).
using Normalizador = QString (*)(const QString&);

// "MostrarDireccion('<address>','<address untrimmed><BR><name>', '<marker>');"
QString LlamadaMarcador(const FilaMarcador& fila, Normalizador normalizar);
// The same call for a typed address: "MostrarDireccion('t','t','1');".
QString LlamadaDireccion(const QString& texto, Normalizador normalizar);
// The older writer's calls: four blanks first, texts untrimmed, a typed address with the pin "Bien".
QString LlamadaMarcadorAntigua(const FilaMarcador& fila, Normalizador normalizar);
QString LlamadaDireccionAntigua(const QString& texto, Normalizador normalizar);

// The template's lines, byte for byte as the template holds them, with
// `llamadas` (in Windows-1252) inserted before every line that holds "//<<>>".
QList<QByteArray> PaginaDelModelo(const QList<QByteArray>& modelo, const QStringList& llamadas);

// Where the pages reach the map services; read from the settings at every write.
struct Servicio {
    QString teselas;         // XYZ tile address with {z}, {x} and {y}
    QString atribucion;      // HTML shown in the map's corner
    QString geocodificador;  // Nominatim-style: "/search?format=json&q=" is added
    QString rutas;           // OSRM-style: "/route/v1/driving/..." is added
};
Servicio ServicioMapas();
// The file "mapas/servicios.js" that hands the addresses to the pages, in ASCII.
QStringList ScriptServicios(const Servicio& servicio);
// The head lines every page carries: its character set, the map library,
// the addresses and the shared script, from the folder "mapas" beside it.
QStringList CabeceraMapa();

// The built-in marker page "GMaps.htm" with its three sample markers.
QStringList PaginaIncorporada();

// Options of the older page: one control each (layers, zoom bar, scale). The
// library has no overview map, so its fourth box has nothing to add.
struct OpcionesAntiguas {
    bool tipoMapa = false, barraControl = false, escala = false;
};
// The older marker page: `llamadas` in its start function, the map as high as
// the screen, and the footer.
QStringList PaginaAntigua(const QStringList& llamadas, const OpcionesAntiguas& opciones, int altoPantalla,
                          const QStringList& pie);

}  // namespace paginas
