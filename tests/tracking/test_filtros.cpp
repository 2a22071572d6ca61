// The filter boxes of the main window, typed into as a user would on the demo
// database: Enter validates, F5 opens the box's list.

#include "grid/QvDbGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/DialogoFecha.h"
#include "platform/ui/FlexGrid.h"
#include "tests/tracking/BaseVentana.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

const QString kAviso = QStringLiteral("Aviso al operador!!!");
QString hoy() { return QDate::currentDate().toString("dd/MM/yyyy"); }

class Filtros : public PruebaVentana {
protected:
    FrmSeguimiento& abrirActiva() {
        FrmSeguimiento& w = abrir();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // The box on its tab, with the focus, holding `texto`.
    CajaTexto* escribir(int indice, const QString& texto) {
        CajaTexto* caja = ventana->txtFieldsNov[indice];
        ventana->SSTab1->setCurrentIndex(indice <= 4 ? 0 : 1);
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, texto);
        return caja;
    }
    CajaTexto* enter(int indice, const QString& texto) {
        CajaTexto* caja = escribir(indice, texto);
        QTest::keyClick(caja, Qt::Key_Return);
        return caja;
    }
    static void f5(QWidget* w) { QTest::keyClick(w, Qt::Key_F5); }
    QColor muestra() const { return ventana->LblColorCla->palette().color(QPalette::Window); }
    // The next lookup list: types `buscar` in its search box, then `tecla`.
    static void elegirEnLista(const QString& buscar, Qt::Key tecla = Qt::Key_Return) {
        Mensajes::encolarModal([buscar, tecla](QWidget* w) {
            auto* d = qobject_cast<DialogoConsulta*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            QTest::keyClicks(d->txtBuscar(), buscar);
            QTest::keyClick(d->txtBuscar(), tecla);
            return d->result();
        });
    }
};

}  // namespace

TEST_F(Filtros, CajasEnSuLugar) {
    FrmSeguimiento& w = abrir();
    ASSERT_EQ(w.txtFieldsNov.size(), 13);
    const char* campos[] = {"FechaDesde",  "FechaHasta",   "Cuenta",       "IdTarea",         "Mantenimiento",
                            "Mantenimienton", "FechaDesden", "FechaHastan", "Cuentasn",       "FechaHastanu",
                            "FechaDesdenu", "IdClasificacion", "IDAceite"};
    const int largos[] = {10, 10, 15, 4, 25, 25, 10, 10, 15, 10, 10, 25, 25};
    for (int i = 0; i < 13; ++i) {
        CajaTexto* c = w.txtFieldsNov[i];
        EXPECT_EQ(c->DataField(), campos[i]);
        EXPECT_EQ(c->maxLength(), largos[i]);
        EXPECT_EQ(c->isHidden(), i == 6 || i == 7 || i == 9 || i == 10) << i;
        EXPECT_EQ(c->window(), &w);
    }
    EXPECT_EQ(w.txtFieldsNov[8]->palette().color(QPalette::Base), QColor(Qt::white));
    // Tab order of each tab.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const auto& [de, a] : {std::pair{8, 5}, {5, 11}, {11, 12}, {3, 4}, {4, 2}, {2, 1}, {1, 0}}) {
        w.SSTab1->setCurrentIndex(de <= 4 ? 0 : 1);
        w.txtFieldsNov[de]->setFocus();
        QTest::keyClick(w.txtFieldsNov[de], Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.txtFieldsNov[a]) << de;
    }
    for (QLabel* l : {w.LblCuenta, w.lblTarea, w.Label10, w.Label11, w.Label15, w.Label16}) EXPECT_EQ(l->text(), "...");
}

