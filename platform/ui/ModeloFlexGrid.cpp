/*
 * Holds a grid's texts, formatting, widths, current cell and selection, and serves them to Qt
 * views with fixed row 0 and column 0 turned into headers. Cells lie row after row in textos_, so
 * cell (f, c) is at f x columnas_ + c; a colour layer that is not empty has the same layout.
 * Changes of size run inside a model reset and resize the blocks before the counts. Changes to
 * single cells or colours go through avisarCambio, which queues one emitirCambios for all of them.
 * Range errors raise vb::ErrorVB in the grid's own operations, while valorCelda answers views with
 * an empty value.
 */
#include "platform/ui/ModeloFlexGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {
constexpr long ErrFilaColumna = 30009;  // the grid's "invalid Row or Col value"
constexpr long ErrSubindice = 381;
constexpr long SinColor = 0;
// These must equal the initial values of fondo_ and texto_: pincelPropio compares against them to
// leave an unchanged grid to the view's own colours.
constexpr long kFondoSistema = 0x80000005L, kTextoSistema = 0x80000008L;

// The texts of a column's values while a page is bound: each distinct
// number is written once (a column of a few repeated numbers then shares
// their texts instead of allocating, and later freeing, one per cell), up to
// a bound past which the column's numbers are written one by one again.
class TextosDeColumna {
public:
    QString operator()(const QVariant& valor) {
        const int tipo = valor.typeId();
        // Most of a page is text, which the converter gives as it is held
        // (a null text as the empty one): no conversion asked for.
        if (tipo == QMetaType::QString) return *static_cast<const QString*>(valor.constData());
        // Null numbers go straight to the converter, because their stored bits would otherwise be
        // looked up as an ordinary value.
        if ((tipo != QMetaType::LongLong && tipo != QMetaType::Double) || valor.isNull() || lleno_) {
            return conversor_.SinNulo(valor);
        }
        quint64 bits = 0;
        if (tipo == QMetaType::LongLong) {
            bits = quint64(*static_cast<const qlonglong*>(valor.constData()));
        } else {
            std::memcpy(&bits, valor.constData(), sizeof bits);
        }
        // Integers and reals need separate tables since the key is only the raw 64 bits: the real
        // 1.0 and the integer 0x3FF0000000000000 share the same key but not the same text.
        QHash<quint64, QString>& textos = tipo == QMetaType::LongLong ? enteros_ : reales_;
        if (const auto hallado = textos.constFind(bits); hallado != textos.cend()) return *hallado;
        QString texto = conversor_.SinNulo(valor);
        // The 257th distinct number in either table turns the cache off for the rest of the column
        // and frees both tables; its own text is still returned.
        if (textos.size() >= kDistintos) {
            lleno_ = true;
            enteros_.clear();
            reales_.clear();
        } else {
            textos.insert(bits, texto);
        }
        return texto;
    }

private:
    static constexpr qsizetype kDistintos = 256;
    Conversor conversor_;
    QHash<quint64, QString> enteros_, reales_;
    bool lleno_ = false;
};

// The grid's colour as a brush; the view's own when it is the system's default.
QVariant pincelPropio(long color, long porDefecto) {
    if (color == porDefecto) return {};
    return QBrush(ModeloFlexGrid::colorQt(color));
}
}  // namespace

ModeloFlexGrid::ModeloFlexGrid(QObject* padre) : QAbstractTableModel(padre) {
    textos_.resize(filas_ * columnas_);
    anchos_.fill(-1, columnas_);
}

// Callers also pass -1 on purpose, as TextArray and setColWidth do, to raise this error after a
// check of their own.
void ModeloFlexGrid::comprobarCelda(int fila, int columna) const {
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) {
        throw vb::ErrorVB(ErrSubindice, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("FlexGrid"));
    }
}

