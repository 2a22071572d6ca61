// The extended grid's print preview: the page it writes, the browser stand-in
// and the failures on the way.

#include "core/Globales.h"
#include "db/CrearBase.h"
#include "gridext/VistaPreviaGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/ui/TablaHtml.h"
#include "platform/ui/TablaImpresa.h"
#include "platform/ui/VistaImpresion.h"
#include "platform/ui/WebBrowser.h"
#include "platform/vb.h"
#include "tests/gridext/BaseDemoM.h"
#include "tests/gridext/BaseGrillaM.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QPrinter>
#include <QScrollBar>

namespace {
const QDateTime kMomento(QDate(2026, 12, 15), QTime(14, 30, 5));
constexpr long kVentana = 0x80000005L, kBoton = 0x8000000FL, kAmarillo = 65535, kRojo = 255;

class VistaPrevia : public PruebaGrillaM {
protected:
    void SetUp() override {
        PruebaGrillaM::SetUp();
        Sistema::fijarReloj([] { return kMomento; });
    }
    void TearDown() override {
        Sistema::restaurar();
        WebBrowser::fallarProximasVistas(0);
        PruebaGrillaM::TearDown();
    }

    QString archivo() const { return ruta("C1512202614305.htm"); }

    // Queues the preview window: keeps its first sheet as it prints, at 192
    // dots to the inch, and the page's table as the browser read it.
    void esperarVista() {
        Mensajes::encolarModal([this](QWidget* w) {
            auto* vista = qobject_cast<VistaImpresion*>(w);
            EXPECT_NE(vista, nullptr);
            auto* navegador = w->parentWidget() ? w->parentWidget()->findChild<WebBrowser*>("WebBrowser1") : nullptr;
            EXPECT_NE(navegador, nullptr);
            if (!vista || !navegador) return 0;
            w->show();
            w->grab().save("/tmp/grillam_vistaprevia.png");
            hoja = vista->imagenPagina(0, 192);
            tabla = LeerTablaHtml([&] {
                QString t;
                texto1252::leer(navegador->LocationURL(), t);
                return t;
            }());
            impresa = navegador->pagina();
            return 0;
        });
    }

    // The colour the sheet shows inside a cell's right padding, clear of its text.
    QColor fondoEn(int fila, int columna) const {
        const QRectF c = impresa->celda(fila, columna);
        return hoja.pixelColor((QPointF(c.right() - 1.5, c.center().y()) * 2).toPoint());
    }

    // A grid of three written columns: a header, a plain row, a striped row
    // with a red cell, and a totals row with yellow cells.
    static void llenar(FlexGrid& f) {
        ModeloFlexGrid& m = *f.modelo();
        m.setCols(5);
        m.setRows(4);
        const QStringList textos = {"", "Código", "Nombre", "Importe", "x",  "1", "A1", "Pérez & <Hijos>", "10,00", "x",
                                    "2", "A2", "漢字 €", "20,00", "x",      "", "", "Total", "30,00", "x"};
        for (int i = 0; i < textos.size(); ++i) m.setTextArray(i, textos[i]);
        for (int c = 1; c < 5; ++c) {
            m.setRow(2), m.setCol(c), m.setCellBackColor(kBoton);
        }
        m.setRow(2), m.setCol(3), m.setCellBackColor(kRojo);
        for (int c = 2; c < 4; ++c) m.setRow(3), m.setCol(c), m.setCellBackColor(kAmarillo);
        m.setRow(1), m.setCol(1);
    }

    QImage hoja;
    QList<FilaHtml> tabla;
    const TablaImpresa* impresa = nullptr;
};

const QString kCabecera =
    "<HTML><HEAD><META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"Orvalis\"\" > "
    "<META HTTP-EQUIV=\"\"Content-Type\"\"; CONTENT = \"\"; Text / html; Charset = iso - 8859 - 1; \"\" > "
    "<!-- Generado por Tessaro - 15-12-2026--><TITLE> Detalle</TITLE>"
    "<LINK REL ='stylesheet' TYPE='text/css' HREF='Style_Tessaro.css' TITLE='Style'></HEAD>";
}  // namespace

