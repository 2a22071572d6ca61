#pragma once
// A row of texts for the agenda's lists, holding them itself. The lists are refilled
// at every refresh with the rows of the last one, taken out of the list
// meanwhile and mostly given the same texts again: a text given to a row is
// compared with the one it holds and kept, with no value made for it. Its
// texts are its display and edit values: it reads, sorts and changes as any
// other row.

#include <QTreeWidgetItem>
#include <optional>

class FilaAgenda : public QTreeWidgetItem {
public:
    static constexpr int Tipo = QTreeWidgetItem::UserType + 1;

    explicit FilaAgenda(int columnas);

    void ponerTexto(int columna, const QString& texto);
    // The same, a copy of the text made only when it differs from the held one.
    void ponerTexto(int columna, QStringView texto);
    // The first cell: blanks, then the priority (so it sorts by priority),
    // shown by the priority's picture.
    void ponerPrioridad(int prioridad);

    QVariant data(int columna, int rol) const override;
    void setData(int columna, int rol, const QVariant& valor) override;
    // Qt's own copy would make an ordinary row without the texts held here.
    QTreeWidgetItem* clone() const override;

private:
    bool esTexto(int columna, int rol) const;
    // Whether the text differs from the one the cell holds (the first
    // cell's priority forgotten: any text given to it is its own).
    bool cambia(int columna, QStringView texto);
    // Tells the list of a changed text, as any row shown in one does.
    void avisar();

    QList<QString> textos_;
    std::optional<int> prioridad_;  // the one the first cell shows, when set by ponerPrioridad
};
