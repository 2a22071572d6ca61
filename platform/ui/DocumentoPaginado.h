#pragma once
// What the print preview shows and prints: a document that lays itself out on
// pages of a given printable area and paints any one page on demand, so a
// preview paints only the pages in sight. Lengths in the page's own pixels,
// 96 to the inch, from the printable area's top left corner.

#include <QSizeF>

class QPainter;

class DocumentoPaginado {
public:
    virtual ~DocumentoPaginado() = default;
    // Lays the document out on pages whose printable area is `area`.
    virtual void disponer(const QSizeF& area) = 0;
    virtual int paginas() const = 0;
    virtual void pintarPagina(QPainter& p, int pagina) const = 0;
};