TEST(ColorARGB, DeNumeroAColorDePagina) {
    QvDbGridM g;
    const struct {
        QString color, esperado;
    } casos[] = {{"65535", "#FFFF00"},      {"16776960", "#00FFFF"}, {"255", "#FF0000"},  {"2147483663", "#0F0000"},
                 {"2147483653", "#050000"}, {"-2147483633", "#0F0000"}, {"-1", "#FFFFFF"}, {"0", "#000000"},
                 {"1193046", "#563412"}};
    for (const auto& c : casos) EXPECT_EQ(g.ColorARGB(c.color).toStdString(), c.esperado.toStdString()) << c.color.toStdString();
    EXPECT_THROW(g.ColorARGB("rojo"), vb::ErrorVB);
}

TEST(ArchivoPrevia, NombreSinCerosALaIzquierda) {
    EXPECT_EQ(NombreArchivoPrevia(kMomento).toStdString(), "C1512202614305.htm");
    const QTime t(9, 5, 7);
    // Two different days share the name (kept: the later preview overwrites the earlier).
    EXPECT_EQ(NombreArchivoPrevia(QDateTime(QDate(2026, 12, 1), t)).toStdString(), "C1122026957.htm");
    EXPECT_EQ(NombreArchivoPrevia(QDateTime(QDate(2026, 2, 11), t)).toStdString(), "C1122026957.htm");
}

TEST_F(VistaPrevia, LaCabeceraConYSinMarcos) {
    QvDbGridM g;
    EXPECT_EQ(g.getCabeceraHTML("Detalle", false).toStdString(), (kCabecera + "<BODY>").toStdString());
    EXPECT_EQ(g.getCabeceraHTML("Detalle", true).toStdString(), kCabecera.toStdString());
}

TEST_F(VistaPrevia, LaPaginaDeUnaGrillaByteAByte) {
    QvDbGridM g;
    llenar(*g.MsFlexGrid);
    int cambios = 0;
    QObject::connect(&g, &QvDbGridM::MSFlexGridRowColChange, [&] { ++cambios; });
    esperarVista();
    g.VistaPreviaGrid(*g.MsFlexGrid);

    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray leido = f.readAll();
    const QString resto =
        "<TR>\r\n<TD bgcolor='#F2F3F1' > A2 </TD>\r\n<TD bgcolor='#F2F3F1' > &#28450;&#23383; € </TD>\r\n"
        "<TD bgcolor='#FF0000' > 20,00 </TD>\r\n</TR>\r\n"
        "<TR>\r\n<TD bgcolor='white' >  </TD>\r\n<TD bgcolor='#FFFF00' > Total </TD>\r\n"
        "<TD bgcolor='#FFFF00' > 30,00 </TD>\r\n</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
    const QString pagina = kCabecera + "<BODY>\r\n<TABLE Border=0.5>\r\n"
                                       "<TR>\r\n<TD bgcolor='white' > Código </TD>\r\n<TD bgcolor='white' > Nombre </TD>\r\n"
                                       "<TD bgcolor='white' > Importe </TD>\r\n</TR>\r\n"
                                       "<TR>\r\n<TD bgcolor='white' > A1 </TD>\r\n"
                                       "<TD bgcolor='white' > Pérez &amp; &lt;Hijos&gt; </TD>\r\n"
                                       "<TD bgcolor='white' > 10,00 </TD>\r\n</TR>\r\n" + resto;
    EXPECT_EQ(leido.toStdString(), texto1252::codificar(pagina).toStdString());

    // The preview shows the table in its colours, the markup as text.
    EXPECT_EQ(Mensajes::pendientes(), 0);
    ASSERT_NE(impresa, nullptr);
    ASSERT_EQ(tabla.size(), 4);
    EXPECT_EQ(impresa->lineasCelda(1, 1), QStringList{"Pérez & <Hijos>"});
    EXPECT_EQ(impresa->lineasCelda(2, 1), QStringList{"漢字 €"});
    const struct {
        int fila, columna;
        QColor color;
    } colores[] = {{0, 0, Qt::white}, {1, 1, Qt::white},        {2, 0, QColor(0xF2, 0xF3, 0xF1)},
                   {2, 2, Qt::red},   {3, 0, Qt::white},        {3, 1, Qt::yellow}, {3, 2, Qt::yellow}};
    for (const auto& c : colores)
        EXPECT_EQ(fondoEn(c.fila, c.columna).name().toStdString(), c.color.name().toStdString()) << c.fila << "," << c.columna;
    // The colours were read without walking the grid: it stays on its cell.
    EXPECT_EQ(cambios, 0);
    EXPECT_EQ(g.MsFlexGrid->Row(), 1);
    EXPECT_EQ(g.MsFlexGrid->Col(), 1);
}

