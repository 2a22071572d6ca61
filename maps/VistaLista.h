#pragma once
// A list view in report mode as the map window uses it: columns with a title
// and a width counted in letters "X" of the list's font, rows with a unique
// key, their own text and their column texts, always shown ascending by the
// text of one sort column. The sort compares texts case-insensitively,
// character by character, with no locale rules (so the leading blanks of a
// right-aligned number count) and keeps rows with equal texts in their order.
// The list never sorts itself through its header: a header click is reported
// (ColumnClick) and the owner decides. Label editing is always refused.
// Rows are only added through AgregarFila; each is a FilaVista, which keeps
// its texts itself.

#include <QTreeWidget>
#include <memory>

class VistaLista : public QTreeWidget {
    Q_OBJECT
public:
    explicit VistaLista(QWidget* padre = nullptr);

    // ---- columns ----
    void QuitarColumnas();
    // Appends a column `titulo` as wide as `letras` letters "X" in the list's font.
    void AgregarColumna(const QString& titulo, int letras);
    QString TituloColumna(int columna) const;

    // ---- order ----
    int ColumnaOrden() const { return columnaOrden_; }
    void setColumnaOrden(int columna) { columnaOrden_ = columna; }
    // Sorts every row ascending by the sort column; equal texts keep their order.
    void Ordenar();
    // Whether `a` sorts before `b` by the sort column.
    bool Antes(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const;

    // ---- rows ----
    // A new row with its key and own text, at its sorted place (after the rows
    // whose sort text is equal).
    QTreeWidgetItem* AgregarFila(const QString& clave, const QString& texto);
    // The same with every column's text at once (the first is the row's own):
    // the row ends where adding it with its own text and then writing each
    // column with FijarTexto would leave it, holding the same texts.
    QTreeWidgetItem* AgregarFila(const QString& clave, const QStringList& textos);
    // Sets a column text; a row whose sort text changes moves to its sorted
    // place, after the rows whose sort text is equal.
    void FijarTexto(QTreeWidgetItem* fila, int columna, const QString& texto);
    static QString Clave(const QTreeWidgetItem& fila);
    int Filas() const { return topLevelItemCount(); }
    // The row at a display position counted from 1; raises vb::ErrorVB(35600)
    // outside the rows.
    QTreeWidgetItem* Fila(int posicion) const;
    // Display position counted from 1 of a row; 0 for none.
    int Posicion(const QTreeWidgetItem* fila) const;
    // The selected row, or none.
    QTreeWidgetItem* Seleccionada() const;
    void Seleccionar(QTreeWidgetItem* fila);
    void QuitarFilas();

    // While a Lote lives, column texts change without a repaint or a signal per
    // cell; when it ends the whole list is refreshed once. Rows must not be
    // added or removed meanwhile.
    class Lote {
    public:
        explicit Lote(VistaLista& lista);
        ~Lote();
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;

        // A column text written as QTreeWidgetItem::setText writes it (the
        // row stays where it is), the list told only when the Lote ends.
        void FijarTexto(QTreeWidgetItem& fila, int columna, const QString& texto) const;

    private:
        VistaLista& lista_;
        bool bloqueadas_;
    };

signals:
    // A header was clicked: its 0-based column.
    void ColumnClick(int columna);

protected:
    bool edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento) override;

private:
    // Index of the first row that sorts after `fila` (rows other than `fila` itself).
    int lugarOrdenado(const QTreeWidgetItem& fila) const;
    int columnaOrden_ = 0;
    // An empty row with room for every column: each new row starts as a copy.
    std::unique_ptr<QTreeWidgetItem> filaVacia_;
};
