/*
 * Drives the date-range control through real mouse and key events and checks two views of its
 * state: the texts in its two boxes and the range a host reads from Fh_Desde and Fh_Hasta. The two
 * can differ while a box is being edited, so the cases follow when text passes from box to range
 * (leaving a box, Enter, picking a period) and when it goes back. The fixture fixes today's date
 * through the control's clock, so each computed range has one right answer. The last test needs no
 * window, since it calls static calculations only.
 */
#include "core/FhOcx.h"

#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tests/support/Anchos.h"
#include "tests/support/Entorno.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The control on a host window, with a button after it to take the focus on,
// and today pinned.
class RangoFechas : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        // The lambda reads hoy each time the control asks for the date, so a test moves to another
        // day just by assigning hoy.
        FhOcx::fijarReloj([this] { return hoy; });
        anfitrion = new QWidget;
        anfitrion->resize(400, 80);
        control = new FhOcx(anfitrion);
        control->move(8, 8);
        // Qt's default tab order follows creation order, so making the button after the control
        // puts it next in line for the focus when the second box is done.
        buscar = new QPushButton("Buscar", anfitrion);
        buscar->setGeometry(8, 40, 80, 25);
        anfitrion->show();
        anfitrion->activateWindow();
        // QApplication::focusWidget() only reports a widget in the active window, so the focus
        // checks would fail if the test went on before activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(anfitrion));
    }
    void TearDown() override {
        // Deleting the host also deletes the control and the button, which are its children.
        delete anfitrion;
        // The installed clock holds a pointer to this fixture object and is shared by the whole
        // class, so it has to be dropped before the fixture is destroyed.
        FhOcx::fijarReloj({});
        PruebaConCarpeta::TearDown();
    }

    // Picks a period from the open list with the mouse.
    void elegir(const QString& periodo) {
        // An ASSERT here leaves this helper only, not the calling test, which goes on with its own
        // checks after the failure is recorded.
        QComboBox* lista = control->CmbComboFH();
        const int fila = lista->findText(periodo);
        ASSERT_GE(fila, 0) << periodo.toStdString();
        lista->showPopup();
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vista->window()));
        const QRect celda = vista->visualRect(vista->model()->index(fila, 0));
        // Clicking the cell in the open list works even for the entry that is already current,
        // which setCurrentIndex would treat as no change.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda.center());
        ASSERT_FALSE(vista->isVisible());
    }

    // Types into a box as a user does: focus, then keys.
    void escribir(int caja, const QString& texto) {
        QLineEdit* c = control->txtFechas(caja);
        c->setFocus();
        c->selectAll();
        // Backspace on the selection empties the box, so an empty texto leaves it blank. Sending
        // keys instead of calling setText puts the text through the box's own filtering.
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, texto);
    }

    QStringList cajas() const { return {control->txtFechas(0)->text(), control->txtFechas(1)->text()}; }
    QStringList rango() const { return {control->Fh_Desde, control->Fh_Hasta}; }

    QDate hoy{2024, 4, 10};
    QWidget* anfitrion = nullptr;
    FhOcx* control = nullptr;
    QPushButton* buscar = nullptr;
};

}  // namespace

TEST_F(RangoFechas, EmpiezaEnFechaConTodoVacio) {
    QStringList periodos;
    for (int i = 0; i < control->CmbComboFH()->count(); ++i) periodos << control->CmbComboFH()->itemText(i);
    EXPECT_EQ(periodos, QStringList({"Fecha", "Semana Actual", "Semana Proxima", "Semana Pasada", "Mes Actual",
                                     "Año Actual", "Mes Pasado", "Año pasado", "Todo"}));
    // The list already shows "Fecha", yet boxes and range stay empty: today's date is filled in
    // only when that period is picked.
    EXPECT_EQ(control->CmbComboFH()->currentText(), "Fecha");
    EXPECT_EQ(cajas(), QStringList({"", ""}));
    EXPECT_EQ(rango(), QStringList({"", ""}));
}

TEST_F(RangoFechas, DisposicionFija) {
    EXPECT_EQ(control->size(), QSize(313, 23));
    EXPECT_EQ(control->PicFondo()->geometry(), QRect(0, 0, 313, 23));
    EXPECT_EQ(control->CmbComboFH()->geometry(), QRect(0, 0, 129, 23));
    // The first box starts at 128 while the list is 129 wide, so they share one pixel column. It
    // ends before 201, leaving two columns free before the label at 203.
    EXPECT_EQ(control->txtFechas(0)->geometry(), QRect(128, 0, 73, 22));
    EXPECT_EQ(control->txtFechas(1)->geometry(), QRect(216, 0, 73, 22));
    EXPECT_EQ(control->Label2()->text(), "Hasta");
    EXPECT_EQ(control->Label2()->x(), 203);
    EXPECT_EQ(control->font().family(), "Calibri");
    // Both boxes get full ten-character dates so that the width check runs on filled boxes.
    control->CargarPeriodo("Todo", "01/01/1980", "31/12/2220");
    ComprobarAnchos(anfitrion);
}

