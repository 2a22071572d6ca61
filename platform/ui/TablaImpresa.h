#pragma once
// A page's table printed as a browser prints it: each column as wide as its
// texts need, the texts wrapped only between words when the page is too
// narrow for that, the whole table shrunk to the page's width when even its
// longest words do not fit; cells in their back colours, thin rules between
// them, rows taken whole onto pages. Nothing is selected.

#include "platform/ui/DocumentoPaginado.h"
#include "platform/ui/TablaHtml.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QStringList>
#include <vector>

class TablaImpresa : public DocumentoPaginado {
public:
    // Measures every cell once: laying out for another page size later costs
    // no new measuring.
    TablaImpresa(QList<FilaHtml> filas, const QFont& letra);

    void disponer(const QSizeF& area) override;
    int paginas() const override { return int(inicioPagina_.size()); }
    void pintarPagina(QPainter& p, int pagina) const override;

    // The layout: the factor the table is shrunk by, a row's page, a cell's
    // box on its page (page pixels from the printable area's corner), the
    // lines a cell's text is shown in.
    qreal escala() const { return escala_; }
    int paginaDeFila(int fila) const;
    QRectF celda(int fila, int columna) const;
    QStringList lineasCelda(int fila, int columna) const;

private:
    qreal ancho(QStringView texto) const;
    // The width a line of text has in the column.
    qreal anchoUtil(qsizetype columna) const;

    QList<FilaHtml> filas_;
    QFont letra_;
    QFontMetricsF medidas_;
    mutable std::vector<qreal> anchoLetra_;
    // Per cell, its whole text's width and its longest word's, row by row.
    QList<QList<std::pair<qreal, qreal>>> medidaCelda_;
    QList<qreal> minimo_, maximo_;
    QList<qreal> anchos_, altos_, arriba_;  // arriba_: a row's top on its page
    QList<int> inicioPagina_;
    qreal escala_ = 1;
};
