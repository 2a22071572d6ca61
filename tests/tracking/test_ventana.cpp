// The main window opened as the program opens it, on the demo database.

#include "grid/QvDbGrid.h"
#include "platform/ui/FlexGrid.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/BarraTareas.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {
class Ventana : public PruebaVentana {};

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
    EXPECT_LE(w.QvDbGrid1->MsFlexGrid->Rows(), 2);
    EXPECT_EQ(w.LvwNov->topLevelItemCount(), 0);
    EXPECT_EQ(w.LvwNov2->topLevelItemCount(), 0);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Control_Acceso"), QStringList{"1"});
    EXPECT_EQ(entradas(w.boton("PR")), entradas(w.boton("PRV")));
    EXPECT_EQ(entradas(w.boton("pr")).size(), 3);
    w.grab().save("/tmp/seguimiento_mantenimiento.png");
    w.SSTab1->setCurrentIndex(0);
    w.grab().save("/tmp/seguimiento_agenda.png");
}
