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

// The template's lines with `llamadas` inserted before every line that holds "//<<>>".
QStringList PaginaDelModelo(const QStringList& modelo, const QStringList& llamadas);

// Where the pages reach the map service; read from the settings at every write.
struct Servicio {
    QString clave;        // API key of the marker pages
    QString api;          // address of the JavaScript API
    QString geocodificacion;
    QString graficos;     // pin images of the built-in page
    QString carpetaPines; // pin images of the older page
};
Servicio ServicioMapas();

// The built-in marker page "GMaps.htm" with its three sample markers.
QStringList PaginaIncorporada(const Servicio& servicio);

// Options of the older page: one control each.
struct OpcionesAntiguas {
    bool tipoMapa = false, barraControl = false, escala = false, miniatura = false;
};
// The older marker page: `llamadas` in its start function, the map as high as
// the screen, and the footer.
QStringList PaginaAntigua(const Servicio& servicio, const QStringList& llamadas, const OpcionesAntiguas& opciones,
                          int altoPantalla, const QStringList& pie);

}  // namespace paginas