void ModeloFlexGrid::redimensionar(int filas, int columnas) {
    if (filas < 0 || columnas < 0) {
        throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de Row o Col no válido"), QStringLiteral("FlexGrid"));
    }
    if (filas == filas_ && columnas == columnas_) return;
    beginResetModel();
    // Each cell kept where it was, by row and column.
    const auto rehacer = [&](auto& celdas) {
        // With the same column count no cell changes its index, so rows are just added or cut at
        // the end. Otherwise each index moves: going from 2 to 3 columns, cell (1, 0) goes from
        // index 2 to index 3.
        if (columnas == columnas_) {
            celdas.resize(qsizetype(filas) * columnas);
            return;
        }
        std::remove_reference_t<decltype(celdas)> nuevas(qsizetype(filas) * columnas);
        const int filasComunes = qMin(filas, filas_), columnasComunes = qMin(columnas, columnas_);
        for (int f = 0; f < filasComunes; ++f) {
            for (int c = 0; c < columnasComunes; ++c) nuevas[qsizetype(f) * columnas + c] = celdas[qsizetype(f) * columnas_ + c];
        }
        celdas.swap(nuevas);
    };
    // The blocks are rebuilt while filas_ and columnas_ still hold the old size, which the copy
    // needs to find each cell; fijarTamano replaces them afterwards.
    rehacer(textos_);
    for (CapaColor* capa : {&colores_, &coloresTexto_}) {
        // An empty layer stays empty, since colorEn already reads it as no colour anywhere.
        if (!capa->celdas.isEmpty()) rehacer(capa->celdas);
    }
    if (columnas != columnas_) {
        anchos_.resize(columnas);
        // resize fills new widths with 0, which would hide the new columns.
        for (int c = columnas_; c < columnas; ++c) anchos_[c] = -1;
    }
    fijarTamano(filas, columnas);
    endResetModel();
    emit anchoCambiado(-1);
}

void ModeloFlexGrid::fijarTamano(int filas, int columnas) {
    // Unpacks a key made by clave: the row is in the high 32 bits and the column in the low 32.
    const auto fuera = [&](quint64 k) { return int(k >> 32) >= filas || int(quint32(k)) >= columnas; };
    // Without this, a bold flag dropped by shrinking would reappear when the grid grows again.
    if (filas < filas_ || columnas < columnas_) negritas_.removeIf([&](quint64 k) { return fuera(k); });
    // pintadas must stay inside the grid, because pintarRango later writes through raw pointers to
    // the cells it bounds.
    for (CapaColor* capa : {&colores_, &coloresTexto_}) capa->pintadas &= QRect(0, 0, columnas, filas);
    filas_ = filas;
    columnas_ = columnas;
    filasFijas_ = qMin(filasFijas_, filas_);
    columnasFijas_ = qMin(columnasFijas_, columnas_);
    // An empty grid leaves the current cell at 0, which is not a valid cell there, so reading or
    // setting a cell property still raises through comprobarCelda.
    fila_ = qBound(0, fila_, qMax(0, filas_ - 1));
    columna_ = qBound(0, columna_, qMax(0, columnas_ - 1));
    filaSel_ = qBound(0, filaSel_, qMax(0, filas_ - 1));
    columnaSel_ = qBound(0, columnaSel_, qMax(0, columnas_ - 1));
}

void ModeloFlexGrid::setTextos(QVector<QString>&& textos) {
    // The zero test comes first because the next two divide by the column count. With 3 columns,
    // 12 texts give 4 rows, 13 raise, and an empty list gives a grid with no rows.
    if (columnas_ == 0 || textos.size() % columnas_ != 0 || textos.size() / columnas_ > INT_MAX) {
        throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de Row o Col no válido"), QStringLiteral("FlexGrid"));
    }
    beginResetModel();
    const int filas = int(textos.size() / columnas_);
    textos_ = std::move(textos);
    for (CapaColor* capa : {&colores_, &coloresTexto_}) {
        // The column count is unchanged, so a plain resize keeps every remaining colour on its
        // cell.
        if (!capa->celdas.isEmpty()) capa->celdas.resize(textos_.size());
    }
    fijarTamano(filas, columnas_);
    endResetModel();
    emit anchoCambiado(-1);
}

void ModeloFlexGrid::setRows(int filas) { redimensionar(filas, columnas_); }
void ModeloFlexGrid::setCols(int columnas) { redimensionar(filas_, columnas); }

void ModeloFlexGrid::setFixedRows(int filas) {
    if (filas < 0 || filas > filas_) {
        throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de FixedRows no válido"), QStringLiteral("FlexGrid"));
    }
    if (filas == filasFijas_) return;
    // Going between 0 and 1 fixed rows changes rowCount and shifts the grid row behind every view
    // row, so the views must start over.
    beginResetModel();
    filasFijas_ = filas;
    endResetModel();
    emit anchoCambiado(-1);
}

