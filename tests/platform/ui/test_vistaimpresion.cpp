// The print preview of a page's table: the table as a browser reads it, laid
// out on sheets as a browser prints it, and the preview window that shows and
// prints the sheets.

#include "platform/ui/Mensajes.h"
#include "platform/ui/TablaHtml.h"
#include "platform/ui/TablaImpresa.h"
#include "platform/ui/VistaImpresion.h"
#include "tests/support/Anchos.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
// Builds a row whose cells have an invalid QColor, which stands for no background.
FilaHtml fila(const QStringList& textos) {
    FilaHtml f;
    for (const QString& t : textos) f.append(CeldaHtml{t, QColor()});
    return f;
}

// Each cell's lines are its text cut only at blanks, none wider than its box.
void palabrasEnteras(const TablaImpresa& t, const QList<FilaHtml>& filas) {
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < filas[r].size(); ++c) {
            const QStringList lineas = t.lineasCelda(r, c);
            // Joining the lines with one blank must give back the text exactly, so this helper
            // suits only texts whose words are separated by single blanks. An empty cell passes
            // with no lines or with one empty line.
            EXPECT_EQ(lineas.join(' '), filas[r][c].texto) << r << "," << c;
            for (const QString& l : lineas) EXPECT_FALSE(l.startsWith(' ') || l.endsWith(' ')) << l.toStdString();
        }
}
}  // namespace

TEST(TablaHtml, LaTablaComoLaLeeUnNavegador) {
    // The page mixes upper and lower case tags, three ways of quoting attributes, a cell left
    // unclosed, a row inside a comment that must not count, and a line break inside a text.
    const QString pagina =
        "<HTML><HEAD><TITLE> Detalle</TITLE><!-- <TR><TD>comentario</TD></TR> --></HEAD><BODY>\r\n"
        "<TABLE Border=0.5>\r\n<TR>\r\n<TD bgcolor='white' > Código </TD>\r\n<td BGCOLOR=\"#F2F3F1\">a  \r\n b</td>\r\n</TR>\r\n"
        "<tr><TD bgcolor=#FFFF00>&lt;b&gt; &amp; &quot;x&quot; &#28450;&#x41;&nbsp;</TD><TD>sin<b>marca</b> dentro"
        "<TD bgcolor='nada'>&desconocida; &#0; &amp</TD></tr>\r\n<TR>\r\n</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
    const QList<FilaHtml> t = LeerTablaHtml(pagina);
    ASSERT_EQ(t.size(), 3);
    ASSERT_EQ(t[0].size(), 2);
    ASSERT_EQ(t[1].size(), 3);
    // A row without cells still counts as a row, which is why the table has three.
    EXPECT_TRUE(t[2].isEmpty());
    // Runs of blanks shrink to one and the ends are trimmed, but a non-breaking space survives, as
    // at the end of cell 1,0. Entities that are unknown, stand for character zero or lack their
    // semicolon stay as written, and a colour that cannot be read gives an invalid QColor.
    const struct {
        int fila, columna;
        QString texto;
        QColor fondo;
    } casos[] = {
        {0, 0, "Código", Qt::white},
        {0, 1, "a b", QColor(0xF2, 0xF3, 0xF1)},
        {1, 0, QString::fromUtf8("<b> & \"x\" 漢A\u00A0"), Qt::yellow},
        {1, 1, "sinmarca dentro", QColor()},
        {1, 2, "&desconocida; &#0; &amp", QColor()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(t[c.fila][c.columna].texto.toStdString(), c.texto.toStdString()) << c.fila << "," << c.columna;
        EXPECT_EQ(t[c.fila][c.columna].fondo, c.fondo) << c.fila << "," << c.columna;
    }
}

TEST(TablaImpresa, ColumnasComoLasDaUnNavegador) {
    const QString larga = "Ciudad Autónoma de Buenos Aires";
    // The same table at three widths: at 2000 every text fits on one line, at 260 the long
    // province is broken between words at full size, and at 60 not even the single words fit, so
    // the scale drops below 1.
    const struct {
        const char* caso;
        qreal anchoHoja;
        bool enUnaLinea, reducida;
    } casos[] = {
        {"cabe entera", 2000, true, false},
        {"se parte entre palabras", 260, false, false},
        {"ni las palabras caben: se reduce", 60, false, true},
    };
    const QList<FilaHtml> filas = {fila({"Código", "Provincia", "Fecha"}), fila({"10004", larga, "31/10/2025"}),
                                   fila({"LOGISTICA PAMPA SA", "Santa Fe", ""})};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TablaImpresa t(filas, QApplication::font());
        // The layout is made here for this sheet size; the lines, scale and cell boxes read below
        // all come from it.
        t.disponer(QSizeF(c.anchoHoja, 1000));
        palabrasEnteras(t, filas);
        EXPECT_EQ(t.lineasCelda(1, 1).size() == 1, c.enUnaLinea);
        EXPECT_EQ(t.escala() < 1, c.reducida);
        // The table's right edge lies on the sheet; shrunk, it fills its width.
        const qreal derecha = t.celda(0, 2).right();
        EXPECT_LE(derecha, c.anchoHoja + 1);
        if (c.reducida) EXPECT_NEAR(derecha, c.anchoHoja, 1);
        // The dates and codes are never cut.
        EXPECT_EQ(t.lineasCelda(1, 2), QStringList{"31/10/2025"});
        EXPECT_EQ(t.lineasCelda(1, 0), QStringList{"10004"});
    }
}

