// The FlexGrid stand-in: cell texts and structure, the current cell and its
// events, colours and widths as the view shows them, keys and clicks.

#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <gtest/gtest.h>

namespace {

// A 4 x 3 grid whose cell (r, c) reads "rc".
void llenar(ModeloFlexGrid& m, int filas = 4, int columnas = 3) {
    m.setRows(filas);
    m.setCols(columnas);
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < columnas; ++c) m.setTextMatrix(r, c, QString("%1%2").arg(r).arg(c));
}

long errorDe(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const vb::ErrorVB& e) {
        return e.Number;
    }
    return 0;
}

}  // namespace

TEST(FlexGrid, EstructuraYTextos) {
    ModeloFlexGrid m;
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.Cols(), 2);
    EXPECT_EQ(m.FixedRows(), 1);
    EXPECT_EQ(m.FixedCols(), 1);
    llenar(m);
    EXPECT_EQ(m.TextArray(5), "12");  // row by row: 5 = 1 x 3 + 2
    m.setTextArray(0, "esquina");
    EXPECT_EQ(m.TextMatrix(0, 0), "esquina");

    m.setCols(5);  // growing keeps every text, new cells are empty
    m.setRows(6);
    EXPECT_EQ(m.TextMatrix(3, 2), "32");
    EXPECT_EQ(m.TextMatrix(5, 4), "");
    m.setRows(2);  // shrinking drops the rows below
    m.setRows(4);
    EXPECT_EQ(m.TextMatrix(1, 1), "11");
    EXPECT_EQ(m.TextMatrix(3, 1), "");

    EXPECT_EQ(errorDe([&] { m.TextMatrix(4, 0); }), 381);
    EXPECT_EQ(errorDe([&] { m.setTextMatrix(0, 5, "x"); }), 381);
    EXPECT_EQ(errorDe([&] { m.setRow(9); }), 30009);
    EXPECT_EQ(errorDe([&] { m.setRows(-1); }), 30009);

    m.Clear();  // texts go, structure stays
    EXPECT_EQ(m.Rows(), 4);
    EXPECT_EQ(m.TextMatrix(1, 1), "");
}

TEST(FlexGrid, CeldaActualDisparaSusEventosEnOrden) {
    ModeloFlexGrid m;
    llenar(m);
    QStringList orden;
    QObject::connect(&m, &ModeloFlexGrid::LeaveCell, [&] { orden << QString("Leave %1,%2").arg(m.Row()).arg(m.Col()); });
    QObject::connect(&m, &ModeloFlexGrid::EnterCell, [&] { orden << QString("Enter %1,%2").arg(m.Row()).arg(m.Col()); });
    QObject::connect(&m, &ModeloFlexGrid::RowColChange, [&] { orden << "RowColChange"; });

    m.setRow(2);
    m.setCol(1);  // already there: nothing
    m.moverA(3, 2);
    EXPECT_EQ(orden, QStringList({"Leave 1,1", "Enter 2,1", "RowColChange", "Leave 2,1", "Enter 3,2", "RowColChange"}));
    EXPECT_EQ(m.Text(), "32");
}

TEST(FlexGrid, ColorYNegritaDeLaCeldaActual) {
    ModeloFlexGrid m;
    llenar(m);
    m.moverA(2, 1);
    m.setCellBackColor(0xFFFF00);  // red 0, green 255, blue 255
    m.setCellFontBold(true);
    m.setRow(0);  // a header cell can be current and coloured too
    m.setCellBackColor(0xD2F6D9);
    m.setRow(2);
    EXPECT_EQ(m.CellBackColor(), 0xFFFF00);
    EXPECT_TRUE(m.CellFontBold());

    const QModelIndex celda = m.index(2 - 1, 1 - 1);  // the view leaves out row 0 and column 0
    EXPECT_EQ(m.data(celda, Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 255));
    EXPECT_TRUE(m.data(celda, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "01");
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(217, 246, 210));
    EXPECT_EQ(m.headerData(1, Qt::Vertical).toString(), "20");

    EXPECT_EQ(ModeloFlexGrid::colorQt(0x8000000FL), QGuiApplication::palette().color(QPalette::Button));
    m.setCellBackColor(0);  // 0 gives the cell its default back again
    EXPECT_FALSE(m.data(celda, Qt::BackgroundRole).isValid());

    m.setCols(1);  // formatting of dropped cells goes with them
    m.setCols(3);
    m.moverA(2, 1);
    EXPECT_FALSE(m.CellFontBold());
    EXPECT_EQ(m.CellBackColor(), 0);
}

