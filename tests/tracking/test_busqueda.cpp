// The maintenance search (F9) on the demo database: its statement, the
// recalculation before it, the colours of the loaded rows and the map of the
// listed equipment.

#include "core/FhOcx.h"
#include "grid/QvDbGrid.h"
#include "maps/FrmMapa.h"
#include "maps/InstanciaMapa.h"
#include "maps/VistaLista.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/Texto1252.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/Anchos.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/BusquedaMantenimiento.h"
#include "tracking/MapaEquipos.h"
#include "tracking/V_MA_MANT.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <sqlite3.h>

namespace {

const QString kFiltroFijo = QStringLiteral(" WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 ");
const QString kColumnas = QStringLiteral(
    "SELECT Clasificacion,NombreCuenta,Localidad,UsoDiario,Codigo as NroEquipo,Matricula,Descripcion,Modelo,"
    "TipoAceite,HsActuales,FhUltimoMantenimiento,TUltMantenimiento,ProximoMp1,TipoMP1,OTReparacion,Ubicacion,"
    "Localidad,Cuenta FROM VT_MANTENIMIENTOS_PRO ");

QString rango(const QString& desde, const QString& hasta) {
    return QStringLiteral(" AND ( ProximoMp1>='%1' AND Proximomp1<='%2 23:59:59') ").arg(desde, hasta);
}

class Busqueda : public PruebaVentana {
protected:
    void TearDown() override {
        liberarFrmMapa();
        PruebaVentana::TearDown();
    }
    FlexGrid& grilla() { return *ventana->QvDbGrid1->MsFlexGrid; }
    CajaTexto* caja(const char* campo) {
        for (CajaTexto* c : ventana->txtFieldsNov)
            if (c->DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return c;
        return nullptr;
    }
    // The codes listed in the grid, trimmed.
    QStringList listados() {
        QStringList r;
        const int c = ventana->BuscarColumnaGrilla("NroEquipo");
        for (int f = 1; f < grilla().Rows(); ++f) r << grilla().TextMatrix(f, c).trimmed();
        return r;
    }
    int fila(const QString& codigo) { return int(listados().indexOf(codigo)) + 1; }
    long color(int f, int c) {
        grilla().setRow(f);
        grilla().setCol(c);
        return grilla().CellBackColor();
    }
    long color(const QString& codigo, const char* encabezado) {
        return color(fila(codigo), ventana->BuscarColumnaGrilla(encabezado));
    }
    QString siguiente(const QString& codigo) {
        return filas("SELECT FhProximoMantenimiento FROM V_MA_MANTENIMIENTOS WHERE LTRIM(CODIGO)='" + codigo + "'").value(0);
    }
    // A statement run on the file past the program's engine, which would refuse it.
    void crudo(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta("data/demo.db").toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

}  // namespace

TEST_F(Busqueda, LaSentenciaSegunLosFiltros) {
    FrmSeguimiento& w = abrir();
    const struct {
        const char *cuenta, *codigo, *clase, *aceite, *desde, *hasta, *tipo;
        QString terminos;
        bool todo;  // the date control switched to "Todo"
    } casos[] = {
        {"", "", "", "", "", "", " ", rango("01/01/1990", "31/12/2220"), true},
        {"", "", "", "", "01/03/2025", "", "", rango("01/03/2025", "31/12/2220"), false},
        {"", "", "", "", "", "31/03/2025", "", rango("01/01/1990", "31/03/2025"), false},
        {"", "", "", "", "01/03/2025", "31/03/2025", "Mp Comun",
         rango("01/03/2025", "31/03/2025") + "AND TipoMP1='Mp Comun' ", false},
        {"O'Brien", "", "", "", "", "", "", " AND CUENTA = 'O''Brien' " + rango("01/01/1990", "31/12/2220"), true},
        {"", "17", "1", " SAE30 ", "", "", "",
         " AND CODIGO = '                       17'  AND IdClasificacion = '   1'  AND LTRIM(RTRIM(Aceite)) = 'SAE30' " +
             rango("01/01/1990", "31/12/2220"),
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.terminos.toStdString());
        caja("Cuentasn")->setText(c.cuenta);
        caja("Mantenimienton")->setText(c.codigo);
        caja("IdClasificacion")->setText(c.clase);
        caja("IDAceite")->setText(c.aceite);
        w.FhOcx1->CargarPeriodo("Fecha", "", "");
        w.FhOcx1->Fh_Desde = c.desde;
        w.FhOcx1->Fh_Hasta = c.hasta;
        w.CmbTipMP->setCurrentIndex(w.CmbTipMP->findText(c.tipo));
        w.CmdCargarMant_Click();
        EXPECT_EQ(w.QvDbGrid1->SQL().toStdString(),
                  // The grid keeps the text with a blank after it.
                  (kColumnas + kFiltroFijo + c.terminos + " ORDER BY CODIGO  ").toStdString());
        EXPECT_EQ(w.FhOcx1->CmbComboFH()->currentText() == "Todo", c.todo);
        if (c.todo) {
            EXPECT_EQ(w.FhOcx1->txtFechas(0)->text(), "01/01/1990");
            EXPECT_EQ(w.FhOcx1->txtFechas(1)->text(), "31/12/2220");
        }
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

// Suspended equipment and equipment without daily use are recalculated but
// never listed, nor is one without a next service.
TEST_F(Busqueda, LaBusquedaConRecalculo) {
    FrmSeguimiento& w = abrir();
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento='01/01/2001' WHERE LTRIM(CODIGO) IN ('00512','00017')");
    w.chkCalcular->setChecked(true);
    Mensajes::encolarRespuesta(Respuesta::vbOK);  // 00511: 8.5 hours a day fall between two bands
    w.CmdCargarMant_Click();
    ASSERT_EQ(CuadrosMostrados(), QStringList{"MsgBox:ERROR"});

    const QStringList l = listados();
    EXPECT_TRUE(l.contains("00017"));
    for (const char* nunca : {"00510", "00512", "00601"}) EXPECT_FALSE(l.contains(nunca)) << nunca;
    EXPECT_NE(siguiente("00512"), "2001-01-01T00:00:00.000");
    EXPECT_NE(siguiente("00017"), "2001-01-01T00:00:00.000");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM VT_MANTENIMIENTOS_PRO WHERE ProximoMP1 IS NULL AND LTRIM(Codigo)='00601'"),
              QStringList{"1"});
    EXPECT_EQ(l, [&] {
        QStringList r = l;
        r.sort();
        return r;
    }());
    EXPECT_EQ(grilla().TextMatrix(0, 18), "Cuenta");
    EXPECT_EQ(w.QvDbGrid1->PageSize(), 5000);

    // Only the code asked for.
    QFile::remove(RutaLogMantenimiento());
    w.TxtRecalcularCodigo->setText(" 00017 ");
    w.CmdCargarMant_Click();
    QStringList log;
    texto1252::leerLineas(RutaLogMantenimiento(), log);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith("WHERE CODIGO='                    00017'")) << log[0].toStdString();
}

// A box raised by the recalculation finds its notice painted on the screen
// with the equipment it stopped at, though the loop updates the notice only
// now and then.
TEST_F(Busqueda, ElAvisoDetrasDeUnaCajaEstaPintado) {
    FrmSeguimiento& w = abrir();
    w.chkCalcular->setChecked(true);
    QString linea;
    QImage pantalla;
    QRect lugar;
    Mensajes::encolarRespuesta(Respuesta::vbOK, [&] {
        QWidget* aviso = nullptr;
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v->objectName() == "Lbf_CtrlDisplay" && v->isVisible()) aviso = v;
        ASSERT_NE(aviso, nullptr);
        const auto* segunda = aviso->findChild<QLabel*>("LblCtrol_1");
        linea = segunda->text();
        lugar = segunda->geometry();
        pantalla = aviso->screen()->grabWindow(aviso->winId()).toImage();
    });
    w.CmdCargarMant_Click();
    ASSERT_EQ(CuadrosMostrados(), QStringList{"MsgBox:ERROR"});
    EXPECT_EQ(linea, "00511");
    pantalla.save("/tmp/aviso_detras_de_caja.png");
    int oscuros = 0;
    for (int y = lugar.top(); y <= lugar.bottom(); ++y)
        for (int x = lugar.left(); x <= lugar.right(); ++x) oscuros += qGray(pantalla.pixel(x, y)) < 100;
    EXPECT_GT(oscuros, 20);
}

// A last service that is no date: the calculation's error goes to the error
// box; 4 runs it again, 5 goes on to the search, another answer stops it.
TEST_F(Busqueda, UnaFechaIlegibleAlRecalcular) {
    FrmSeguimiento& w = abrir();
    crudo("UPDATE V_MA_MANTENIMIENTOS SET FhUltimoMantenimiento='abc' WHERE LTRIM(CODIGO)='00017'");
    w.chkCalcular->setChecked(true);
    w.TxtRecalcularCodigo->setText("00017");
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    w.CmdCargarMant_Click();
    EXPECT_EQ(CuadrosMostrados(), (QStringList{"MsgBox:Error", "MsgBox:Error"}));
    EXPECT_TRUE(listados().contains("00017"));

}

// Leaving the recalculation of every equipment at a failure keeps what was
// calculated before it, committed, and leaves no transaction open.
TEST_F(Busqueda, SalirDelRecalculoConservaLoCalculado) {
    FrmSeguimiento& w = abrir();
    const QString ultimo = filas("SELECT MAX(rowid) FROM V_MA_MANTENIMIENTOS").value(0);
    crudo(("UPDATE V_MA_MANTENIMIENTOS SET FhUltimoMantenimiento='abc' WHERE rowid=" + ultimo).toUtf8().constData());
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET HsDiario=8 WHERE LTRIM(CODIGO)='00511'");
    ejecutar("DELETE FROM V_MA_MANTENIMIENTOS_AUX");
    w.chkCalcular->setChecked(true);
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    w.CmdCargarMant_Click();
    EXPECT_EQ(CuadrosMostrados(), QStringList{"MsgBox:Error"});
    EXPECT_FALSE(w.QvDbGrid1->isEnabled());
    QStringList log;
    texto1252::leerLineas(RutaLogMantenimiento(), log);
    const long calculados = long(log.count("OK"));
    EXPECT_GT(calculados, 100);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta("data/demo.db").toUtf8().constData(), &db), SQLITE_OK);
    registrarExtensiones(db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS_AUX", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(st, 0), calculados);
    sqlite3_finalize(st);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(Busqueda, UnCodigoEscritoSinEnterNoListaNada) {
    FrmSeguimiento& w = abrir();
    caja("Mantenimienton")->setText("NO'EXISTE");
    w.CmdCargarMant_Click();
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_TRUE(listados().join("").isEmpty());
}

// The colours of the demo's flagged equipment, found by header.
TEST_F(Busqueda, LosColoresDeLaGrilla) {
    FrmSeguimiento& w = abrir();
    w.CmdCargarMant_Click();
    const long oro = 0x00D7FF, plata = 0xC0C0C0, reparacion = 0x80FF, ktr = 0xFF8080, abono = 0xFFFF00;
    // A cell without a colour of its own keeps its row's shading.
    const auto sinColor = [&](const char* codigo) { return color(fila(codigo), w.BuscarColumnaGrilla("Modelo")); };
    EXPECT_EQ(color("00017", "Clasificacion"), plata);
    EXPECT_EQ(color("00123", "Clasificacion"), oro);
    EXPECT_EQ(color("00123", "Matricula"), ktr);
    EXPECT_EQ(color("00246", "Descripcion"), abono);
    EXPECT_EQ(color("00246", "Matricula"), sinColor("00246"));
    for (const char* c : {"NombreCuenta", "NroEquipo", "Modelo", "Cuenta", "OTReparacion"})
        EXPECT_EQ(color("00311", c), reparacion) << c;
    EXPECT_NE(color("00311", "Clasificacion"), reparacion);
}

// The colouring on a grid laid out by hand: a classification found, with
// colour 0, not found; a repair row keeping its KTR, ABONO and classification
// cells; the same when a column choice moves the columns.
TEST_F(Busqueda, ElColoreoBuscaLasColumnasPorEncabezado) {
    abrir();
    const QStringList estandar = {"", "Clasificacion", "NroEquipo", "Matricula", "Descripcion", "TipoMP1", "OTReparacion"};
    const QStringList movida = {"", "OTReparacion", "Descripcion", "NroEquipo", "TipoMP1", "Matricula", "Clasificacion"};
    const QStringList filasGrilla[] = {
        // Clasificacion, NroEquipo, Matricula, Descripcion, TipoMP1, OTReparacion
        {"ORO", "1", "KTR-1", "X ABONO", "Mp Comun", "000300000045A"},
        {"SIN CLASIFICAR", "2", "ab-ktr", "abono", "", ""},
        {"NO EXISTE", "3", "AB123", "BOMBA", "", ""},
        {"", "4", "", "", "", "x"},
    };
    constexpr long N = -1;  // no colour of its own
    const long esperado[4][6] = {
        {0x00D7FF, 0x80FF, 0xFF8080, 0xFFFF00, 0x80FF, 0x80FF},
        {N, N, 0xFF8080, 0xFFFF00, N, N},
        {N, N, N, N, N, N},
        {N, 0x80FF, 0x80FF, 0x80FF, 0x80FF, 0x80FF},
    };
    for (const QStringList& encabezados : {estandar, movida}) {
        SCOPED_TRACE(encabezados.join(",").toStdString());
        FlexGrid& g = grilla();
        g.Clear();
        g.setCols(7);
        g.setRows(5);
        for (int c = 0; c < 7; ++c) g.setTextMatrix(0, c, encabezados[c]);
        for (int f = 1; f <= 4; ++f) {
            for (int i = 0; i < 6; ++i)
                g.setTextMatrix(f, int(encabezados.indexOf(estandar[i + 1])), filasGrilla[f - 1][i]);
        }
        const long sinColor = color(1, 0);
        AvisoProgreso aviso("Cargando..");
        EXPECT_EQ(ColorearMantenimientos(g, aviso), FinPaso::Hecho);
        for (int f = 1; f <= 4; ++f) {
            for (int i = 0; i < 6; ++i) {
                const long e = esperado[f - 1][i];
                EXPECT_EQ(color(f, int(encabezados.indexOf(estandar[i + 1]))), e == N ? sinColor : e)
                    << "fila " << f << " " << estandar[i + 1].toStdString();
            }
        }
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

// The row of the column choice is shared by every grid of the run: one saved
// in another grid, naming columns this search lacks, counts as none.
TEST_F(Busqueda, UnaEleccionDeColumnasDeOtraGrillaMuestraTodas) {
    FrmSeguimiento& w = abrir();
    {
        QvDbGrid otra;
        otra.setCamposSel("NroOrden, Cliente");
        otra.GrabaCampos();
    }
    ASSERT_EQ(filas("SELECT COUNT(*) FROM TA_CONFIG_FORM"), QStringList{"1"});
    w.CmdCargarMant_Click();
    EXPECT_EQ(grilla().TextMatrix(0, 5), "NroEquipo");
    EXPECT_EQ(grilla().TextMatrix(0, 18), "Cuenta");
    EXPECT_EQ(w.QvDbGrid1->PaginaActual(), 1);
    EXPECT_GE(w.QvDbGrid1->UltimaPagina(), 1);
    EXPECT_GT(grilla().Rows(), 2);
}

TEST_F(Busqueda, ElMarcadorDelProximoServicio) {
    const std::pair<const char*, const char*> casos[] = {{"COMPLETO", "T"}, {"completo", "T"}, {"Comun", "C"},
                                                        {"1 SERVICIO", "1"}, {"2 servicio", "2"}, {"INICIAL", "I"},
                                                        {"", "I"},        {"E12", "I"}};
    for (const auto& [tipo, marcador] : casos) EXPECT_EQ(MarcadorServicio(tipo), marcador) << tipo;
}

// The listed equipment on the map: one entry per equipment found with a
// location, unnumbered, in the grid's order.
TEST_F(Busqueda, ElMapaDeLosEquiposListados) {
    FrmSeguimiento& w = abrir();
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET Descripcion='BOMBA', TProxMantenimiento1='COMUN', "
             "Ubicacion='Av. Mitre 1234, Avellaneda' WHERE LTRIM(CODIGO)='00017'");
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET TProxMantenimiento1='completo', Ubicacion='Calle 1' "
             "WHERE LTRIM(CODIGO)='00123'");
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET TProxMantenimiento1=NULL, Ubicacion='Calle 2' WHERE LTRIM(CODIGO)='00245'");
    const auto llenar = [&](const QString& encabezado, const QStringList& codigos) {
        FlexGrid& g = grilla();
        g.Clear();
        g.setCols(3);
        g.setRows(int(codigos.size()) + 1);
        g.setTextMatrix(0, 1, "Descripcion");
        g.setTextMatrix(0, 2, encabezado);
        for (int f = 0; f < codigos.size(); ++f) g.setTextMatrix(f + 1, 2, codigos[f]);
    };
    QStringList entradas;
    const auto mirar = [&] {
        Mensajes::encolarModal([&](QWidget* m) {
            auto* mapa = qobject_cast<FrmMapa*>(m);
            mapa->show();
            entradas.clear();
            for (int i = 0; i < mapa->lvwDB().topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = mapa->lvwDB().topLevelItem(i);
                entradas << it->text(FrmMapa::colNombre) + "|" + it->text(FrmMapa::colDireccion) + "|" +
                                it->text(FrmMapa::colMarcador) + "|" + it->text(FrmMapa::colOrden);
            }
            if (!entradas.isEmpty()) mapa->grab().save("/tmp/seguimiento_mapa.png");
            mapa->reject();
            return 0;
        });
        w.cmdVerMapa_Click();
    };

    llenar(" nroequipo ", {"00017", "99999", "00601", "", "00123", "00245"});
    mirar();
    EXPECT_EQ(entradas.join("\n").toStdString(), "COD: 00017 - BOMBA (C)|Av. Mitre 1234, Avellaneda|C|\n"
                                                  "COD: 00123 - AUTOELEVADOR DIESEL 2.5T (T)|Calle 1|T|\n"
                                                  "COD: 00245 - GRUPO ELECTROGENO 100 KVA (I)|Calle 2|I|");
    EXPECT_TRUE(frmMapa().noAsignaOrdinal);

    llenar("Codigo", {"00017"});
    mirar();
    EXPECT_EQ(entradas.join("\n").toStdString(), "");

    llenar("NroEquipo", {});
    mirar();
    EXPECT_EQ(entradas.join("\n").toStdString(), "");
    EXPECT_EQ(Mensajes::registro().size(), 3);
}

// Colouring moves the current cell through every row: the grid stays at its
// first row, and only the user's own move scrolls it.
TEST_F(Busqueda, ColorearNoDesplazaLaGrilla) {
    FrmSeguimiento& w = abrir();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.SSTab1->setCurrentIndex(1);
    w.txtFieldsNov[11]->setFocus();
    QTest::keyClick(w.txtFieldsNov[11], Qt::Key_F9);
    ASSERT_GT(grilla().Rows(), 100);
    ASSERT_TRUE(grilla().isVisible());
    QCoreApplication::processEvents();
    grilla().asentar();
    EXPECT_EQ(grilla().rowAt(0), 0);
    EXPECT_EQ(grilla().horizontalScrollBar()->value(), 0);
    w.grab().save("/tmp/seguimiento_tras_f9.png");

    grilla().setFocus();
    QTest::keyClick(&grilla(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(grilla().rowAt(0), 50);
}

// As a user: F9 from either tab, a search with recalculation, then the map.
TEST_F(Busqueda, ComoUnUsuario) {
    FrmSeguimiento& w = abrir();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.SSTab1->setCurrentIndex(0);
    w.txtFieldsNov[3]->setFocus();
    QTest::keyClick(w.txtFieldsNov[3], Qt::Key_F9);
    const int todos = grilla().Rows();
    EXPECT_GT(todos, 10);

    // The notice took the activation; the window gets it back, as the desktop gives it.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.SSTab1->setCurrentIndex(1);
    QTest::keyClicks(w.TxtRecalcularCodigo, "00123");
    QTest::mouseClick(w.chkCalcular, Qt::LeftButton);
    w.txtFieldsNov[11]->setFocus();
    QTest::keyClicks(w.txtFieldsNov[11], "0001");
    QTest::keyClick(w.txtFieldsNov[11], Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const QStringList oro = listados();
    EXPECT_TRUE(oro.contains("00123") && oro.contains("00245"));
    EXPECT_LT(oro.size(), todos - 1);
    for (int f = 1; f < grilla().Rows(); ++f) EXPECT_EQ(grilla().TextMatrix(f, 1), "ORO");
    EXPECT_EQ(color("00123", "Matricula"), 0xFF8080);
    ComprobarAnchos(&w, {"FhOcx1/Label2"});
    w.grab().save("/tmp/seguimiento_busqueda.png");

    // F5 in the loaded grid acts on the box that last had the focus (the oil
    // type, after the valid classification): its list, closed without a choice.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtFieldsNov[12]->setText("SAE30");
    grilla().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &grilla());
    Mensajes::limpiar();
    Mensajes::encolarModal([](QWidget*) { return 0; });
    QTest::keyClick(&grilla(), Qt::Key_F5);
    EXPECT_EQ(CuadrosMostrados(), QStringList{"Modal:Consulta"});
    EXPECT_EQ(w.txtFieldsNov[12]->text(), "");
    EXPECT_EQ(w.Label16->text(), "...");

    Mensajes::encolarModal([](QWidget* m) {
        auto* mapa = qobject_cast<FrmMapa*>(m);
        EXPECT_GT(mapa->lvwDB().topLevelItemCount(), 2);
        mapa->reject();
        return 0;
    });
    w.cmdVerMapa->click();
    EXPECT_EQ(Mensajes::pendientes(), 0);
}
