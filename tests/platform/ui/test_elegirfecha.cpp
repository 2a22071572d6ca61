// The date dialog, worked by keys and clicks.

#include "platform/ui/Conversor.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/ui/Mensajes.h"
#include "tests/support/Anchos.h"
#include "tests/support/Entorno.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class ElegirFecha : public PruebaConCarpeta {
protected:
    // Queues the dialog's handling: starts on `inicio`, then `accion` works it.
    void encolar(const QDate& inicio, std::function<void(DialogoFecha*, QTableView*)> accion) {
        // Both arguments are copied into the handler, which runs only when ElegirFecha opens the
        // dialog.
        Mensajes::encolarModal([inicio, accion](QWidget* w) {
            auto* d = qobject_cast<DialogoFecha*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            EXPECT_EQ(d->calendario()->selectedDate(), QDate::currentDate());
            // The dialog opens on today; moving it to a fixed day makes the expected results
            // independent of when the test runs.
            d->calendario()->setSelectedDate(inicio);
            d->show();
            // The days are drawn by a table inside the calendar widget, found by its type. Keys
            // and clicks must go to that table.
            auto* dias = d->calendario()->findChild<QTableView*>();
            EXPECT_NE(dias, nullptr);
            accion(d, dias);
            return d->result();
        });
    }
    Conversor conversor;
};

TEST_F(ElegirFecha, EnterDevuelveElDiaElegido) {
    encolar(QDate(2026, 3, 15), [](DialogoFecha*, QTableView* dias) {
        // Right adds a day and Down a week: from the 15th to the 16th, then the 23rd.
        QTest::keyClick(dias, Qt::Key_Right);
        QTest::keyClick(dias, Qt::Key_Down);
        QTest::keyClick(dias, Qt::Key_Return);
    });
    EXPECT_EQ(conversor.ElegirFecha(), "23/03/2026");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().first().tipo, "Modal");
}

TEST_F(ElegirFecha, DobleClicEnUnDia) {
    encolar(QDate(2027, 1, 10), [](DialogoFecha* d, QTableView* dias) {
        ComprobarAnchos(d);
        d->grab().save("/tmp/dialogo_fecha.png");
        // The cell right of the selected day (a Sunday, first of its week) is the 11th.
        const QModelIndex actual = dias->currentIndex();
        const QRect celda = dias->visualRect(actual.sibling(actual.row(), actual.column() + 1));
        // The window must be on screen before the mouse events are sent.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        // The first click selects the 11th and the double click then confirms it. The cell's
        // rectangle is in viewport coordinates, so the viewport gets the events.
        QTest::mouseClick(dias->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(dias->viewport(), Qt::LeftButton, {}, celda.center());
    });
    EXPECT_EQ(conversor.ElegirFecha(), "11/01/2027");
}

TEST_F(ElegirFecha, EscOCancelarNoEligenNada) {
    encolar(QDate(2026, 3, 15), [](DialogoFecha*, QTableView* dias) { QTest::keyClick(dias, Qt::Key_Escape); });
    EXPECT_EQ(conversor.ElegirFecha(), "");
    encolar(QDate(2026, 3, 15), [](DialogoFecha* d, QTableView*) {
        // The buttons are found by object name, so renaming them in the dialog breaks these
        // lookups.
        QTest::mouseClick(d->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton);
    });
    EXPECT_EQ(conversor.ElegirFecha(), "");
    // Accepting without moving returns the starting day, which shows that the empty texts above
    // come from cancelling.
    encolar(QDate(2026, 2, 28), [](DialogoFecha* d, QTableView*) {
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(conversor.ElegirFecha(), "28/02/2026");
}

}  // namespace
