// The main window opened as the program opens it, on the demo database.

#include "grid/QvDbGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Programa.h"
#include "tests/support/Anchos.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/BarraTareas.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {
// Opens the main window on the demo database and checks it from outside: its state on opening, its
// menus when their table is empty, its layout at several sizes and what closing it records. Each
// test opens its own window through the base class and reads the tables with SQL to see what the
// window wrote. Layout is compared in twips, 15 to a pixel, while the widgets report pixels.
class Ventana : public PruebaVentana {};

// The date-range control's own exception, under the name this window gives it.
const QStringList kExcepciones = {"FhOcx1/Label2"};

// Gives each menu entry as "key=text" in menu order, so comparing two lists checks keys, captions
// and order at once. The button must have a menu.
QStringList entradas(QAction* boton) {
    QStringList r;
    for (QAction* a : boton->menu()->actions()) r << a->objectName() + "=" + a->text();
    return r;
}
}  // namespace

TEST_F(Ventana, AbreEnMantenimientoConLaGrillaYLasListasVacias) {
    FrmSeguimiento& w = abrir();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Orvalis");
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.SSTab1->tabText(0), "&Agenda de Novedades");
    EXPECT_EQ(w.SSTab1->tabText(1), "Mantenimiento");
    // Row 0 holds the headers, so an empty grid has at most one more row.
    EXPECT_LE(w.QvDbGrid1->MsFlexGrid->Rows(), 2);
    EXPECT_EQ(w.LvwNov->topLevelItemCount(), 0);
    EXPECT_EQ(w.LvwNov2->topLevelItemCount(), 0);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Control_Acceso"), QStringList{"1"});
    EXPECT_EQ(entradas(w.boton("PR")), entradas(w.boton("PRV")));
    EXPECT_EQ(entradas(w.boton("pr")).size(), 3);
    ComprobarAnchos(&w, kExcepciones);
    w.grab().save("/tmp/seguimiento_mantenimiento.png");
    w.SSTab1->setCurrentIndex(0);
    ComprobarAnchos(&w, kExcepciones);
    w.grab().save("/tmp/seguimiento_agenda.png");
}

TEST_F(Ventana, UnaPlantillaVaciaDejaLosMenusVacios) {
    // The rows go before the window opens, so its menus are filled from an empty table.
    ejecutar("DELETE FROM TA_TIPICOS");
    FrmSeguimiento& w = abrir();
    EXPECT_TRUE(entradas(w.boton("PR")).isEmpty());
    EXPECT_TRUE(entradas(w.boton("PRV")).isEmpty());
    EXPECT_EQ(w.CmbTipMP->count(), 3);
}

TEST_F(Ventana, ElTamanoDeLaVentanaOrdenaPestanasListasYGrilla) {
    FrmSeguimiento& w = abrir();
    const int alto2 = w.LvwNov2->height() * 15;
    const struct {
        int ancho, alto;  // window, pixels
        bool listaCambia, grillaCambia;
    } casos[] = {{1180, 640, true, true}, {1400, 900, true, true}, {800, 300, true, true}, {600, 150, false, false}};
    // Order matters: a height expected to stay is compared with the one the previous case left. At
    // 600x150 the tab is 150 * 15 - 100 = 2150 twips high, less than the 2900 taken off for the
    // grid, so both heights stay.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        const int altoLista = w.LvwNov->height(), altoGrilla = w.QvDbGrid1->height();
        w.resize(c.ancho, c.alto);
        const int anchoTab = c.ancho * 15 - 200, altoTab = c.alto * 15 - 100;
        // The tolerance of 15 twips is one pixel of rounding.
        EXPECT_NEAR(w.SSTab1->width() * 15, anchoTab, 15);
        EXPECT_NEAR(w.SSTab1->height() * 15, altoTab, 15);
        EXPECT_NEAR(w.LvwNov->width() * 15, anchoTab - 300, 15);
        EXPECT_EQ(w.LvwNov2->width(), w.LvwNov->width());
        EXPECT_EQ(w.LvwNov2->height() * 15, alto2);
        if (c.listaCambia) EXPECT_NEAR(w.LvwNov->height() * 15, altoTab - 2400 - alto2, 15);
        else EXPECT_EQ(w.LvwNov->height(), altoLista);
        EXPECT_NEAR((w.LvwNov2->y() - w.LvwNov->y() - w.LvwNov->height()) * 15, 100, 15);
        EXPECT_NEAR(w.QvDbGrid1->width() * 15, anchoTab - 100, 15);
        if (c.grillaCambia) EXPECT_NEAR(w.QvDbGrid1->height() * 15, altoTab - 2900, 15);
        else EXPECT_EQ(w.QvDbGrid1->height(), altoGrilla);
        EXPECT_NEAR(w.FrmMant->width() * 15, anchoTab - 100, 15);
        EXPECT_EQ(w.FrmNov->geometry(), QRect(16, 4, 706, 113));
    }
    w.resize(900, 500);
    w.grab().save("/tmp/seguimiento_chica.png");
}

TEST_F(Ventana, LaCruzDeCierreGrabaLaSalidaYTerminaElPrograma) {
    FrmSeguimiento& w = abrir();
    // The count is compared with its earlier value, so terminations already counted do not matter.
    const int antes = Programa::terminaciones();
    EXPECT_THROW(w.close(), ProgramaTerminado);
    EXPECT_EQ(Programa::terminaciones(), antes + 1);
    ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=demo.db; @usuario=DEMO;")));
    const QStringList egreso = filas("SELECT EGRESO FROM Control_Acceso");
    ASSERT_EQ(egreso.size(), 1);
    // A null comes back from the query as the text "<null>", so both checks are needed to prove an
    // exit time was written.
    EXPECT_NE(egreso[0], "<null>");
    EXPECT_FALSE(egreso[0].isEmpty());
}