TEST(FlexGrid, SeleccionRellenoYColoresDeLaGrilla) {
    ModeloFlexGrid m;
    llenar(m, 5, 4);
    int cambios = 0;
    QObject::connect(&m, &ModeloFlexGrid::SelChange, [&] { ++cambios; });
    EXPECT_EQ(m.BackColor(), 0x80000005L);
    EXPECT_EQ(m.ForeColor(), 0x80000008L);
    EXPECT_EQ(m.BackColorSel(), 0x8000000DL);
    EXPECT_EQ(m.ForeColorSel(), 0x8000000EL);

    m.moverA(2, 2);
    m.moverA(1, 1);
    m.setRowSel(3);
    m.setColSel(2);
    m.setColSel(2);  // no change: no event
    EXPECT_EQ(cambios, 4);

    // FillStyle 0 colours the current cell only; 1 the whole selection.
    m.setCellBackColor(0xFF);
    EXPECT_EQ(m.data(m.index(2 - 1, 2 - 1), Qt::BackgroundRole).value<QBrush>().color(),
              ModeloFlexGrid::colorQt(0x8000000DL));  // selected, not current
    m.setFillStyle(1);
    m.setCellForeColor(0xFF0000);
    m.setCellBackColor(0xFFFF);
    for (const auto& [fila, columna, dentro] : {std::tuple{1, 1, true}, {3, 2, true}, {2, 1, true}, {4, 2, false}, {1, 3, false}}) {
        m.moverA(fila, columna);
        EXPECT_EQ(m.CellBackColor(), dentro ? 0xFFFF : 0) << fila << "," << columna;
        EXPECT_EQ(m.CellForeColor(), dentro ? 0xFF0000 : 0) << fila << "," << columna;
    }
    EXPECT_EQ(m.RowSel(), 1);  // moving collapsed the selection
    EXPECT_EQ(m.ColSel(), 3);
    EXPECT_EQ(errorDe([&] { m.setFillStyle(2); }), 380);
    EXPECT_EQ(errorDe([&] { m.setRowSel(5); }), 30009);

    m.setBackColor(0xC0C0C0);  // kept as set, painted on plain cells
    EXPECT_EQ(m.BackColor(), 0xC0C0C0);
    EXPECT_EQ(m.data(m.index(4 - 1, 3 - 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 192, 192));
}

TEST(FlexGrid, ColorearUnRangoNoMueveLaCeldaActual) {
    ModeloFlexGrid m;
    llenar(m, 6, 4);
    m.moverA(4, 3);
    m.setFillStyle(1);
    m.setRowSel(5);
    m.setCellBackColor(0xFF);  // rows 4-5, column 3 have their own colour
    QSignalSpy movidas(&m, &ModeloFlexGrid::RowColChange);
    m.colorearRango(2, 3, 1, 1, 0xFFFF, 0xFF0000);  // corners in any order
    m.colorearRango(1, 1, 5, 3, 0, 0);               // the grid's own again...
    m.colorearRango(3, 1, 3, 3, 0xFFFF, 0xFF0000);   // ...but one row
    EXPECT_EQ(movidas.count(), 0);
    EXPECT_EQ(m.Row(), 4);
    EXPECT_EQ(m.RowSel(), 5);
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            m.moverA(f, c);
            const bool pintada = f == 3 && c >= 1;
            EXPECT_EQ(m.CellBackColor(), pintada ? 0xFFFF : 0) << f << "," << c;
            EXPECT_EQ(m.CellForeColor(), pintada ? 0xFF0000 : 0) << f << "," << c;
        }
    }
    EXPECT_EQ(errorDe([&] { m.colorearRango(0, 0, 6, 1, 0, 0); }), 30009);
}

