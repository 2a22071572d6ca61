// Export of the visible columns of a FlexGrid.

#include "tests/grid/LectorLibroExcel.h"

#include "grid/ExportacionExcel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

using namespace ModExportarExcel;

namespace {

// Fills a FlexGrid, exports it with ExportaExcelHFlexGrid and reads the workbook back to check
// which columns are written, how their texts turn into numbers or dates, and how wide they come
// out. The fixture's grid is filled by llenar before each export that uses it. Two further tests
// cover a workbook that cannot be opened and a grid destroyed during the export, where the export
// must stop and hand over what it has written.
class ExportarGrilla : public PruebaExportar {
protected:
    // A grid with a header row and the given data rows; column c is
    // `anchos[c]` twips wide and headed "H<c>".
    void llenar(const QVector<int>& anchos, const QList<QStringList>& filas) {
        // The grid gets its size first, with one more row for the header, so that the cells set
        // below exist.
        grilla.setCols(int(anchos.size()));
        grilla.setRows(int(filas.size()) + 1);
        for (int c = 0; c < anchos.size(); ++c) {
            grilla.setColWidth(c, anchos.at(c));
            grilla.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        }
        for (int r = 0; r < filas.size(); ++r) {
            // A data row may have fewer texts than there are columns; the rest of its cells are
            // left alone.
            for (int c = 0; c < filas.at(r).size(); ++c) grilla.setTextMatrix(r + 1, c, filas.at(r).at(c));
        }
    }

    FlexGrid grilla;
};

TEST_F(ExportarGrilla, SoloLasColumnasVisiblesConSusTextosYAnchos) {
    // Columns 0, 3 and 7 are hidden (0, 50 and 30 twips); column 2 has the default width.
    llenar({0, 900, -1, 50, 1800, 1350, 900, 30, 900, 2700},
           {{"x", "1.234,50", "-5", "x", "0", "007", "abc ", "x", "12abc", ""},
            {"x", "1,234.50", "  42  ", "x", "3,5", "", "-0,25", "x", "1.234.5", "Fin"}});
    // The 7 lands on G, the seventh exported column, and not on grid column 7, which is hidden.
    // The other tests pass -1 here and name no column.
    EXPECT_EQ(ExportaExcelHFlexGrid(grilla, "Grilla", "", 7, -1, -1), Resultado::Hecha);
    const LibroLeido libro = libroAbierto();
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();

    // With a title, the headers move to row 2 and the data starts in row 3.
    EXPECT_EQ(libro.texto("B1"), "Grilla");
    const QStringList cabeceras = {"H1", "H2", "H4", "H5", "H6", "H8", "H9"};
    for (int i = 0; i < cabeceras.size(); ++i) EXPECT_EQ(libro.texto(QChar('A' + i) + QString("2")), cabeceras.at(i));
    EXPECT_FALSE(libro.hay("H2"));

    // Column G was given the date format before the rows were written.
    const struct { const char* celda; QJsonValue valor; const char* tipo; const char* formato = "General"; } casos[] = {
        {"A3", 1234.5, "n"}, {"B3", -5, "n"},  {"C3", 0, "n"},      {"D3", "007", "s"},
        {"E3", "abc", "s"},  {"F3", "12abc", "s"}, {"A4", 1234.5, "n"}, {"B4", 42, "n"},
        {"C4", 3.5, "n"},    {"E4", -0.25, "n"}, {"F4", "1.234.5", "s"}, {"G4", "Fin", "s", "d/m/yyyy;@"},
    };
    // "1.234,50" and "1,234.50" both give 1234.5, so either separator may be the decimal one.
    // "007" stays text because as a number it would lose its zeros, and "12abc" and "1.234.5" stay
    // text because they are not whole numbers in either notation.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celda);
        EXPECT_EQ(libro.valor(c.celda), c.valor);
        EXPECT_EQ(libro.tipo(c.celda), c.tipo);
        EXPECT_EQ(libro.formato(c.celda), c.formato);
    }
    // The last text of the first row is empty, so its cell has no value even though the column
    // carries a date format.
    EXPECT_EQ(libro.valor("G3"), QJsonValue::Null);

