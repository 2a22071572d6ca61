// The editor's boxes on the demo data: Enter validates and moves on, a
// rejected box keeps its text and the focus under its message, F5 looks up.

#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/DialogoFecha.h"
#include "tests/agenda/BaseNovedades.h"

#include <QCalendarWidget>
#include <QTableView>

namespace {

// Queues the date dialog's answer: `dia` chosen with Enter, as a user picks it.
void elegirDia(const QDate& dia) {
    // The handler runs later, when the window opens its dialog, so the date is captured by value.
    // For a widget of another type the expectation fails and 0 is returned before the null pointer
    // can be used.
    Mensajes::encolarModal([dia](QWidget* w) {
        auto* d = qobject_cast<DialogoFecha*>(w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        d->calendario()->setSelectedDate(dia);
        d->show();
        // Enter goes to the table view inside the calendar widget, the child that holds the day
        // grid and turns the key into a chosen date.
        QTest::keyClick(d->calendario()->findChild<QTableView*>(), Qt::Key_Return);
        return d->result();
    });
}

// One row of a table whose rows run in order on a single window: text left in a box by one row is
// still there for the next, so the position of a row matters.
struct Caso {
    const char* campo;
    const char* cuenta;  // the account box's text first (not validated); nullptr leaves it
    const char* valor;
    const char* mensaje;  // "" accepted
};

}  // namespace

TEST_F(PruebaNovedades, EnterValidaCadaCajaSegunSuCampo) {
    // Equipment 00123 belongs to account 10001, so it is rejected under 10003 and also under a
    // blank account, and accepted only under 10001. The row with the empty equipment code runs
    // while the account box still holds the rejected 99999, and the missing code is what gets
    // reported. 31/02/2025 has the right shape but is no real day, and gets the format message.
    const Caso casos[] = {
        {"Fecha", nullptr, "", "Debe ingresar una fecha!!!"},
        {"Fecha", nullptr, "31/02/2025", "Debe ingresar un formato de fecha válido!!!"},
        {"Fecha", nullptr, "28/02/2025", ""},
        {"IdTarea", nullptr, "7", ""},
        {"IdTarea", nullptr, "3", "La tarea ingresada es inexistente."},
        {"CodigoEstado", nullptr, "9", ""},
        {"CodigoEstado", nullptr, "8", "El codigo de estado ingresado es inexistente."},
        {"Cuenta", nullptr, "99999", "La cuenta ingresada es inexistente."},
        {"CodigoMant", nullptr, "", "Debe ingresar el codigo de mantenimiento."},
        {"CodigoMant", "10001", "99999", "El codigo de mantenimiento ingresado es inexistente."},
        {"CodigoMant", "10003", "00123",
         "El codigo de cliente asociado (10001) al mantenimiento es distinto al codigo de cliente ingresado!"},
        {"CodigoMant", "", "00123",
         "El codigo de cliente asociado (10001) al mantenimiento es distinto al codigo de cliente ingresado!"},
        {"CodigoMant", "10001", "00123", ""},
    };
    FrmNovedades& f = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " «" + c.valor + "»");
        // Clears the previous row's messages; otherwise the empty-log check of an accepted row
        // would see an earlier rejection.
        Mensajes::limpiar();
        if (c.cuenta) caja("Cuenta")->setText(QString::fromLatin1(c.cuenta));
        const bool rechazo = *c.mensaje != 0;
        // The answer has to be queued before the Enter, because the message box opens inside that
        // key press. Accepted rows queue none, as they must show no box.
        if (rechazo) Mensajes::encolarRespuesta(Respuesta::vbOK);
        teclear(c.campo, QString::fromLatin1(c.valor));
        EXPECT_EQ(f.ErrorValidacion, rechazo);
        // Checked on both outcomes: validation rewrites neither a rejected text nor an accepted
        // one, so 00123 keeps its leading zeros.
        EXPECT_EQ(texto(c.campo), QString::fromLatin1(c.valor));
        if (rechazo) {
            EXPECT_EQ(ultimoMensaje(), "Atención|" + QString::fromUtf8(c.mensaje) + "|16");
            EXPECT_EQ(QApplication::focusWidget(), caja(c.campo));
        } else {
            EXPECT_TRUE(Mensajes::registro().isEmpty());
            EXPECT_NE(QApplication::focusWidget(), caja(c.campo));
        }
    }
    // State 9 was accepted first and then 8 was rejected, so the rejection has to clear the name
    // that 9 had brought.
    EXPECT_EQ(f.lblEstado->text(), "...");

    teclear("IdTarea", "7");
    EXPECT_EQ(f.lblTarea->text(), "SEGUIMIENTO");
    teclear("CodigoEstado", "9");
    EXPECT_EQ(f.lblEstado->text(), "FINALIZADO");
}

