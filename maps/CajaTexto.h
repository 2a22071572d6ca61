#pragma once
// A text box that reports when it has received the focus, after its own
// handling of it (so a selection made by the receiver is the one that stays).

#include <QLineEdit>

class CajaTexto : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* evento) override {
        QLineEdit::focusInEvent(evento);
        emit GotFocus();
    }
};
