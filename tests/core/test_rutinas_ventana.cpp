/*
 * Tests the window helpers with real Qt widgets: saved column widths and positions, the status
 * bar, toolbar style, the waiting loop and the progress bar drawing. The column and status bar
 * tests go through the database fixture, because their settings and cash box are stored in tables,
 * while the others need only widgets. Controls are found by object name, so the tests name them as
 * the helpers expect. Widths are in twips, 15 to a pixel here.
 */
#include "core/BarraEstado.h"
#include "core/ColumnasLista.h"
#include "core/DibujarAvance.h"
#include "core/Esperar.h"
#include "core/EstiloFormulario.h"
#include "core/Globales.h"
#include "platform/Sistema.h"
#include "tests/core/BaseEsquema.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

// Q_OBJECT gives the class its own name in Qt's meta-object; without it className() would report
// QWidget. Being defined in a .cpp, it also needs the .moc include at the end.
class FRMMDI : public QWidget {
    Q_OBJECT
};

namespace {
class RutinasVentana : public PruebaConEsquema {
protected:
    // The tracking window's event list, `ancho` pixels wide, for user ANA.
    static QTreeWidget* listaDeAna(QWidget& ventana, int ancho) {
        // The window's and the list's object names are part of the key of the saved rows, so they
        // must match those written by guardar(). The window owns the list.
        ventana.setObjectName("FrmSeguimiento");
        auto* lista = new QTreeWidget(&ventana);
        lista->setObjectName("lvwNov");
        lista->resize(ancho, 100);
        gUsuarioLogeado = "ANA";
        return lista;
    }

    // The row is always for the column Hora. The values are pasted between quotes without
    // escaping, so they must not contain an apostrophe.
    void guardar(const QString& usuario, const QString& propiedad, const QString& valor) {
        ejecutar(QString("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, "
                         "VALOR) VALUES ('FrmSeguimiento', '%1', 'ListView', 'lvwNov', 'Hora', '%2', '%3')")
                     .arg(usuario, propiedad, valor));
    }
};
}  // namespace

// Positions count from 1 and titles compare without case or outer blanks. A title that is not
// found gives one past the last column, 6 for five columns.
TEST(ColumnasLista, IndiceColumnaPorTitulo) {
    QTreeWidget lista;
    lista.setHeaderLabels({"Fecha", "HORA", "Cliente", "Equipo", "Estado"});
    EXPECT_EQ(IndiceColumna("  fecha  ", lista), 1);
    EXPECT_EQ(IndiceColumna("Hora", lista), 2);
    EXPECT_EQ(IndiceColumna("Tecnico", lista), 6);
}

TEST_F(RutinasVentana, AnchoYPosicionGuardadosPorUsuario) {
    QWidget ventana;
    QTreeWidget* lista = listaDeAna(ventana, 60);  // 900 twips

    EXPECT_EQ(LeerAnchoColumna(ventana, "LVWNOV", "Hora", 1200), 1200);  // nothing saved
    EXPECT_EQ(LeerPosicionColumna(ventana, "lvwNov", "Hora", 3), 3);
    EXPECT_EQ(LeerAnchoColumna(ventana, "otra", "Hora", 1200), 1200);     // no such control

    guardar("ANA", "ColWidth", " 450 ");
    guardar("ANA", "ColPosition", "2");
    guardar("BETO", "ColWidth", "100");
    EXPECT_EQ(LeerAnchoColumna(ventana, "lvwNov", "Hora", 1200), 450);
    EXPECT_EQ(LeerPosicionColumna(ventana, "lvwNov", "hora", 3), 2);

    // 5000 is wider than the 900-twip control, so a third of it, 300, is used instead. The earlier
    // 450 also exceeds a third but fits the control, so it was returned as saved.
    ejecutar("UPDATE TA_CONFIG_FORM SET VALOR = '5000' WHERE USUARIO = 'ANA' AND PROPIEDAD = 'ColWidth'");
    EXPECT_EQ(LeerAnchoColumna(ventana, "lvwNov", "Hora", 1200), 300);  // a third of the control
    // A control without width would make a third of it zero; the result is then 10, so the column
    // never disappears.
    lista->resize(0, 100);
    EXPECT_EQ(LeerAnchoColumna(ventana, "lvwNov", "Hora", 1200), 10);

    ejecutar("UPDATE TA_CONFIG_FORM SET VALOR = 'ancho' WHERE USUARIO = 'ANA'");
    EXPECT_EQ(LeerAnchoColumna(ventana, "lvwNov", "Hora", 1200), 1200);
    EXPECT_EQ(LeerPosicionColumna(ventana, "lvwNov", "Hora", 3), 3);

    // Even without the table the caller gets its default and no exception.
    ejecutar("DROP TABLE TA_CONFIG_FORM");
    EXPECT_EQ(LeerAnchoColumna(ventana, "lvwNov", "Hora", 1200), 1200);
}

