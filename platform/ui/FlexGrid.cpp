/*
 * A table view that shows a ModeloFlexGrid and reports keys, mouse and focus as signals with
 * Visual Basic codes and twips. The model holds the current cell and the column widths; its rows
 * and columns count the headers, while the view's indexes do not, so the header counts are added
 * or taken away when passing between them. Changes in the model raise a pending flag and a queued
 * call, so many of them cost one update, and asentar applies them at once. The user's moves return
 * to the model through moverA, with sincronizando_ stopping the echo.
 */
#include "platform/ui/FlexGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {
// An inch has 1440 twips and 96 pixels, so 3000 twips make 200 pixels.
constexpr double TwipsPorPixel = 15.0;
constexpr int AltoFila = 16;  // 240 twips, the grid's row height
}  // namespace

namespace teclasVB {

// A key without an entry gives 0, on which keyPressEvent stops before the table sees it.
int codigo(const QKeyEvent* evento) {
    const int k = evento->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same codes
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Keypad digits have codes of their own: 7 gives 103 on the keypad and 55 on the main row.
        return (evento->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as a separate key; here both are 9, and the shift shows in the mask of
    // mayusculas.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

// A sum of bits: Shift 1, Ctrl 2, Alt 4, so Shift+Ctrl gives 3.
int mayusculas(Qt::KeyboardModifiers modificadores) {
    return ((modificadores & Qt::ShiftModifier) ? 1 : 0) + ((modificadores & Qt::ControlModifier) ? 2 : 0) +
           ((modificadores & Qt::AltModifier) ? 4 : 0);
}

// Also a sum of bits, which serves for one button or for several held together.
int boton(Qt::MouseButtons botones) {
    return ((botones & Qt::LeftButton) ? 1 : 0) + ((botones & Qt::RightButton) ? 2 : 0) +
           ((botones & Qt::MiddleButton) ? 4 : 0);
}

}  // namespace teclasVB

FlexGrid::FlexGrid(QWidget* padre) : QTableView(padre), modelo_(new ModeloFlexGrid(this)) {
    setModel(modelo_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(AltoFila);
    // The style's own minimum could be taller than the row height, so it is lowered as well.
    verticalHeader()->setMinimumSectionSize(AltoFila);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    connect(modelo_, &ModeloFlexGrid::EnterCell, this, &FlexGrid::EnterCell);
    connect(modelo_, &ModeloFlexGrid::LeaveCell, this, &FlexGrid::LeaveCell);
    connect(modelo_, &ModeloFlexGrid::RowColChange, this, &FlexGrid::RowColChange);
    connect(modelo_, &ModeloFlexGrid::SelChange, this, &FlexGrid::SelChange);
    connect(modelo_, &ModeloFlexGrid::RowColChange, this, &FlexGrid::programarSincronia);
    connect(modelo_, &ModeloFlexGrid::modelReset, this, &FlexGrid::programarSincronia);
    // Without fixed rows there is no header row to show (a picker list).
    connect(modelo_, &ModeloFlexGrid::modelReset, this,
            [this] { horizontalHeader()->setVisible(modelo_->filasCabecera() > 0); });
    connect(modelo_, &ModeloFlexGrid::anchoCambiado, this, &FlexGrid::aplicarAncho);
    // A click on a column header makes that column current, keeping the row
    // (instead of the table's own column selection).
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int seccion) {
        // Sections count from the first column after the headers: with one header column, section
        // 0 is column 1.
        const int columna = seccion + modelo_->columnasCabecera();
        int fila = modelo_->Row();
        // A current row among the fixed ones is moved to the first row below them, when there is
        // one.
        if (fila < modelo_->FixedRows() && modelo_->FixedRows() < modelo_->Rows()) fila = modelo_->FixedRows();
        modelo_->moverA(fila, columna);
        emit Click();
    });
}

// Adds the listeners of the four signals relayed by the grid to the model's own count;
// QObject::receivers is protected, so the grid has to count them itself.
int FlexGrid::oyentesDeCelda() const {
    return modelo_->oyentesDeCelda() + receivers(SIGNAL(EnterCell())) + receivers(SIGNAL(LeaveCell())) +
           receivers(SIGNAL(RowColChange())) + receivers(SIGNAL(SelChange()));
}

// Does now what would otherwise wait for the event loop: the table's delayed layout, the geometry
// after resized columns, then the current cell.
void FlexGrid::asentar() {
    executeDelayedItemsLayout();
    ajustarGeometria();
    if (sincroniaPendiente_) sincronizarVista();
    // The calls queued by aplicarAncho and programarSincronia are delivered here and return early,
    // because their work has just been done.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    for (QWidget* parte : findChildren<QWidget*>()) QCoreApplication::sendPostedEvents(parte, QEvent::UpdateLater);
}

void FlexGrid::aplicarAncho(int columna) {
    // A negative column stands for all of them; one past the last is ignored.
    if (columna < 0) {
        for (int c = 0; c < modelo_->Cols(); ++c) dimensionarColumna(c);
    } else if (columna < modelo_->Cols()) {
        dimensionarColumna(columna);
    }
    // The view's own answer to each resized column would paint it again
    // after the page is painted: the columns are resized without telling it,
    // and it is brought into line once for them all, when the events are
    // next processed or when it is laid out before its paint.
    if (geometriaPendiente_) return;
    geometriaPendiente_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::ajustarGeometria, Qt::QueuedConnection);
}

