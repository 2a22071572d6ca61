// A widget held still while a loop pumps the events: repainted only when its
// time has come, again when the hold ends, and never left frozen.

#include "platform/ui/PinturaEspaciada.h"

#include <QApplication>
#include <QPaintEvent>
#include <gtest/gtest.h>

namespace {

class Contada : public QWidget {
public:
    using QWidget::QWidget;
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pinturas; }
};

void bombear() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST(PinturaEspaciada, PintaSoloCuandoLeTocaYOtraVezAlFinal) {
    // The child freezes and thaws itself on every step, as a grid's row
    // highlight does; the picture is the child's. Due at every pump, it is
    // painted in each one; never due, only when the hold ends.
    for (const bool cadaBombeo : {true, false}) {
        QWidget ventana;
        auto* hija = new Contada(&ventana);
        ventana.resize(80, 60);
        hija->resize(80, 60);
        ventana.show();
        bombear();
        hija->pinturas = 0;
        int durante = 0;
        {
            PinturaEspaciada pintura(&ventana, cadaBombeo ? 0 : 3'600'000);
            for (int i = 0; i < 5; ++i) {
                const int antes = hija->pinturas;
                hija->setUpdatesEnabled(false);
                hija->update();
                hija->setUpdatesEnabled(true);
                pintura.Bombear(bombear);
                EXPECT_EQ(hija->pinturas > antes, cadaBombeo) << i;
            }
            bombear();
            durante = hija->pinturas;
        }
        bombear();
        EXPECT_GT(hija->pinturas, durante) << cadaBombeo;
        EXPECT_TRUE(hija->updatesEnabled());
        const int alFinal = hija->pinturas;
        hija->update();
        bombear();
        EXPECT_GT(hija->pinturas, alFinal) << "painted again afterwards";
    }
}

TEST(PinturaEspaciada, UnWidgetYaCongeladoQuedaComoEstaba) {
    Contada w;
    w.resize(40, 40);
    w.show();
    bombear();
    w.setUpdatesEnabled(false);
    w.pinturas = 0;
    {
        PinturaEspaciada pintura(&w, 0);
        w.update();
        pintura.Bombear(bombear);
    }
    bombear();
    EXPECT_FALSE(w.updatesEnabled());
    EXPECT_EQ(w.pinturas, 0);
}

}  // namespace
