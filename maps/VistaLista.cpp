/*
 * Shows rows in the order of one column's text, mostly by placing single rows instead of sorting
 * again. AgregarFila and FijarTexto find a row's place by binary search, which works only while
 * the other rows are already in order. After setColumnaOrden, or after a Lote has written the sort
 * column, Ordenar must therefore run before rows are added or moved. A Lote writes many texts with
 * the model's signals blocked and refreshes the view at its end.
 */
#include "maps/VistaLista.h"

#include "maps/FilaVista.h"
#include "platform/vb.h"

#include <QHeaderView>

VistaLista::VistaLista(QWidget* padre) : QTreeWidget(padre) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Qt's own sorting on, header clicks, inserts and text changes would reorder the rows by
    // themselves and upset the places worked out here.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &VistaLista::ColumnClick);
}

void VistaLista::QuitarColumnas() {
    clear();
    setColumnCount(0);
    setHeaderLabels({});
}

void VistaLista::AgregarColumna(const QString& titulo, int letras) {
    const int c = columnCount();
    setColumnCount(c + 1);
    headerItem()->setText(c, titulo);
    setColumnWidth(c, fontMetrics().horizontalAdvance(QString(letras, QLatin1Char('X'))));
}

QString VistaLista::TituloColumna(int columna) const { return headerItem()->text(columna); }

bool VistaLista::Antes(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const {
    // Each side has its own buffer: with a shared one, the second call could overwrite the text
    // the first returned.
    QString copiaA, copiaB;
    return TextoAntes(FilaVista::Texto(a, columnaOrden_, copiaA), FilaVista::Texto(b, columnaOrden_, copiaB));
}

void VistaLista::Ordenar() {
    // Sorting moves the row objects without recreating them, so both pointers stay valid across
    // it.
    QTreeWidgetItem* elegida = Seleccionada();
    QTreeWidgetItem* actual = currentItem();
    // The model's sort is stable and asks each row's operator<.
    sortItems(columnaOrden_, Qt::AscendingOrder);
    // NoUpdate makes the row current without selecting it; the selection is restored separately.
    if (actual) setCurrentItem(actual, 0, QItemSelectionModel::NoUpdate);
    if (elegida) Seleccionar(elegida);
}

// A binary search for the upper bound; `fila` must not be among the rows at that moment. With sort
// texts a, b, b, c and a new b, step one looks at index 2 and moves bajo to 3, step two looks at c
// and moves alto to 3, so the row goes in after both equal ones.
int VistaLista::lugarOrdenado(const QTreeWidgetItem& fila) const {
    QString copia, otra;
    const QString& texto = FilaVista::Texto(fila, columnaOrden_, copia);  // read once, not at every step
    const QTreeWidgetItem& raiz = *invisibleRootItem();
    int bajo = 0, alto = raiz.childCount();
    while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        if (TextoAntes(texto, FilaVista::Texto(*raiz.child(medio), columnaOrden_, otra))) alto = medio;
        else bajo = medio + 1;
    }
    return bajo;
}

QTreeWidgetItem* VistaLista::AgregarFila(const QString& clave, const QString& texto) {
    return AgregarFila(clave, QStringList{texto});
}

QTreeWidgetItem* VistaLista::AgregarFila(const QString& clave, const QStringList& textos) {
    // Every row reports as many columns as the list has; they all start as
    // copies of one empty row sized once.
    const int columnas = int(qMax<qsizetype>(columnCount(), textos.size()));
    // The empty row is kept between calls and rebuilt only when the number of columns changes.
    if (!filaVacia_ || filaVacia_->columnCount() != columnas) {
        filaVacia_ = std::make_unique<QTreeWidgetItem>();
        filaVacia_->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Writing the last column, even with an empty value, makes the item hold all the columns
        // before it.
        if (columnas > 0) filaVacia_->setData(columnas - 1, Qt::DisplayRole, QVariant());
    }
    auto* fila = new FilaVista;
    // The cast selects the base class's assignment, which copies data and flags but not the tree
    // the item belongs to.
    static_cast<QTreeWidgetItem&>(*fila) = *filaVacia_;
    // FijarTexto leaves a column that stays empty unwritten.
    fila->Iniciar(clave, textos);
    // The texts must be in the row by now, because its place is found from them.
    insertTopLevelItem(lugarOrdenado(*fila), fila);
    return fila;
}

void VistaLista::FijarTexto(QTreeWidgetItem* fila, int columna, const QString& texto) {
    // The same text again changes nothing: no change is signalled to the view
    // (a new row's empty columns, written one by one as it is added).
    QString copia;
    if (FilaVista::Texto(*fila, columna, copia) == texto) return;
    // A row that is not in this list yet is only written, not moved.
    const bool mover = columna == columnaOrden_ && fila->treeWidget() == this;
    fila->setText(columna, texto);
    if (!mover) return;
    // Back in at its sorted place, after the rows whose sort text is equal.
    const bool elegida = fila->isSelected();
    // Taking a row out of the tree loses its current and selected state, so both are noted first
    // and put back afterwards.
    const bool actual = currentItem() == fila;
    // The row leaves before the search: its new text may break the order the search relies on, and
    // the index must count the other rows only.
    takeTopLevelItem(indexOfTopLevelItem(fila));
    insertTopLevelItem(lugarOrdenado(*fila), fila);
    if (actual) setCurrentItem(fila, 0, QItemSelectionModel::NoUpdate);
    if (elegida) Seleccionar(fila);
}

QString VistaLista::Clave(const QTreeWidgetItem& fila) { return fila.data(0, FilaVista::kRolClave).toString(); }

QTreeWidgetItem* VistaLista::Fila(int posicion) const {
    if (posicion < 1 || posicion > topLevelItemCount())
        throw vb::ErrorVB(35600, QStringLiteral("Índice fuera de los límites"));
    return topLevelItem(posicion - 1);
}

int VistaLista::Posicion(const QTreeWidgetItem* fila) const {
    // Qt answers -1 for a row outside the top level, so such a row gives 0, just as null does.
    return fila ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(fila)) + 1 : 0;
}

QTreeWidgetItem* VistaLista::Seleccionada() const {
    const QList<QTreeWidgetItem*> elegidas = selectedItems();
    return elegidas.isEmpty() ? nullptr : elegidas.first();
}

void VistaLista::Seleccionar(QTreeWidgetItem* fila) {
    if (!fila) return;
    setCurrentItem(fila, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(fila);
}

void VistaLista::QuitarFilas() { clear(); }

bool VistaLista::edit(const QModelIndex&, EditTrigger, QEvent*) { return false; }

// blockSignals returns the previous state. Keeping it lets one Lote live inside another: the inner
// one finds the signals blocked and leaves them so.
VistaLista::Lote::Lote(VistaLista& lista) : lista_(lista), bloqueadas_(lista.model()->blockSignals(true)) {}

VistaLista::Lote::~Lote() {
    QAbstractItemModel* modelo = lista_.model();
    modelo->blockSignals(bloqueadas_);
    const int filas = modelo->rowCount(), columnas = modelo->columnCount();
    // Only the outermost Lote signals, with one change that spans all top-level cells; an empty
    // list has no valid corner indexes and is skipped.
    if (!bloqueadas_ && filas > 0 && columnas > 0)
        emit modelo->dataChanged(modelo->index(0, 0), modelo->index(filas - 1, columnas - 1));
}

void VistaLista::Lote::FijarTexto(QTreeWidgetItem& fila, int columna, const QString& texto) const {
    FilaVista::EscribirCallado(fila, columna, texto);
}