// Runs from the queued call or from asentar, whichever comes first; the other finds the flag down
// and does nothing.
void FlexGrid::ajustarGeometria() {
    if (!geometriaPendiente_) return;
    geometriaPendiente_ = false;
    updateGeometries();
    viewport()->update();
}

// Zero twips hides the column, a negative width means the default one, and 1500 twips give 100
// pixels.
void FlexGrid::dimensionarColumna(int columna) {
    const int twips = modelo_->ColWidth(columna);
    const int pixeles = qRound(twips / TwipsPorPixel);
    // A header column is drawn by the vertical header, so its width is that of the whole header
    // widget.
    if (columna < modelo_->columnasCabecera()) {
        QHeaderView* cabecera = verticalHeader();
        cabecera->setVisible(twips != 0);
        if (twips < 0) {
            // setFixedWidth sets both limits, so both are released here; otherwise an earlier
            // fixed width would remain.
            cabecera->setMinimumWidth(0);
            cabecera->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            cabecera->setFixedWidth(pixeles);
        }
        return;
    }
    const int seccion = columna - modelo_->columnasCabecera();
    const QSignalBlocker sinAviso(horizontalHeader());
    setColumnHidden(seccion, twips == 0);
    if (twips != 0) {
        horizontalHeader()->resizeSection(seccion, twips < 0 ? horizontalHeader()->defaultSectionSize() : pixeles);
    }
}

void FlexGrid::programarSincronia() {
    // The current cell can move thousands of times while a page is painted;
    // the view follows once, when the events are processed.
    if (sincroniaPendiente_) return;
    sincroniaPendiente_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::sincronizarVista, Qt::QueuedConnection);
}

void FlexGrid::sincronizarVista() {
    // Lowered before the work, so that a later move of the current cell can queue another call.
    sincroniaPendiente_ = false;
    const int fila = modelo_->Row() - modelo_->filasCabecera();
    const int columna = modelo_->Col() - modelo_->columnasCabecera();
    // A current cell in a header, or beyond the rows and columns the model offers, has no index,
    // and the view stays where it was.
    if (fila < 0 || columna < 0 || fila >= modelo_->rowCount() || columna >= modelo_->columnCount()) return;
    const QModelIndex indice = modelo_->index(fila, columna);
    if (currentIndex() == indice) return;
    sincronizando_ = true;
    // NoUpdate moves the current index without selecting anything. The flag around it keeps
    // currentChanged from calling moverA again and scrollTo from moving the page.
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    sincronizando_ = false;
}

