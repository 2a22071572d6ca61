/*
 * Builds the paged grid control and turns the inner grid's cell events into highlighting followed
 * by the control's own signals. With pPintaFilaSel on, entering or clicking a cell marks it and
 * leaving it sets it back to white and normal weight. When the edit box gains focus it takes over
 * the mark, and Return in the search box starts a search.
 */
#include "grid/QvDbGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr long kCeldaMarcada = 0xFFFF00L;  // red 0, green 255, blue 255
constexpr long kBlanco = 0xFFFFFFL;

// The colour of a colour number on an edit box.
void colorear(QLineEdit* caja, long color, bool negrita) {
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, ModeloFlexGrid::colorQt(color));
    caja->setPalette(paleta);
    QFont letra = caja->font();
    letra.setBold(negrita);
    caja->setFont(letra);
}

}  // namespace

// pPintaFilaSel is a reference into the engine's state, so control and engine share one flag. The
// children are created before the commands are connected.
QvDbGrid::QvDbGrid(QWidget* padre)
    : FrenteGrilla(OpcionesGrilla{}, padre), pPintaFilaSel(motor_.estado().pPintaFilaSel) {
    setObjectName(QStringLiteral("QvDbGrid"));
    crearBarraFiltros();
    crearBarraComandos();
    crearResto();
    iniciarFrente();
    conectarComandos();
}

void QvDbGrid::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    UserControl_Resize();
}

// ---- inner handlers ----

void QvDbGrid::pintarCeldaActual(long color, bool negrita) {
    try {
        MsFlexGrid->setCellBackColor(color);
        MsFlexGrid->setCellFontBold(negrita);
    } catch (const vb::ErrorVB&) {
        // A grid without cells has no current cell to paint.
    }
}

void QvDbGrid::MSFlexGrid1_Click() {
    if (pPintaFilaSel) pintarCeldaActual(kCeldaMarcada, true);
    emit MsFlexGridClick();
}

void QvDbGrid::MSFlexGrid1_EnterCell() {
    if (pPintaFilaSel) pintarCeldaActual(kCeldaMarcada, true);
    emit MsFlexGridEnterCell();
}

void QvDbGrid::MSFlexGrid1_LeaveCell() {
    if (pPintaFilaSel) pintarCeldaActual(kBlanco, false);
    emit MSFlexGridLeaveCell();
}

// Clears the cell's mark whatever pPintaFilaSel says, so that only the edit box is highlighted.
void QvDbGrid::txtEdit1_GotFocus() {
    pintarCeldaActual(kBlanco, false);
    colorear(TxtEdit, kCeldaMarcada, true);
    emit txtEditGotFocus();
}

void QvDbGrid::txtEdit1_LostFocus() {
    colorear(TxtEdit, kBlanco, false);
    emit txtEditLostFocus();
}

// Both Return and keypad Enter are consumed here; any other event goes on to the base class.
bool QvDbGrid::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtBuscar && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BuscarEnGrilla();
            return true;
        }
    }
    return FrenteGrilla::eventFilter(objeto, evento);
}
