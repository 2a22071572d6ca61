#pragma once
// A row of the map window's list. It keeps its key and the texts of its
// first columns in the row itself, so a list of thousands of rows is built
// without an allocation per cell and its sort reads a text without copying
// it. Anything else (other roles, values that are not text, columns past
// the first kEnFila) stays in the item's own store; to its readers the row
// answers exactly as a plain QTreeWidgetItem holding the same values.

#include <QString>
#include <QStringView>
#include <QTreeWidgetItem>

class FilaVista : public QTreeWidgetItem {
public:
    static constexpr int kTipo = QTreeWidgetItem::UserType + 1;
    static constexpr int kRolClave = Qt::UserRole + 1;
    static constexpr int kEnFila = 16;

    FilaVista() : QTreeWidgetItem(kTipo) {}
    FilaVista(const FilaVista&) = delete;
    FilaVista& operator=(const FilaVista&) = delete;

    QVariant data(int columna, int rol) const override;
    void setData(int columna, int rol, const QVariant& valor) override;
    bool operator<(const QTreeWidgetItem& otra) const override;

    // A new row's key and texts, before it joins a list: the first text is
    // always written, the others only when not empty.
    void Iniciar(const QString& clave, const QStringList& textos);

    // The shown text of a column of any row, without a copy when the row
    // keeps it; else `copia` filled with QTreeWidgetItem::text.
    static const QString& Texto(const QTreeWidgetItem& fila, int columna, QString& copia);
    // Writes a column's text as QTreeWidgetItem::setText does, without
    // telling the list: for a writer that tells it once for many rows
    // (telling it costs a search for the row in the list).
    static void EscribirCallado(QTreeWidgetItem& fila, int columna, const QString& texto);

private:
    static bool guarda(int columna) { return columna >= 0 && columna < kEnFila; }
    static quint32 bit(int columna) { return 1u << columna; }

    QString clave_;
    bool conClave_ = false;
    quint32 escritas_ = 0;  // columns whose text the row keeps
    quint32 ajenas_ = 0;    // columns below kEnFila whose value is in the item's own store
    QString textos_[kEnFila];
};

// Whether `a` sorts before `b` by the list's rule: QString::compare ignoring
// case, with plain ASCII compared in place.
bool TextoAntes(QStringView a, QStringView b);
