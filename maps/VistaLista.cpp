#include "maps/VistaLista.h"

#include "platform/vb.h"

#include <QHeaderView>

namespace {
// A row that sorts by its list's sort column and rule.
class FilaVista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    explicit FilaVista(const QTreeWidgetItem& modelo) : QTreeWidgetItem(modelo) {}
    bool operator<(const QTreeWidgetItem& otra) const override {
        const auto* lista = static_cast<const VistaLista*>(treeWidget());
        return lista ? lista->Antes(*this, otra) : QTreeWidgetItem::operator<(otra);
    }
};

constexpr int kRolClave = Qt::UserRole + 1;
}  // namespace

VistaLista::VistaLista(QWidget* padre) : QTreeWidget(padre) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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

namespace {
bool textoAntes(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
}  // namespace

bool VistaLista::Antes(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const {
    return textoAntes(a.text(columnaOrden_), b.text(columnaOrden_));
}

void VistaLista::Ordenar() {
    QTreeWidgetItem* elegida = Seleccionada();
    QTreeWidgetItem* actual = currentItem();
    // The model's sort is stable and asks each row's operator<.
    sortItems(columnaOrden_, Qt::AscendingOrder);
    if (actual) setCurrentItem(actual, 0, QItemSelectionModel::NoUpdate);
    if (elegida) Seleccionar(elegida);
}

int VistaLista::lugarOrdenado(const QTreeWidgetItem& fila) const {
    const QString texto = fila.text(columnaOrden_);  // read once, not at every step
    int bajo = 0, alto = topLevelItemCount();
    while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        if (textoAntes(texto, topLevelItem(medio)->text(columnaOrden_))) alto = medio;
        else bajo = medio + 1;
    }
    return bajo;
}

QTreeWidgetItem* VistaLista::AgregarFila(const QString& clave, const QString& texto) {
    return AgregarFila(clave, QStringList{texto});
}

QTreeWidgetItem* VistaLista::AgregarFila(const QString& clave, const QStringList& textos) {
    // A new row is a copy of an empty one that already has room for every
    // column: its texts then go in place, rather than growing the row's
    // store column by column (an allocation each, slow in a busy heap).
    const int columnas = int(qMax<qsizetype>(columnCount(), textos.size()));
    if (!filaVacia_ || filaVacia_->columnCount() != columnas) {
        filaVacia_ = std::make_unique<QTreeWidgetItem>();
        filaVacia_->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (columnas > 0) filaVacia_->setData(columnas - 1, Qt::DisplayRole, QVariant());
    }
    auto* fila = new FilaVista(*filaVacia_);
    fila->setData(0, kRolClave, clave);
    // FijarTexto leaves a column that stays empty unwritten. Last column
    // first: the row's column store grows once, not once per column.
    for (qsizetype c = textos.size() - 1; c > 0; --c) {
        if (!textos.at(c).isEmpty()) fila->setText(int(c), textos.at(c));
    }
    fila->setText(0, textos.value(0));
    insertTopLevelItem(lugarOrdenado(*fila), fila);
    return fila;
}

void VistaLista::FijarTexto(QTreeWidgetItem* fila, int columna, const QString& texto) {
    // The same text again changes nothing: no change is signalled to the view
    // (a new row's empty columns, written one by one as it is added).
    if (fila->text(columna) == texto) return;
    const bool mover = columna == columnaOrden_ && fila->treeWidget() == this;
    fila->setText(columna, texto);
    if (!mover) return;
    // Back in at its sorted place, after the rows whose sort text is equal.
    const bool elegida = fila->isSelected();
    const bool actual = currentItem() == fila;
    takeTopLevelItem(indexOfTopLevelItem(fila));
    insertTopLevelItem(lugarOrdenado(*fila), fila);
    if (actual) setCurrentItem(fila, 0, QItemSelectionModel::NoUpdate);
    if (elegida) Seleccionar(fila);
}

QString VistaLista::Clave(const QTreeWidgetItem& fila) { return fila.data(0, kRolClave).toString(); }

QTreeWidgetItem* VistaLista::Fila(int posicion) const {
    if (posicion < 1 || posicion > topLevelItemCount())
        throw vb::ErrorVB(35600, QStringLiteral("Índice fuera de los límites"));
    return topLevelItem(posicion - 1);
}

int VistaLista::Posicion(const QTreeWidgetItem* fila) const {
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

VistaLista::Lote::Lote(VistaLista& lista) : lista_(lista), bloqueadas_(lista.model()->blockSignals(true)) {}

VistaLista::Lote::~Lote() {
    QAbstractItemModel* modelo = lista_.model();
    modelo->blockSignals(bloqueadas_);
    const int filas = modelo->rowCount(), columnas = modelo->columnCount();
    if (!bloqueadas_ && filas > 0 && columnas > 0)
        emit modelo->dataChanged(modelo->index(0, 0), modelo->index(filas - 1, columnas - 1));
}