void ModeloFlexGrid::setFixedCols(int columnas) {
    if (columnas < 0 || columnas > columnas_) {
        throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de FixedCols no válido"), QStringLiteral("FlexGrid"));
    }
    if (columnas == columnasFijas_) return;
    beginResetModel();
    columnasFijas_ = columnas;
    endResetModel();
    emit anchoCambiado(-1);
}

void ModeloFlexGrid::moverA(int fila, int columna) {
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) {
        throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de Row o Col no válido"), QStringLiteral("FlexGrid"));
    }
    const bool mueve = fila != fila_ || columna != columna_;
    // When only the selection differs, the move collapses it and fires SelChange without the enter
    // and leave events.
    if (!mueve && filaSel_ == fila && columnaSel_ == columna) return;
    // Emitted before the fields change, so that a listener reading Row and Col still gets the cell
    // being left.
    if (mueve) emit LeaveCell();
    fila_ = filaSel_ = fila;
    columna_ = columnaSel_ = columna;
    if (mueve) {
        emit EnterCell();
        emit RowColChange();
    }
    emit SelChange();
    avisarCambio();
}

void ModeloFlexGrid::setRowSel(int fila) { fijarSeleccion(fila, columnaSel_); }
void ModeloFlexGrid::setColSel(int columna) { fijarSeleccion(filaSel_, columna); }

// Moves only the far corner: the current cell stays, so neither LeaveCell nor EnterCell fires.
void ModeloFlexGrid::fijarSeleccion(int fila, int columna) {
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) {
        throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de Row o Col no válido"), QStringLiteral("FlexGrid"));
    }
    if (fila == filaSel_ && columna == columnaSel_) return;
    filaSel_ = fila;
    columnaSel_ = columna;
    emit SelChange();
    avisarCambio();
}

void ModeloFlexGrid::setFillStyle(int estilo) {
    if (estilo != 0 && estilo != 1) throw vb::ErrorVB(380, QStringLiteral("Valor de propiedad no válido"), QStringLiteral("FlexGrid"));
    relleno_ = estilo;
}

bool ModeloFlexGrid::resaltada(int fila, int columna) const {
    // A selection of more than one cell shows in the selection colours,
    // except the current cell.
    if (filaSel_ == fila_ && columnaSel_ == columna_) return false;
    if (fila == fila_ && columna == columna_) return false;
    return seleccionada(fila, columna);
}

bool ModeloFlexGrid::seleccionada(int fila, int columna) const {
    // The far corner may lie above or to the left of the current cell, hence the minimum and
    // maximum on each axis.
    return fila >= qMin(fila_, filaSel_) && fila <= qMax(fila_, filaSel_) && columna >= qMin(columna_, columnaSel_) &&
           columna <= qMax(columna_, columnaSel_);
}

template <class Accion>
void ModeloFlexGrid::enCeldasAfectadas(Accion&& accion) {
    // Raises on a grid without rows or columns. The selection's far corner needs no check, as
    // fijarSeleccion and fijarTamano keep it in range.
    comprobarCelda(fila_, columna_);
    if (relleno_ == 0) {
        accion(clave(fila_, columna_));
    } else {
        for (int f = qMin(fila_, filaSel_); f <= qMax(fila_, filaSel_); ++f) {
            for (int c = qMin(columna_, columnaSel_); c <= qMax(columna_, columnaSel_); ++c) accion(clave(f, c));
        }
    }
    avisarCambio();
}

void ModeloFlexGrid::fijarColor(CapaColor& capa, quint64 k, long color) {
    pintarRango(capa, QRect(int(quint32(k)), int(k >> 32), 1, 1), color);
}

// Paints a block in which x is the column and y the row; the caller must pass a range inside the
// grid. pintadas is an upper bound, not an exact record: colouring cells (1, 1) and (5, 4) makes
// it cover rows 1 to 5 and columns 1 to 4, 20 cells in all.
void ModeloFlexGrid::pintarRango(CapaColor& capa, const QRect& rango, long color) {
    const auto llenar = [&](const QRect& r) {
        for (int f = r.top(); f <= r.bottom(); ++f) {
            long* fila = capa.celdas.data() + qsizetype(f) * columnas_;
            // QRect's right() is the last column inside the block, so one is added to get the end
            // that std::fill expects.
            std::fill(fila + r.left(), fila + r.right() + 1, color);
        }
    };
    if (color == SinColor) {
        // Only cells that may hold a colour are visited. If one row of 5 cells is painted in a
        // grid of 1000 rows, clearing the whole grid writes 5 cells. A layer with no memory yet
        // has an empty pintadas and returns here.
        const QRect quitar = rango & capa.pintadas;
        if (quitar.isEmpty()) return;
        llenar(quitar);
        // Only clearing the whole bound empties it; after a partial clearing it stays larger than
        // needed, which costs time but not correctness.
        if (quitar == capa.pintadas) capa.pintadas = QRect();
        return;
    }
    // The layer gets memory for the whole grid at the first real colour, so a grid without
    // coloured cells holds none.
    if (capa.celdas.isEmpty()) capa.celdas.fill(SinColor, qsizetype(filas_) * columnas_);
    llenar(rango);
    capa.pintadas |= rango;
}

