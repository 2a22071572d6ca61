// The schedule window's load and save, driven through the window on the demo database.

#include "core/Inicio.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/Programa.h"
#include "tests/agenda/BaseRecurrencias.h"

#include <QLabel>
#include <QRadioButton>

namespace {
// Drives loads and saves through the window's own boxes and toolbar handler, so the tests cover
// the path from the typed key to the stored row.
class Carga : public PruebaRecurrencias {
protected:
    // Loads 000100000102A (no schedule yet) and sets the schedule's boxes.
    void cargarSinAgenda() {
        cargar("1", "102", "A");
        // The parts are padded and joined: 0001, 00000102 and A give 13 characters. A failed
        // assertion leaves only this helper, so the calling test would still go on.
        ASSERT_EQ(ventana->IdComprobanteActual, "000100000102A");
    }
    // Calls the toolbar handler directly, so the save runs whether or not its button is enabled.
    void grabar() { ventana->Barrautil1_Accion("GRABAR"); }
};

// Title and text joined by a bar, the form in which the fixture lists the notices shown.
const QString kSinRelacion = "Aviso al operador...|El Comprobante ingresado no contiene información relacionada!!!";
}  // namespace

TEST_F(Carga, ElValorDeLanzamientoSeParteporPosicion) {
    // 14 characters: the order of the first 13 loads, its schedule shown.
    FrmQz_Recurrencias& w = abrir("000100000101AZ");
    // Split by position: 0001 is the branch, 00000101 the number and A the letter; the trailing Z
    // is dropped.
    EXPECT_EQ(w.IdComprobanteActual, "000100000101A");
    EXPECT_FALSE(caja(w.kLetra)->isEnabled());
    EXPECT_TRUE(w.lblDesc->text().startsWith("10002   "));
    EXPECT_TRUE(w.optSemanal->isChecked());
    EXPECT_EQ(w.lblFrecuencia->text(), "semanas");
    EXPECT_EQ(caja(w.kCada)->text(), "2");
    EXPECT_EQ(caja(w.kRepeticiones)->text(), "10");
    EXPECT_EQ(caja(w.kUsuariosNoFin)->text(), "ANA;JUAN");
    EXPECT_EQ(caja(w.kUsuariosSiFin)->text(), "ANA");
    EXPECT_FALSE(w.SinRecurrencia);
    EXPECT_TRUE(w.ModoModificar);
    EXPECT_FALSE(caja(w.kCodigo)->text().trimmed().isEmpty());

    // A later activation (after a dialog) keeps what the user typed.
    caja(w.kCada)->setText("5");
    // A second activation must not load again: that would put the stored interval 2 back over the
    // 5.
    w.Form_Activate();
    EXPECT_EQ(caja(w.kCada)->text(), "5");
    ventana.reset();

    // 4 characters: a 12-character id that names no order.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    FrmQz_Recurrencias& corto = abrir("0001");
    // Only the branch is given, so the number becomes eight zeros and the letter stays empty: 4 +
    // 8 + 0 characters. The failed load leaves the key boxes enabled for another try.
    EXPECT_EQ(corto.IdComprobanteActual, "000100000000");
    EXPECT_EQ(avisos(), QStringList{kSinRelacion});
    EXPECT_TRUE(caja(corto.kSucursal)->isEnabled());
    EXPECT_TRUE(corto.ErrorValidacion);
}

TEST_F(Carga, LasPartesTecleadasSeFormatean) {
    FrmQz_Recurrencias& w = abrir();
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    // Formatting comes before the search: 7, 123 and b are padded and put in upper case even
    // though no such order exists.
    cargar("7", "123", "b");
    EXPECT_EQ(caja(w.kSucursal)->text(), "0007");
    EXPECT_EQ(caja(w.kNumero)->text(), "00000123");
    EXPECT_EQ(caja(w.kLetra)->text(), "B");
    EXPECT_EQ(w.IdComprobanteActual, "000700000123B");
    EXPECT_EQ(avisos(), QStringList{kSinRelacion});
    EXPECT_TRUE(w.ErrorValidacion);
    EXPECT_EQ(QApplication::focusWidget(), caja(w.kLetra));
}

