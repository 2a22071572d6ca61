// The save of the event editor, driven through the window with F2: the event
// row, the memo to the assignee, the equipment's counters, the follow-up event
// and its calendar reminder; and the load of an existing event.

#include "agenda/Rt_Agenda.h"
#include "platform/db/ExtensionesSqlite.h"
#include "tests/agenda/BaseNovedades.h"

#include <sqlite3.h>

namespace {

// Ordered by ID so that several memos compare in the order in which they were written.
const QString kMemos = QStringLiteral("SELECT USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO FROM AUX_MEMOS_ADMIN ORDER BY ID");

// Equipment codes are stored right-justified to 25 characters, so 00123 has 20 spaces before it.
// Queries and expected rows need this form, while the box shows the short one.
QString codigo25(const char* codigo) { return QString::fromLatin1(codigo).rightJustified(25); }

}  // namespace

// Fixture for the saves. A test fills the editor with nueva() or abrir(), sends F2 with guardar()
// and then reads the tables, comparing the event count with the one taken in SetUp.
class Grabar : public PruebaNovedades {
protected:
    void SetUp() override {
        PruebaNovedades::SetUp();
        // Emptied so that the memos a test finds are those of its own saves.
        ejecutar("DELETE FROM AUX_MEMOS_ADMIN");
        eventos = contar("MV_AGENDANOVEDADES");
    }
    // An empty result reads as 0, because value(0) then gives an empty string.
    static int contar(const char* tabla) { return filas(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).value(0).toInt(); }
    // A new event for equipment 00123 of account 10001, task 7, ready to save.
    FrmNovedades& nueva(const QString& detalle = QStringLiteral("Revisar el mástil.")) {
        // The Id "0" stands for an event not yet stored. Account and task are entered with the
        // keyboard helper, so their checks run as for a user, while the detail is set directly.
        FrmNovedades& f = abrir("0", true, "00123");
        teclear("Cuenta", "10001");
        teclear("IdTarea", "7");
        f.Detalle()->setText(detalle);
        return f;
    }
    // Without this call the event has no assignee, and the save then writes no memo.
    void asignar(const QString& usuario) { ventana->cboUsuarios->setCurrentText(usuario); }
    // Any message box the save may open needs its answer queued before this call.
    void guardar() { QTest::keyClick(caja("Fecha"), Qt::Key_F2); }
    // The last event row: the given columns joined by "|".
    static QString ultimo(const QString& columnas) {
        // The highest ID is the row written last, so after a save with a follow-up this reads the
        // follow-up and not the main event.
        return filas("SELECT " + columnas + " FROM MV_AGENDANOVEDADES ORDER BY ID DESC LIMIT 1").value(0);
    }
    // Number of events before the test acts. Expectations are written relative to it, so they do
    // not depend on how many rows the demo data holds.
    int eventos = 0;
};

// The detail has an apostrophe on purpose: the event row stores it without the apostrophe, while
// the memo keeps the text as typed.
TEST_F(Grabar, UnaNovedadNuevaConSuMemo) {
    FrmNovedades& f = nueva("Cambiar el filtro d'aceite.");
    // Read before the save, because the reset that follows puts the next number in this box.
    const QString numero = texto("Numero");
    caja("Fecha")->setText("05/03/2026");
    caja("Hora")->setText("9:05");
    teclear("CodigoEstado", "1");
    asignar("ANA");
    guardar();
    // An empty log means that the save showed no message at all.
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_FALSE(f.ErrorValidacion);
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos + 1);
    // Shows the stored forms: 9:05 becomes 09:05:00, and task 7 and state 1 are padded to four
    // characters. The priority is 2 because none was chosen, and the stopwatch times are zero
    // because it never ran.
    EXPECT_EQ(ultimo("substr(FECHAHORA, 1, 19), USUARIO, IDTAREA, CUENTA, DETALLE, ADJUNTO, INICIO, FIN, PRIORIDAD, PARA, "
                     "TIEMPO, CodigoEstado, Numero, Unegocio, CodigoMant"),
              "2026-03-05 09:05:00|DEMO|   7|10001|Cambiar el filtro daceite.||00:00:00|00:00:00|2|ANA|00:00:00|   1|" +
                  numero + "|   1|" + codigo25("00123"));
    EXPECT_EQ(filas(kMemos), QStringList({"DEMO|ANA|Nueva Novedad (Prioridad: Intermedia)|Cambiar el filtro d'aceite."}));

    // Reset for a further event: a new number, boxes cleared, Id back to "0".
    EXPECT_EQ(f.Id, "0");
    EXPECT_EQ(texto("Numero").toInt(), numero.toInt() + 1);
    EXPECT_EQ(texto("Cuenta"), "");
    EXPECT_EQ(f.Detalle()->text(), "");
    EXPECT_EQ(f.cboUsuarios->currentIndex(), 0);
    EXPECT_EQ(f.windowTitle(), "Novedades");
    f.grab().save("/tmp/novedades_tras_grabar.png");
}