TEST_F(VistaPrevia, DosColumnasOMenosDanFilasVacias) {
    QvDbGridM g;
    g.MsFlexGrid->setCols(2);
    g.MsFlexGrid->setRows(2);
    esperarVista();
    g.VistaPreviaGrid(*g.MsFlexGrid);
    QStringList lineas;
    ASSERT_TRUE(texto1252::leerLineas(archivo(), lineas));
    EXPECT_EQ(lineas.mid(1), QStringList({"<TABLE Border=0.5>", "<TR>", "</TR>", "<TR>", "</TR>", "</TABLE>", "</BODY>", "</HTML>"}));
}

TEST_F(VistaPrevia, UnaCarpetaQueNoSePuedeEscribirLlegaAlCartelDeError) {
    // A folder that does not exist, and a file standing where the folder should be.
    QFile(ruta("archivo")).open(QIODevice::WriteOnly);
    for (const QString& carpeta : {ruta("no/existe"), ruta("archivo")}) {
        SCOPED_TRACE(carpeta.toStdString());
        qputenv("TMPDIR", carpeta.toLocal8Bit());
        QvDbGridM g;
        llenar(*g.MsFlexGrid);
        Mensajes::limpiar();
        Mensajes::encolarRespuesta(Respuesta::vbAbort);
        g.VistaPreviaGrid(*g.MsFlexGrid);
        ASSERT_EQ(Mensajes::registro().size(), 1);
        EXPECT_TRUE(Mensajes::registro().first().texto.contains("No se pudo escribir la vista previa"));
        EXPECT_FALSE(QFile::exists(carpeta + "/C1512202614305.htm"));
    }
}

TEST_F(VistaPrevia, UnEnlacePlantadoSeReemplazaSinTocarSuDestino) {
    ASSERT_TRUE(texto1252::escribir(ruta("victima.txt"), "intacto"));
    ASSERT_TRUE(QFile::link(ruta("victima.txt"), archivo()));
    QvDbGridM g;
    llenar(*g.MsFlexGrid);
    esperarVista();
    g.VistaPreviaGrid(*g.MsFlexGrid);
    QString victima;
    ASSERT_TRUE(texto1252::leer(ruta("victima.txt"), victima));
    EXPECT_EQ(victima, "intacto");
    EXPECT_FALSE(QFileInfo(archivo()).isSymLink());
    QString pagina;
    ASSERT_TRUE(texto1252::leer(archivo(), pagina));
    EXPECT_TRUE(pagina.startsWith("<HTML>"));
}

TEST_F(VistaPrevia, LaVistaPreviaSePideUnaVezMasYLuegoSeInforma) {
    QvDbGridM g;
    llenar(*g.MsFlexGrid);
    // One failed request: the second one opens the preview.
    WebBrowser::fallarProximasVistas(1);
    esperarVista();
    g.VistaPreviaGrid(*g.MsFlexGrid);
    EXPECT_EQ(Mensajes::pendientes(), 0);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().first().tipo, "Modal");

    // Two: the failure reaches the error box; "Ignorar" ends it quietly.
    Mensajes::limpiar();
    WebBrowser::fallarProximasVistas(2);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    g.VistaPreviaGrid(*g.MsFlexGrid);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().first().tipo, "MsgBox");

    // PreviaFinal alone passes the second failure to its caller.
    WebBrowser::fallarProximasVistas(2);
    EXPECT_THROW(g.PreviaFinal(), vb::ErrorVB);
    // With no page loaded there is nothing to preview.
    WebBrowser navegador;
    EXPECT_THROW(navegador.ExecWB(7, 0), vb::ErrorVB);
}

