#pragma once
// A text box of several lines with a vertical scroll bar that is still a
// CajaTexto: a window's box array, the form binder and the window's handlers
// see one box and its text. An editor of several lines covers the box and
// takes its focus, keys and clicks (a window that watches the box's events
// watches the editor and its parts too); the two hold the same text, lines joined by CR LF as
// they are stored. Lines wrap at the box's width; Enter adds no line, as the
// windows use it to validate the box and go on.

#include "platform/ui/CajaTexto.h"

class QPlainTextEdit;

class CajaVariasLineas : public CajaTexto {
    Q_OBJECT
public:
    // `lineas`: how many lines show at once.
    explicit CajaVariasLineas(int lineas, QWidget* padre = nullptr);

    QPlainTextEdit* editor() const { return editor_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void alEditor();
    void desdeEditor();

    QPlainTextEdit* editor_;
    int lineas_;
    bool copiando_ = false;
};