// Weeks run from Sunday to Saturday. For Wednesday 10 April 2024 the current week is 7 to 13
// April. A Sunday opens its own week, so the 14th gives 14 to 20, and a Saturday closes its week,
// so the 13th still gives 7 to 13.
TEST_F(RangoFechas, CadaPeriodoSegunElDiaDeHoy) {
    const struct {
        QDate hoy;
        const char* periodo;
        const char* desde;
        const char* hasta;
    } casos[] = {
        // Wednesday 10 April 2024
        {{2024, 4, 10}, "Fecha", "10/04/2024", "10/04/2024"},
        {{2024, 4, 10}, "Semana Actual", "07/04/2024", "13/04/2024"},
        {{2024, 4, 10}, "Semana Proxima", "14/04/2024", "20/04/2024"},
        {{2024, 4, 10}, "Semana Pasada", "31/03/2024", "06/04/2024"},
        {{2024, 4, 10}, "Mes Actual", "01/04/2024", "30/04/2024"},
        {{2024, 4, 10}, "Año Actual", "01/01/2024", "31/12/2024"},
        {{2024, 4, 10}, "Mes Pasado", "01/03/2024", "31/03/2024"},
        {{2024, 4, 10}, "Año pasado", "01/01/2023", "31/12/2023"},
        {{2024, 4, 10}, "Todo", "01/01/1980", "31/12/2220"},
        // a Sunday and a Saturday
        {{2024, 4, 14}, "Semana Actual", "14/04/2024", "20/04/2024"},
        {{2024, 4, 14}, "Semana Pasada", "07/04/2024", "13/04/2024"},
        {{2024, 4, 13}, "Semana Actual", "07/04/2024", "13/04/2024"},
        {{2024, 4, 13}, "Semana Proxima", "14/04/2024", "20/04/2024"},
        // weeks across a month end (Friday 31 May 2024) and a year end (Wednesday 1 January 2025)
        {{2024, 5, 31}, "Semana Actual", "26/05/2024", "01/06/2024"},
        {{2024, 5, 31}, "Semana Proxima", "02/06/2024", "08/06/2024"},
        {{2025, 1, 1}, "Semana Actual", "29/12/2024", "04/01/2025"},
        {{2025, 1, 1}, "Semana Pasada", "22/12/2024", "28/12/2024"},
        {{2025, 1, 1}, "Semana Proxima", "05/01/2025", "11/01/2025"},
        {{2025, 1, 1}, "Mes Pasado", "01/12/2024", "31/12/2024"},
        {{2025, 1, 1}, "Año pasado", "01/01/2024", "31/12/2024"},
        // February, leap and not
        {{2024, 2, 15}, "Mes Actual", "01/02/2024", "29/02/2024"},
        {{2024, 3, 31}, "Mes Pasado", "01/02/2024", "29/02/2024"},
        {{2023, 3, 31}, "Mes Pasado", "01/02/2023", "28/02/2023"},
        {{2023, 2, 1}, "Mes Actual", "01/02/2023", "28/02/2023"},
    };
    for (const auto& c : casos) {
        // The day must change before the pick, because the range is computed from the clock at
        // that moment. One control serves all the cases, so each pick also has to replace the
        // range of the case before.
        hoy = c.hoy;
        elegir(QString::fromUtf8(c.periodo));
        const QString caso = hoy.toString(Qt::ISODate) + " " + QString::fromUtf8(c.periodo);
        EXPECT_EQ(rango(), QStringList({c.desde, c.hasta})) << caso.toStdString();
        EXPECT_EQ(cajas(), rango()) << caso.toStdString();
        EXPECT_EQ(control->PeriodoSeleccionado, QString::fromUtf8(c.periodo));
    }
}

TEST_F(RangoFechas, ElegirOtraVezElMismoPeriodoLoVuelveACalcular) {
    elegir("Semana Actual");
    escribir(0, "01/01/2024");
    // Tab takes the focus out of the box, and by then the typed text is in Fh_Desde.
    QTest::keyClick(control->txtFechas(0), Qt::Key_Tab);
    EXPECT_EQ(control->Fh_Desde, "01/01/2024");
    // The current entry does not change here, so a control that recomputed only on a change of
    // index would keep 01/01/2024 as the start.
    elegir("Semana Actual");
    EXPECT_EQ(rango(), QStringList({"07/04/2024", "13/04/2024"}));
}

