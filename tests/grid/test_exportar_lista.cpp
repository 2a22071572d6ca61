// Export of the visible columns of a report-mode list view.

#include "tests/grid/LectorLibroExcel.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace ModExportarExcel;

namespace {

// Fills a QTreeWidget with ticked and unticked items, exports it with ExportarListViewExcel and
// reads the workbook back. The columns go out in the order shown on screen, not in the order they
// were created, so the tests move header sections before exporting. A column counts as hidden when
// it is marked so or is only a few pixels wide. The headers go in row 1, row 2 stays empty and the
// items start in row 3.
class ExportarLista : public PruebaExportar {
protected:
    // Columns with their widths in pixels (15 twips each); items with their
    // texts and ticks.
    void llenar(const QStringList& titulos, const QVector<int>& anchos,
                const QList<QPair<QStringList, bool>>& items) {
        lista.setHeaderLabels(titulos);
        // A stretched last section would take the leftover width in place of the one given here.
        lista.header()->setStretchLastSection(false);
        // Without this the style's minimum could widen the 2-pixel columns, which would then no
        // longer count as hidden.
        lista.header()->setMinimumSectionSize(1);
        for (int c = 0; c < anchos.size(); ++c) lista.setColumnWidth(c, anchos.at(c));
        for (const auto& [textos, marcado] : items) {
            auto* item = new QTreeWidgetItem(&lista, textos);
            item->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
        }
    }

    QTreeWidget lista;
};

TEST_F(ExportarLista, SoloLosMarcadosEnFilasSeguidasDesdeLaTercera) {
    // "Fecha" is shown before "Importe"; "Oculta" is 2 pixels (30 twips) wide.
    llenar({"Codigo", "Nombre", "Importe", "Oculta", "Fecha"}, {60, 120, 90, 2, 80},
           {{{"0012", "Bomba", "1.234,56", "x", "25/03/2024"}, true},
            {{"2", "Motor", "-3", "y", "no es fecha"}, false},
            {{"3", "Filtro", "0", "z", ""}, true}});
    // Moves Fecha from the fifth place to the third, so the order shown is Codigo, Nombre, Fecha,
    // Importe, Oculta.
    lista.header()->moveSection(4, 2);
    // With both flags on, only the ticked items are written and the page is landscape; the next
    // test turns both off.
    EXPECT_EQ(ExportarListViewExcel(lista, true, true, 3, -1, -1), Resultado::Hecha);
    const LibroLeido libro = libroAbierto();
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();

    EXPECT_EQ(libro.orientacion(), "landscape");
    const QStringList cabeceras = {"Codigo", "Nombre", "Fecha", "Importe"};
    for (int i = 0; i < cabeceras.size(); ++i) EXPECT_EQ(libro.texto(QChar('A' + i) + QString("1")), cabeceras.at(i));
    // The slot past the visible columns is drawn empty.
    EXPECT_EQ(libro.valor("E1"), QJsonValue::Null);
    EXPECT_EQ(libro.relleno("E1"), "FF0000FF");
    EXPECT_FALSE(libro.hay("A2"));

    // Motor is not ticked and leaves no gap: Filtro, the third item, goes in row 4. "0012" keeps
    // its zeros as text, while "1.234,56" becomes a number.
    const struct { const char* celda; QJsonValue valor; const char* tipo; const char* formato; } casos[] = {
        {"A3", "0012", "s", "General"},     {"B3", "Bomba", "s", "General"},
        {"C3", "2024-03-25T00:00:00", "d", "dd/mm/yyyy"},
        {"D3", 1234.56, "n", "#,##0.00"},   {"A4", "3", "s", "General"},  // the first column is always text
        {"D4", 0, "n", "#,##0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.celda);
        EXPECT_EQ(libro.valor(c.celda), c.valor);
        EXPECT_EQ(libro.tipo(c.celda), c.tipo);
        EXPECT_EQ(libro.formato(c.celda), c.formato);
    }
    // The header, the empty second row and the two ticked items.
    EXPECT_EQ(libro.filas(), 4);
    EXPECT_FALSE(libro.hay("E3"));
    EXPECT_EQ(libro.formatoColumna("C"), "dd/mm/yyyy");
}

TEST_F(ExportarLista, CadaColumnaEnSuPosicionAunqueLaPrecedanColumnasOcultas) {
    llenar({"Codigo", "Nombre", "Importe", "Oculta1", "Oculta2"}, {60, 120, 90, 60, 2},
           {{{"1", "Bomba", "10"}, false}, {{"2", "Motor", "-3"}, false}, {{"3", "Filtro", "abc"}, true}});
    lista.setColumnHidden(3, true);
    lista.header()->moveSection(3, 0);
    // The two moves put Oculta1 and Oculta2 in front of the others, so Codigo, Nombre and Importe
    // are shown third to fifth and must land in C, D and E.
    lista.header()->moveSection(4, 1);
    EXPECT_EQ(ExportarListViewExcel(lista, false, false, -1, -1, -1), Resultado::Hecha);
    const LibroLeido libro = libroAbierto();
    ASSERT_TRUE(libro.leido()) << libro.error().toStdString();

    EXPECT_NE(libro.orientacion(), "landscape");
    EXPECT_EQ(libro.texto("C1"), "Codigo");
    EXPECT_EQ(libro.texto("D1"), "Nombre");
    EXPECT_EQ(libro.texto("E1"), "Importe");
    // The hidden columns' slots are empty, zero wide; the visible ones have
    // their widths but for the last.
    EXPECT_TRUE(libro.oculta("A"));
    EXPECT_TRUE(libro.oculta("B"));
    // 60 pixels at 15 twips are 900 twips, and 900 / 90 gives 10; the 120 pixels of Nombre give
    // 20.
    EXPECT_NEAR(libro.ancho("C"), 10, 0.01);
    EXPECT_NEAR(libro.ancho("D"), 20, 0.01);
    EXPECT_EQ(libro.ancho("E"), -1);
    EXPECT_EQ(libro.texto("C3"), "1");
    EXPECT_EQ(libro.texto("D5"), "Filtro");
    // All three items are written, ticked or not, so Motor is in row 4. Its "-3" becomes a number,
    // while "abc" in the same column stays text.
    EXPECT_EQ(libro.numero("E4"), -3);
    EXPECT_EQ(libro.texto("E5"), "abc");
}

}  // namespace