TEST_F(Grabar, CuerpoDelMemoYPrioridadDeUnEstadoFinal) {
    struct Caso {
        int largo;
        int cuerpo;  // characters of the memo body
        bool cortado;
    };
    // Tries both sides of the limit. A detail of 255 characters goes whole into the memo; one of
    // 256 is cut to 240 and gets the four characters of " ...", which makes 244.
    for (const Caso& c : {Caso{255, 255, false}, Caso{256, 244, true}}) {
        nueva(QString(c.largo, u'x'));
        asignar("JUAN");
        ventana->optPri[0]->setChecked(true);
        // State 9 makes the event row store priority 4, while the memo's subject still names the
        // priority chosen with the option button.
        teclear("CodigoEstado", "9");
        guardar();
        // The split gives exactly two parts because the body is only x's. The newest memo is read,
        // since the second pass finds the first one's memo still there.
        const QStringList memo = filas("SELECT TEXTO, ASUNTO FROM AUX_MEMOS_ADMIN ORDER BY ID DESC LIMIT 1").value(0).split('|');
        ASSERT_EQ(memo.size(), 2);
        EXPECT_EQ(memo[0].size(), c.cuerpo) << c.largo;
        EXPECT_EQ(memo[0].endsWith(" ..."), c.cortado) << c.largo;
        EXPECT_EQ(memo[1], "Nueva Novedad (Prioridad: Alta)");
        EXPECT_EQ(ultimo("PRIORIDAD"), "4");
    }
}

TEST_F(Grabar, SinAsignadoNoHayMemoYDosGrabacionesSonDosFilas) {
    FrmNovedades& f = nueva();
    QStringList numeros;
    for (int k = 0; k < 2; ++k) {
        // Each number is noted before its save, as the box moves on to the next one afterwards.
        numeros << texto("Numero");
        // The first save cleared the boxes, so the second event has to be filled in again in the
        // same window.
        if (k == 1) {
            teclear("Cuenta", "10001");
            f.Detalle()->setText("Segunda.");
            teclear("CodigoMant", "00123");
        }
        guardar();
    }
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos + 2);
    EXPECT_EQ(contar("AUX_MEMOS_ADMIN"), 0);
    // Newest first. Each row ends in "|" because the assignee column is empty.
    EXPECT_EQ(filas("SELECT Numero, PARA FROM MV_AGENDANOVEDADES ORDER BY ID DESC LIMIT 2"),
              QStringList({numeros[1] + "|", numeros[0] + "|"}));
    EXPECT_EQ(numeros[1].toInt(), numeros[0].toInt() + 1);
}

TEST_F(Grabar, UnaUnidadSinNovedadesEmpiezaEnUno) {
    // Set before the window opens, because the number is worked out for the unit in force at that
    // moment.
    gUnidadNegocio = "   9";
    abrir();
    EXPECT_EQ(texto("Numero"), "1");
}

