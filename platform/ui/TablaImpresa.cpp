/*
 * Measures the cells of an HTML table once, then lays them out and paints them for a given page
 * area. The constructor stores each cell's full and longest-word widths and each column's
 * extremes; disponer turns those into column widths, a shrink factor, row heights and page starts,
 * which the painting and query methods only read. disponer must therefore run first: until then
 * there are no pages and no column widths. Lengths are kept unscaled, and escala_ is applied on
 * the way out.
 */
#include "platform/ui/TablaImpresa.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

namespace {
// A browser's cell padding and rule, in page pixels.
constexpr qreal kMargenH = 3, kMargenV = 1, kRaya = 1;
const QColor kColorRaya(128, 128, 128);

// The page's letter at its size in page pixels, laid out without kerning or
// hinting, so a text's width is the sum of its letters' at any scale.
QFont letraDePagina(QFont f) {
    // A size in points becomes pixels at 96 per inch, so 9 points give 12; a font set in pixels
    // reports no positive point size and is kept.
    if (f.pointSizeF() > 0) f.setPixelSize(qMax(1, qRound(f.pointSizeF() * 96 / 72)));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
}  // namespace

TablaImpresa::TablaImpresa(QList<FilaHtml> filas, const QFont& letra)
    : filas_(std::move(filas)), letra_(letraDePagina(letra)), medidas_(letra_), anchoLetra_(0x10000, -1) {
    medidaCelda_.reserve(filas_.size());
    for (const FilaHtml& fila : filas_) {
        QList<std::pair<qreal, qreal>> medidas;
        medidas.reserve(fila.size());
        for (qsizetype c = 0; c < fila.size(); ++c) {
            const QString& t = fila[c].texto;
            qreal palabra = 0;
            for (const QStringView p : QStringView(t).split(u' ')) palabra = std::max(palabra, ancho(p));
            const qreal todo = t.contains(u' ') ? ancho(t) : palabra;
            medidas.append({todo, palabra});
            // Rows may differ in length, so columns are added as longer rows turn up.
            if (c >= minimo_.size()) minimo_.append(0), maximo_.append(0);
            minimo_[c] = std::max(minimo_[c], palabra);
            maximo_[c] = std::max(maximo_[c], todo);
        }
        medidaCelda_.append(std::move(medidas));
    }
    const qreal margenes = 2 * kMargenH + kRaya;
    for (qsizetype c = 0; c < minimo_.size(); ++c) minimo_[c] += margenes, maximo_[c] += margenes;
}

// Sums letter widths remembered in anchoLetra_, where -1 marks one not yet measured. A surrogate
// is half a character with no width of its own, so such a text is measured whole.
qreal TablaImpresa::ancho(QStringView texto) const {
    qreal a = 0;
    for (const QChar ch : texto) {
        if (ch.isSurrogate()) return medidas_.horizontalAdvance(texto.toString());
        qreal& w = anchoLetra_[ch.unicode()];
        if (w < 0) w = medidas_.horizontalAdvance(ch);
        a += w;
    }
    return a;
}

// The 0.01 absorbs rounding: a text 50 wide makes a column of 57, and taking 7 off again must
// still leave room for it.
qreal TablaImpresa::anchoUtil(qsizetype columna) const { return anchos_[columna] - 2 * kMargenH - kRaya + 0.01; }

QStringList TablaImpresa::lineasCelda(int fila, int columna) const {
    const QString& t = filas_[fila][columna].texto;
    const qreal cabe = anchoUtil(columna);
    if (medidaCelda_[fila][columna].first <= cabe) return {t};
    // Whole words on each line, as many as fit.
    QStringList lineas;
    QString linea;
    qreal usado = 0;
    const qreal blanco = ancho(u" ");
    for (const QStringView p : QStringView(t).split(u' ')) {
        const qreal w = ancho(p);
        // A word wider than the room still goes on an empty line, so no blank line is put before
        // it.
        if (!linea.isEmpty() && usado + blanco + w > cabe) {
            lineas << linea;
            linea.clear();
            usado = 0;
        }
        if (!linea.isEmpty()) linea += u' ', usado += blanco;
        linea += p;
        usado += w;
    }
    lineas << linea;
    return lineas;
}

void TablaImpresa::disponer(const QSizeF& area) {
    // The widths a browser gives a table of automatic layout: the texts'
    // whole widths when they fit, the longest words' when not even those fit,
    // and in between each column gets its share of the room left.
    const qreal disponible = area.width() - kRaya;
    const qreal sumaMin = std::accumulate(minimo_.begin(), minimo_.end(), qreal(0));
    const qreal sumaMax = std::accumulate(maximo_.begin(), maximo_.end(), qreal(0));
    anchos_ = sumaMax <= disponible ? maximo_ : minimo_;
    // Minimums 40 and 60, maximums 100 and 200 and a room of 200 give half of each difference: 70
    // and 130.
    if (sumaMax > disponible && sumaMin < disponible)
        for (qsizetype c = 0; c < anchos_.size(); ++c)
            anchos_[c] += (maximo_[c] - minimo_[c]) * (disponible - sumaMin) / (sumaMax - sumaMin);
    const qreal total = std::accumulate(anchos_.begin(), anchos_.end(), qreal(kRaya));
    escala_ = total > area.width() ? area.width() / total : 1;

    const qreal alto = medidas_.height();
    altos_.resize(filas_.size());
    arriba_.resize(filas_.size());
    inicioPagina_ = {0};
    // Rows are stacked unscaled, so at a factor of 0.8 a page 1000 high holds 1250.
    const qreal altoPagina = area.height() / escala_;
    qreal y = 0;
    for (qsizetype f = 0; f < filas_.size(); ++f) {
        int lineas = 0;
        for (qsizetype c = 0; c < filas_[f].size(); ++c) {
            const bool cabe = medidaCelda_[f][c].first <= anchoUtil(c);
            lineas = std::max(lineas, cabe ? 1 : int(lineasCelda(int(f), int(c)).size()));
        }
        altos_[f] = lineas ? lineas * alto + 2 * kMargenV + kRaya : 0;
        // The y > 0 test keeps a row taller than the page from leaving an empty page before it;
        // the extra kRaya is room for the closing rule.
        if (y > 0 && y + altos_[f] + kRaya > altoPagina) {
            inicioPagina_.append(int(f));
            y = 0;
        }
        arriba_[f] = y + kRaya / 2;
        y += altos_[f];
    }
}

QRectF TablaImpresa::celda(int fila, int columna) const {
    const qreal x = std::accumulate(anchos_.begin(), anchos_.begin() + columna, qreal(kRaya / 2));
    return QRectF(x * escala_, arriba_[fila] * escala_, anchos_[columna] * escala_, altos_[fila] * escala_);
}

// Finds the last page start not after the row: with starts 0, 12 and 25, row 12 gives upper_bound
// index 2, hence page 1.
int TablaImpresa::paginaDeFila(int fila) const {
    return int(std::upper_bound(inicioPagina_.begin(), inicioPagina_.end(), fila) - inicioPagina_.begin()) - 1;
}

void TablaImpresa::pintarPagina(QPainter& p, int pagina) const {
    if (pagina < 0 || pagina >= paginas()) return;
    const int desde = inicioPagina_[pagina];
    const int hasta = pagina + 1 < paginas() ? inicioPagina_[pagina + 1] : int(filas_.size());
    p.save();
    p.scale(escala_, escala_);
    p.setFont(letra_);
    const QPen raya(kColorRaya, kRaya);
    const QPen tinta(Qt::black);
    const qreal ascenso = medidas_.ascent(), alto = medidas_.height();
    for (int f = desde; f < hasta; ++f) {
        const qreal y = arriba_[f];
        qreal x = kRaya / 2;
        for (qsizetype c = 0; c < filas_[f].size(); ++c) {
            const CeldaHtml& celda = filas_[f][c];
            // Boxes touch edge to edge, so neighbours' rules fall on the same line and stay one
            // rule thick.
            const QRectF caja(x, y, anchos_[c], altos_[f]);
            p.setPen(raya);
            p.setBrush(celda.fondo.isValid() ? QBrush(celda.fondo) : QBrush(Qt::NoBrush));
            p.drawRect(caja);
            p.setPen(tinta);
            const QStringList lineas = lineasCelda(f, int(c));
            for (qsizetype l = 0; l < lineas.size(); ++l)
                p.drawText(QPointF(x + kRaya / 2 + kMargenH, y + kRaya / 2 + kMargenV + ascenso + l * alto), lineas[l]);
            x += anchos_[c];
        }
    }
    p.restore();
}