TEST_F(Carga, LaFrecuenciaEligeOpcionYUnidad) {
    // The letter is matched without regard to case, and an unknown one such as X falls to the
    // annual option. Working days can be chosen only with the daily frequency.
    const struct {
        const char* letra;
        const char* opcion;
        const char* unidad;
        bool laborables;  // the working-days option can be chosen
    } casos[] = {{"D", "optDiaria", "días", true},     {"S", "optSemanal", "semanas", false},
                 {"M", "optMensual", "meses", false},  {"A", "optAnual", "años", false},
                 {"X", "optAnual", "años", false},     {"d", "optDiaria", "días", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra);
        ejecutar(QString("UPDATE V_QZ_RECURRENCIAS SET frecuencia = '%1' WHERE IdComprobante = '000100000101A'").arg(c.letra));
        FrmQz_Recurrencias& w = abrir();
        cargar("1", "101", "A");
        EXPECT_TRUE(w.findChild<QRadioButton*>(c.opcion)->isChecked());
        EXPECT_EQ(w.lblFrecuencia->text(), QString::fromUtf8(c.unidad));
        EXPECT_EQ(w.optDiasLaborables->isEnabled(), c.laborables);
        EXPECT_TRUE(w.optCada->isChecked());
        EXPECT_TRUE(caja(w.kCada)->isEnabled());
        // The window is destroyed so that the next pass opens a new one and loads the row with its
        // new letter.
        ventana.reset();
    }
    // Working days: the interval box is emptied and disabled.
    ejecutar("UPDATE V_QZ_RECURRENCIAS SET frecuencia = 'D', solodiaslaborables = 1, cada = NULL WHERE IdComprobante = '000100000101A'");
    FrmQz_Recurrencias& w = abrir();
    cargar("1", "101", "A");
    EXPECT_TRUE(w.optDiasLaborables->isChecked());
    EXPECT_FALSE(caja(w.kCada)->isEnabled());
    EXPECT_EQ(caja(w.kCada)->text(), "");
}

TEST_F(Carga, SinEquipoNiAgendaCargaLoQueHay) {
    // The order now points to an equipment that does not exist. The load must still succeed,
    // leaving the equipment code and picture empty and saving enabled.
    ejecutar("UPDATE V_MV_CPTE SET CODIGOMANT = 'NO EXISTE' WHERE IDCOMPROBANTE = '000100000102A'");
    FrmQz_Recurrencias& w = abrir();
    cargarSinAgenda();
    EXPECT_FALSE(w.ModoModificar);
    EXPECT_TRUE(w.SinRecurrencia);
    EXPECT_TRUE(w.lblDesc->text().startsWith("10003   "));
    EXPECT_FALSE(caja(w.kFechaInicio)->text().isEmpty());
    EXPECT_EQ(caja(w.kCodigo)->text(), "");
    EXPECT_TRUE(w.Picture1->pixmap().isNull());
    EXPECT_TRUE(w.Barrautil1->grabarenabled());
}

