#pragma once
// The text box of the data-entry windows: a line edit that carries the field it
// is bound to (DataField), a free tag the window reads (Tag, e.g. "fecha") and
// its maximum length (QLineEdit's maxLength). The form binder also notes on it
// the type and size of the table column it was associated with.

#include <QLineEdit>

class CajaTexto : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
public:
    explicit CajaTexto(QWidget* padre = nullptr) : QLineEdit(padre) {}

    QString DataField() const { return campo_; }
    void setDataField(const QString& campo) { campo_ = campo; }
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // ADO type and defined size of the associated table's column of the same
    // name; type 0 when the box's field is no column of that table.
    int tipoColumna() const { return tipo_; }
    int tamanoColumna() const { return tamano_; }
    void fijarColumna(int tipo, int tamano) {
        tipo_ = tipo;
        tamano_ = tamano;
    }

private:
    QString campo_, tag_;
    int tipo_ = 0;
    int tamano_ = 0;
};