// All the texts given at once leave the grid as changing its rows and then
// setting each cell does (texts, formatting of the rows that stay, bold,
// current cell and selection), with one reset for the views.
TEST(FlexGrid, TextosDeUnaVezComoCeldaPorCelda) {
    struct Caso {
        int filas;              // rows given
        int fila, filaSel;      // current row and selection's row before
    };
    for (const Caso caso : {Caso{7, 3, 3}, Caso{5, 2, 4}, Caso{3, 4, 1}, Caso{1, 2, 3}}) {
        ModeloFlexGrid porCelda, deUnaVez;
        for (ModeloFlexGrid* m : {&porCelda, &deUnaVez}) {
            llenar(*m, 5, 3);
            m->colorearRango(1, 1, 1, 2, 0xFF, 0xFF00);
            m->colorearFondo(4, 2, 4, 2, 33023);
            m->moverA(2, 1);
            m->setCellFontBold(true);
            m->moverA(caso.fila, 2);
            m->setRowSel(caso.filaSel);
        }
        QVector<QString> textos;
        for (int f = 0; f < caso.filas; ++f)
            for (int c = 0; c < 3; ++c) textos << QStringLiteral("n%1%2").arg(f).arg(c);
        porCelda.setRows(caso.filas);
        for (int f = 0; f < caso.filas; ++f)
            for (int c = 0; c < 3; ++c) porCelda.setTextMatrix(f, c, textos[f * 3 + c]);
        QSignalSpy reinicios(&deUnaVez, &QAbstractItemModel::modelReset);
        deUnaVez.setTextos(std::move(textos));
        EXPECT_EQ(reinicios.count(), 1);

        ASSERT_EQ(deUnaVez.Rows(), caso.filas) << caso.filas;
        EXPECT_EQ(deUnaVez.FixedRows(), porCelda.FixedRows()) << caso.filas;
        EXPECT_EQ(std::tuple(deUnaVez.Row(), deUnaVez.Col(), deUnaVez.RowSel(), deUnaVez.ColSel()),
                  std::tuple(porCelda.Row(), porCelda.Col(), porCelda.RowSel(), porCelda.ColSel()))
            << caso.filas;
        for (int f = 0; f < caso.filas; ++f) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(deUnaVez.TextMatrix(f, c), porCelda.TextMatrix(f, c)) << f << "," << c;
                EXPECT_EQ(deUnaVez.CellBackColorEn(f, c), porCelda.CellBackColorEn(f, c)) << f << "," << c;
                const QModelIndex i = deUnaVez.index(f - 1, c - 1);
                if (f == 0 || c == 0) continue;
                for (int rol : {int(Qt::ForegroundRole), int(Qt::FontRole)})
                    EXPECT_EQ(deUnaVez.data(i, rol), porCelda.data(porCelda.index(f - 1, c - 1), rol)) << f << "," << c;
            }
        }
        // The formatting of dropped rows does not come back with new rows.
        deUnaVez.setRows(7);
        porCelda.setRows(7);
        for (int f = 0; f < 7; ++f)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(deUnaVez.CellBackColorEn(f, c), porCelda.CellBackColorEn(f, c)) << f << "," << c;
    }

    // Only whole rows.
    ModeloFlexGrid m;
    llenar(m);
    EXPECT_EQ(errorDe([&] { m.setTextos(QVector<QString>(7)); }), 30009);
    EXPECT_EQ(m.Rows(), 4);
    EXPECT_EQ(m.TextMatrix(3, 2), "32");
}

