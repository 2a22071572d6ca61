#pragma once
// The FlexGrid the system's windows use: a table whose contents live in a
// ModeloFlexGrid (texts, fixed rows and columns, current cell, colours, widths
// in twips) and whose cell, key, mouse and focus events are signals named as
// the grid's events. Key and mouse parameters go by reference, as the grid's
// event handlers received them: a handler (connected directly) that sets the
// key code to 0 suppresses the grid's own handling of that key.
//
// Fixed row 0 is shown as the column header and fixed column 0 as the row
// header, so both stay in place while the rows scroll.

#include "platform/ui/ModeloFlexGrid.h"

#include <QTableView>

class QKeyEvent;
class Recordset;

// The suite's key and mouse codes.
namespace teclasVB {
int codigo(const QKeyEvent* evento);             // vbKey… code (PageDown 34, Down 40, A 65 …)
int mayusculas(Qt::KeyboardModifiers modificadores);  // 1 Shift, 2 Ctrl, 4 Alt, added
int boton(Qt::MouseButtons botones);              // 1 left, 2 right, 4 middle, added
}  // namespace teclasVB

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* padre = nullptr);

    ModeloFlexGrid* modelo() const { return modelo_; }

    // The grid's members, as ModeloFlexGrid states them.
    int Rows() const { return modelo_->Rows(); }
    void setRows(int n) { modelo_->setRows(n); }
    int Cols() const { return modelo_->Cols(); }
    void setCols(int n) { modelo_->setCols(n); }
    int FixedRows() const { return modelo_->FixedRows(); }
    void setFixedRows(int n) { modelo_->setFixedRows(n); }
    int FixedCols() const { return modelo_->FixedCols(); }
    void setFixedCols(int n) { modelo_->setFixedCols(n); }
    int Row() const { return modelo_->Row(); }
    void setRow(int fila) { modelo_->setRow(fila); }
    int Col() const { return modelo_->Col(); }
    void setCol(int columna) { modelo_->setCol(columna); }
    QString TextMatrix(int fila, int columna) const { return modelo_->TextMatrix(fila, columna); }
    void setTextMatrix(int fila, int columna, const QString& t) { modelo_->setTextMatrix(fila, columna, t); }
    QString TextArray(int indice) const { return modelo_->TextArray(indice); }
    void setTextArray(int indice, const QString& t) { modelo_->setTextArray(indice, t); }
    QString Text() const { return modelo_->Text(); }
    void setText(const QString& t) { modelo_->setText(t); }
    int ColWidth(int columna) const { return modelo_->ColWidth(columna); }
    void setColWidth(int columna, int twips) { modelo_->setColWidth(columna, twips); }
    int RowSel() const { return modelo_->RowSel(); }
    void setRowSel(int fila) { modelo_->setRowSel(fila); }
    int ColSel() const { return modelo_->ColSel(); }
    void setColSel(int columna) { modelo_->setColSel(columna); }
    int FillStyle() const { return modelo_->FillStyle(); }
    void setFillStyle(int estilo) { modelo_->setFillStyle(estilo); }
    long CellBackColor() const { return modelo_->CellBackColor(); }
    void setCellBackColor(long color) { modelo_->setCellBackColor(color); }
    long CellForeColor() const { return modelo_->CellForeColor(); }
    void setCellForeColor(long color) { modelo_->setCellForeColor(color); }
    long BackColor() const { return modelo_->BackColor(); }
    void setBackColor(long color) { modelo_->setBackColor(color); }
    long ForeColor() const { return modelo_->ForeColor(); }
    void setForeColor(long color) { modelo_->setForeColor(color); }
    long BackColorSel() const { return modelo_->BackColorSel(); }
    void setBackColorSel(long color) { modelo_->setBackColorSel(color); }
    long ForeColorSel() const { return modelo_->ForeColorSel(); }
    void setForeColorSel(long color) { modelo_->setForeColorSel(color); }
    bool CellFontBold() const { return modelo_->CellFontBold(); }
    void setCellFontBold(bool negrita) { modelo_->setCellFontBold(negrita); }
    void Clear() { modelo_->Clear(); }
    void setDataSource(const Recordset& rs) { modelo_->setDataSource(rs); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // Lays the view out now for what its model holds (items, scroll bars,
    // current cell), so that its next paint is its last for these contents.
    void asentar();

    // How many connections hear the cell events of the grid and of its model
    // (the grid's own relays from the model included).
    int oyentesDeCelda() const;

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& x, float& y);
    void MouseUp(int& Button, int& Shift, float& x, float& y);
    void MouseMove(int& Button, int& Shift, float& x, float& y);

protected:
    // The grid has no search by typing: a letter or digit key moves nothing.
    void keyboardSearch(const QString&) override {}
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    // A current cell the program sets does not scroll the grid: only the
    // user's own moves bring their cell into view.
    void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;

private:
    void aplicarAncho(int columna);
    void dimensionarColumna(int columna);
    void ajustarGeometria();
    void programarSincronia();
    void sincronizarVista();
    void emitirRaton(QMouseEvent* evento, void (FlexGrid::*senal)(int&, int&, float&, float&));

    ModeloFlexGrid* modelo_;
    bool sincroniaPendiente_ = false;
    bool geometriaPendiente_ = false;
    bool sincronizando_ = false;
};