QRect ModeloFlexGrid::rangoDeCeldas(int fila1, int columna1, int fila2, int columna2) const {
    for (const auto& [f, c] : {std::pair{fila1, columna1}, std::pair{fila2, columna2}}) {
        if (f < 0 || f >= filas_ || c < 0 || c >= columnas_) {
            throw vb::ErrorVB(ErrFilaColumna, QStringLiteral("Valor de Row o Col no válido"), QStringLiteral("FlexGrid"));
        }
    }
    return QRect(QPoint(columna1, fila1), QPoint(columna2, fila2)).normalized();
}

void ModeloFlexGrid::colorearRango(int fila1, int columna1, int fila2, int columna2, long fondo, long texto) {
    // Both corners are checked before any painting, so a bad range leaves both layers untouched.
    const QRect rango = rangoDeCeldas(fila1, columna1, fila2, columna2);
    pintarRango(colores_, rango, fondo);
    pintarRango(coloresTexto_, rango, texto);
    avisarCambio();
}

void ModeloFlexGrid::colorearFondo(int fila1, int columna1, int fila2, int columna2, long fondo) {
    pintarRango(colores_, rangoDeCeldas(fila1, columna1, fila2, columna2), fondo);
    avisarCambio();
}

qsizetype ModeloFlexGrid::largoMaximo(int columna) const {
    comprobarCelda(0, columna);
    qsizetype largo = 0;
    // Steps through the block one row at a time, staying in the same column.
    for (qsizetype i = columna; i < textos_.size(); i += columnas_) largo = qMax(largo, textos_[i].size());
    return largo;
}

// Counts connections, not listeners: one object connected to two of these signals counts twice.
int ModeloFlexGrid::oyentesDeCelda() const {
    return receivers(SIGNAL(EnterCell())) + receivers(SIGNAL(LeaveCell())) + receivers(SIGNAL(RowColChange())) +
           receivers(SIGNAL(SelChange()));
}

// Goes through moverA, so it collapses the selection in both directions, ColSel included.
void ModeloFlexGrid::setRow(int fila) { moverA(fila, columna_); }
void ModeloFlexGrid::setCol(int columna) { moverA(fila_, columna); }

QString ModeloFlexGrid::TextMatrix(int fila, int columna) const {
    comprobarCelda(fila, columna);
    return textos_[qsizetype(fila) * columnas_ + columna];
}

void ModeloFlexGrid::setTextMatrix(int fila, int columna, const QString& texto) {
    comprobarCelda(fila, columna);
    textos_[qsizetype(fila) * columnas_ + columna] = texto;
    avisarCambio();
}

QString ModeloFlexGrid::TextArray(int indice) const {
    // Stops before the division by zero columns and before a negative remainder. An index past the
    // end is caught by TextMatrix's row check; with 3 columns, index 7 is row 2, column 1.
    if (columnas_ == 0 || indice < 0) comprobarCelda(-1, -1);
    return TextMatrix(indice / columnas_, indice % columnas_);
}

void ModeloFlexGrid::setTextArray(int indice, const QString& texto) {
    if (columnas_ == 0 || indice < 0) comprobarCelda(-1, -1);
    setTextMatrix(indice / columnas_, indice % columnas_, texto);
}

int ModeloFlexGrid::ColWidth(int columna) const {
    comprobarCelda(0, columna);
    return anchos_[columna];
}

void ModeloFlexGrid::setColWidth(int columna, int twips) {
    // Only the column is tested, so a width can be set while the grid has no rows; the -1 makes
    // the check raise.
    if (columna < 0 || columna >= columnas_) comprobarCelda(0, -1);
    // Every negative width becomes -1, so two different negative values count as the same default
    // and fire no signal.
    const int ancho = twips < 0 ? -1 : twips;
    if (anchos_[columna] == ancho) return;
    anchos_[columna] = ancho;
    emit anchoCambiado(columna);
}