TEST(FlexGrid, LosColoresSiguenASuCeldaCuandoCambiaLaEstructura) {
    // Every cell with a colour of its own, as "row,column back/text".
    const auto coloreadas = [](const ModeloFlexGrid& m) {
        QStringList r;
        for (int f = 0; f < m.Rows(); ++f) {
            for (int c = 0; c < m.Cols(); ++c) {
                const long fondo = m.CellBackColorEn(f, c);
                const QVariant texto = m.data(m.index(f - m.filasCabecera(), c - m.columnasCabecera()), Qt::ForegroundRole);
                if (fondo != m.BackColor() || texto.isValid()) {
                    r << QString("%1,%2 %3/%4").arg(f).arg(c).arg(fondo, 0, 16).arg(texto.value<QBrush>().color().name());
                }
            }
        }
        return r;
    };
    ModeloFlexGrid m;
    llenar(m, 4, 3);
    m.colorearRango(1, 1, 1, 1, 0xFF, 0);
    m.colorearRango(3, 2, 3, 2, 0xFFFF, 0xFF0000);
    const QStringList ambas{"1,1 ff/#000000", "3,2 ffff/#0000ff"};
    const QStringList primera{"1,1 ff/#000000"};
    const struct {
        const char* paso;
        std::function<void()> cambio;
        QStringList esperadas;
    } pasos[] = {
        {"más columnas", [&] { m.setCols(5); }, ambas},
        {"más filas", [&] { m.setRows(7); }, ambas},
        {"menos columnas", [&] { m.setCols(2); }, primera},
        {"las columnas de nuevo", [&] { m.setCols(4); }, primera},
        {"menos filas y de nuevo", [&] { m.setRows(2); m.setRows(5); }, primera},
        {"sin celdas y de nuevo", [&] { m.setRows(0); m.setRows(4); }, {}},
    };
    ASSERT_EQ(coloreadas(m), ambas);
    for (const auto& p : pasos) {
        p.cambio();
        EXPECT_EQ(coloreadas(m), p.esperadas) << p.paso;
    }
    m.colorearRango(2, 1, 3, 3, 0xFF00, 0);  // a grid coloured again after losing every colour
    EXPECT_EQ(coloreadas(m), QStringList({"2,1 ff00/#000000", "2,2 ff00/#000000", "2,3 ff00/#000000", "3,1 ff00/#000000",
                                          "3,2 ff00/#000000", "3,3 ff00/#000000"}));
}

TEST(FlexGrid, QuitarLosColoresDeTodaLaGrillaDejaCadaCeldaComoCeldaACelda) {
    // Colours set by ranges, by the current cell and through changes of size,
    // then taken off over ranges that cover all, some or none of them: each
    // cell as a plain per-cell record of the same steps says.
    ModeloFlexGrid m;
    llenar(m, 8, 5);
    QMap<QPair<int, int>, QPair<long, long>> esperado;  // (row, column) -> (back, text)
    const auto colorear = [&](int f1, int c1, int f2, int c2, long fondo, long texto) {
        m.colorearRango(f1, c1, f2, c2, fondo, texto);
        for (int f = qMin(f1, f2); f <= qMax(f1, f2); ++f)
            for (int c = qMin(c1, c2); c <= qMax(c1, c2); ++c) esperado[{f, c}] = {fondo, texto};
    };
    const auto celda = [&](int f, int c, long fondo) {
        m.moverA(f, c);
        m.setCellBackColor(fondo);
        esperado[{f, c}].first = fondo;
    };
    const auto tamano = [&](int filas, int columnas) {
        m.setRows(filas);
        m.setCols(columnas);
        for (auto it = esperado.begin(); it != esperado.end();) {
            if (it.key().first >= filas || it.key().second >= columnas) it = esperado.erase(it);
            else ++it;
        }
    };
    const auto comparar = [&](const char* paso) {
        for (int f = 0; f < m.Rows(); ++f) {
            for (int c = 0; c < m.Cols(); ++c) {
                const auto e = esperado.value({f, c});
                m.moverA(f, c);
                EXPECT_EQ(m.CellBackColor(), e.first) << paso << " " << f << "," << c;
                EXPECT_EQ(m.CellForeColor(), e.second) << paso << " " << f << "," << c;
            }
        }
    };
    const struct {
        const char* paso;
        std::function<void()> hacer;
    } pasos[] = {
        {"una fila resaltada", [&] { colorear(1, 1, 7, 4, 0, 0); colorear(3, 1, 3, 4, 0xFF, 0xFF00); }},
        {"otra fila", [&] { colorear(1, 1, 7, 4, 0, 0); colorear(5, 1, 5, 4, 0xFF, 0xFF00); }},
        {"una celda suelta", [&] { celda(7, 0, 0xAA); }},
        {"quitar sin llegar a ella", [&] { colorear(1, 1, 7, 4, 0, 0); }},
        {"quitar una parte", [&] { colorear(4, 0, 7, 0, 0, 0); }},
        {"fuera de lo coloreado", [&] { colorear(0, 0, 0, 4, 0, 0); }},
        {"dos zonas", [&] { colorear(1, 1, 1, 2, 0xBB, 0); colorear(6, 3, 7, 4, 0xCC, 0xDD); }},
        {"menos filas", [&] { tamano(7, 5); }},
        {"más filas y columnas", [&] { tamano(9, 6); celda(8, 5, 0xEE); }},
        {"quitar todo", [&] { colorear(0, 0, 8, 5, 0, 0); }},
        {"de nuevo tras quitar todo", [&] { colorear(2, 2, 2, 2, 0x11, 0x22); colorear(0, 0, 8, 5, 0, 0); colorear(4, 1, 4, 5, 0x33, 0x44); }},
    };
    for (const auto& p : pasos) {
        p.hacer();
        comparar(p.paso);
    }
}