TEST_F(RangoFechas, ElNombreDelPeriodoNoDistingueMayusculasNiBlancos) {
    control->ComboText("  año PASADO ");
    EXPECT_EQ(control->CmbComboFH()->currentText(), "Año pasado");
    EXPECT_EQ(rango(), QStringList({"", ""})) << "showing a period does not compute it";
    // The click handler computes for whichever entry is showing. With today in 2024, last year is
    // the whole of 2023.
    control->CmbComboFH_Click();
    EXPECT_EQ(rango(), QStringList({"01/01/2023", "31/12/2023"}));
    EXPECT_EQ(control->PeriodoSeleccionado, "Año pasado");

    // A name that is not in the list leaves the current entry alone.
    control->ComboText("Trimestre");
    EXPECT_EQ(control->CmbComboFH()->currentText(), "Año pasado");
}

TEST_F(RangoFechas, CargarPeriodoMuestraYEntregaElRangoEnElActo) {
    // The host reads the range right after loading it, with the focus elsewhere.
    control->CargarPeriodo("Todo", "01/01/1990", "31/12/2220");
    EXPECT_EQ(control->CmbComboFH()->currentText(), "Todo");
    EXPECT_EQ(cajas(), QStringList({"01/01/1990", "31/12/2220"}));
    EXPECT_EQ(rango(), QStringList({"01/01/1990", "31/12/2220"}));

    // A text that is no date leaves its box, and so its end of the range, as it was.
    control->CargarPeriodo("", "no es fecha", "05/05/2024");
    // An empty period name likewise leaves the list on the entry it had.
    EXPECT_EQ(control->CmbComboFH()->currentText(), "Todo");
    EXPECT_EQ(cajas(), QStringList({"01/01/1990", "05/05/2024"}));
    EXPECT_EQ(rango(), QStringList({"01/01/1990", "05/05/2024"}));

    // This is the opposite direction: the host writes the range fields itself, and the boxes
    // follow once MostrarFechas is called.
    control->Fh_Desde = "01/02/2024";
    control->Fh_Hasta = "29/02/2024";
    control->MostrarFechas();
    EXPECT_EQ(cajas(), QStringList({"01/02/2024", "29/02/2024"}));
}

// Enter checks the box it is pressed in, and the order of the two dates only in the second one.
// The dates are compared as dates, not as text: 1/1/2024 is accepted after 31/12/2023 although it
// sorts before it as a string, and 9/4/2024 is refused after 10/04/2024 although it sorts after
// it. An empty first box does not stop the second from passing.
TEST_F(RangoFechas, EnterRevisaLaCajaYElOrdenSoloEnLaHasta) {
    const struct {
        const char* desde;
        const char* hasta;
        int caja;           // the box where Enter is pressed
        const char* aviso;  // "" when the checks pass
    } casos[] = {
        {"", "", 0, "Debe ingresar una fecha!!!"},
        {"10/04/2024", "", 1, "Debe ingresar una fecha!!!"},
        {"31/02/2024", "", 0, "Debe ingresar un formato de fecha válido!!!"},
        {"1/2", "", 0, "Debe ingresar un formato de fecha válido!!!"},
        {"10/04/2024", "9/4/2024", 1, "La fecha hasta no puede ser menor a la fecha desde"},
        {"10/04/2024", "09/04/2024", 0, ""},
        {"10/04/2024", "10/04/2024", 1, ""},
        {"31/12/2023", "1/1/2024", 1, ""},
        {"", "05/05/2024", 1, ""},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.desde) + " | " + c.hasta + " @" + std::to_string(c.caja);
        escribir(0, c.desde);
        escribir(1, c.hasta);
        QLineEdit* caja = control->txtFechas(c.caja);
        caja->setFocus();
        // Typing and moving between the boxes may already have changed the range, so it is
        // recorded just before Enter. A refused Enter must leave exactly this.
        const QStringList antes = rango();
        // Clearing the log makes the later count of one message belong to this case alone.
        Mensajes::limpiar();
        if (*c.aviso) Mensajes::encolarRespuesta(Respuesta::vbOK);

        QTest::keyClick(caja, Qt::Key_Return);

        if (*c.aviso) {
            ASSERT_EQ(Mensajes::registro().size(), 1) << caso;
            const auto& aviso = Mensajes::registro().first();
            EXPECT_EQ(aviso.texto, QString::fromUtf8(c.aviso)) << caso;
            EXPECT_EQ(aviso.titulo, "Aviso al Operador");
            EXPECT_EQ(aviso.icono, Estilo::vbCritical);
            EXPECT_EQ(QApplication::focusWidget(), caja) << caso;
            EXPECT_EQ(rango(), antes) << caso;
        } else {
            EXPECT_TRUE(Mensajes::registro().isEmpty()) << caso;
            // An accepted Enter moves the focus on: from the first box to the second, and from the
            // second out of the control to the button.
            QWidget* siguiente = c.caja == 0 ? static_cast<QWidget*>(control->txtFechas(1)) : buscar;
            EXPECT_EQ(QApplication::focusWidget(), siguiente) << caso;
            // The range keeps the text as typed, so 1/1/2024 is not padded to 01/01/2024.
            EXPECT_EQ(rango(), QStringList({c.desde, c.hasta})) << caso;
        }
    }
}

