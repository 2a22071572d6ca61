/*
 * Lays a multi-line editor over a one-line box and copies text between them through their
 * textChanged signals. Text set on the box goes to the editor with LF line ends; text typed in the
 * editor goes back with CR LF. The flag copiando_ is shared by both directions and stops a copy
 * from starting the opposite one.
 */
#include "platform/ui/CajaVariasLineas.h"

#include "platform/ui/CajaMemo.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {
// Keeps every key it is given: a key the editor has no use for must not reach
// the box under it, whose watchers have already seen it here.
class Editor : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* evento) override {
        QPlainTextEdit::keyPressEvent(evento);
        // Set after the base call, which may leave the event ignored and so pass it on to the
        // parent box.
        evento->accept();
    }
};
}  // namespace

CajaVariasLineas::CajaVariasLineas(int lineas, QWidget* padre)
    : CajaTexto(padre), editor_(new Editor(this)), lineas_(lineas) {
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor_->setTabChangesFocus(true);
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
    connect(this, &QLineEdit::textChanged, this, &CajaVariasLineas::alEditor);
    connect(editor_, &QPlainTextEdit::textChanged, this, &CajaVariasLineas::desdeEditor);
}

QSize CajaVariasLineas::sizeHint() const {
    // Frame and document margin count at top and bottom: with frame 1, margin 4, three lines of
    // 16, the height is 48 + 10 = 58.
    const int margen = 2 * editor_->frameWidth() + int(2 * editor_->document()->documentMargin());
    return {CajaTexto::sizeHint().width(), lineas_ * fontMetrics().lineSpacing() + margen};
}

void CajaVariasLineas::resizeEvent(QResizeEvent* evento) {
    CajaTexto::resizeEvent(evento);
    editor_->setGeometry(rect());
}

bool CajaVariasLineas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == editor_) {
        if (evento->type() == QEvent::FocusIn) emit GotFocus();
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Returning true keeps the key from the editor. Qt runs the filter installed last
            // first, so a filter a window adds later still sees Enter.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return true;
        }
    }
    return CajaTexto::eventFilter(objeto, evento);
}

void CajaVariasLineas::alEditor() {
    if (copiando_) return;
    copiando_ = true;
    editor_->setPlainText(lineasDeMemo(text()));
    copiando_ = false;
}

void CajaVariasLineas::desdeEditor() {
    if (copiando_) return;
    // Without the flag, setText would call alEditor, whose setPlainText would send the cursor back
    // to the start while the user types.
    copiando_ = true;
    setText(memoDeLineas(editor_->toPlainText()));
    copiando_ = false;
}
