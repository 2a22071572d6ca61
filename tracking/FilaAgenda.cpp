/*
 * Keeps a row's texts in textos_ and lets the base item hold the other roles, such as the icon.
 * Reads and writes of display or edit values are diverted in data and setData, and a write goes
 * through ponerTexto, which notifies the list only when the text changed. prioridad_ remembers
 * what the first cell shows, so setting the same priority again costs one comparison.
 */
#include "tracking/FilaAgenda.h"

#include <QPainter>

namespace {

// The picture of a priority (1 high to 4 finished): a dot of its colour.
// Drawn once, shared by every row.
const QIcon& iconoPrioridad(int prioridad) {
    // Built at the first call, which must come after the QApplication exists because pixmaps need
    // it.
    static const QVector<QIcon> iconos = [] {
        const QColor colores[] = {QColor(200, 40, 40), QColor(230, 150, 20), QColor(40, 150, 60), QColor(130, 130, 130)};
        QVector<QIcon> r;
        for (const QColor& color : colores) {
            QPixmap imagen(16, 16);
            imagen.fill(Qt::transparent);
            QPainter p(&imagen);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(color.darker(140));
            p.setBrush(color);
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            r << QIcon(imagen);
        }
        return r;
    }();
    // Values outside 1 to 4 take the nearest picture: 7 shows the fourth, 0 the first.
    return iconos[qBound(1, prioridad, 4) - 1];
}

QString textoPrioridad(int prioridad) {
    static const QString usuales[] = {QString(100, ' ') + u'1', QString(100, ' ') + u'2', QString(100, ' ') + u'3',
                                      QString(100, ' ') + u'4'};
    return prioridad >= 1 && prioridad <= 4 ? usuales[prioridad - 1] : QString(100, ' ') + QString::number(prioridad);
}

}  // namespace

// The base gets a blank per column too, as its column count comes from its own values.
FilaAgenda::FilaAgenda(int columnas) : QTreeWidgetItem(QStringList(columnas, QString()), Tipo), textos_(columnas) {}

bool FilaAgenda::esTexto(int columna, int rol) const {
    return (rol == Qt::DisplayRole || rol == Qt::EditRole) && columna >= 0 && columna < textos_.size();
}

bool FilaAgenda::cambia(int columna, QStringView texto) {
    // Forgotten even when the text is equal, so the next ponerPrioridad sets text and icon again.
    if (columna == 0) prioridad_.reset();
    return textos_.at(columna) != texto;
}

void FilaAgenda::avisar() {
    if (treeWidget()) emitDataChanged();
}

void FilaAgenda::ponerTexto(int columna, const QString& texto) {
    if (!cambia(columna, texto)) return;
    textos_[columna] = texto;
    avisar();
}

void FilaAgenda::ponerTexto(int columna, QStringView texto) {
    if (!cambia(columna, texto)) return;
    textos_[columna] = texto.toString();
    avisar();
}

void FilaAgenda::ponerPrioridad(int prioridad) {
    if (prioridad_ == prioridad) return;
    ponerTexto(0, textoPrioridad(prioridad));
    setIcon(0, iconoPrioridad(prioridad));
    // Must come last: both calls above reset prioridad_, the icon through setData.
    prioridad_ = prioridad;
}

QVariant FilaAgenda::data(int columna, int rol) const {
    return esTexto(columna, rol) ? QVariant(textos_.at(columna)) : QTreeWidgetItem::data(columna, rol);
}

void FilaAgenda::setData(int columna, int rol, const QVariant& valor) {
    if (esTexto(columna, rol)) {
        ponerTexto(columna, valor.toString());
        return;
    }
    if (columna == 0 && rol == Qt::DecorationRole) prioridad_.reset();
    QTreeWidgetItem::setData(columna, rol, valor);
}

QTreeWidgetItem* FilaAgenda::clone() const {
    // The base assignment copies values and flags but not children, which are cloned one by one
    // below.
    auto* copia = new FilaAgenda(0);
    copia->QTreeWidgetItem::operator=(*this);
    copia->textos_ = textos_;
    copia->prioridad_ = prioridad_;
    for (int i = 0; i < childCount(); ++i) copia->addChild(child(i)->clone());
    return copia;
}