long ModeloFlexGrid::CellBackColor() const {
    comprobarCelda(fila_, columna_);
    // Gives 0 for a cell without its own colour, unlike CellBackColorEn, which then falls back to
    // the grid's BackColor.
    return colorEn(colores_, fila_, columna_);
}

long ModeloFlexGrid::CellBackColorEn(int fila, int columna) const {
    comprobarCelda(fila, columna);
    const long color = colorEn(colores_, fila, columna);
    return color != SinColor ? color : fondo_;
}

void ModeloFlexGrid::setCellBackColor(long color) {
    enCeldasAfectadas([&](quint64 k) { fijarColor(colores_, k, color); });
}

long ModeloFlexGrid::CellForeColor() const {
    comprobarCelda(fila_, columna_);
    return colorEn(coloresTexto_, fila_, columna_);
}

void ModeloFlexGrid::setCellForeColor(long color) {
    enCeldasAfectadas([&](quint64 k) { fijarColor(coloresTexto_, k, color); });
}

bool ModeloFlexGrid::CellFontBold() const {
    comprobarCelda(fila_, columna_);
    return negritas_.contains(clave(fila_, columna_));
}

void ModeloFlexGrid::setCellFontBold(bool negrita) {
    enCeldasAfectadas([&](quint64 k) {
        if (negrita) negritas_.insert(k);
        else negritas_.remove(k);
    });
}

void ModeloFlexGrid::setBackColor(long color) {
    fondo_ = color;
    avisarCambio();
}

void ModeloFlexGrid::setForeColor(long color) {
    texto_ = color;
    avisarCambio();
}

void ModeloFlexGrid::setBackColorSel(long color) {
    fondoSel_ = color;
    avisarCambio();
}

void ModeloFlexGrid::setForeColorSel(long color) {
    textoSel_ = color;
    avisarCambio();
}

void ModeloFlexGrid::Clear() {
    for (QString& t : textos_) t.clear();
    // Replacing the layer drops its cells and its bound together; the two must not get out of
    // step.
    colores_ = CapaColor();
    coloresTexto_ = CapaColor();
    negritas_.clear();
    avisarCambio();
}

void ModeloFlexGrid::setDataSource(const Recordset& rs) {
    // A recordset without data counts as no fields and no rows, which leaves only the fixed part
    // of the grid.
    const DatosResultado* datos = rs.datos();
    const int campos = datos ? int(datos->columnas.size()) : 0;
    const int registros = datos ? int(datos->filas.size()) : 0;
    // At least one fixed row is needed to hold the field names, even if FixedRows was 0.
    const int fijasArriba = qMax(filasFijas_, 1), fijasIzquierda = columnasFijas_;
    const int filas = fijasArriba + registros, columnas = fijasIzquierda + campos;

    beginResetModel();
    // A page of the same shape as the one shown (a page move) is written over
    // it: no second block of every cell to allocate, and none to free.
    const qsizetype celdas = qsizetype(filas) * columnas;
    // Only the number of cells has to match, as each one is cleared or written below. A block
    // shared with another holder is replaced, because writing to it would first copy all its
    // texts.
    if (textos_.size() != celdas || !textos_.isDetached()) textos_ = QVector<QString>(celdas);
    QString* fila = textos_.data();
    for (int f = 0; f < fijasArriba; ++f, fila += columnas) {
        for (int c = 0; c < columnas; ++c) fila[c].clear();
    }
    for (int c = 0; c < campos; ++c) textos_[fijasIzquierda + c] = datos->columnas[c].nombre;
    // One cache per field, so a column with many distinct numbers does not switch off the sharing
    // in the others.
    std::vector<TextosDeColumna> texto(campos);
    for (int f = 0; f < registros; ++f, fila += columnas) {
        const QVector<QVariant>& valores = datos->filas[f];
        for (int c = 0; c < fijasIzquierda; ++c) fila[c].clear();
        // Each record must hold a value for every field, since it is indexed by the field count.
        for (int c = 0; c < campos; ++c) fila[fijasIzquierda + c] = texto[c](valores[c]);
    }
    anchos_.resize(columnas);
    // Must run before columnas_ is updated below, as the old count tells where the new columns
    // begin.
    for (int c = columnas_; c < columnas; ++c) anchos_[c] = -1;
    colores_ = CapaColor();
    coloresTexto_ = CapaColor();
    negritas_.clear();
    filas_ = filas;
    columnas_ = columnas;
    filasFijas_ = fijasArriba;
    // The first row below the fixed ones becomes current, or the last fixed row when there are no
    // records. None of the cell events fires for this move.
    fila_ = filaSel_ = qMin(fijasArriba, filas_ - 1);
    columna_ = columnaSel_ = qMin(fijasIzquierda, qMax(0, columnas_ - 1));
    endResetModel();
    emit anchoCambiado(-1);
}