// The saves write the unit and the user without their apostrophes, number
// the events under the unit as stored, and leave the run's values as they were.
TEST_F(Grabar, UnidadYUsuarioConApostrofo_NumerosSeguidosYValoresDeLaCorridaIntactos) {
    gUnidadNegocio = "A'B";
    gUsuarioLogeado = "D'ANGELO";
    // The earlier event is stored under AB, the unit without its apostrophe. A count made under
    // the unit as typed would miss it and start at 1 instead of 8.
    ejecutar("INSERT INTO MV_AGENDANOVEDADES (Unegocio, Numero, DETALLE) VALUES ('AB', 7, 'Anterior.')");
    FrmNovedades& f = nueva();
    EXPECT_EQ(texto("Numero"), "8");
    // Three saves in one window must take 8, 9 and 10. A number that was not read again after each
    // save would collide with the one before.
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            teclear("Cuenta", "10001");
            f.Detalle()->setText("Otra.");
            teclear("CodigoMant", "00123");
        }
        guardar();
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    // The condition on the number leaves out the seeded event 7.
    EXPECT_EQ(filas("SELECT Unegocio, Numero, USUARIO FROM MV_AGENDANOVEDADES WHERE Unegocio = 'AB' AND Numero > 7 "
                    "ORDER BY ID"),
              QStringList({"AB|8|DANGELO", "AB|9|DANGELO", "AB|10|DANGELO"}));
    EXPECT_EQ(texto("Numero"), "11");
    EXPECT_EQ(gUnidadNegocio, "A'B");
    EXPECT_EQ(gUsuarioLogeado, "D'ANGELO");
}

// A number that another program took all the same (the unique index refuses
// the event) is tried again, with the number read anew; a number taken at
// every try ends in the duplicate's box and nothing saved.
TEST_F(Grabar, UnNumeroTomadoPorOtroSeIntentaDeNuevo) {
    // The conditions rely on a refused attempt leaving a row in AUX_ERR. Comparing that count with
    // its value before the save holds for the first attempt only, whereas "%1 >= 0" holds for
    // every attempt.
    struct Caso {
        const char* nombre;
        const char* cuando;  // when the trigger takes the event's number first
        int guardadas;
        int cajas;
    };
    const Caso casos[] = {
        {"solo el primer intento", "(SELECT COUNT(*) FROM AUX_ERR) = %1", 1, 0},
        {"cada intento", "%1 >= 0", 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mensajes::limpiar();
        const int errores = contar("AUX_ERR");
        // Just before the event is inserted, the trigger inserts another row with the same unit
        // and number, so the event itself hits the unique index. The test on DETALLE excludes the
        // trigger's own row from its condition.
        const QString disparador =
            QStringLiteral("DROP TRIGGER IF EXISTS tomado; CREATE TRIGGER tomado BEFORE INSERT ON MV_AGENDANOVEDADES "
                           "WHEN NEW.DETALLE <> 'Otro programa.' AND %1 BEGIN INSERT INTO MV_AGENDANOVEDADES "
                           "(Unegocio, Numero, DETALLE) VALUES (NEW.Unegocio, NEW.Numero, 'Otro programa.'); END")
                .arg(QString::fromLatin1(c.cuando).arg(errores));
        // The trigger is created over a separate connection to the same file. Extensions are
        // registered on it as well, since SQLite keeps them per connection.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta("demo.db").toUtf8().constData(), &db), SQLITE_OK);
        registrarExtensiones(db);
        ASSERT_EQ(sqlite3_exec(db, disparador.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
        // Counted anew in each pass, because the event saved in the first one makes the fixture's
        // count too low for the second.
        const int antes = contar("MV_AGENDANOVEDADES");
        FrmNovedades& f = nueva();
        if (c.cajas) Mensajes::encolarRespuesta(Respuesta::vbOK);
        guardar();
        ASSERT_EQ(Mensajes::registro().size(), c.cajas);
        if (c.cajas) EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("2627 : "));
        EXPECT_EQ(f.ErrorValidacion, c.guardadas == 0);
        EXPECT_EQ(contar("MV_AGENDANOVEDADES"), antes + c.guardadas);
        // The rival row is undone together with the refused insert, so none is left whether the
        // save succeeds in the end or not.
        EXPECT_EQ(filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Otro programa.'"), QStringList{"0"});
    }
}

// Both values are missing at first, yet only the equipment is reported: the checks run in order
// and stop at the first failure. Once the account is entered, the blank detail is the next
// refusal.
TEST_F(Grabar, FaltanElEquipoOElDetalle) {
    FrmNovedades& f = abrir();
    // Spaces and line breaks alone count as an empty detail.
    f.Detalle()->setText("   \r\n  ");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    guardar();
    EXPECT_EQ(ultimoMensaje(), "Orvalis|Debe informar el Codigo de Mantenimiento|0");
    EXPECT_TRUE(f.ErrorValidacion);
    teclear("Cuenta", "10001");
    Mensajes::limpiar();
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    guardar();
    EXPECT_EQ(ultimoMensaje(), "Aviso al Usuario|Debe completar el Detalle.|64");
    EXPECT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos);
}

// Texts that are no date, time or number stop the save before anything is
// written, with the focus on the box to mend.
TEST_F(Grabar, FechasHorasYContadoresMalosNoGrabanNada) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensaje;
    };
    // A case with a message expects the date warning. One with nullptr expects the general error
    // box, as a wrong counter or maintenance date fails in another way. "8.30" and "12,5" are
    // there for their separators.
    const Caso casos[] = {
        {"Fecha", "31/02/2024", "Debe ingresar un formato de fecha válido!!!"},
        {"Hora", "25:61", "Debe ingresar un formato de fecha válido!!!"},
        {"FechaNueva", "mañana", "Debe ingresar un formato de fecha válido!!!"},
        {"HoraNueva", "8.30", "Debe ingresar un formato de fecha válido!!!"},
        {"HsActuales", "12,5", nullptr},
        {"FhProximoMantenimiento", "pronto", nullptr},
    };
    // The whole equipment row is kept as text, so a change in any column would show.
    const QString equipo = filas("SELECT * FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" + codigo25("00123") + "'").value(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        FrmNovedades& f = nueva();
        // The follow-up is filled in so that its date and time are checked too; the case then
        // spoils a single box.
        caja("ConceptoNuevo")->setText("Volver");
        caja("FechaNueva")->setText("20/03/2026");
        caja(c.campo)->setText(QString::fromUtf8(c.valor));
        Mensajes::limpiar();
        // Each kind of box gets an answer that fits it: OK for the warning, Abort for the error
        // box.
        Mensajes::encolarRespuesta(c.mensaje ? Respuesta::vbOK : Respuesta::vbAbort);
        guardar();
        ASSERT_EQ(Mensajes::registro().size(), 1);
        if (c.mensaje)
            EXPECT_EQ(ultimoMensaje(), "Atención|" + QString::fromUtf8(c.mensaje) + "|16");
        else
            EXPECT_EQ(Mensajes::registro().last().titulo, "Error");
        EXPECT_EQ(QApplication::focusWidget(), caja(c.campo));
        EXPECT_TRUE(f.ErrorValidacion);
        // Unlike after a successful save, the boxes are not reset, so the user can correct the
        // value and try again.
        EXPECT_EQ(f.Detalle()->text(), "Revisar el mástil.");
        EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos);
        EXPECT_EQ(contar("CalendarEvents"), 1);
        EXPECT_EQ(filas("SELECT * FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" + codigo25("00123") + "'").value(0), equipo);
    }
}