TEST(TablaImpresa, CadaFilaEnteraEnUnaHojaYEnOrden) {
    QList<FilaHtml> filas;
    // Every seventh row, starting with row 0, has a long text that can wrap in the narrow sheet,
    // so the rows need not share one height and the page breaks are not evenly spaced.
    for (int i = 0; i < 500; ++i) filas.append(fila({QString::number(i), i % 7 ? "corto" : "uno dos tres cuatro cinco seis"}));
    TablaImpresa t(filas, QApplication::font());
    const QSizeF area(90, 300);
    t.disponer(area);
    ASSERT_GT(t.paginas(), 5);
    int hoja = 0;
    for (int i = 0; i < filas.size(); ++i) {
        const int p = t.paginaDeFila(i);
        // A row lies on the same sheet as the one before it or on the next. This rules out going
        // back and skipping a sheet, and the ASSERT stops at the first row out of order.
        ASSERT_TRUE(p == hoja || p == hoja + 1) << i;
        if (p == hoja + 1) EXPECT_LT(t.celda(i, 0).top(), 1) << i;  // a sheet starts with its first row at the top
        hoja = p;
        EXPECT_LE(t.celda(i, 1).bottom(), area.height()) << i;
        // Rows that follow each other on a sheet touch, with no gap or overlap beyond rounding.
        if (i > 0 && t.paginaDeFila(i - 1) == p) EXPECT_NEAR(t.celda(i, 0).top(), t.celda(i - 1, 0).bottom(), 0.01) << i;
    }
    // The last row is on the last sheet, so no blank sheet is counted at the end.
    EXPECT_EQ(hoja, t.paginas() - 1);
}

class VentanaVistaImpresion : public ::testing::Test {
protected:
    // No box is expected in these tests, so one without a queued answer fails at once, naming its
    // type. The handler outlives a single test unless TearDown switches the test mode off.
    void SetUp() override { Mensajes::activarPrueba([](const Mensajes::Registro& r) { ADD_FAILURE() << r.tipo.toStdString(); }); }
    void TearDown() override { Mensajes::desactivarPrueba(); }
};

TEST_F(VentanaVistaImpresion, MuestraCambiaLaHojaEImprimeTodasLasPaginas) {
    QList<FilaHtml> filas;
    for (int i = 0; i < 300; ++i) filas.append(fila({QString::number(i), "Valor de la fila", "31/10/2025"}));
    filas[4][1].fondo = Qt::yellow;
    TablaImpresa tabla(filas, QApplication::font());
    QPrinter impresora(QPrinter::HighResolution);
    // The preview works on this table and this printer, not on copies: the test later sees both
    // change through it. They are declared first so that they outlive the window.
    VistaImpresion vista(tabla, impresora);
    vista.show();
    ComprobarAnchos(&vista);
    // Read after the window exists, since it is the window that lays the table out for the
    // printer's sheet.
    const int vertical = tabla.paginas();
    EXPECT_GT(vertical, 1);

    // The sheet as it prints: the yellow cell where the layout puts it.
    const QImage hoja = vista.imagenPagina(0, 96);
    const QRectF celda = tabla.celda(4, 1);
    // At 96 dots per inch a layout unit is one pixel, so the cell's box can be used directly on
    // the image. The point is two pixels inside the right edge, away from the start of the text,
    // to hit the background and not a letter.
    EXPECT_EQ(hoja.pixelColor(int(celda.right() - 2), int(celda.center().y())), QColor(Qt::yellow));

    vista.setHorizontal(true);
    EXPECT_EQ(impresora.pageLayout().orientation(), QPageLayout::Landscape);
    // Of the checkable actions in the toolbar, Horizontal must be the one that is on and the
    // others off.
    for (QAction* a : vista.findChild<QToolBar*>()->actions())
        if (a->isCheckable()) EXPECT_EQ(a->isChecked(), a->text() == "Horizontal") << a->text().toStdString();
    // A landscape sheet is less tall and holds fewer rows, so the same 300 rows need more sheets.
    EXPECT_GT(tabla.paginas(), vertical);

    // Printing goes through the print dialog; here to a PDF file.
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("hoja.pdf");
    // Runs when imprimir opens the print dialog. It turns the dialog's printer to a PDF file in
    // the temporary folder, and returning Accepted makes the printing go ahead.
    Mensajes::encolarModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<QPrintDialog*>(w);
        EXPECT_NE(dialogo, nullptr);
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    vista.imprimir();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Counts the page objects in the raw PDF. The line break at the end of the pattern keeps the
    // page tree's entry, /Type /Pages, from being counted too.
    EXPECT_EQ(f.readAll().count("/Type /Page\n"), tabla.paginas());
    // Nothing is left in the queues, so the print dialog was really asked for.
    EXPECT_EQ(Mensajes::pendientes(), 0);
}