// Enter on each box: what the box, its label and the swatch show, which box
// is shown, and whether the focus moved on.
TEST_F(Filtros, EnterValidaCadaCaja) {
    FrmSeguimiento& w = abrirActiva();
    const QColor oro(0xFF, 0xD7, 0x00);
    const struct Caso {
        int caja;
        const char* desde;  // text of the from-date box first (nullptr: untouched)
        const char* entrada;
        const char* queda;  // the box's text after Enter
        QLabel* FrmSeguimiento::*etiqueta;
        const char* rotulo;
        const char* mensaje;  // the critical box, or "" when none
        bool alertas;         // the account alerts' box
        QColor color;         // the swatch, for box 11
    } casos[] = {
        {0, nullptr, "", "<hoy>", nullptr, nullptr, "", false, {}},
        {1, nullptr, "", "<hoy>", nullptr, nullptr, "", false, {}},
        {1, nullptr, "31/02/2024", "31/02/2024", nullptr, nullptr, "Debe Ingresar un formato de fecha válido", false, {}},
        {1, "05/03/2024", "04/03/2024", "04/03/2024", nullptr, nullptr,
         "La fecha hasta no puede ser menor a la fecha desde", false, {}},
        {1, "05/03/2024", "05/03/2024", "05/03/2024", nullptr, nullptr, "", false, {}},
        {1, "", "01/01/2000", "01/01/2000", nullptr, nullptr, "", false, {}},
        {2, nullptr, "TDS", "10001", &FrmSeguimiento::LblCuenta, "TRANSPORTES DEL SUR SA", "", false, {}},
        {2, nullptr, "10002", "10002", &FrmSeguimiento::LblCuenta, "CONSTRUCTORA LOS ALAMOS SRL", "", true, {}},
        {2, nullptr, "ZZZ", "ZZZ", &FrmSeguimiento::LblCuenta, "...", "La cuenta ingresada es inexistente.", false, {}},
        {8, nullptr, "tds", "10001", &FrmSeguimiento::Label11, "TRANSPORTES DEL SUR SA", "", false, {}},
        {3, nullptr, "7", "7", &FrmSeguimiento::lblTarea, "SEGUIMIENTO", "", false, {}},
        {3, nullptr, "3", "3", &FrmSeguimiento::lblTarea, "...", "La tarea ingresada es inexistente.", false, {}},
        {5, nullptr, "00123", "00123", &FrmSeguimiento::Label10, "AUTOELEVADOR DIESEL 2.5T", "", false, {}},
        {5, nullptr, "123", "123", &FrmSeguimiento::Label10, "...", "El codigo ingresado es inexistente.", false, {}},
        {11, nullptr, "0001", "0001", &FrmSeguimiento::Label15, "ORO", "", false, oro},
        {11, nullptr, "0004", "0004", &FrmSeguimiento::Label15, "SIN CLASIFICAR", "", false, QColor(Qt::black)},
        {11, nullptr, "9", "9", &FrmSeguimiento::Label15, "...", "La clasificacion ingresada es inexistente.", false,
         QColor(Qt::white)},
        {11, nullptr, "", "", &FrmSeguimiento::Label15, "...", "", false, QColor(Qt::white)},
        {12, nullptr, "SAE30", "SAE30", &FrmSeguimiento::Label16, "Mineral SAE 30", "", false, {}},
        {12, nullptr, "XX", "XX", &FrmSeguimiento::Label16, "...", "El Codigo ingresado es inexistente.", false, {}},
        {4, nullptr, "lo que sea", "lo que sea", nullptr, nullptr, "", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.caja) + " «" + c.entrada + "»");
        if (c.desde) w.txtFieldsNov[0]->setText(QString::fromUtf8(c.desde));
        Mensajes::limpiar();
        const bool falla = *c.mensaje != '\0';
        if (falla || c.alertas) Mensajes::encolarRespuesta(Respuesta::vbOK);
        CajaTexto* caja = enter(c.caja, QString::fromUtf8(c.entrada));

        const QString queda = QString::fromUtf8(c.queda);
        EXPECT_EQ(caja->text(), queda == "<hoy>" ? hoy() : queda);
        if (c.etiqueta) {
            EXPECT_EQ((w.*c.etiqueta)->text(), QString::fromUtf8(c.rotulo));
        }
        if (c.color.isValid()) {
            EXPECT_EQ(muestra(), c.color);
        }
        EXPECT_EQ(w.ErrorValidacion, falla);
        EXPECT_EQ(QApplication::focusWidget() == caja, falla);
        if (falla) {
            ASSERT_EQ(Mensajes::registro().size(), 1);
            EXPECT_EQ(Mensajes::registro()[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(Mensajes::registro()[0].titulo, kAviso);
            EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbCritical);
        } else if (c.alertas) {
            EXPECT_EQ(CuadrosMostrados(), QStringList{"MsgBox:Aviso"});
        } else {
            EXPECT_TRUE(Mensajes::registro().isEmpty());
        }
        EXPECT_EQ(Mensajes::pendientes(), 0);
    }
    // The last Enter, on box 4, moved on in the tab order.
    EXPECT_EQ(QApplication::focusWidget(), w.txtFieldsNov[2]);
    EXPECT_EQ(w.CampoActual, w.txtFieldsNov[2]);
    // Nothing but the run's access row was written.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Control_Acceso"), QStringList{"1"});
}