// With its table gone the memo cannot be written, and the event must not remain without it. The
// error log still gains its row, so that entry outlives the undone save.
TEST_F(Grabar, ElProcedimientoDelMemoFallaYNadaQuedaEscrito) {
    ejecutar("DROP TABLE AUX_MEMOS_ADMIN");
    const int errores = contar("AUX_ERR");
    FrmNovedades& f = nueva();
    // An assignee is needed here, since without one no memo is attempted and the save would
    // succeed.
    asignar("ANA");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    guardar();
    EXPECT_EQ(Mensajes::registro().last().titulo, "Aviso al Operador!");
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos);
    EXPECT_EQ(contar("AUX_ERR"), errores + 1);
    EXPECT_TRUE(f.ErrorValidacion);
    EXPECT_EQ(f.Detalle()->text(), "Revisar el mástil.");
}

// The equipment's counters: written as the boxes show them; an empty box never
// blanks a stored value, so a Null date stays Null.
TEST_F(Grabar, LosContadoresDelEquipoNuncaSeBorran) {
    const QString columnas = "HsActuales, HsSemanales, HsMantenimiento, FhUltimoMantenimiento, FhProximoMantenimiento, "
                             "FhProximoMantenimientoEsp, FhUltimoMantenimientoEsp, HsMantenimientoEsp";
    const QString consulta = "SELECT " + columnas + " FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" + codigo25("00600") + "'";
    const QString antes = filas(consulta).value(0);
    // filas writes a NULL as "<null>". Without one in this row the test could not tell a kept NULL
    // from a date that was blanked.
    ASSERT_TRUE(antes.contains("<null>"));
    FrmNovedades& f = abrir();
    // The second pass repeats the save after the window has been reset, when values left over from
    // the first could reach the row.
    for (int k = 0; k < 2; ++k) {
        teclear("Cuenta", "10001");
        // Emptied first so that the code entered is exactly 00600.
        caja("CodigoMant")->clear();
        teclear("CodigoMant", "00600");
        // Proves that the counters were loaded, so the save has real figures to write back.
        EXPECT_FALSE(texto("HsActuales").isEmpty());
        f.Detalle()->setText("Control.");
        guardar();
        EXPECT_EQ(filas(consulta).value(0), antes) << k;
    }
    caja("CodigoMant")->clear();
    teclear("Cuenta", "10001");
    teclear("CodigoMant", "00600");
    // Now both boxes are changed and must reach the row. The date is read day first, so 01/08/2026
    // is stored as 2026-08-01.
    caja("HsActuales")->setText("55.5");
    caja("FhProximoMantenimiento")->setText("01/08/2026");
    f.Detalle()->setText("Otra.");
    guardar();
    EXPECT_EQ(filas("SELECT HsActuales, substr(FhProximoMantenimiento, 1, 10) FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '" +
                    codigo25("00600") + "'"),
              QStringList({"55.5|2026-08-01"}));
    EXPECT_EQ(f.HsActuales.toString(), "55.5");
}

