#pragma once
// The multi-line text box of the data-entry windows (a detail or memo field):
// a plain-text editor with both scroll bars that carries its bound field
// (DataField) and a free tag (Tag), as the one-line CajaTexto does. The form
// binder clears it with the window's other bound boxes. GotFocus tells a window
// that the box received the focus.

#include <QPlainTextEdit>

// A memo as the suite stores it, lines joined by CR LF, and as an editor
// holds it, lines joined by LF.
inline QString memoDeLineas(QString texto) { return texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
inline QString lineasDeMemo(QString texto) { return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

class CajaMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
public:
    explicit CajaMemo(QWidget* padre = nullptr) : QPlainTextEdit(padre) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setTabChangesFocus(true);
    }

    QString DataField() const { return campo_; }
    void setDataField(const QString& campo) { campo_ = campo; }
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The whole text, lines joined by CR LF as the suite stores a memo.
    QString text() const { return memoDeLineas(toPlainText()); }
    void setText(const QString& texto) { setPlainText(lineasDeMemo(texto)); }

signals:
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* evento) override {
        QPlainTextEdit::focusInEvent(evento);
        emit GotFocus();
    }

private:
    QString campo_, tag_;
};
