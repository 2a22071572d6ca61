// The repairs window on a copy of the demo database, driven as a user would:
// the search and its filters, the equipment box with its lookup, and the
// close-out of an equipment in repair.

#include "grid/QvDbGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/FlexGrid.h"
#include "tests/grid/ImprimirQt.h"
#include "tests/support/Anchos.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/CierreReparacion.h"
#include "tracking/FrmReparaciones.h"
#include "tracking/V_MA_MANT.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class Reparaciones : public PruebaVentana {
protected:
    void TearDown() override {
        rep.reset();
        PruebaVentana::TearDown();
    }

    FrmReparaciones& abrirReparaciones() {
        rep = std::make_unique<FrmReparaciones>();
        rep->show();
        activar(*rep);
        return *rep;
    }

    // The progress notice takes the activation while it is up; as the window
    // manager would, the window gets it back.
    static void activar(QWidget& w) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // The data rows of the grid: the column headed `campo`, trimmed.
    static QStringList columna(FrmReparaciones& w, const QString& campo) {
        const FlexGrid& g = *w.QvDbGrid1->MsFlexGrid;
        int c = 1;
        while (c < g.Cols() && g.TextMatrix(0, c) != campo) ++c;
        QStringList r;
        for (int f = 1; f < g.Rows() && c < g.Cols(); ++f) {
            if (!g.TextMatrix(f, c).trimmed().isEmpty()) r << g.TextMatrix(f, c).trimmed();
        }
        return r;
    }
    static QStringList cabecera(FrmReparaciones& w) {
        QStringList r;
        for (int c = 1; c < w.QvDbGrid1->MsFlexGrid->Cols(); ++c) r << w.QvDbGrid1->MsFlexGrid->TextMatrix(0, c);
        return r;
    }

    // The current row moved to the equipment's row.
    static void elegir(FrmReparaciones& w, const QString& codigo) {
        FlexGrid& g = *w.QvDbGrid1->MsFlexGrid;
        const int c = cabecera(w).indexOf("NroEquipo") + 1;
        for (int f = 1; f < g.Rows(); ++f) {
            if (g.TextMatrix(f, c).trimmed() == codigo) return g.setRow(f);
        }
        FAIL() << "sin fila para " << codigo.toStdString();
    }

    void buscar(FrmReparaciones& w, const QString& equipo = {}, const QString& ot = {}) {
        w.txtfields[0]->setText(equipo);
        w.txtfields[1]->setText(ot);
        clic(w.CmdBuscar);
        activar(w);
    }

    // An equipment in repair, planted beside the demo's.
    void enReparacion(const QString& codigo, const QString& ot, const QString& horas) {
        ejecutar(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, CUENTA, HsActuales, HsDiario, "
                                "FhUltimoMantenimiento, TUltMantenimiento, FhProximoMantenimiento, Reparacion, "
                                "OTReparacion) VALUES ('%1', 'EQUIPO %2', '10004', %3, 8, '2026-01-10 00:00:00', "
                                "'COMUN', '2030-01-01 00:00:00', 1, '%4')")
                     .arg(gConversor().AjustarCodigo(codigo, 25), codigo, horas, ot));
    }

    QStringList equipoEnBase(const QString& codigo) {
        return filas("SELECT Reparacion, OTReparacion, FhUltimoMantenimiento, FhProximoMantenimiento FROM "
                     "V_MA_MANTENIMIENTOS WHERE LTRIM(CODIGO) = '" + codigo + "'");
    }
    QStringList orden(const QString& ot) {
        return filas("SELECT FINALIZADA, FechaFinalizacion FROM V_MV_CPTE WHERE TC = 'OT' AND IDCOMPROBANTE = '" + ot +
                     "'");
    }

    static void responder(std::initializer_list<int> respuestas) {
        for (int r : respuestas) Mensajes::encolarRespuesta(r);
    }
    static QStringList cajas() {
        QStringList r;
        for (const auto& m : Mensajes::registro()) r << m.titulo + ": " + m.texto;
        return r;
    }

    std::unique_ptr<FrmReparaciones> rep;
};

const QString kPregunta311 = "Aviso al Operador: ¿Desea Sacar de Reparación el equipo Nro 00311?\r\n"
                             "Esto dara por finalizada la Orden de Trabajo 000300000045A\r\n"
                             "Y tomara la fecha actual como fecha de ultimo mantenimiento del equipo.";
const QString kListo = "Aviso al Operador: Proceso realizado correctamente!.";

}  // namespace