// One save here writes two events, two memos and one calendar reminder.
TEST_F(Grabar, SeguimientoConRecordatorio) {
    FrmNovedades& f = nueva("Detalle principal.");
    asignar("ANA");
    teclear("CodigoEstado", "9");
    // The spaces at both ends are deliberate: the event and the reminder must keep them.
    caja("ConceptoNuevo")->setText("  Volver a medir  ");
    // No time is given for the follow-up, so it is stored at 00:00:00.
    caja("FechaNueva")->setText("20/03/2026");
    const int recordatorios = contar("CalendarEvents");
    guardar();
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos + 2);
    // The follow-up is written last and so comes first here. The main event's time was not set by
    // the test, so the expected value is read from the row itself. State 9 gives both rows
    // priority 4.
    EXPECT_EQ(filas("SELECT DETALLE, substr(FECHAHORA, 1, 19), PRIORIDAD FROM MV_AGENDANOVEDADES ORDER BY ID DESC LIMIT 2"),
              QStringList({"  Volver a medir  |2026-03-20 00:00:00|4", "Detalle principal.|" +
                                                                            filas("SELECT substr(FECHAHORA, 1, 19) FROM "
                                                                                  "MV_AGENDANOVEDADES ORDER BY ID DESC "
                                                                                  "LIMIT 1 OFFSET 1")
                                                                                .value(0) +
                                                                            "|4"}));
    // Both memos carry the main detail; the follow-up's text does not appear in them.
    EXPECT_EQ(filas("SELECT TEXTO, ASUNTO FROM AUX_MEMOS_ADMIN ORDER BY ID"),
              QStringList({"Detalle principal.|Nueva Novedad (Prioridad: Intermedia)",
                           "Detalle principal.|Nueva Novedad (Prioridad: Intermedia)"}));
    ASSERT_EQ(contar("CalendarEvents"), recordatorios + 1);
    // The last event is the follow-up, and the reminder must carry its number, not the main
    // event's.
    const QString numero = ultimo("Numero");
    // The reminder starts and ends at the same moment and warns 15 minutes before. Its text serves
    // as both subject and body, and the equipment code is stored padded.
    EXPECT_EQ(filas("SELECT NombreAgenda, Subject, Body, substr(StartDateTime, 1, 19), substr(EndDateTime, 1, 19), "
                    "IsReminder, ReminderMinutesBeforeStart, RecurrenceState, BusyStatus, location, ImportanceLevel, "
                    "LabelID, ScheduleID, RecurrencePatternID, IsRecurrenceExceptionDeleted, IsAllDayEvent, IsMeeting, "
                    "IsPrivate, RemainderSoundFile, CustomPropertiesXMLData, CustomIconsIDs, tc, IdComprobante, "
                    "Mantenimiento, Cuenta FROM CalendarEvents ORDER BY EventID DESC LIMIT 1"),
              QStringList({"demo|  Volver a medir  |  Volver a medir  |2026-03-20 00:00:00|2026-03-20 00:00:00|1|15|0|0||"
                           "0|0|0|0|0|0|0|0|0|||NVDD|" +
                           numero + "|" + codigo25("00123") + "|10001"}));
    EXPECT_EQ(f.Id, "0");
    EXPECT_EQ(texto("ConceptoNuevo"), "");
}