// The optional code is replaced in the box by the account's real code: TDS becomes 10001. The
// equipment box starts empty here, which is why an equipment is filled in.
TEST_F(PruebaNovedades, LaCuentaPorSuCodigoOpcionalTraeSuPrimerEquipo) {
    FrmNovedades& f = abrir();
    teclear("Cuenta", "TDS");
    EXPECT_FALSE(f.ErrorValidacion);
    EXPECT_EQ(texto("Cuenta"), "10001");
    EXPECT_EQ(f.LblCuenta->text(), "TRANSPORTES DEL SUR SA");
    EXPECT_EQ(f.windowTitle(), "TRANSPORTES DEL SUR SA (Novedades)");
    const QString equipo = texto("CodigoMant");
    ASSERT_FALSE(equipo.isEmpty());
    EXPECT_EQ(equipo, equipo.trimmed());
    // The table holds codes padded on the left to 25 characters while the box shows them trimmed,
    // so the code must be padded again to find its row.
    EXPECT_EQ(columna("SELECT CUENTA FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" + equipo.rightJustified(25) + "'"),
              "10001");

    // An equipment already in the box stays; an account with alerts shows them.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    // The equipment kept belongs to 10001, not to 10002: changing the account neither replaces it
    // nor checks it against the new one.
    teclear("Cuenta", "10002");
    EXPECT_EQ(texto("CodigoMant"), equipo);
    EXPECT_EQ(Mensajes::registro().last().titulo, "Aviso");
    EXPECT_TRUE(Mensajes::registro().last().texto.startsWith("El cliente tiene alertas : "));

    // A blank account: no name, the plain caption.
    teclear("Cuenta", "");
    EXPECT_EQ(f.LblCuenta->text(), "...");
    EXPECT_EQ(f.windowTitle(), "Novedades");
}

// An equipment without an account goes with any account; an equipment accepted
// in its box shows its own counters.
TEST_F(PruebaNovedades, EquipoSinCuentaYSusContadores) {
    // The row is changed before the window opens. The value 77 differs from the 3450 of equipment
    // 00123, so the last check can pass only if the counters were read again for 00600.
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET CUENTA = NULL, HsActuales = 77 WHERE CODIGO = '" +
             QStringLiteral("00600").rightJustified(25) + "'");
    abrir("0", true, "00123");
    EXPECT_EQ(texto("HsActuales"), "3450");
    teclear("CodigoMant", "00600");
    EXPECT_FALSE(ventana->ErrorValidacion);
    EXPECT_EQ(texto("HsActuales"), "77");
}