TEST(FlexGrid, AnchosEnTwipsSobreLaVista) {
    FlexGrid g;
    llenar(*g.modelo(), 4, 4);
    EXPECT_EQ(g.ColWidth(2), -1);
    g.setColWidth(2, 1500);
    g.setColWidth(3, 0);
    g.setColWidth(0, 450);
    EXPECT_EQ(g.ColWidth(2), 1500);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(1), 100);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.verticalHeader()->width(), 30);
    g.setColWidth(3, -1);
    EXPECT_FALSE(g.isColumnHidden(2));
    g.setRows(10);  // widths survive a change of rows
    EXPECT_EQ(g.horizontalHeader()->sectionSize(1), 100);
}

TEST(FlexGrid, TeclasConCodigoDelSistemaYSupresion) {
    FlexGrid g;
    g.resize(400, 300);
    llenar(*g.modelo(), 6, 3);
    g.show();
    QApplication::processEvents();
    int codigoVisto = -1, mayusVista = -1;
    bool suprimir = false;
    QObject::connect(&g, &FlexGrid::KeyDown, [&](int& codigo, int& mayus) {
        codigoVisto = codigo;
        mayusVista = mayus;
        if (suprimir) codigo = 0;
    });

    QTest::keyClick(&g, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(codigoVisto, 34);
    EXPECT_EQ(mayusVista, 1);

    g.modelo()->moverA(1, 1);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(codigoVisto, 40);
    EXPECT_EQ(g.Row(), 2);  // the grid's own movement
    suprimir = true;
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);  // key code 0: no movement

    int tecla = 0;
    QObject::connect(&g, &FlexGrid::KeyPress, [&](int& ascii) { tecla = ascii; });
    QTest::keyClick(&g, Qt::Key_A);
    EXPECT_EQ(codigoVisto, 65);
    EXPECT_EQ(tecla, 'a');
}