// A follow-up needs its date. With the text alone only the main event is saved, and the box is
// cleared all the same.
TEST_F(Grabar, ElConceptoSinFechaNoAgendaNada) {
    nueva();
    caja("ConceptoNuevo")->setText("Volver");
    const int recordatorios = contar("CalendarEvents");
    guardar();
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos + 1);
    EXPECT_EQ(contar("CalendarEvents"), recordatorios);
    EXPECT_EQ(texto("ConceptoNuevo"), "");
}

TEST_F(Grabar, ElRecordatorioSoloComoSentencia) {
    QString sql = "sin tocar";
    const int recordatorios = contar("CalendarEvents");
    // With true as the eighth argument nothing is written: the statement comes back in the last
    // argument and replaces what it held.
    AgregarEventoAgenda(" Asunto ", " Cuerpo d'él ", "20/03/2026 08:30:00", "NVDD", "12", "00123", "10001", true, sql);
    EXPECT_EQ(contar("CalendarEvents"), recordatorios);
    EXPECT_TRUE(sql.startsWith("INSERT INTO CalendarEvents (NombreAgenda, Subject, Body,"));
    // Here the apostrophe is doubled for SQL, not dropped as in the event row.
    EXPECT_TRUE(sql.contains("' Asunto ', ' Cuerpo d''él '")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("'2026-03-20T08:30:00'")) << sql.toStdString();
    QString intacto = "intacto";
    // With false the row is inserted at once and the string passed in stays untouched.
    AgregarEventoAgenda(" Asunto ", "B", "20/03/2026 08:30:00", "NVDD", "12", "00123", "10001", false, intacto);
    EXPECT_EQ(intacto, "intacto");
    EXPECT_EQ(filas("SELECT Subject, substr(StartDateTime, 1, 19), Mantenimiento FROM CalendarEvents ORDER BY EventID DESC "
                    "LIMIT 1"),
              QStringList({" Asunto |2026-03-20 08:30:00|" + codigo25("00123")}));
}

// The row belongs to unit 2, has no priority and names an assignee whom the editor's list does not
// offer, so one load covers all three cases.
TEST_F(Grabar, EditarLaNovedadDeOtraUnidad) {
    ejecutar("INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, ADJUNTO, INICIO, FIN, "
             "PRIORIDAD, PARA, TIEMPO, CodigoEstado, Numero, Unegocio, CodigoMant) VALUES ('2026-02-10 07:15:00', "
             "'LUIS', '   2', '10001', 'De otra unidad.', '', '07:00:00', '07:10:00', NULL, 'NADIE', '00:10:00', '   1', "
             "5, '   2', '" + codigo25("00123") + "')");
    const QString id = filas("SELECT MAX(ID) FROM MV_AGENDANOVEDADES").value(0);
    FrmNovedades& f = abrir(id, true);
    EXPECT_EQ(texto("Fecha"), "10/02/2026");
    EXPECT_EQ(texto("Hora"), "07:15:00");
    EXPECT_EQ(f.LblCuenta->text(), "TRANSPORTES DEL SUR SA");
    EXPECT_EQ(f.lblTarea->text(), "LLAMADO DE CLIENTE");
    EXPECT_EQ(f.lblEstado->text(), "PENDIENTE");
    EXPECT_EQ(texto("Numero"), "5");
    EXPECT_EQ(f.Detalle()->text(), "De otra unidad.");
    EXPECT_EQ(f.lblInicio->text(), "07:00:00");
    EXPECT_EQ(f.lblTimer->text(), "00:10:00");
    EXPECT_EQ(texto("CodigoMant"), "00123");
    EXPECT_EQ(texto("HsActuales"), "3450");
    // The unknown assignee leaves the list blank, and the save below therefore stores an empty
    // PARA.
    EXPECT_EQ(f.cboUsuarios->currentText(), "");
    // A NULL priority selects the fourth option, which is saved as 4.
    EXPECT_TRUE(f.optPri[3]->isChecked());
    f.grab().save("/tmp/novedades_cargada.png");

    // Moved to the editor's unit, it takes that unit's next number.
    const QString siguiente = QString::number(
        filas("SELECT MAX(Numero) FROM MV_AGENDANOVEDADES WHERE Unegocio = '   1'").value(0).toInt() + 1);
    guardar();
    // The one extra row is the event inserted by the test: saving it updates that row and adds
    // none. Its user and unit become those of the current run.
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos + 1);
    EXPECT_EQ(filas("SELECT USUARIO, Unegocio, PRIORIDAD, PARA, Numero FROM MV_AGENDANOVEDADES WHERE ID = " + id),
              QStringList({"DEMO|   1|4||" + siguiente}));
}