// The filter takes what the box's tag admits; the focus selects the whole text.
TEST_F(Filtros, LasTeclasYElFoco) {
    FrmSeguimiento& w = abrirActiva();
    CajaTexto* desde = escribir(0, "1a/2b/2024");
    EXPECT_EQ(desde->text(), "1/2/2024");
    w.txtFieldsNov[3]->setFocus();
    w.txtFieldsNov[0]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.CampoActual, desde);
    EXPECT_EQ(desde->selectedText(), "1/2/2024");
}

// F5 on each tag: the list or the date dialog, the value into the box, then
// the simulated Enter.
TEST_F(Filtros, F5AbreLaListaDeCadaCaja) {
    FrmSeguimiento& w = abrirActiva();
    const struct {
        int caja;
        const char* buscar;  // typed into the list's search box (nullptr: the date dialog)
        const char* queda;
        QLabel* FrmSeguimiento::*etiqueta;
        const char* rotulo;
        bool alertas;
    } casos[] = {
        {0, nullptr, "<hoy>", nullptr, nullptr, false},
        {2, "CONSTRUCTORA", "10002", &FrmSeguimiento::LblCuenta, "CONSTRUCTORA LOS ALAMOS SRL", true},
        {3, "SEGUIMIENTO", "7", &FrmSeguimiento::lblTarea, "SEGUIMIENTO", false},
        {5, "AUTOELEVADOR DIESEL", "00123", &FrmSeguimiento::Label10, "AUTOELEVADOR DIESEL 2.5T", false},
        {11, "ORO", "0001", &FrmSeguimiento::Label15, "ORO", false},
        {12, "Mineral SAE", "SAE30", &FrmSeguimiento::Label16, "Mineral SAE 30", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        Mensajes::limpiar();
        CajaTexto* caja = escribir(c.caja, "");
        if (c.buscar) {
            elegirEnLista(QString::fromUtf8(c.buscar));
        } else {
            Mensajes::encolarModal([](QWidget* d) {
                auto* fecha = qobject_cast<DialogoFecha*>(d);
                EXPECT_NE(fecha, nullptr);
                if (!fecha) return 0;
                QTest::keyClick(fecha->calendario()->findChild<QTableView*>(), Qt::Key_Return);
                return fecha->result();
            });
        }
        if (c.alertas) Mensajes::encolarRespuesta(Respuesta::vbOK);
        f5(caja);
        const QString queda = QString::fromUtf8(c.queda);
        EXPECT_EQ(caja->text(), queda == "<hoy>" ? hoy() : queda);
        if (c.etiqueta) {
            EXPECT_EQ((w.*c.etiqueta)->text(), QString::fromUtf8(c.rotulo));
        }
        EXPECT_FALSE(w.ErrorValidacion);
        EXPECT_NE(QApplication::focusWidget(), caja);
        EXPECT_EQ(Mensajes::pendientes(), 0);
    }
}

TEST_F(Filtros, UnaListaCerradaSinElegirVaciaLaCajaYLaValida) {
    FrmSeguimiento& w = abrirActiva();
    enter(11, "0001");
    ASSERT_EQ(w.Label15->text(), "ORO");
    CajaTexto* caja = escribir(11, "0001");
    elegirEnLista("", Qt::Key_Escape);
    f5(caja);
    EXPECT_EQ(caja->text(), "");
    EXPECT_EQ(w.Label15->text(), "...");
    EXPECT_EQ(muestra(), QColor(Qt::white));
    EXPECT_NE(QApplication::focusWidget(), caja);
}

// (The grid of an empty window takes no focus; the type list stands for the
// other controls of the tab.)
TEST_F(Filtros, F5SinCajaNoHaceNadaYDesdeOtroControlActuaSobreLaUltima) {
    FrmSeguimiento& w = abrirActiva();
    w.CmbTipMP->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.CmbTipMP);
    f5(w.CmbTipMP);
    EXPECT_TRUE(Mensajes::registro().isEmpty());

    escribir(11, "0001");
    w.CmbTipMP->setFocus();
    elegirEnLista("PLATA");
    f5(w.CmbTipMP);
    EXPECT_EQ(w.txtFieldsNov[11]->text(), "0002");
    EXPECT_EQ(w.Label15->text(), "PLATA");

    // From the other tab, the box that last had the focus still answers (the
    // valid choice above moved the focus on to box 12, so it is taken back).
    escribir(11, "0002");
    w.SSTab1->setCurrentIndex(0);
    w.LvwNov->setFocus();
    elegirEnLista("BRONCE");
    f5(w.LvwNov);
    EXPECT_EQ(w.txtFieldsNov[11]->text(), "0003");
    EXPECT_EQ(w.Label15->text(), "BRONCE");
}