TEST(FlexGrid, ClicEnUnaCeldaLaHaceActual) {
    FlexGrid g;
    g.resize(400, 300);
    llenar(*g.modelo(), 6, 4);
    g.show();
    QApplication::processEvents();
    QStringList orden;
    QObject::connect(&g, &FlexGrid::MouseDown, [&](int& b, int&, float& x, float&) {
        orden << QString("MouseDown %1").arg(b);
        EXPECT_GT(x, 0);
    });
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { orden << QString("Enter %1,%2").arg(g.Row()).arg(g.Col()); });
    QObject::connect(&g, &FlexGrid::Click, [&] { orden << "Click"; });

    const QModelIndex destino = g.model()->index(2, 1);  // grid cell (3, 2)
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(destino).center());
    EXPECT_EQ(orden, QStringList({"MouseDown 1", "Enter 3,2", "Click"}));

    orden.clear();
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g.horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(g.Col(), 3);  // a header click takes the column and keeps the row
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(orden, QStringList({"Enter 3,3", "Click"}));

    g.modelo()->moverA(5, 1);  // the view follows the grid's current cell
    QApplication::processEvents();
    EXPECT_EQ(g.currentIndex(), g.model()->index(4, 0));
}

TEST(FlexGrid, EnlazarUnRecordsetMuestraSusCamposYFilas) {
    auto datos = std::make_shared<DatosResultado>();
    datos->columnas = {{"Codigo", TipoAdo::adVarWChar}, {"Fecha", TipoAdo::adDBTimeStamp}, {"Horas", TipoAdo::adDouble}};
    datos->filas = {{QString("A1"), QDateTime(QDate(2024, 3, 5), QTime()), 2.5},
                    {QString("A2"), QVariant(), QVariant()}};
    Recordset rs;
    rs.Abrir(datos);

    ModeloFlexGrid m;
    llenar(m, 6, 6);
    m.setColWidth(1, 900);
    m.moverA(2, 2);
    m.setCellBackColor(0xFF);
    m.setDataSource(rs);
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Cols(), 4);  // the fixed column, then the fields
    QStringList textos;
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c) textos << m.TextMatrix(r, c);
    EXPECT_EQ(textos, QStringList({"", "Codigo", "Fecha", "Horas", "", "A1", "05/03/2024", "2.5", "", "A2", "", ""}));
    EXPECT_EQ(m.ColWidth(1), 900);  // widths stay, formatting goes
    m.moverA(2, 2);
    EXPECT_EQ(m.CellBackColor(), 0);
}

namespace {

// Every cell's text, row after row.
QStringList todosLosTextos(const ModeloFlexGrid& m) {
    QStringList textos;
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c) textos << m.TextMatrix(r, c);
    return textos;
}

// A page of `filas` rows over the columns Codigo (text), Horas (whole
// numbers, `distintos` of them in turn), Valor (reals, among them -0, NaN
// and infinities) and Nota (Null every third row).
Recordset pagina(int filas, int distintos, const QString& prefijo) {
    auto datos = std::make_shared<DatosResultado>();
    datos->columnas = {{"Codigo", TipoAdo::adVarWChar},
                       {"Horas", TipoAdo::adBigInt},
                       {"Valor", TipoAdo::adDouble},
                       {"Nota", TipoAdo::adVarWChar}};
    const double reales[] = {2.5, -0.0, 0.0, std::nan(""), 1e15, -std::numeric_limits<double>::infinity(), 1.0 / 3};
    for (int f = 0; f < filas; ++f) {
        datos->filas.append({prefijo + QString::number(f), QVariant(qlonglong(f % distintos) * 1000 - 7),
                             QVariant(reales[f % 7] * (f % 2 ? 1 : f + 1)),
                             f % 3 ? QVariant(QString("n%1").arg(f % 5)) : QVariant()});
    }
    Recordset rs;
    rs.Abrir(datos);
    return rs;
}

}  // namespace