// Edited within its own unit, an event keeps its number.
TEST_F(Grabar, EditarUnaNovedadDeLaUnidadConservaSuNumero) {
    // Any event of the editor's own unit will do; the lowest ID always picks the same one.
    const QString id = filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES WHERE Unegocio = '   1' AND CUENTA = '10001'").value(0);
    const QString numero = filas("SELECT Numero FROM MV_AGENDANOVEDADES WHERE ID = " + id).value(0);
    FrmNovedades& f = abrir(id, false);
    f.Detalle()->setText("Corregida.");
    guardar();
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_EQ(filas("SELECT Numero, DETALLE FROM MV_AGENDANOVEDADES WHERE ID = " + id),
              QStringList({numero + "|Corregida."}));
}

// On the demo data as a user would: today's 08:30 event, its priority changed;
// F2 also saves while the stopwatch runs.
TEST_F(Grabar, LaNovedadDeLasOchoYMediaConElCronometroEnMarcha) {
    const QString id = filas("SELECT ID FROM MV_AGENDANOVEDADES WHERE DETALLE LIKE 'Visita preventiva%'").value(0);
    ASSERT_FALSE(id.isEmpty());
    Mensajes::encolarRespuesta(Respuesta::vbOK);  // the account's alerts, shown by its check at the load
    FrmNovedades& f = abrir(id, true);
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().last().titulo, "Aviso");
    EXPECT_EQ(texto("Hora"), "08:30:00");
    EXPECT_EQ(f.cboUsuarios->currentText(), "JUAN");
    EXPECT_TRUE(f.optPri[0]->isChecked());
    // The third option is stored as priority 3 and named Baja in the memo.
    QTest::mouseClick(f.optPri[2], Qt::LeftButton);
    f.botonTimer("Play")->trigger();
    // One tick is triggered by hand, so the stopwatch shows 00:00:01 without the test waiting for
    // it.
    f.Timer1_Timer();
    guardar();
    // Still the single alert from the load, so the save itself showed nothing.
    EXPECT_EQ(Mensajes::registro().size(), 1);
    // FIN holds "..." because the stopwatch was still running when F2 saved.
    EXPECT_EQ(filas("SELECT PRIORIDAD, FIN, TIEMPO, PARA FROM MV_AGENDANOVEDADES WHERE ID = " + id),
              QStringList({"3|...|00:00:01|JUAN"}));
    EXPECT_EQ(filas(kMemos), QStringList({"DEMO|JUAN|Nueva Novedad (Prioridad: Baja)|Visita preventiva: revisar nivel de "
                                          "refrigerante y tensión de correas."}));
    // Play can be pressed again, so the save has also ended the stopwatch run.
    EXPECT_TRUE(f.botonTimer("Play")->isEnabled());
    EXPECT_TRUE(f.boton("Guardar")->isEnabled());
}

