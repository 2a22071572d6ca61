#pragma once
// FrmCampos: the small borderless window in which the user of a grid ticks
// the columns the grid shows and puts them in order. It knows nothing of the
// database: the grid sets the public variables, shows it modally, reads them
// back once the window has hidden itself, and discards it.
//
// Lists: gCampos "[a]|[b]|KEY|" (consumed when the window opens); gCamposSel
// in "[a],[b], KEY" (the last choice, or ""), out "[a], [b], [KEY]" (or ""
// with nothing ticked); gOrdinalSel "1|3|" (list positions of the ticked
// items); gCamposOrden "[a], [b], [KEY]" (every item in list order).

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QFrame;

class FrmCampos : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampos(QWidget* padre = nullptr);

    QString gCampos;
    QString gCamposOrden;
    QString gCamposSel;
    QString gOrdinalSel;
    bool cancelar = false;

    // The window's own handlers, as the user's clicks run them.
    void CmdAplica_Click();
    void CmdAll_Click();
    void ImgSube_Click();
    void ImgBaja_Click();
    void ImgCancelar_Click();

    QListWidget* lista() const { return LstLista; }

protected:
    void showEvent(QShowEvent* evento) override;
    // Escape closes the window as its close image does: the choice is not applied.
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;  // the bare window hides the hover frame

private:
    void Form_Load();
    void agregar(int fila, const QString& texto, bool marcado);
    void mover(int desde, int hacia);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* LstLista;
    QLabel* ImgSube;
    QLabel* ImgBaja;
    QPushButton* CmdAll;
    QPushButton* CmdAplica;
    QLabel* ImgCancelar;
    QFrame* Shape1;
    QString CampoClave;
    bool cargada_ = false;
};