// Enter has two meanings here: in the detail memo it adds a line break and keeps the focus, while
// in the single-line boxes it moves on.
TEST_F(PruebaNovedades, EnterEnElDetalleYEnLasCajasSinComprobacion) {
    FrmNovedades& f = abrir("0", true, "00123");
    CajaMemo* detalle = f.Detalle();
    detalle->setFocus();
    QTest::keyClicks(detalle, "a");
    QTest::keyClick(detalle, Qt::Key_Return);
    QTest::keyClicks(detalle, "b");
    EXPECT_EQ(detalle->text(), "a\r\nb");
    EXPECT_EQ(QApplication::focusWidget(), detalle);

    for (const char* campo : {"HoraNueva", "FechaNueva", "ConceptoNuevo", "HsActuales", "HsMantenimiento", "HsSemanales",
                              "FhUltimoMantenimiento", "FhProximoMantenimiento", "FhUltimoMantenimientoEsp",
                              "HsMantenimientoEsp", "FhProximoMantenimientoEsp"}) {
        CajaTexto* c = caja(campo);
        c->setFocus();
        // This text is no valid time, date or number, so passing through each box shows that Enter
        // applies no format check to it.
        c->setText("99:99/x");
        QTest::keyClick(c, Qt::Key_Return);
        EXPECT_FALSE(f.ErrorValidacion) << campo;
        EXPECT_NE(QApplication::focusWidget(), c) << campo;
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(PruebaNovedades, F5AbreLaFechaOValidaSinDialogo) {
    FrmNovedades& f = abrir("0", true, "00123");
    for (const char* campo : {"Fecha", "FhUltimoMantenimiento"}) {
        // One answer is queued for each pass, before F5, since the dialog is modal and the key
        // press does not return until it closes.
        elegirDia(QDate(2025, 3, 14));
        caja(campo)->setFocus();
        EXPECT_TRUE(f.boton("Consultar")->isEnabled());
        tecla(Qt::Key_F5);
        EXPECT_EQ(texto(campo), "14/03/2025") << campo;
        EXPECT_NE(QApplication::focusWidget(), caja(campo)) << campo;
    }
    // Nothing left in the queue means that both date dialogs really opened.
    EXPECT_EQ(Mensajes::pendientes(), 0);

    // No dialog, but the box is validated and the focus moves on.
    caja("HoraNueva")->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_NE(QApplication::focusWidget(), caja("HoraNueva"));
    caja("CodigoEstado")->setText("9");
    caja("CodigoEstado")->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(f.lblEstado->text(), "FINALIZADO");
    EXPECT_NE(QApplication::focusWidget(), caja("CodigoEstado"));
    caja("CodigoEstado")->setText("8");
    caja("CodigoEstado")->setFocus();
    // Only the rejected state needs an answer; the lookups of HoraNueva and of state 9 above must
    // finish without a message box.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    tecla(Qt::Key_F5);
    EXPECT_EQ(ultimoMensaje(), "Atención|El codigo de estado ingresado es inexistente.|16");
    EXPECT_EQ(QApplication::focusWidget(), caja("CodigoEstado"));

    // A box without a tag: "Consultar" is off and F5 does nothing.
    caja("Hora")->setFocus();
    EXPECT_FALSE(f.boton("Consultar")->isEnabled());
    tecla(Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), caja("Hora"));

    // The toolbar's "Consultar" runs the same lookup.
    elegirDia(QDate(2026, 1, 2));
    // The toolbar action receives no box as an argument, so the focus set here decides which one
    // gets the date.
    caja("FechaNueva")->setFocus();
    f.boton("Consultar")->trigger();
    EXPECT_EQ(texto("FechaNueva"), "02/01/2026");
}

// Escape in a list empties the box and then validates it as blank. That is accepted for the
// account and the task, but rejected for the equipment, whose code is required.
TEST_F(PruebaNovedades, LasListasEligenOVaciadasValidanEnBlanco) {
    FrmNovedades& f = abrir("0", true, "00123");
    // Both arguments are captured by value because the handler runs after this lambda has
    // returned. The search text is typed key by key, and the final key accepts or cancels the
    // list.
    const auto elegir = [](const QString& buscar, Qt::Key k) {
        Mensajes::encolarModal([buscar, k](QWidget* w) {
            auto* d = qobject_cast<DialogoConsulta*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            QTest::keyClicks(d->txtBuscar(), buscar);
            QTest::keyClick(d->txtBuscar(), k);
            return d->result();
        });
    };
    elegir("TRANSPORTES", Qt::Key_Return);
    caja("Cuenta")->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(texto("Cuenta"), "10001");
    EXPECT_EQ(f.windowTitle(), "TRANSPORTES DEL SUR SA (Novedades)");

    elegir("SEGUIM", Qt::Key_Return);
    caja("IdTarea")->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(texto("IdTarea"), "7");
    EXPECT_EQ(f.lblTarea->text(), "SEGUIMIENTO");

    // Both boxes hold a value from the lookups above, 10001 and 7, so finding them empty proves
    // that cancelling clears them.
    for (const char* campo : {"Cuenta", "IdTarea"}) {
        elegir(QString(), Qt::Key_Escape);
        caja(campo)->setFocus();
        tecla(Qt::Key_F5);
        EXPECT_EQ(texto(campo), "") << campo;
        EXPECT_FALSE(f.ErrorValidacion) << campo;
    }
    EXPECT_EQ(f.LblCuenta->text(), "...");
    EXPECT_EQ(f.lblTarea->text(), "...");

    elegir(QString(), Qt::Key_Escape);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    caja("CodigoMant")->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(texto("CodigoMant"), "");
    EXPECT_EQ(ultimoMensaje(), "Atención|Debe ingresar el codigo de mantenimiento.|16");
    EXPECT_EQ(Mensajes::pendientes(), 0);
}

// A database failure in a check is the error box, not "inexistent"; the window stays.
TEST_F(PruebaNovedades, UnaFallaDeLaBaseEnUnaValidacionMuestraElError) {
    FrmNovedades& f = abrir();
    const QString antes = columna("SELECT COUNT(*) FROM MV_AGENDANOVEDADES");
    // The table is dropped only once the window is open, so the failure arises in the task check
    // itself.
    ejecutar("DROP TABLE V_TA_TAREAS");
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    teclear("IdTarea", "7");
    // Exactly one message: the error box must not be followed by the one for an inexistent task.
    // The assertion stops the test here, since reading the last entry needs a non-empty log.
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().last().titulo, "Error");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(columna("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), antes);
}