TEST_F(Filtros, AvanzadoPideLaClave) {
    FrmSeguimiento& w = abrirActiva();
    Mensajes::encolarTexto("");
    clic(w.CmdAvanzado);
    ASSERT_EQ(CuadrosMostrados(), QStringList{"InputBox:Clave"});
    EXPECT_EQ(Mensajes::registro()[0].texto, "Ingrese clave");
    EXPECT_TRUE(Mensajes::registro()[0].oculto);
}

// A read that cannot run shows the error box; the box stays refused and the
// window goes on working.
TEST_F(Filtros, UnaFallaDeLaBaseEnUnaValidacion) {
    FrmSeguimiento& w = abrirActiva();
    ejecutar("ALTER TABLE TA_CLASIFICACIONES RENAME TO TA_CLASIFICACIONES_X");
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    CajaTexto* caja = enter(11, "0001");
    EXPECT_EQ(CuadrosMostrados(), QStringList{"MsgBox:Error"});
    EXPECT_TRUE(w.ErrorValidacion);
    EXPECT_EQ(caja->text(), "0001");
    EXPECT_EQ(QApplication::focusWidget(), caja);

    Mensajes::limpiar();
    enter(12, "SAE30");
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_EQ(w.Label16->text(), "Mineral SAE 30");
    EXPECT_FALSE(w.ErrorValidacion);
}

// The budget menus are a step of the load: a template table that cannot be
// read, or two templates with the same number, show the error box and the
// window still opens.
TEST_F(Filtros, UnaFallaAlCargarLosMenusNoImpideAbrir) {
    for (const char* rotura : {"INSERT INTO TA_TIPICOS (Codigo, Descripcion) VALUES ('12', 'Otra')",
                               "DROP TABLE TA_TIPICOS"}) {
        SCOPED_TRACE(rotura);
        ejecutar(rotura);
        Mensajes::limpiar();
        Mensajes::encolarRespuesta(Respuesta::vbIgnore);
        FrmSeguimiento& w = abrir();
        EXPECT_EQ(CuadrosMostrados(), QStringList{"MsgBox:Error"});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.CmbTipMP->count(), 3);
        EXPECT_FALSE(w.boton("PR")->menu()->actions().isEmpty() && QString(rotura).startsWith("INSERT"));
        ventana.reset();
    }
}
