#pragma once
// The progress notice's window: a translucent, borderless box centred on the
// screen with three lines of text, a turning spinner and a cancel button. It is
// only ever driven through Dll_Display.

#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
public:
    // Builds and loads the window (centred, translucent, frame 1, "&Cancelar")
    // without showing it.
    explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);

    QLabel* LblCtrol(int indice) const;         // lines 0, 1 and 2
    QLabel* Image1() const;                     // the current spinner frame
    QPushButton* CmdDisplayCancelar() const;
    QTimer* Timer1() const;                     // 100 ms animation, running from load
    // The twelve spinner frames; frame n (1-12) is element n - 1.
    static const QList<QPixmap>& ImageList1();

    // Top-most (true) or ordinary (false) window, raised in either case; its
    // place, size and visibility stay as they are.
    void fijarSiempreVisible(bool siempre);

public slots:
    void Timer1_Timer();
    void CmdDisplayCancelar_Click();

private:
    void Form_Load();
    void mostrarCuadro(int numero);

    QLabel* lineas_[3];
    QLabel* imagen_;
    QPushButton* cancelar_;
    QTimer* reloj_;
    qint16 cuadro_ = 0;
};