// A list's columns read at once answer as each read alone: the first row by
// id of each column and setting, names compared as the table compares them,
// a text that is no number leaving the default, another user's rows unseen.
TEST_F(RutinasVentana, LosAjustesDeVariasColumnasJuntasComoUnoAUno) {
    QWidget ventana;
    listaDeAna(ventana, 200);  // 3000 twips
    // Hora has two widths and the first row wins, so 450 and not 700. Detalle has only another
    // user's width and an unrelated setting, so both its answers are the defaults.
    const char* filas[][4] = {
        {"ANA", "Hora", "ColWidth", "450"},       {"ANA", "HORA", "ColWidth", "700"},
        {"ANA", "hora", "colposition", "4"},      {"ANA", "Cuenta", "ColWidth", "ancho"},
        {"ANA", "Cuenta", "ColPosition", " 2 "},  {"ANA", "Tarea", "ColWidth", "9000"},
        {"BETO", "Detalle", "ColWidth", "100"},   {"ANA", "Detalle", "Visible", "0"},
    };
    for (const auto& f : filas)
        ejecutar(QString("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, "
                         "VALOR) VALUES ('FrmSeguimiento', '%1', 'ListView', 'lvwNov', '%2', '%3', '%4')")
                     .arg(f[0], f[1], f[2], f[3]));
    const QStringList campos = {"Hora", "Cuenta", "Tarea", "Detalle"};
    // The settings of all the listed columns are loaded here once; ancho() and posicion() then
    // answer from them.
    const AjustesColumnas juntos(ventana, "LVWNOV", campos);
    // Width and position per column, with defaults 1200 and 7. Cuenta's width is not a number, so
    // it stays 1200. Tarea's 9000 exceeds the 3000-twip control and becomes 3000 / 3 = 1000.
    const long esperados[][2] = {{450, 4}, {1200, 2}, {1000, 7}, {1200, 7}};
    for (int i = 0; i < campos.size(); ++i) {
        EXPECT_EQ(juntos.ancho(campos[i], 1200), esperados[i][0]) << campos[i].toStdString();
        EXPECT_EQ(juntos.posicion(campos[i], 7), esperados[i][1]) << campos[i].toStdString();
        EXPECT_EQ(LeerAnchoColumna(ventana, "lvwNov", campos[i], 1200), esperados[i][0]) << campos[i].toStdString();
        EXPECT_EQ(LeerPosicionColumna(ventana, "lvwNov", campos[i], 7), esperados[i][1]) << campos[i].toStdString();
    }
    // A column that was not asked for at construction gives the default.
    EXPECT_EQ(juntos.ancho("Otra", 55), 55);
}

TEST_F(RutinasVentana, BarraDeEstadoPorClaves) {
    QStatusBar barra;
    // Each label is filled according to its object name, which acts as the panel's key.
    for (const char* clave : {"MENSAJE", "SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION"}) {
        auto* l = new QLabel(&barra);
        l->setObjectName(clave);
        barra.addWidget(l);
    }
    const auto texto = [&](const char* clave) { return barra.findChild<QLabel*>(clave)->text(); };
    // With no cash box chosen, the call falls back to box 1 and adds its row to V_TA_CAJAS, with
    // the id padded to four characters.
    gCaja.clear();
    CargarBarraEstado(barra, "Listo");
    EXPECT_EQ(texto("MENSAJE"), "Listo");
    EXPECT_EQ(texto("SERVER"), "Srv: sqlite");
    EXPECT_EQ(texto("USUARIO"), "Uid: ANA");
    EXPECT_EQ(texto("BASEDEDATOS"), "Db: " + rutaBase());
    EXPECT_EQ(barra.findChild<QLabel*>("BASEDEDATOS")->toolTip(), "Db: " + rutaBase());
    EXPECT_EQ(gCaja, "1");
    EXPECT_EQ(filas("SELECT IdCajas, Descripcion FROM V_TA_CAJAS"), QStringList({"   1|CAJA 1"}));
    EXPECT_EQ(texto("CAJA"), "1 CAJA 1");
    EXPECT_EQ(texto("VERSION"), "V." + Sistema().Version());

    // A second call only changes the message; the cash box row is not added again.
    gAccesoDatos().setNombreUsuario("BETO");
    CargarBarraEstado(barra, "Otra cosa");
    EXPECT_EQ(texto("MENSAJE"), "Otra cosa");
    // The user has changed in the access object, but the label keeps the old name because it was
    // already filled.
    EXPECT_EQ(texto("USUARIO"), "Uid: ANA");
    // A bar with a single lower-case label shows that keys match regardless of case and that
    // missing panels are tolerated.
    QStatusBar otra;
    auto* caja = new QLabel(&otra);
    caja->setObjectName("caja");
    CargarBarraEstado(otra, "");
    EXPECT_EQ(caja->text(), "1 CAJA 1");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_TA_CAJAS"), QStringList({"1"}));
}

