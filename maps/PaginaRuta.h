#pragma once
// The route page "GMapsRecorrido.htm" and the footer table of the map pages,
// as lines of text before they are written.

#include <QString>
#include <QStringList>

namespace paginas {

// What the route page is made of.
struct Ruta {
    QString origen, destino;  // trimmed by the page writer
    bool recorrido = false;   // with the panel of the route's steps
    int anchoPantalla = 0, altoPantalla = 0;  // pixels
};

// The footer table: a blank row, the link row, a blank row.
QStringList MarcaRegistrada();

// The route page: the map as large as the screen less 250 pixels of width,
// the distance and time, optionally the steps, the print button and the
// footer; the html element is left open and the page ends with an empty line.
QStringList PaginaRuta(const Ruta& ruta, const QStringList& pie);

}  // namespace paginas