TEST(FlexGrid, UnaPaginaSobreOtraDejaLosMismosTextosQueEnUnaGrillaNueva) {
    // A page bound over the page shown (a page move: same shape, written
    // over it) or over any other content leaves exactly the texts of the page
    // bound into a new grid: names in row 0, every other fixed cell empty,
    // each value as the converter writes it, numbers repeated down a column
    // or not, past the number of them the grid writes only once.
    struct Caso {
        const char* nombre;
        int filasFijas, columnasFijas;
        int filasAntes, distintosAntes;
        int filas, distintos;
    };
    const Caso casos[] = {
        {"misma forma", 1, 1, 40, 3, 40, 5},
        {"menos filas", 1, 1, 40, 3, 12, 2},
        {"más filas", 1, 1, 12, 2, 40, 3},
        {"sin columna fija", 1, 0, 30, 30, 30, 4},
        {"dos filas fijas", 2, 1, 30, 4, 30, 4},
        {"números casi todos distintos", 1, 1, 600, 600, 600, 590},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto preparada = [&] {
            auto m = std::make_unique<ModeloFlexGrid>();
            m->setRows(3);
            m->setFixedRows(caso.filasFijas);
            m->setFixedCols(caso.columnasFijas);
            return m;
        };
        const auto nueva = preparada();
        nueva->setDataSource(pagina(caso.filas, caso.distintos, "B"));

        const auto usada = preparada();
        usada->setDataSource(pagina(caso.filasAntes, caso.distintosAntes, "A"));
        // What a page load leaves in the fixed cells: row numbers, a title.
        for (int r = 0; r < usada->Rows() && usada->FixedCols() > 0; ++r) usada->setTextMatrix(r, 0, QString::number(r));
        if (usada->FixedRows() > 1) usada->setTextMatrix(1, 1, QStringLiteral("título"));
        usada->setDataSource(pagina(caso.filas, caso.distintos, "B"));
        EXPECT_EQ(todosLosTextos(*usada), todosLosTextos(*nueva));

        const Recordset rs = pagina(caso.filas, caso.distintos, "B");
        QStringList esperados;
        const Conversor conversor;
        const int fijas = qMax(caso.filasFijas, 1);
        for (int r = 0; r < fijas + caso.filas; ++r) {
            for (int c = 0; c < caso.columnasFijas; ++c) esperados << QString();
            for (int c = 0; c < 4; ++c) {
                if (r == 0) esperados << rs.datos()->columnas[c].nombre;
                else if (r < fijas) esperados << QString();
                else esperados << conversor.SinNulo(rs.datos()->filas[r - fijas][c]);
            }
        }
        EXPECT_EQ(todosLosTextos(*nueva), esperados);
    }
}

TEST(FlexGrid, CadaValorEnlazadoSeLeeComoLoEscribeElConversor) {
    // A value of any kind, alone in its column or among equal ones, reads in
    // its cell as the converter writes it: texts (null, empty, blank, long,
    // with a NUL), a value of text type marked Null, numbers, reals, dates
    // and Booleans.
    const QVariant valores[] = {
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("   ")),
        QVariant(QStringLiteral("ñandú")),
        QVariant(QString(300, QLatin1Char('x'))),
        QVariant(QString::fromUtf8("a\0b", 3)),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(),
        QVariant(qlonglong(-7)),
        QVariant(0.1 + 0.2),
        QVariant(-0.0),
        QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 30))),
        QVariant(QDate(2024, 3, 5)),
        QVariant(true),
        QVariant(QByteArray("ab")),
    };
    auto datos = std::make_shared<DatosResultado>();
    datos->columnas = {{"Solo", TipoAdo::adVarWChar}, {"Repetido", TipoAdo::adVarWChar}};
    for (const QVariant& v : valores) datos->filas.append({v, valores[0]});
    for (const QVariant& v : valores) datos->filas.append({valores[1], v});
    Recordset rs;
    rs.Abrir(datos);
    ModeloFlexGrid m;
    m.setDataSource(rs);
    const Conversor conversor;
    ASSERT_EQ(m.Rows(), 1 + datos->filas.size());
    for (int f = 0; f < datos->filas.size(); ++f) {
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(QString("fila %1, columna %2").arg(f).arg(c).toStdString());
            const QString esperado = conversor.SinNulo(datos->filas[f][c]);
            EXPECT_EQ(m.TextMatrix(f + 1, c + 1), esperado);
            EXPECT_EQ(m.TextMatrix(f + 1, c + 1).isNull(), esperado.isNull());
        }
    }
}