TEST_F(Reparaciones, LaSentenciaFiltraPorCodigoAjustadoYOrdenTalCual) {
    const QString base = "SELECT NombreCuenta, Localidad, Codigo AS NroEquipo, Modelo, TipoAceite, HsActuales, "
                         "FhUltimoMantenimiento, OTReparacion FROM VT_MANTENIMIENTOS_PRO WHERE Reparacion = 1";
    const struct {
        const char* equipo;
        const char* ot;
        QString condicion;
    } casos[] = {{"  ", "", ""},
                 {" 00311 ", "", " AND Codigo = '" + QString(20, ' ') + "00311'"},
                 {"", " 0003 ", " AND OtReparacion = '0003'"},
                 {"O'B", "A'B", " AND Codigo = '" + QString(22, ' ') + "O''B' AND OtReparacion = 'A''B'"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.equipo);
        EXPECT_EQ(SentenciaReparaciones(c.equipo, c.ot), base + c.condicion);
    }
}

TEST_F(Reparaciones, UnUsuarioBuscaYSacaDeReparacionEl311) {
    enReparacion("00900", "000300000099A", "100");
    FrmReparaciones& w = abrirReparaciones();
    EXPECT_EQ(w.windowTitle(), "Equipos en Reparación");
    EXPECT_EQ(w.width() * 15, 13575);

    // Both boxes blank: every equipment in repair, in the search's columns,
    // in the order of the grid's key (the statement has none of its own).
    clic(w.CmdBuscar);
    EXPECT_EQ(cabecera(w).mid(0, 8), QStringList({"NombreCuenta", "Localidad", "NroEquipo", "Modelo", "TipoAceite",
                                                  "HsActuales", "FhUltimoMantenimiento", "OTReparacion"}));
    EXPECT_EQ(columna(w, "NroEquipo"), QStringList({"00311", "00900", "01183", "01241"}));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Reparacion = 1"), QStringList({"4"}));
    // Each filter alone.
    buscar(w, "00900");
    EXPECT_EQ(columna(w, "NroEquipo"), QStringList({"00900"}));
    buscar(w, "", "000300000045A");
    EXPECT_EQ(columna(w, "NroEquipo"), QStringList({"00311"}));
    buscar(w, "", "300000045A");  // the work order is compared as typed
    EXPECT_TRUE(columna(w, "NroEquipo").isEmpty());
    activar(w);

    // The code typed and accepted with Enter shows its description; the focus moves on.
    w.txtfields[1]->clear();
    w.txtfields[0]->clear();
    w.txtfields[0]->setFocus();
    QTest::keyClicks(w.txtfields[0], "00311");
    QTest::keyClick(w.txtfields[0], Qt::Key_Return);
    EXPECT_EQ(w.Label3->text(), "PALA CARGADORA");
    EXPECT_EQ(QApplication::focusWidget(), w.txtfields[1]);
    QTest::keyClick(w.txtfields[1], Qt::Key_F9);
    EXPECT_EQ(columna(w, "NroEquipo"), QStringList({"00311"}));
    activar(w);
    ComprobarAnchos(&w);
    w.grab().save("/tmp/reparaciones.png");

    const QStringList antes = equipoEnBase("00311");
    responder({Respuesta::vbYes, Respuesta::vbOK});
    w.QvDbGrid1->MsFlexGrid->setRow(1);
    clic(w.CmdReparado);
    ASSERT_EQ(cajas(), QStringList({kPregunta311, kListo}));
    EXPECT_EQ(Mensajes::registro()[0].botones, Estilo::vbYesNo);
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbInformation);

    // The equipment: out of repair, today's date as its last service, the next one recomputed.
    const QStringList despues = equipoEnBase("00311");
    ASSERT_EQ(despues.size(), 1);
    const QStringList v = despues[0].split('|');
    EXPECT_EQ(v[0], "0");
    EXPECT_EQ(v[1], "");
    EXPECT_EQ(vb::CDate(v[2]).date(), QDate::currentDate());
    EXPECT_NE(despues, antes);
    const QDateTime ultimo = vb::CDate(v[2]);
    EXPECT_EQ(vb::TextoFecha(vb::CDate(v[3])),
              ProximoSegunReglas(12, vb::TextoFecha(ultimo), "COMUN", [] { return QDateTime(); }).fecha);
    // The work order: finished, stamped by the workstation's clock "dd/mm/yy hh:mm".
    const QStringList ot = orden("000300000045A");
    ASSERT_EQ(ot.size(), 1);
    EXPECT_TRUE(ot[0].startsWith("1|" + QDate::currentDate().toString("dd/MM/yy") + " ")) << ot[0].toStdString();
    EXPECT_EQ(ot[0].size(), QString("1|dd/mm/yy hh:mm").size());
    // The list was searched again with the same filter: the equipment left it.
    EXPECT_TRUE(columna(w, "NroEquipo").isEmpty());
    EXPECT_EQ(w.txtfields[0]->text(), "00311");
}