    // Widths of the first six exported columns; the default one and the last keep Excel's.
    const struct { const char* letra; double ancho; } anchos[] = {
        {"A", 10}, {"B", -1}, {"C", 20}, {"D", 15}, {"E", 10}, {"F", 10},
    };
    // 90 twips make one unit of width: 900 gives 10, 1350 gives 15 and 1800 gives 20. The -1
    // stands for a column with no width of its own.
    for (const auto& a : anchos) EXPECT_NEAR(libro.ancho(a.letra), a.ancho, 0.01) << a.letra;
    EXPECT_EQ(libro.formatoColumna("G"), "d/m/yyyy;@");
    // By that rule 2700 twips would give 30, but the last column keeps the default.
    EXPECT_NEAR(libro.ancho("G"), 8.43, 0.01);
}

TEST_F(ExportarGrilla, UnaFechaSeEscribeComoFechaYAjustaLasColumnas) {
    llenar({900, 900}, {{"25/03/2024", "Un texto bastante más largo que la columna"}, {"01/04/2024 08:15", ""}});
    EXPECT_EQ(ExportaExcelHFlexGrid(grilla, "", "", -1, -1, -1), Resultado::Hecha);
    const LibroLeido libro = libroAbierto();
    EXPECT_EQ(libro.valor("A2"), "2024-03-25T00:00:00");
    EXPECT_EQ(libro.formato("A2"), "dd/mm/yyyy");
    // The day comes first: 01/04/2024 is the first of April.
    EXPECT_EQ(libro.valor("A3"), "2024-04-01T08:15:00");
    EXPECT_EQ(libro.formato("A3"), "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(libro.formatoColumna("A"), "dd/mm/yyyy");
    // The grid width of 900 twips would give 10. The text has 42 characters, so only fitting to
    // the content gets past 40.
    EXPECT_GT(libro.ancho("B"), 40);
}

TEST_F(ExportarGrilla, SiNoSePuedeAbrirElLibroLoInforma) {
    // Opening is made to fail, but the attempt is still recorded in abiertos, which is how the
    // test knows the path.
    abrirFunciona = false;
    llenar({900}, {{"uno"}});
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    EXPECT_EQ(ExportaExcelHFlexGrid(grilla, "", "", -1, -1, -1), Resultado::Fallida);
    ASSERT_EQ(abiertos.size(), 1);
    // The box names the workbook's whole path, and the workbook is there.
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbExclamation);
    EXPECT_TRUE(Mensajes::registro()[0].texto.endsWith("\r\n" + QDir::toNativeSeparators(abiertos[0])))
        << Mensajes::registro()[0].texto.toStdString();
    EXPECT_TRUE(QFileInfo(abiertos[0]).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(abiertos[0]));
}

TEST_F(ExportarGrilla, SiLaGrillaDesapareceSeEntregaLoEscrito) {
    // Created on the heap, and not taken from the fixture, so that it can be deleted in the middle
    // of the export.
    auto* efimera = new FlexGrid;
    efimera->setCols(2);
    efimera->setRows(6);
    for (int r = 1; r < 6; ++r) efimera->setTextMatrix(r, 0, QStringLiteral("fila %1").arg(r));
    // The grid's window closes while the notice shows the second row.
    detalle::AvanceExportacion::fijarPausa(0);
    QTimer cierre;
    QObject::connect(&cierre, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "Lbf_CtrlDisplay" || !w->isVisible()) continue;
            // The pointer is tested first because the timer keeps firing after the deletion, and
            // the grid must be deleted only once. The notice counts data rows only, hence 5 for a
            // grid of 6 rows.
            if (efimera && w->findChild<QLabel*>("LblCtrol_2")->text() == "2 de 5") {
                delete efimera;
                efimera = nullptr;
            }
        }
    });
    cierre.start(0);
    // The export works on a reference whose grid disappears halfway, so it has to notice this and
    // stop reading from it.
    const Resultado r = ExportaExcelHFlexGrid(*efimera, "", "", -1, -1, -1);
    cierre.stop();
    // This fixture does not restore the pause itself, so the test does it before its checks.
    detalle::AvanceExportacion::fijarPausa(16);
    EXPECT_EQ(efimera, nullptr);
    EXPECT_EQ(r, Resultado::Cancelada);
    const LibroLeido libro = libroAbierto();
    EXPECT_EQ(libro.texto("A3"), "fila 2");
    // The header row and the first two data rows.
    EXPECT_EQ(libro.filas(), 3);
}

}  // namespace