// A cell made current by sincronizarVista does not scroll the view; the user's own moves still do.
void FlexGrid::scrollTo(const QModelIndex& indice, ScrollHint pista) {
    if (sincronizando_) return;
    QTableView::scrollTo(indice, pista);
}

void FlexGrid::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);
    if (sincronizando_ || !actual.isValid()) return;
    // With one header row, row 0 of the view is row 1 of the model.
    modelo_->moverA(actual.row() + modelo_->filasCabecera(), actual.column() + modelo_->columnasCabecera());
}

void FlexGrid::keyPressEvent(QKeyEvent* evento) {
    int codigo = teclasVB::codigo(evento);
    int mayus = teclasVB::mayusculas(evento->modifiers());
    // A handler may close the window the grid is on.
    const QPointer<FlexGrid> vivo(this);
    // The order is KeyDown, then KeyPress for a character, then the table's own movement, so
    // handlers run before the current cell changes.
    emit KeyDown(codigo, mayus);
    if (!vivo) return;
    const QString texto = evento->text();
    // Enter, Tab, Esc and Backspace carry control characters below 32 and raise no KeyPress.
    if (texto.size() == 1 && texto[0].unicode() >= 32 && texto[0].unicode() < 256) {
        int ascii = texto[0].unicode();
        emit KeyPress(ascii);
        if (!vivo) return;
    }
    if (codigo == 0) {
        evento->accept();
        return;
    }
    // The table moves from its own current index, so a cell change still pending, perhaps from a
    // handler, is applied first; otherwise an arrow would start from the old cell.
    sincronizarVista();
    QTableView::keyPressEvent(evento);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* evento) {
    int codigo = teclasVB::codigo(evento);
    int mayus = teclasVB::mayusculas(evento->modifiers());
    emit KeyUp(codigo, mayus);
    QTableView::keyReleaseEvent(evento);
}

// `senal` is the signal to emit. The position is taken from the viewport to the whole grid,
// headers included, and then to twips: pixel 10 becomes 150.
void FlexGrid::emitirRaton(QMouseEvent* evento, void (FlexGrid::*senal)(int&, int&, float&, float&)) {
    const QPoint punto = viewport()->mapTo(this, evento->position().toPoint());
    // On release the button is no longer among those held, so the one that caused the event is
    // used.
    int boton = teclasVB::boton(evento->type() == QEvent::MouseButtonRelease ? evento->button() : evento->buttons());
    int mayus = teclasVB::mayusculas(evento->modifiers());
    float x = float(punto.x() * TwipsPorPixel), y = float(punto.y() * TwipsPorPixel);
    emit(this->*senal)(boton, mayus, x, y);
}

void FlexGrid::mousePressEvent(QMouseEvent* evento) {
    emitirRaton(evento, &FlexGrid::MouseDown);
    // A MouseDown handler may have moved the current cell; the view catches up before the table
    // handles the click.
    sincronizarVista();
    QTableView::mousePressEvent(evento);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* evento) {
    QTableView::mouseReleaseEvent(evento);
    emitirRaton(evento, &FlexGrid::MouseUp);
    // Click comes after MouseUp, and only for the left button released inside the cell area;
    // dragging out before letting go raises none.
    if (evento->button() == Qt::LeftButton && viewport()->rect().contains(evento->position().toPoint())) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* evento) {
    // The release that ends a double click still passes through mouseReleaseEvent, so a Click can
    // follow DblClick.
    QTableView::mouseDoubleClickEvent(evento);
    emit DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* evento) {
    emitirRaton(evento, &FlexGrid::MouseMove);
    QTableView::mouseMoveEvent(evento);
}

void FlexGrid::focusInEvent(QFocusEvent* evento) {
    // The table handles the focus change first, so a GotFocus handler finds the view already
    // updated; focusOutEvent keeps the same order.
    QTableView::focusInEvent(evento);
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* evento) {
    QTableView::focusOutEvent(evento);
    emit LostFocus();
}