// A new user's preview of the equipment list on the demo database: the sheet
// shows the page as a browser does, and the grid is left as the user had it.
class VistaPreviaDemo : public PruebaDemoM {};

TEST_F(VistaPreviaDemo, LaListaDeEquiposEnVistaPrevia) {
    QWidget ventana;
    auto* g = new QvDbGridM(&ventana);
    (new QVBoxLayout(&ventana))->addWidget(g);
    g->setPrimaryKey("Codigo");
    g->setPageSize(20);
    g->setSQL("Select * from VT_PARA_MAPAS ");
    g->LoadQvDBGrid();
    ventana.resize(700, 380);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    // The user's place: scrolled down and sideways, a row chosen.
    FlexGrid& f = *g->MsFlexGrid;
    f.setRow(5), f.setCol(3), f.setRowSel(7), f.setColSel(4);
    f.asentar();
    f.verticalScrollBar()->setValue(f.verticalScrollBar()->maximum() / 2);
    f.horizontalScrollBar()->setValue(f.horizontalScrollBar()->maximum() / 3);
    QApplication::processEvents();
    const auto lugar = [&f] {
        return QList<int>{f.Row(), f.Col(), f.RowSel(), f.ColSel(), f.verticalScrollBar()->value(),
                          f.horizontalScrollBar()->value()};
    };
    const QList<int> antes = lugar();
    ASSERT_GT(antes[4], 0);
    ASSERT_GT(antes[5], 0);

    const TablaImpresa* impresa = nullptr;
    QImage hoja;
    Mensajes::encolarModal([&](QWidget* w) {
        w->resize(1000, 760);
        w->show();
        w->grab().save("/tmp/grillam_vistaprevia_demo.png");
        impresa = w->parentWidget()->findChild<WebBrowser*>("WebBrowser1")->pagina();
        hoja = qobject_cast<VistaImpresion*>(w)->imagenPagina(0, 96);
        return 0;
    });
    // The "V. Prev." button of the filter bar.
    auto* barra = g->findChild<QToolBar*>("Toolbar1");
    QAction* vista = nullptr;
    for (QAction* a : barra->actions())
        if (a->objectName() == "ViSTAPREVIA") vista = a;
    ASSERT_NE(vista, nullptr);
    QWidget* boton = barra->widgetForAction(vista);
    QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
    EXPECT_EQ(Mensajes::pendientes(), 0);
    ASSERT_NE(impresa, nullptr);

    // Whole words: each cell's lines are its text cut only at blanks.
    for (int r = 0; r < f.Rows(); ++r)
        for (int c = 1; c <= f.Cols() - 2; ++c) {
            const QString texto = f.TextMatrix(r, c).simplified();
            EXPECT_EQ(impresa->lineasCelda(r, c - 1).join(' '), texto) << r << "," << c;
        }
    // No selection on the sheet: the user's rows print as the others, in
    // their own colours, with no dark bar across them.
    for (int r : {antes[0], antes[2]}) {
        const QRect fila = impresa->celda(r, 0).united(impresa->celda(r, f.Cols() - 3)).toRect();
        int oscuros = 0;
        for (int y = fila.top() + 2; y < fila.bottom() - 1; ++y)
            for (int x = fila.left() + 2; x < fila.right() - 1; ++x) oscuros += qGray(hoja.pixel(x, y)) < 100;
        EXPECT_LT(oscuros, fila.width() * fila.height() / 5) << r;
    }
    // The grid as it was.
    QApplication::processEvents();
    EXPECT_EQ(lugar(), antes);
}