TEST_F(Carga, LaPrimeraGrabacionInsertaYLaSegundaReescribe) {
    FrmQz_Recurrencias& w = abrir();
    cargarSinAgenda();
    EXPECT_TRUE(w.SinRecurrencia);
    // The account and the equipment code are read before saving, because a successful save returns
    // the window to idle and empties its boxes.
    const QString cuenta = w.rsComprobante.valor("CUENTA").toString();
    const QString codigo = caja(w.kCodigo)->text().trimmed();
    ASSERT_FALSE(codigo.isEmpty());
    caja(w.kCada)->setText("3");
    caja(w.kRepeticiones)->setText("5");
    caja(w.kUsuariosNoFin)->setText("JUAN");
    grabar();
    EXPECT_FALSE(w.ErrorValidacion);
    // Among the values are D for the daily frequency, 3 for the interval, 5 from the repetitions
    // box and JUAN; boxes left empty are stored as null.
    EXPECT_EQ(recurrencia("000100000102A"),
              QStringList{cuenta + "|" + codigo + "|F|D|3|0|0|0|5|<null>|0|<null>|JUAN|<null>"});
    EXPECT_TRUE(caja(w.kSucursal)->isEnabled());  // idle again
    EXPECT_EQ(caja(w.kSucursal)->text(), "");

    // Changes the stored row behind the window. The row expected after the second save is the
    // first one with 4 in place of 3, so none of these changes may show in it.
    ejecutar("UPDATE V_QZ_RECURRENCIAS SET repeticiones = 4, finalizado = 1, actualizado = 1 "
             "WHERE IdComprobante = '000100000102A'");
    cargarSinAgenda();
    EXPECT_FALSE(w.SinRecurrencia);
    caja(w.kCada)->setText("4");
    grabar();
    EXPECT_FALSE(w.ErrorValidacion);
    EXPECT_EQ(recurrencia("000100000102A"),
              QStringList{cuenta + "|" + codigo + "|F|D|4|0|0|0|5|<null>|0|<null>|JUAN|<null>"});
    // The stored start date is compared with the order's own estimated start inside the database,
    // which avoids depending on how a date is displayed.
    EXPECT_EQ(filas("SELECT fecha_inicio FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
              filas("SELECT FECHAESTINICIO FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000102A'"));
}

TEST_F(Carga, DiasLaborablesYCajasVaciasGrabanNulos) {
    FrmQz_Recurrencias& w = abrir();
    cargarSinAgenda();
    // A real click is used so that the window's reaction runs, which empties the interval box.
    QTest::mouseClick(w.optDiasLaborables, Qt::LeftButton);
    EXPECT_EQ(caja(w.kCada)->text(), "");
    grabar();
    ASSERT_EQ(recurrencia("000100000102A").size(), 1);
    // The emptied interval is stored as null, not as 0, and the 1 stands where a save with an
    // interval gives 0. The comparison starts at the frequency and skips the account and
    // equipment.
    EXPECT_TRUE(recurrencia("000100000102A").first().endsWith("|D|<null>|0|1|0|<null>|<null>|0|<null>|<null>|<null>"));
}

TEST_F(Carga, SemanalCadaDosYBorrarSinFila) {
    FrmQz_Recurrencias& w = abrir();
    cargarSinAgenda();
    QTest::mouseClick(w.optSemanal, Qt::LeftButton);
    QTest::keyClicks(caja(w.kCada), "2");
    grabar();
    EXPECT_EQ(filas("SELECT frecuencia, cada FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"),
              QStringList{"S|2"});

    // An order without a schedule row: the delete commits nothing and resets.
    ejecutar("DELETE FROM V_QZ_RECURRENCIAS");
    cargarSinAgenda();
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    w.Barrautil1_Accion("BORRAR");
    EXPECT_FALSE(w.ErrorValidacion);
    EXPECT_TRUE(caja(w.kSucursal)->isEnabled());
    const auto& pregunta = Mensajes::registro().last();
    EXPECT_EQ(pregunta.titulo + "|" + pregunta.texto, "Atención!|Confirma la baja de este registro?");
    EXPECT_EQ(pregunta.icono, Estilo::vbExclamation);
    EXPECT_EQ(pregunta.botones, Estilo::vbYesNo);
    // The transaction is closed: a later statement commits on its own.
    ejecutar("INSERT INTO V_QZ_RECURRENCIAS (IdComprobante) VALUES ('X')");
    // Connecting again would lose an insert left in an open transaction. The table was emptied
    // above, so the count of 1 is the X row alone.
    conectarDemo();
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_QZ_RECURRENCIAS"), QStringList{"1"});
}

TEST_F(Carga, UnaOrdenFinalizadaDespuesDeCargarNoSeGraba) {
    FrmQz_Recurrencias& w = abrir();
    cargarSinAgenda();
    // The order is finished behind the window after its load, so the save has to check the order
    // again instead of relying on what was loaded.
    ejecutar("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE IDCOMPROBANTE = '000100000102A'");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    grabar();
    EXPECT_TRUE(w.ErrorValidacion);
    // The saving flag must be cleared on the refused path too, not only after a successful save.
    EXPECT_FALSE(w.Grabando);
    EXPECT_EQ(avisos(), QStringList{kSinRelacion});
    EXPECT_TRUE(recurrencia("000100000102A").isEmpty());
    EXPECT_FALSE(caja(w.kSucursal)->isEnabled());  // still loaded
}

TEST_F(Carga, UnIntervaloQueLaColumnaRechazaVuelveAtras) {
    // The window lets only whole numbers through: the database refuses this one.
    sqliteDirecto("CREATE TRIGGER NoSiete BEFORE UPDATE ON V_QZ_RECURRENCIAS WHEN NEW.cada = 7 "
                  "BEGIN SELECT RAISE(ABORT, 'intervalo rechazado'); END");
    FrmQz_Recurrencias& w = abrir();
    // This order already has a schedule, so saving it is an update; the trigger does not fire on
    // an insert.
    cargar("1", "101", "A");
    const QStringList antes = recurrencia("000100000101A");
    ASSERT_FALSE(antes.isEmpty());
    caja(w.kCada)->setText("7");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    grabar();
    EXPECT_TRUE(w.ErrorValidacion);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().first().titulo, "Aviso al operador");
    EXPECT_EQ(Mensajes::registro().first().icono, Estilo::vbInformation);
    EXPECT_FALSE(Mensajes::registro().first().texto.isEmpty());
    // The row must equal the copy taken before the save, while the box keeps the 7 so that the
    // user can correct it.
    EXPECT_EQ(recurrencia("000100000101A"), antes);
    EXPECT_EQ(caja(w.kCada)->text(), "7");
    EXPECT_FALSE(caja(w.kLetra)->isEnabled());

    // Nothing was left open: the corrected interval saves.
    caja(w.kCada)->setText("3");
    grabar();
    EXPECT_FALSE(w.ErrorValidacion);
    // Reading through a new connection shows that the corrected interval was committed.
    conectarDemo();
    EXPECT_EQ(filas("SELECT cada FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000101A'"), QStringList{"3"});
}