TEST_F(RangoFechas, LasCajasSoloAceptanCifrasYBarras) {
    escribir(0, "1a/b2-x.3 ");
    // Letters, the dash, the dot and the blank are dropped one by one, so what remains of the
    // input is 1, /, 2 and 3.
    EXPECT_EQ(control->txtFechas(0)->text(), "1/23");
    // Editing keys must get past the filter, or a wrong digit could not be removed.
    QTest::keyClick(control->txtFechas(0), Qt::Key_Backspace);
    EXPECT_EQ(control->txtFechas(0)->text(), "1/2");
}

TEST_F(RangoFechas, AlEntrarSeSeleccionaTodoYAlSalirPasaSinRevisar) {
    control->CargarPeriodo("", "10/04/2024", "");
    // The focus is put on the list first so that the next setFocus really enters the box.
    control->CmbComboFH()->setFocus();
    // Focus given from code: the box itself selects nothing on such a focus.
    control->txtFechas(0)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control->txtFechas(0));
    EXPECT_EQ(control->txtFechas(0)->selectedText(), "10/04/2024");

    // The first key replaces the selected date. 99/99 is no date, but leaving with Tab raises no
    // check, so it reaches the range unchanged.
    QTest::keyClicks(control->txtFechas(0), "99/99");
    QTest::keyClick(control->txtFechas(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control->txtFechas(1));
    EXPECT_EQ(rango(), QStringList({"99/99", ""}));
}

// A plain colour keeps red in the lowest byte: 0x00804020 paints red 0x20, green 0x40, blue 0x80.
// Values with the top bit set pick a palette colour instead. Zero is swapped for 0x8000000F, and
// the caller's variable is changed to match.
TEST_F(RangoFechas, ColorDeFondo) {
    const struct {
        quint32 color;
        quint32 devuelto;
        QColor pintado;
    } casos[] = {
        {0, 0x8000000F, QApplication::palette().color(QPalette::Button)},
        {0x000000FF, 0x000000FF, QColor(255, 0, 0)},
        {0x00804020, 0x00804020, QColor(0x20, 0x40, 0x80)},
        {0x80000005, 0x80000005, QApplication::palette().color(QPalette::Base)},
    };
    for (const auto& c : casos) {
        quint32 color = c.color;
        control->DefineColorFondo(color);
        EXPECT_EQ(color, c.devuelto);
        EXPECT_EQ(control->PicFondo()->palette().color(QPalette::Window), c.pintado) << c.color;
    }
}

// Days count from Sunday as "1" to Saturday as "7", and text that is no real date gives an empty
// string. Month lengths follow the Gregorian rule: 2000 is a leap year, 1900 is not. A month of 13
// throws.
TEST(RangoFechasCalculos, DiaDeLaSemanaYUltimoDiaDelMes) {
    EXPECT_EQ(FhOcx::fDiaSem("10/04/2024"), "4");
    EXPECT_EQ(FhOcx::fDiaSem("14/04/2024"), "1");
    EXPECT_EQ(FhOcx::fDiaSem("13/04/2024"), "7");
    EXPECT_EQ(FhOcx::fDiaSem("31/02/2024"), "");
    EXPECT_EQ(FhOcx::fDiaSem("abc"), "");

    const struct { const char* mes; const char* anio; int dia; } meses[] = {
        {"2", "2024", 29}, {"02", "2023", 28}, {"2", "2000", 29}, {"2", "1900", 28},
        {"4", "2024", 30}, {"12", "2024", 31}, {"1", "2025", 31},
    };
    for (const auto& m : meses) EXPECT_EQ(FhOcx::fUltimoDiaDelMes(m.mes, m.anio), m.dia) << m.mes << "/" << m.anio;
    EXPECT_THROW(FhOcx::fUltimoDiaDelMes("13", "2024"), vb::ErrorVB);
}
