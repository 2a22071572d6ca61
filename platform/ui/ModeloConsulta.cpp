/*
 * Feeds a Qt view from a row source in pages of kPagina rows and keeps the rows read so far in
 * filas_. The constructor and filtrar load the first page; the view then calls canFetchMore and
 * fetchMore, which append the next page until completo_ is set. Check marks are not stored per
 * row: a row is checked when its text in columnaEleccion_ is in elegidos_, so the choice survives
 * filtering.
 */
#include "platform/ui/ModeloConsulta.h"

#include "platform/ui/Conversor.h"
#include "platform/vb.h"

ModeloConsulta::ModeloConsulta(std::unique_ptr<OrigenConsulta> origen, QObject* padre)
    : QAbstractTableModel(padre), origen_(std::move(origen)) {
    columnas_ = origen_->columnas();
    // Read directly instead of through leerPagina, so a failure leaves the constructor as an
    // exception; nothing can be connected to fallo yet.
    filas_ = origen_->leer(filtro_, 0, kPagina);
    completo_ = filas_.size() < kPagina;
}

ModeloConsulta::~ModeloConsulta() = default;

// Reads the page that follows the rows already in filas_, so filtrar must empty filas_ first to
// start at row 0. On failure completo_ is set, which stops canFetchMore from asking for the same
// page again as the view scrolls.
bool ModeloConsulta::leerPagina(QVector<QVector<QVariant>>& filas) {
    try {
        filas = origen_->leer(filtro_, filas_.size(), kPagina);
        return true;
    } catch (const vb::ErrorVB& e) {
        completo_ = true;
        emit fallo(e.Description);
        return false;
    }
}

void ModeloConsulta::filtrar(const QString& texto) {
    beginResetModel();
    filtro_ = texto;
    filas_.clear();
    completo_ = false;
    QVector<QVector<QVariant>> pagina;
    if (leerPagina(pagina)) {
        filas_ = std::move(pagina);
        completo_ = filas_.size() < kPagina;
    }
    endResetModel();
}

int ModeloConsulta::columna(const QString& nombre) const {
    for (int i = 0; i < columnas_.size(); ++i) {
        if (columnas_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString ModeloConsulta::texto(int fila, int col) const {
    // The -1 that columna gives for an absent name ends here as an empty text.
    if (fila < 0 || fila >= filas_.size() || col < 0 || col >= filas_[fila].size()) return QString();
    return Conversor().SinNulo(filas_[fila][col]);
}

void ModeloConsulta::fijarEleccionMultiple(int col, const QStringList& elegidos) {
    beginResetModel();
    columnaEleccion_ = col;
    elegidos_ = elegidos;
    endResetModel();
}

void ModeloConsulta::alternar(int fila) {
    if (!multiple() || fila < 0 || fila >= filas_.size()) return;
    const QString valor = texto(fila, columnaEleccion_);
    if (elegidos_.contains(valor)) {
        elegidos_.removeAll(valor);
    } else {
        elegidos_.append(valor);
    }
    const QModelIndex celda = index(fila, 0);
    emit dataChanged(celda, celda, {Qt::CheckStateRole});
}

int ModeloConsulta::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(filas_.size()); }

int ModeloConsulta::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return QVariant();
    if (rol == Qt::DisplayRole) return texto(indice.row(), indice.column());
    if (rol == Qt::CheckStateRole && multiple() && indice.column() == 0) {
        return elegidos_.contains(texto(indice.row(), columnaEleccion_)) ? Qt::Checked : Qt::Unchecked;
    }
    return QVariant();
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < columnas_.size()) {
        return columnas_[seccion];
    }
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloConsulta::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (multiple() && indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ModeloConsulta::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (rol != Qt::CheckStateRole || !multiple() || indice.column() != 0) return false;
    // Toggles only when the requested state differs from the current one, so setting the same
    // state twice leaves elegidos_ as it is.
    const bool marcada = data(indice, Qt::CheckStateRole).toInt() == Qt::Checked;
    if (marcada != (valor.toInt() == Qt::Checked)) alternar(indice.row());
    return true;
}

bool ModeloConsulta::canFetchMore(const QModelIndex& padre) const { return !padre.isValid() && !completo_; }

void ModeloConsulta::fetchMore(const QModelIndex& padre) {
    if (!canFetchMore(padre)) return;
    QVector<QVector<QVariant>> pagina;
    if (!leerPagina(pagina)) return;
    completo_ = pagina.size() < kPagina;
    // With exactly 512 matching rows the third read is empty: completo_ is already set, and
    // returning here avoids announcing an insertion whose last row precedes its first.
    if (pagina.isEmpty()) return;
    beginInsertRows(QModelIndex(), int(filas_.size()), int(filas_.size() + pagina.size() - 1));
    filas_ += pagina;
    endInsertRows();
}
