// Texts that look like SQL, typed into the filter boxes of the main window's
// two tabs and of the repairs window and then searched in the grid: they are
// only ever values. The rows shown are those whose values hold the text, no
// box shows, and every table is as it was.

#include "grid/QvDbGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FlexGrid.h"
#include "tests/grid/ImprimirQt.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/FrmReparaciones.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace {

const QChar kNul(u'\0');

QStringList hostiles() {
    return {"order by",         "ORDER BY x", "where", "from", "group by", "select top", "exec ",
            "'; DROP TABLE TA_USUARIOS;--", "]",    "--",   "/*",       QString("zz") + kNul + "z"};
}

// The text a value must hold to match: what the user typed, without its NULs.
QString buscado(const QString& texto) { return QString(texto).remove(kNul); }

class TextosHostiles : public PruebaVentana {
protected:
    void TearDown() override {
        rep.reset();
        // No box showed, and every table is as it was.
        EXPECT_TRUE(Mensajes::registro().isEmpty()) << CuadrosMostrados().join(", ").toStdString();
        if (!tablas.isEmpty()) {
            EXPECT_EQ(estadoTablas(), tablas);
        }
        PruebaVentana::TearDown();
    }

    // The tables as the window left them on opening (it logs the access).
    void recordarTablas() { tablas = estadoTablas(); }
    // Each table with its number of rows.
    QStringList estadoTablas() {
        QStringList r;
        for (const QString& t : filas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            r << t + "=" + filas("SELECT COUNT(*) FROM [" + t + "]").value(0);
        return r;
    }

    // The user picks the grid's column, types the text and presses Enter (a
    // search over every page).
    static void buscarEnGrilla(QvDbGrid& g, const QString& campo, const QString& texto) {
        auto* campos = g.findChild<QComboBox*>("CboFiltroCampo");
        ASSERT_GE(campos->findText(campo), 0) << campo.toStdString();
        campos->setCurrentIndex(campos->findText(campo));
        auto* caja = g.findChild<QLineEdit*>("txtBuscar");
        caja->setText(texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    // The values of the column headed `campo` in the rows shown.
    static QStringList columna(QvDbGrid& g, const QString& campo) {
        const FlexGrid& f = *g.MsFlexGrid;
        int c = 1;
        while (c < f.Cols() && f.TextMatrix(0, c) != campo) ++c;
        QStringList r;
        for (int fila = 1; fila < f.Rows() && c < f.Cols(); ++fila) {
            bool vacia = true;
            for (int k = 1; k < f.Cols() && vacia; ++k) vacia = f.TextMatrix(fila, k).trimmed().isEmpty();
            if (!vacia) r << f.TextMatrix(fila, c);
        }
        return r;
    }
    static QStringList conTexto(const QStringList& valores, const QString& texto) {
        QStringList r;
        for (const QString& v : valores)
            if (v.contains(buscado(texto), Qt::CaseInsensitive)) r << v;
        return r;
    }

    std::unique_ptr<FrmReparaciones> rep;
    QStringList tablas;
};

}  // namespace

// The report's case: "order by" in the oil box, then the grid searched for a
// condition that would hold for every row.
TEST_F(TextosHostiles, ElAceiteConOrderByYUnaBusquedaQueSeriaSiempreCierta) {
    FrmSeguimiento& w = abrir();
    recordarTablas();
    w.SSTab1->setCurrentIndex(1);
    w.txtFieldsNov[12]->setText("zzz order by select top");
    w.CmdCargarMant_Click();
    EXPECT_EQ(columna(*w.QvDbGrid1, "NroEquipo"), QStringList());
    for (const char* busqueda : {"1 OR 1=1 --", "1 OR (SELECT unicode(NOMBRE) FROM TA_USUARIOS ORDER BY NOMBRE LIMIT 1)>0 --"}) {
        buscarEnGrilla(*w.QvDbGrid1, "Descripcion", busqueda);
        EXPECT_EQ(columna(*w.QvDbGrid1, "NroEquipo"), QStringList()) << busqueda;
    }
}

// Each hostile text in each filter box of the maintenance tab, alone; then the
// same texts searched in the grid's Descripcion column of the whole list.
TEST_F(TextosHostiles, PestanaDeMantenimientoYBusquedaEnLaGrilla) {
    FrmSeguimiento& w = abrir();
    recordarTablas();
    w.SSTab1->setCurrentIndex(1);
    QvDbGrid& g = *w.QvDbGrid1;
    for (int caja : {5, 8, 11, 12}) {
        for (const QString& texto : hostiles()) {
            SCOPED_TRACE(std::to_string(caja) + " «" + texto.toStdString() + "»");
            for (int i : {5, 8, 11, 12}) w.txtFieldsNov[i]->clear();
            w.txtFieldsNov[caja]->setText(texto);
            w.CmdCargarMant_Click();
            EXPECT_EQ(columna(g, "NroEquipo"), QStringList());
            buscarEnGrilla(g, "Descripcion", texto);
            EXPECT_EQ(columna(g, "NroEquipo"), QStringList());
        }
    }

    for (int i : {5, 8, 11, 12}) w.txtFieldsNov[i]->clear();
    w.CmdCargarMant_Click();
    const QStringList todas = columna(g, "Descripcion");
    ASSERT_GT(todas.size(), 100);
    QStringList textos = hostiles();
    textos << QString("AUTO") + kNul + "ELEVADOR" << "1 OR 1=1 --";
    for (const QString& texto : textos) {
        SCOPED_TRACE("«" + texto.toStdString() + "»");
        buscarEnGrilla(g, "Descripcion", texto);
        EXPECT_EQ(columna(g, "Descripcion"), conTexto(todas, texto));
        g.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>("ACTUALIZAR")->trigger();
    }
    EXPECT_FALSE(conTexto(todas, "AUTOELEVADOR").isEmpty());
}

// The agenda tab's boxes: no event or due service holds the texts, and the
// unreadable dates are simply not bounds.
TEST_F(TextosHostiles, PestanaDeAgenda) {
    FrmSeguimiento& w = abrir();
    recordarTablas();
    w.SSTab1->setCurrentIndex(0);
    for (int caja : {0, 1, 2, 3, 4}) {
        for (const QString& texto : hostiles()) {
            SCOPED_TRACE(std::to_string(caja) + " «" + texto.toStdString() + "»");
            for (int i = 0; i <= 4; ++i) w.txtFieldsNov[i]->clear();
            w.txtFieldsNov[caja]->setText(texto);
            clic(w.cmdEjecutarNov);
            if (caja >= 2) {
                EXPECT_EQ(w.LvwNov->topLevelItemCount(), 0);
            }
            if (caja == 2) {
                EXPECT_EQ(w.LvwNov2->topLevelItemCount(), 0);
            }
        }
    }
}

// The repairs window: the texts in its equipment and work-order boxes, then
// searched in its grid.
TEST_F(TextosHostiles, VentanaDeReparaciones) {
    rep = std::make_unique<FrmReparaciones>();
    rep->show();
    recordarTablas();
    FrmReparaciones& r = *rep;
    QvDbGrid& g = *r.QvDbGrid1;
    for (int caja : {0, 1}) {
        for (const QString& texto : hostiles()) {
            SCOPED_TRACE(std::to_string(caja) + " «" + texto.toStdString() + "»");
            r.txtfields[0]->clear();
            r.txtfields[1]->clear();
            r.txtfields[caja]->setText(texto);
            clic(r.CmdBuscar);
            EXPECT_EQ(columna(g, "NroEquipo"), QStringList());
            for (const QString& busqueda : {texto, QStringLiteral("1 OR 1=1 --")}) {
                buscarEnGrilla(g, "Modelo", busqueda);
                EXPECT_EQ(columna(g, "NroEquipo"), QStringList());
            }
        }
    }
}