TEST_F(Reparaciones, F5SoloEnLaCajaDelEquipoYLaConsultaCanceladaLaVacia) {
    FrmReparaciones& w = abrirReparaciones();
    // Before any box had the focus: nothing (a list would fail for want of an answer).
    w.CampoActual = nullptr;
    w.Form_KeyDown(116, 0);
    // The work-order box has no lookup.
    w.txtfields[1]->setFocus();
    QTest::keyClick(w.txtfields[1], Qt::Key_F5);
    EXPECT_EQ(Mensajes::registro().size(), 0);

    // The list, a row chosen: its code in the box, validated, the focus moved on.
    w.txtfields[0]->setFocus();
    Mensajes::encolarModal([](QWidget* d) {
        auto* lista = static_cast<DialogoConsulta*>(d);
        lista->txtBuscar()->setText("PALA");
        QTest::keyClick(lista->lstConsulta(), Qt::Key_Return);
        return int(QDialog::Accepted);
    });
    w.Form_KeyDown(116, 0);
    EXPECT_EQ(w.txtfields[0]->text(), "00311");
    EXPECT_EQ(w.Label3->text(), "PALA CARGADORA");
    EXPECT_EQ(QApplication::focusWidget(), w.txtfields[1]);

    // From a button, F5 still acts on the box that last had the focus; a
    // cancelled list empties it, and blank it passes.
    activar(w);
    w.txtfields[0]->setFocus();
    w.CmdBuscar->setFocus();
    Mensajes::encolarModal([](QWidget* d) {
        QTest::keyClick(static_cast<DialogoConsulta*>(d)->lstConsulta(), Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(w.CmdBuscar, Qt::Key_F5);
    EXPECT_EQ(w.txtfields[0]->text(), "");
    EXPECT_EQ(w.Label3->text(), "...");
    EXPECT_FALSE(w.ErrorValidacion);
    EXPECT_EQ(QApplication::focusWidget(), w.txtfields[1]);
    EXPECT_EQ(Mensajes::pendientes(), 0);
}

TEST_F(Reparaciones, UnCodigoInexistenteSeRechazaYElFocoQueda) {
    FrmReparaciones& w = abrirReparaciones();
    w.txtfields[0]->setFocus();
    QTest::keyClicks(w.txtfields[0], "00311");
    QTest::keyClick(w.txtfields[0], Qt::Key_Return);
    ASSERT_EQ(w.Label3->text(), "PALA CARGADORA");
    w.txtfields[0]->setFocus();
    w.txtfields[0]->setText("99999");
    responder({Respuesta::vbOK});
    QTest::keyClick(w.txtfields[0], Qt::Key_Return);
    EXPECT_EQ(cajas(), QStringList({"Aviso al operador!!!: El codigo ingresado es inexistente."}));
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbCritical);
    EXPECT_EQ(w.Label3->text(), "...");
    EXPECT_TRUE(w.ErrorValidacion);
    EXPECT_EQ(w.txtfields[0]->text(), "99999");
    EXPECT_EQ(QApplication::focusWidget(), w.txtfields[0]);
}

TEST_F(Reparaciones, SinFilaOContestandoNoNadaCambia) {
    FrmReparaciones& w = abrirReparaciones();
    clic(w.CmdReparado);  // before any search
    buscar(w, "00017");   // not in repair: an empty result
    clic(w.CmdReparado);
    EXPECT_EQ(Mensajes::registro().size(), 0);

    const QStringList antes = equipoEnBase("00311"), otAntes = orden("000300000045A");
    buscar(w);
    elegir(w, "00311");
    responder({Respuesta::vbNo});
    clic(w.CmdReparado);
    EXPECT_EQ(cajas(), QStringList({kPregunta311}));
    EXPECT_EQ(equipoEnBase("00311"), antes);
    EXPECT_EQ(orden("000300000045A"), otAntes);
}

TEST_F(Reparaciones, OrdenEnBlancoYContadorEnCeroSacanDeReparacionSinRecalcular) {
    enReparacion("00901", "", "100");
    enReparacion("00902", "000300000099A", "0");
    FrmReparaciones& w = abrirReparaciones();
    buscar(w);
    const QStringList otAntes = filas("SELECT * FROM V_MV_CPTE");
    for (const char* codigo : {"00901", "00902"}) {
        SCOPED_TRACE(codigo);
        Mensajes::limpiar();
        elegir(w, codigo);
        responder({Respuesta::vbYes, Respuesta::vbOK});
        clic(w.CmdReparado);
        EXPECT_EQ(cajas().value(1), kListo);
        const QStringList v = equipoEnBase(codigo).value(0).split('|');
        EXPECT_EQ(v.value(0), "0");
        EXPECT_EQ(vb::CDate(v.value(2)).date(), QDate::currentDate());
        EXPECT_FALSE(columna(w, "NroEquipo").contains(codigo));
    }
    // A blank work order finished nothing; the counter at 0 kept the old next service.
    EXPECT_EQ(filas("SELECT * FROM V_MV_CPTE"), otAntes);
    EXPECT_EQ(vb::CDate(equipoEnBase("00902").value(0).split('|').value(3)).date(), QDate(2030, 1, 1));
    // 00901 (100 hours) was recomputed.
    EXPECT_NE(vb::CDate(equipoEnBase("00901").value(0).split('|').value(3)).date(), QDate(2030, 1, 1));
}

TEST_F(Reparaciones, UnErrorDeLaBaseNoDejaNingunaDeLasDosSentencias) {
    // The work orders behind a view that refuses updates.
    ejecutar("ALTER TABLE V_MV_CPTE RENAME TO CPTE_REAL");
    ejecutar("CREATE VIEW V_MV_CPTE AS SELECT * FROM CPTE_REAL");
    FrmReparaciones& w = abrirReparaciones();
    buscar(w);
    elegir(w, "00311");
    const QStringList antes = equipoEnBase("00311");
    responder({Respuesta::vbYes, Respuesta::vbOK});
    clic(w.CmdReparado);
    ASSERT_EQ(Mensajes::registro().size(), 2);
    EXPECT_EQ(Mensajes::registro()[1].titulo, "Error");
    EXPECT_FALSE(Mensajes::registro()[1].texto.isEmpty());
    EXPECT_EQ(Mensajes::registro()[1].icono, Estilo::vbCritical);
    EXPECT_EQ(equipoEnBase("00311"), antes);
    EXPECT_TRUE(columna(w, "NroEquipo").contains("00311"));

    // No transaction stayed open: once the order is writable, the same close-out goes through.
    ejecutar("DROP VIEW V_MV_CPTE");
    ejecutar("ALTER TABLE CPTE_REAL RENAME TO V_MV_CPTE");
    Mensajes::limpiar();
    responder({Respuesta::vbYes, Respuesta::vbOK});
    clic(w.CmdReparado);
    EXPECT_EQ(cajas().value(1), kListo);
    EXPECT_EQ(equipoEnBase("00311").value(0).left(2), "0|");
}

TEST_F(Reparaciones, UnaFallaDelRecalculoVaAlDialogoYElCierreQueda) {
    // The maintenance log cannot be written: the calculation raises.
    ASSERT_TRUE(QDir().mkpath(RutaLogMantenimiento()));
    FrmReparaciones& w = abrirReparaciones();
    buscar(w);
    elegir(w, "00311");
    responder({Respuesta::vbYes, Respuesta::vbIgnore, Respuesta::vbOK});
    clic(w.CmdReparado);
    ASSERT_EQ(Mensajes::registro().size(), 3);
    EXPECT_EQ(Mensajes::registro()[1].icono, Estilo::vbCritical);
    EXPECT_EQ(cajas()[2], kListo);
    EXPECT_EQ(equipoEnBase("00311").value(0).left(2), "0|");
    EXPECT_EQ(orden("000300000045A").value(0).left(2), "1|");
    EXPECT_FALSE(columna(w, "NroEquipo").contains("00311"));
}

TEST_F(Reparaciones, ConOtraEleccionDeColumnasSeSacaElEquipoDeLaFilaElegida) {
    enReparacion("00900", "000300000099A", "0");
    FrmReparaciones& w = abrirReparaciones();
    // The user's saved choice: the work order first, the code last.
    w.QvDbGrid1->setCamposSel("[OTReparacion], [NroEquipo], [NombreCuenta], CODIGO");
    w.QvDbGrid1->GrabaCampos();
    buscar(w);
    ASSERT_EQ(cabecera(w).value(0), "OTReparacion");
    ASSERT_NE(cabecera(w).indexOf("NroEquipo"), 2);
    elegir(w, "00900");
    responder({Respuesta::vbYes, Respuesta::vbOK});
    clic(w.CmdReparado);
    EXPECT_TRUE(cajas().value(0).contains("Nro 00900?\r\nEsto dara por finalizada la Orden de Trabajo 000300000099A"));
    EXPECT_EQ(equipoEnBase("00900").value(0).left(2), "0|");
    EXPECT_EQ(equipoEnBase("00311").value(0).left(2), "1|");

    // Without the work order's column, the equipment's own record names it.
    Mensajes::limpiar();
    w.QvDbGrid1->setCamposSel("[NombreCuenta], [NroEquipo], CODIGO");
    w.QvDbGrid1->GrabaCampos();
    buscar(w);
    ASSERT_EQ(cabecera(w).indexOf("OTReparacion"), -1);
    elegir(w, "00311");
    responder({Respuesta::vbYes, Respuesta::vbOK});
    clic(w.CmdReparado);
    EXPECT_EQ(cajas().value(0), kPregunta311);
    EXPECT_EQ(orden("000300000045A").value(0).left(2), "1|");
}

TEST_F(Reparaciones, LaEleccionDeLaGrillaPrincipalNoRecortaEstaNiSinCodigoSeSacaNada) {
    FrmReparaciones& w = abrirReparaciones();
    // A choice saved from the main grid names a column this search lacks: all columns, paged.
    w.QvDbGrid1->setCamposSel("[Clasificacion], [NombreCuenta], [NroEquipo], CODIGO");
    w.QvDbGrid1->GrabaCampos();
    buscar(w);
    EXPECT_EQ(cabecera(w).mid(0, 8), QStringList({"NombreCuenta", "Localidad", "NroEquipo", "Modelo", "TipoAceite",
                                                  "HsActuales", "FhUltimoMantenimiento", "OTReparacion"}));
    EXPECT_EQ(w.QvDbGrid1->PageSize(), 5000);
    EXPECT_EQ(columna(w, "NroEquipo"), QStringList({"00311", "01183", "01241"}));

    // A choice without the code: "Equipo Reparado" does nothing.
    w.QvDbGrid1->setCamposSel("[NombreCuenta], [OTReparacion], CODIGO");
    w.QvDbGrid1->GrabaCampos();
    buscar(w);
    ASSERT_EQ(cabecera(w).indexOf("NroEquipo"), -1);
    w.QvDbGrid1->MsFlexGrid->setRow(1);
    clic(w.CmdReparado);
    EXPECT_EQ(Mensajes::registro().size(), 0);
}

TEST_F(Reparaciones, SalirDescargaLaInstanciaYLaConexionSigue) {
    FrmReparaciones::MostrarInstancia();
    QPointer<FrmReparaciones> w = &FrmReparaciones::Instancia();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(&FrmReparaciones::Instancia(), w.data());  // reused while open
    clic(w->CmdBuscar);
    clic(w->CmdSalir);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // The main connection still serves the main window's grid.
    ASSERT_TRUE(gAccesoDatos().Conectado());
    FrmSeguimiento& principal = abrir();
    QTest::keyClick(principal.QvDbGrid1, Qt::Key_F9);
    principal.QvDbGrid1->setConString(gAccesoDatos().CadenaConexion());
    principal.QvDbGrid1->setPrimaryKey("CODIGO");
    principal.QvDbGrid1->setPageSize(5000);
    principal.QvDbGrid1->setSQL("SELECT Codigo AS NroEquipo FROM VT_MANTENIMIENTOS_PRO");
    principal.QvDbGrid1->LoadQvDBGrid();
    EXPECT_GT(principal.QvDbGrid1->MsFlexGrid->Rows(), 10);

    // The toolbar's "Reparación" opens it again, afresh.
    principal.boton("REPARACION")->trigger();
    FrmReparaciones& otra = FrmReparaciones::Instancia();
    EXPECT_TRUE(otra.isVisible());
    EXPECT_NE(&otra, w.data());
    EXPECT_EQ(otra.Label3->text(), "...");
    EXPECT_TRUE(otra.CampoActual.isNull());
    otra.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
