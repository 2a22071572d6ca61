#pragma once
// The contents of a FlexGrid without the widget: a rectangle of cell texts whose
// first rows and columns are fixed (headers), the current cell, a back colour and
// a bold flag per cell, and column widths in twips. Code that fills and reads a
// grid (the paged grid's engine) works on this model; FlexGrid shows it.
//
// Colours are the suite's colour numbers (&H00BBGGRR; from &H80000000 up a
// system colour), 0 meaning the grid's default. The view shows fixed row 0 as
// its column header and fixed column 0 as its row header.
//
// The selection runs from the current cell to (RowSel, ColSel); moving the
// current cell collapses it onto the new cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QRect>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

class Recordset;

class ModeloFlexGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloFlexGrid(QObject* padre = nullptr);

    // Structure. Growing keeps every cell; shrinking drops the cells outside.
    // Errors (vb::ErrorVB 30009 "Invalid Row/Col value") for negative counts.
    int Rows() const { return filas_; }
    void setRows(int filas);
    int Cols() const { return columnas_; }
    void setCols(int columnas);
    int FixedRows() const { return filasFijas_; }
    void setFixedRows(int filas);
    int FixedCols() const { return columnasFijas_; }
    void setFixedCols(int columnas);

    // The current cell. A change fires LeaveCell (still on the old cell), then
    // EnterCell and RowColChange (on the new one); setting the same value fires
    // nothing (but SelChange when it collapses a selection). Out of range
    // raises vb::ErrorVB(30009).
    int Row() const { return fila_; }
    void setRow(int fila);
    int Col() const { return columna_; }
    void setCol(int columna);
    // Moves to a cell in one step (one set of events), as a click does.
    void moverA(int fila, int columna);
    // The selection's other corner. A change fires SelChange (so does every
    // move of the current cell). Out of range raises vb::ErrorVB(30009).
    int RowSel() const { return filaSel_; }
    void setRowSel(int fila);
    int ColSel() const { return columnaSel_; }
    void setColSel(int columna);
    // 0: a cell property set on the current cell changes that cell only;
    // 1: it changes every cell of the selection.
    int FillStyle() const { return relleno_; }
    void setFillStyle(int estilo);

    // Cell texts; out of range raises vb::ErrorVB(381).
    QString TextMatrix(int fila, int columna) const;
    void setTextMatrix(int fila, int columna, const QString& texto);
    // Cell i counted row by row (i = row x Cols + column).
    QString TextArray(int indice) const;
    void setTextArray(int indice, const QString& texto);
    // Text of the current cell.
    QString Text() const { return TextMatrix(fila_, columna_); }
    void setText(const QString& texto) { setTextMatrix(fila_, columna_, texto); }

    // Column width in twips; -1 is the default width, 0 hides the column.
    int ColWidth(int columna) const;
    void setColWidth(int columna, int twips);

    // Back colour, text colour and bold flag of the current cell (setting
    // them covers the selection with FillStyle 1).
    long CellBackColor() const;
    void setCellBackColor(long color);
    long CellForeColor() const;
    void setCellForeColor(long color);
    bool CellFontBold() const;
    void setCellFontBold(bool negrita);
    // The back colour of any cell, the current cell left where it is: its own
    // colour, or the grid's BackColor when it has none. Out of range raises
    // vb::ErrorVB(381).
    long CellBackColorEn(int fila, int columna) const;

    // Gives every cell from (fila1, columna1) to (fila2, columna2) the back and
    // text colours (0: the grid's own), whatever FillStyle and the current
    // cell are. The grid's own colours over a grid without coloured cells
    // cost nothing. A corner out of range raises vb::ErrorVB(30009).
    void colorearRango(int fila1, int columna1, int fila2, int columna2, long fondo, long texto);
    // The same for the back colour alone (text colours stay).
    void colorearFondo(int fila1, int columna1, int fila2, int columna2, long fondo);

    // Filling a long list in one go: `textos` holds every cell's text, row
    // after row, Cols() per row (taken over, not copied), and the grid gets
    // that many rows, as setRows and then setTextMatrix on each cell leave it
    // (the formatting of dropped rows goes, the current cell and the
    // selection stay in range); the views hear of it once. A count that is
    // not whole rows raises vb::ErrorVB(30009).
    void setTextos(QVector<QString>&& textos);

    // The length of the longest text in a column (row 0 included), read in
    // one pass. Out of range raises vb::ErrorVB(381).
    qsizetype largoMaximo(int columna) const;

    // How many connections hear the cell events (EnterCell, LeaveCell,
    // RowColChange, SelChange).
    int oyentesDeCelda() const;

    // The grid's own colours: the cells without a colour of their own, and
    // the selected cells other than the current one. Kept as set.
    long BackColor() const { return fondo_; }
    void setBackColor(long color);
    long ForeColor() const { return texto_; }
    void setForeColor(long color);
    long BackColorSel() const { return fondoSel_; }
    void setBackColorSel(long color);
    long ForeColorSel() const { return textoSel_; }
    void setForeColorSel(long color);

    // Empties every cell's text and formatting; structure and widths stay.
    void Clear();

    // Binds a recordset: its fields become columns FixedCols.. with their names
    // in row 0, its rows the rows below the fixed ones; every other cell is
    // emptied and formatting dropped. Widths of the columns that remain are kept.
    void setDataSource(const Recordset& rs);

    // The views hear now of the cell changes they would hear of when the
    // events are next processed (once, either way).
    void emitirCambios();

    // The colour to paint for a colour number (system colours from the palette).
    static QColor colorQt(long color);

    // The view's side: row 0 and column 0 are the headers when fixed.
    int filasCabecera() const { return filasFijas_ > 0 ? 1 : 0; }
    int columnasCabecera() const { return columnasFijas_ > 0 ? 1 : 0; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

signals:
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    // A column's width changed (-1 after a change of structure: every column).
    void anchoCambiado(int columna);

private:
    static quint64 clave(int fila, int columna) { return (quint64(quint32(fila)) << 32) | quint32(columna); }
    void comprobarCelda(int fila, int columna) const;
    void redimensionar(int filas, int columnas);
    // The new size over texts already sized to it: formatting outside dropped,
    // fixed counts, current cell and selection kept in range.
    void fijarTamano(int filas, int columnas);
    QRect rangoDeCeldas(int fila1, int columna1, int fila2, int columna2) const;
    QVariant valorCelda(int fila, int columna, int rol) const;
    void avisarCambio();
    // The cells a cell property set now reaches (the current cell, or the selection).
    template <class Accion>
    void enCeldasAfectadas(Accion&& accion);
    bool seleccionada(int fila, int columna) const;
    bool resaltada(int fila, int columna) const;
    void fijarSeleccion(int fila, int columna);
    // A colour layer holds one colour per cell, row by row, or nothing while
    // no cell has a colour of its own (0 is none). `pintadas` bounds the cells
    // that may hold one: taking the colours off a whole grid, as a highlight
    // does at every move, then touches only those cells, not every cell.
    struct CapaColor {
        QVector<long> celdas;
        QRect pintadas;
    };
    long colorEn(const CapaColor& capa, int fila, int columna) const {
        return capa.celdas.isEmpty() ? 0 : capa.celdas[qsizetype(fila) * columnas_ + columna];
    }
    void fijarColor(CapaColor& capa, quint64 k, long color);
    void pintarRango(CapaColor& capa, const QRect& rango, long color);

    int filas_ = 2, columnas_ = 2, filasFijas_ = 1, columnasFijas_ = 1;
    int fila_ = 1, columna_ = 1;
    int filaSel_ = 1, columnaSel_ = 1;
    int relleno_ = 0;
    long fondo_ = 0x80000005L, texto_ = 0x80000008L, fondoSel_ = 0x8000000DL, textoSel_ = 0x8000000EL;
    QVector<QString> textos_;       // filas_ x columnas_, row by row
    QVector<int> anchos_;           // twips, -1 default
    CapaColor colores_;  // back colours
    CapaColor coloresTexto_;
    QSet<quint64> negritas_;
    bool cambioPendiente_ = false;
};