TEST_F(Carga, UnBorradoFallidoNoConvierteLaGrabacionEnBorrado) {
    sqliteDirecto("CREATE TRIGGER NoBorrar BEFORE DELETE ON V_QZ_RECURRENCIAS BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    conectarDemo();
    FrmQz_Recurrencias& w = abrir();
    cargar("1", "101", "A");
    // Answers are used in order: yes to the confirmation, then OK to the notice of the failed
    // delete.
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    w.Barrautil1_Accion("BORRAR");
    EXPECT_TRUE(w.ErrorValidacion);
    // If the delete mode stayed set after the failure, the save below could be taken for a
    // deletion of the same row.
    EXPECT_FALSE(w.ModoBorrar);
    EXPECT_EQ(recurrencia("000100000101A").size(), 1);
    caja(w.kCada)->setText("6");
    grabar();
    EXPECT_FALSE(w.ErrorValidacion);
    EXPECT_EQ(filas("SELECT cada FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000101A'"), QStringList{"6"});
}

// With a launch value the window serves one order, so a completed save or delete ends the program.
// Both passes share the database: the second deletes the row that the first saved.
TEST_F(Carga, ConValorDeLanzamientoGrabarOBorrarTerminaElPrograma) {
    for (const QString accion : {"GRABAR", "BORRAR"}) {
        SCOPED_TRACE(accion.toStdString());
        InicializarSistema();
        // The access id is kept from the start of this pass, to find its log row once the program
        // has ended.
        const long acceso = gIdAcceso;
        FrmQz_Recurrencias& w = abrir("000100000101A");
        EXPECT_FALSE(w.Barrautil1->cancelarenabled());
        EXPECT_TRUE(w.Barrautil1->cerrarenabled());
        caja(w.kCada)->setText("4");
        if (accion == "BORRAR") Mensajes::encolarRespuesta(Respuesta::vbYes);
        const int antes = Programa::terminaciones();
        // In the tests the end of the program arrives as an exception; the counter then shows that
        // it was requested exactly once.
        EXPECT_THROW(w.Barrautil1_Accion(accion), ProgramaTerminado);
        EXPECT_EQ(Programa::terminaciones(), antes + 1);
        ventana.reset();
        conectarDemo();
        // Ending the program must also record the exit time in the access row opened at the start.
        EXPECT_EQ(filas(QString("SELECT EGRESO IS NOT NULL FROM Control_Acceso WHERE Id = %1").arg(acceso)),
                  QStringList{"1"});
        EXPECT_EQ(filas("SELECT cada FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000101A'"),
                  accion == "GRABAR" ? QStringList{"4"} : QStringList{});
    }
}
