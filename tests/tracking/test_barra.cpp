// The main toolbar's launches of the sibling modules, with the starter faked:
// the program started and the launch string it gets.

#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "platform/Sistema.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Programa.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/FrmReparaciones.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {

// The code as the grid shows it, as the key column holds it.
const QString kCodigo = QStringLiteral("                    00123");

class Barra : public PruebaVentana {
protected:
    void SetUp() override {
        PruebaVentana::SetUp();
        for (const char* modulo : {"v_ma_maquinas", "V_MV_COTIZA", "V_MV_ORDENES"}) {
            QFile f(ruta(modulo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Sistema::fijarLanzador([this](const QString& programa, const QStringList& argumentos) {
            lanzados << QFileInfo(programa).fileName() + " " + argumentos.value(0);
            return 77;
        });
    }
    void TearDown() override {
        Sistema::restaurar();
        PruebaVentana::TearDown();
    }
    // The window after a search, its current row on `codigo`.
    FrmSeguimiento& buscado(const QString& codigo) {
        FrmSeguimiento& w = abrir();
        w.CmdCargarMant_Click();
        FlexGrid& g = *w.QvDbGrid1->MsFlexGrid;
        const int c = w.BuscarColumnaGrilla("NroEquipo");
        for (int f = 1; f < g.Rows(); ++f)
            if (g.TextMatrix(f, c).trimmed() == codigo) g.setRow(f);
        return w;
    }
    // What the module got as @ParametroAdicional.
    static QString parametro(const QString& lanzado) {
        const int i = int(lanzado.lastIndexOf("@ParametroAdicional="));
        return i < 0 ? QString() : lanzado.mid(i + 20).section(';', 0, 0);
    }
    void menu(FrmSeguimiento& w, const char* boton, const char* entrada) {
        for (QAction* e : w.boton(boton)->menu()->actions())
            if (e->objectName() == entrada) e->trigger();
    }
    QStringList lanzados;
};

}  // namespace

TEST_F(Barra, CadaLanzamientoConSuPrograma) {
    ejecutar("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, CUENTA, HsDiario, FhProximoMantenimiento) "
             "VALUES ('                    00999', 'SIN CUENTA', NULL, 8, '01/01/2030')");
    FrmSeguimiento& w = buscado("00123");
    gUsuarioLogeado = "DEMO";
    w.TbTareas_ButtonClick("mantenimientos");
    w.TbTareas_ButtonClick("OT");
    menu(w, "PR", "R12");
    menu(w, "PRV", "R12");
    w.ImgMant_Click();
    ASSERT_EQ(lanzados.size(), 5);
    EXPECT_TRUE(lanzados[0].startsWith("v_ma_maquinas @ParametroAdicional=" + kCodigo + " ")) << lanzados[0].toStdString();
    EXPECT_EQ(parametro(lanzados[0]), "");
    EXPECT_TRUE(lanzados[1].startsWith("V_MV_ORDENES ")) << lanzados[1].toStdString();
    // The launcher passes on what follows the parameter's first blank.
    EXPECT_EQ(parametro(lanzados[1]), "Equipo:" + kCodigo + "|Tecnico:   3| Cliente:10001|");
    EXPECT_EQ(parametro(lanzados[2]), "TIPICO:12 | CLIENTE:10001|");
    EXPECT_EQ(parametro(lanzados[3]), "TIPICO:12 |CLIENTE:10001|");
    EXPECT_TRUE(lanzados[2].startsWith("V_MV_COTIZA ") && lanzados[3].startsWith("V_MV_COTIZA "));
    EXPECT_TRUE(lanzados[4].startsWith("v_ma_maquinas  ;")) << lanzados[4].toStdString();
    EXPECT_EQ(parametro(lanzados[4]), "");

    // Another user: no technician; an equipment whose account is not found.
    lanzados.clear();
    gUsuarioLogeado = "NADIE";
    w.TbTareas_ButtonClick("OT");
    EXPECT_EQ(parametro(lanzados.value(0)), "Equipo:" + kCodigo + "|Tecnico:| Cliente:10001|");
    buscado("00999");
    lanzados.clear();
    menu(*ventana, "PR", "R12");
    EXPECT_EQ(parametro(lanzados.value(0)), "TIPICO:12 | CLIENTE:|");
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(Barra, SinGrillaCargadaSoloActuanLosOtros) {
    FrmSeguimiento& w = abrir();
    ASSERT_LT(w.QvDbGrid1->MsFlexGrid->Cols(), 3);
    w.TbTareas_ButtonClick("MANTENIMIENTOS");
    w.TbTareas_ButtonClick("OT");
    menu(w, "PR", "R12");
    menu(w, "PRV", "R15");
    for (const char* cara : {"PR", "PRV", "OTROS"}) w.boton(cara)->trigger();
    EXPECT_TRUE(lanzados.isEmpty());
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    menu(w, "OTROS", "1MPANUAL");
    EXPECT_TRUE(frmEquiposSinRep().isVisible());
}

// After a column choice that moves "NroEquipo", the launches still name the
// selected equipment; without the column they do nothing.
TEST_F(Barra, ElEquipoSeBuscaPorEncabezado) {
    FrmSeguimiento& w = buscado("00123");
    FlexGrid& g = *w.QvDbGrid1->MsFlexGrid;
    const int c = w.BuscarColumnaGrilla("NroEquipo");
    const int fila = g.Row();
    // Swap the code's column with the first, as a column choice would.
    for (int f = 0; f < g.Rows(); ++f) {
        const QString a = g.TextMatrix(f, 1);
        g.setTextMatrix(f, 1, g.TextMatrix(f, c));
        g.setTextMatrix(f, c, a);
    }
    g.setRow(fila);
    w.TbTareas_ButtonClick("Mantenimientos");
    ASSERT_EQ(lanzados.size(), 1);
    EXPECT_TRUE(lanzados[0].startsWith("v_ma_maquinas @ParametroAdicional=" + kCodigo + " ")) << lanzados[0].toStdString();

    g.setTextMatrix(0, 1, "Otra");
    w.TbTareas_ButtonClick("MANTENIMIENTOS");
    menu(w, "PR", "R12");
    EXPECT_EQ(lanzados.size(), 1);
}

TEST_F(Barra, UnModuloQueNoEstaNoSeInicia) {
    FrmSeguimiento& w = buscado("00123");
    QFile::remove(ruta("V_MV_ORDENES"));
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    w.TbTareas_ButtonClick("OT");
    EXPECT_TRUE(lanzados.isEmpty());
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro()[0].texto.contains("53") || Mensajes::registro()[0].texto.contains("V_MV_ORDENES"))
        << Mensajes::registro()[0].texto.toStdString();
}

TEST_F(Barra, LasTeclasEnOtraLetraYSalir) {
    FrmSeguimiento& w = abrir();
    w.TbTareas_ButtonClick("ejecutar");
    EXPECT_GT(w.QvDbGrid1->MsFlexGrid->Rows(), 10);
    Mensajes::encolarModal([](QWidget* m) {
        static_cast<QDialog*>(m)->reject();
        return 0;
    });
    w.TbTareas_ButtonClick("mapa");
    EXPECT_EQ(Mensajes::registro().size(), 1);

    // A new agenda event: the event editor, modal.
    Mensajes::limpiar();
    Mensajes::encolarModal([](QWidget*) { return 0; });
    w.boton("NOVEDADES")->trigger();
    EXPECT_EQ(CuadrosMostrados().value(0).section(':', 0, 0), "Modal");

    // The repairs window, twice: one window.
    w.boton("REPARACION")->trigger();
    w.TbTareas_ButtonClick("reparacion");
    int reparaciones = 0;
    for (QWidget* v : QApplication::topLevelWidgets()) reparaciones += v->objectName() == "FrmReparaciones" && v->isVisible();
    EXPECT_EQ(reparaciones, 1);
    FrmReparaciones::Instancia().close();

    const int antes = Programa::terminaciones();
    EXPECT_THROW(w.boton("SALIR")->trigger(), ProgramaTerminado);
    EXPECT_EQ(Programa::terminaciones(), antes + 1);
    ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=demo.db; @usuario=DEMO;")));
    // The run's current access row (the map's load started one of its own).
    EXPECT_NE(filas("SELECT EGRESO FROM Control_Acceso ORDER BY rowid DESC").value(0), "<null>");
}