// The agenda tab's entry: a fresh editor, modal, loaded before it shows.
TEST_F(Grabar, AbrirMuestraElEditorCargado) {
    Mensajes::encolarModal([](QWidget* w) {
        auto* f = qobject_cast<FrmNovedades*>(w);
        // EXPECT and a plain return are used because GoogleTest's ASSERT macros need a function
        // that returns void, and this handler returns a result.
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        EXPECT_EQ(f->caja("CodigoMant")->text(), "00245");
        EXPECT_EQ(f->caja("Cuenta")->text(), "10002");
        EXPECT_TRUE(f->Timer1->isActive());
        return 0;
    });
    FrmNovedades::Abrir("0", true, "00245");
    // The handler did run; without this check the expectations inside it could be skipped
    // unnoticed.
    EXPECT_EQ(Mensajes::pendientes(), 0);
}

// A reminder that cannot be written is reported; the follow-up event stays saved.
TEST_F(Grabar, ElRecordatorioQueFallaSeInformaYElSeguimientoQueda) {
    // Only the reminder's table is missing, so the events can be stored and the failure comes at
    // the last step.
    ejecutar("DROP TABLE CalendarEvents");
    nueva();
    caja("ConceptoNuevo")->setText("Volver");
    caja("FechaNueva")->setText("20/03/2026");
    caja("HoraNueva")->setText("8:30");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    guardar();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().last().titulo, "Orvalis");
    // Both events stay although the reminder failed, unlike a failed memo, which undoes the event.
    EXPECT_EQ(contar("MV_AGENDANOVEDADES"), eventos + 2);
    EXPECT_EQ(ultimo("DETALLE, substr(FECHAHORA, 1, 19)"), "Volver|2026-03-20 08:30:00");
    // The editor is reset even though an error was reported.
    EXPECT_EQ(texto("ConceptoNuevo"), "");
}

// As the agenda tab opens it on the maintenance tab: equipment 00245, a detail, F2.
TEST_F(Grabar, UnaNovedadNuevaDesdeElEquipo245) {
    Mensajes::encolarModal([this](QWidget* w) {
        auto* f = qobject_cast<FrmNovedades*>(w);
        if (!f) return 0;
        f->show();
        // Queued from inside the handler, just before the Return that runs the account's check and
        // brings up its alerts.
        Mensajes::encolarRespuesta(Respuesta::vbOK);  // the alerts of account 10002
        QTest::keyClick(f->caja("Cuenta"), Qt::Key_Return);
        f->Detalle()->setFocus();
        QTest::keyClicks(f->Detalle(), "Cambio de correas.");
        QTest::keyClick(f->Detalle(), Qt::Key_F2);
        // An empty equipment box shows that F2 did save, as a refused save keeps what was entered.
        EXPECT_EQ(f->caja("CodigoMant")->text(), "");
        QTest::keyClick(f->caja("Fecha"), Qt::Key_Escape);
        return 0;
    });
    FrmNovedades::Abrir("0", true, "00245");
    EXPECT_EQ(Mensajes::pendientes(), 0);
    EXPECT_EQ(ultimo("CUENTA, DETALLE, CodigoMant, PRIORIDAD"), "10002|Cambio de correas.|" + codigo25("00245") + "|2");
}

// Without the equipment block the box is never asked for and no equipment is written.
TEST_F(Grabar, SinEquipoObligatorioNoPideNiTocaEquipos) {
    // Every equipment row is compared, not just one, since this save has no equipment of its own
    // to look at.
    const QStringList equipos = filas("SELECT * FROM V_MA_MANTENIMIENTOS ORDER BY CODIGO");
    FrmNovedades& f = abrir("0", false);
    teclear("Cuenta", "10001");
    EXPECT_EQ(texto("CodigoMant"), "");
    f.Detalle()->setText("Consulta comercial.");
    guardar();
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    // Trimmed because the code may be stored as spaces; either way it must be blank.
    EXPECT_EQ(ultimo("CUENTA, DETALLE, trim(CodigoMant)"), "10001|Consulta comercial.|");
    EXPECT_EQ(filas("SELECT * FROM V_MA_MANTENIMIENTOS ORDER BY CODIGO"), equipos);
}