TEST(EstiloFormulario, EstiloDeBarrasSalvoEnElMarcoMdi) {
    gEstiloBarra = 2;
    QWidget ventana;
    auto* barra = new QToolBar(&ventana);
    barra->setObjectName("barrautil1");
    // Both toolbar names are recognised and receive the style, while the bar named Otra must be
    // left alone. An invalid property means that it was never set.
    auto* otra = new QToolBar(&ventana);
    otra->setObjectName("TBarRep1");
    auto* ajena = new QToolBar(&ventana);
    ajena->setObjectName("Otra");
    AplicarEstiloFormulario(ventana);
    EXPECT_EQ(barra->property("StyleBar").toInt(), 2);
    EXPECT_EQ(otra->property("StyleBar").toInt(), 2);
    EXPECT_FALSE(ajena->property("StyleBar").isValid());

    // Same kind of toolbar name, but inside the MDI frame, where the style must not be applied.
    FRMMDI marco;
    auto* delMarco = new QToolBar(&marco);
    delMarco->setObjectName("Barrautil1");
    AplicarEstiloFormulario(marco);
    EXPECT_FALSE(delMarco->property("StyleBar").isValid());
}

TEST(Esperar, DejaCorrerLosEventosMientrasEspera) {
    bool corrio = false;
    // The timer can only fire if Esperar processes events while it waits; a plain sleep would
    // leave corrio false.
    QTimer::singleShot(20, [&] { corrio = true; });
    QElapsedTimer reloj;
    reloj.start();
    Esperar(100);
    EXPECT_GE(reloj.elapsed(), 100);
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_TRUE(corrio);

    bool inmediato = false;
    QTimer::singleShot(0, [&] { inmediato = true; });
    // A wait of zero still has to let pending events run once.
    Esperar(0);
    EXPECT_TRUE(inmediato);
}

TEST(DibujarAvance, LaBarraInvierteLoQueCubre) {
    QLabel caja;
    caja.resize(200, 20);
    QPalette p = caja.palette();
    p.setColor(caja.backgroundRole(), Qt::white);
    p.setColor(caja.foregroundRole(), Qt::black);
    caja.setPalette(p);
    // The mask drops the alpha byte so that colours compare as plain RRGGBB.
    const auto pixel = [&](int x, int y) { return caja.pixmap().toImage().pixelColor(x, y).rgb() & 0xFFFFFF; };
    // Glyph edges are smoothed: a text pixel is one near the text's colour.
    const auto cerca = [&](int x, int y, QRgb color) {
        const QColor c(pixel(x, y)), e(color);
        return qAbs(c.red() - e.red()) < 64 && qAbs(c.green() - e.green()) < 64 && qAbs(c.blue() - e.blue()) < 64;
    };

    // Colour 255 has red in its low byte, as in Windows colours, and so reads back as FF0000 in
    // Qt. Half of 200 pixels puts the bar's edge at x = 100, which splits the two searches below.
    DibujarAvance(caja, 50, 255, "Exportando");
    EXPECT_EQ(pixel(2, 2), 0xFF0000u);      // white under a red bar stays red
    EXPECT_EQ(pixel(197, 2), 0xFFFFFFu);    // past the bar the box is untouched
    // Where the glyphs fall depends on the font, so the whole box is searched for at least one
    // pixel of each text colour instead of testing fixed points.
    bool hayTextoInvertido = false, hayTexto = false;
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 20; ++y) {
            hayTextoInvertido |= x < 100 && cerca(x, y, 0x00FFFFu);  // black text under red reads as cyan
            hayTexto |= x >= 100 && cerca(x, y, 0u);
        }
    }
    EXPECT_TRUE(hayTextoInvertido);
    EXPECT_TRUE(hayTexto);

    // Zero percent must also wipe the bar drawn before, and 100 must reach the right-hand side
    // that stayed white at 50.
    DibujarAvance(caja, 0, 255, "");
    EXPECT_EQ(pixel(2, 2), 0xFFFFFFu);
    DibujarAvance(caja, 100, 255, "");
    EXPECT_EQ(pixel(197, 2), 0xFF0000u);
}

#include "test_rutinas_ventana.moc"