QColor ModeloFlexGrid::colorQt(long color) {
    // The high bit marks a system colour, whose low byte picks the palette role; any other number
    // keeps red in its lowest byte, so 0x00FF8000 is red 0, green 128, blue 255. Zero is black
    // here, so valorCelda sorts out cells without a colour before calling.
    if (color & 0x80000000L) {
        const QPalette paleta = QGuiApplication::palette();
        switch (color & 0xFF) {
        case 0x05: return paleta.color(QPalette::Base);           // window
        case 0x08: return paleta.color(QPalette::Text);           // window text
        case 0x0D: return paleta.color(QPalette::Highlight);
        case 0x0E: return paleta.color(QPalette::HighlightedText);
        case 0x12: return paleta.color(QPalette::ButtonText);
        default: return paleta.color(QPalette::Button);           // button face and the rest
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

int ModeloFlexGrid::rowCount(const QModelIndex& padre) const {
    // Cannot go negative, because the fixed count is kept no larger than the number of rows.
    return padre.isValid() ? 0 : filas_ - filasCabecera();
}

int ModeloFlexGrid::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : columnas_ - columnasCabecera();
}

QVariant ModeloFlexGrid::valorCelda(int fila, int columna, int rol) const {
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) return {};
    switch (rol) {
    case Qt::DisplayRole: return textos_[qsizetype(fila) * columnas_ + columna];
    case Qt::BackgroundRole: {
        const long color = colorEn(colores_, fila, columna);
        // The cell's own colour wins over the fixed and selection colours, so a coloured cell
        // keeps its colour while selected.
        if (color != SinColor) return QBrush(colorQt(color));
        // The low byte 0x0F has no case in colorQt and so gives the palette's button colour.
        if (fila < filasFijas_ || columna < columnasFijas_) return QBrush(colorQt(0x8000000FL));
        return pincelPropio(resaltada(fila, columna) ? fondoSel_ : fondo_, kFondoSistema);
    }
    case Qt::ForegroundRole: {
        const long color = colorEn(coloresTexto_, fila, columna);
        if (color != SinColor) return QBrush(colorQt(color));
        if (fila < filasFijas_ || columna < columnasFijas_) return {};
        return pincelPropio(resaltada(fila, columna) ? textoSel_ : texto_, kTextoSistema);
    }
    case Qt::FontRole: {
        if (!negritas_.contains(clave(fila, columna))) return {};
        QFont letra;
        letra.setBold(true);
        return letra;
    }
    default: return {};
    }
}

QVariant ModeloFlexGrid::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    // Only one fixed row and one fixed column become headers. With 5 rows, 2 of them fixed, the
    // view has 4 rows, and its row 0 is grid row 1, still painted as fixed.
    return valorCelda(indice.row() + filasCabecera(), indice.column() + columnasCabecera(), rol);
}

QVariant ModeloFlexGrid::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal) {
        if (!filasCabecera()) return {};
        // Sections skip the header column, so when both headers exist neither of them shows cell
        // (0, 0).
        return valorCelda(0, seccion + columnasCabecera(), rol);
    }
    if (!columnasCabecera()) return {};
    return valorCelda(seccion + filasCabecera(), 0, rol);
}

void ModeloFlexGrid::avisarCambio() {
    // Many cells change in a row (a page being striped): the views hear of it once.
    if (cambioPendiente_) return;
    cambioPendiente_ = true;
    // Queued, so the signals go out once control returns to the event loop, after the whole run of
    // changes.
    QMetaObject::invokeMethod(this, &ModeloFlexGrid::emitirCambios, Qt::QueuedConnection);
}

void ModeloFlexGrid::emitirCambios() {
    // When emitirCambios was called directly, the queued call arrives later and finds nothing left
    // to report.
    if (!cambioPendiente_) return;
    // Cleared before the signals, so a change made by a listener queues a new notice instead of
    // being lost.
    cambioPendiente_ = false;
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
