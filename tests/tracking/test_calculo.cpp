/*
 * Runs the maintenance calculation against a seeded equipment record and checks what it leaves:
 * the next date and type, the mirror row, the message boxes and the log. A table of cases covers
 * the hour bands and service types; the separate tests cover failures, the exact log bytes, the
 * reading of hours and the building of the UPDATE. The record is seeded before the calculation and
 * a box's answer queued before the call that shows it. Log, box list and pending SQL outlive a
 * single call, so tests that calculate more than once must allow for what earlier calls left.
 */
#include "core/FechaServidor.h"
#include "platform/Sistema.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tests/tracking/BaseMantenimiento.h"

#include <QDir>

namespace {

// Both texts are logged ahead of a "Horas : " line, but only this one comes with an "ERROR" box;
// zero or empty hours are logged without one.
const QString kFueraDeBanda = "El equipo no puede calcularse ya que las horas actuales no son correctas!";
const QString kHorasCero = "El equipo no puede calcularse ya que las horas de uso son 0!";
// What proximo() returns for a seeded record that no calculation has written to. A rejected
// calculation must leave exactly this.
const QString kSinCambios = "01/01/2030|ANTERIOR";

// The cases fill this by position, so a field moved or inserted here shifts the values of every
// row in the table below.
struct Caso {
    const char* nombre;
    // Quotes are part of the literal: '8.5' goes in as text, 8 as a number. NULL and 0 differ in
    // the log, which ends in "Horas : " for the first and "Horas : 0" for the second.
    const char* horas;   // HsDiario as an SQL literal
    const char* ultima;  // FhUltimoMantenimiento as an SQL literal
    const char* tipo;    // the last type handed to the calculation
    const char* guardado;  // next date and type stored afterwards
    // A title here also makes the test queue an answer and expect exactly one box.
    const char* caja;      // title of the one message box shown, "" for none
    QStringList log;
};

// The code is padded on the left to 25 characters, here 20 spaces and 5 digits. The placeholders
// carry no quotes, so a caller can pass either a quoted value or a bare NULL.
const QString kSentencia = "UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento=%1, TProxMantenimiento1=%2 "
                           "WHERE CODIGO='                    00123'";

QStringList guardo(const QString& fecha, const QString& tipo) { return {kSentencia.arg(fecha, tipo), "OK"}; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in Caso's namespace;
// failures then print the case's name instead of its raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class CalculoPorCasos : public PruebaMantenimiento, public ::testing::WithParamInterface<Caso> {};

}  // namespace

TEST_P(CalculoPorCasos, GuardaAvisaYRegistraSegunLaTabla) {
    const Caso& c = GetParam();
    // 'X' is none of the types the cases pass, so the expected result has to come from the
    // argument given to calcular().
    equipo("00123", c.horas, c.ultima, "'X'");
    if (*c.caja) Mensajes::encolarRespuesta(Respuesta::vbOK);

    calcular("00123", c.tipo);

    EXPECT_EQ(proximo("00123"), QString(c.guardado));
    // Fatal on a mismatch, because the checks below index the first box.
    ASSERT_EQ(Mensajes::registro().size(), *c.caja ? 1 : 0);
    if (*c.caja) {
        EXPECT_EQ(Mensajes::registro()[0].titulo, QString(c.caja));
        EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbCritical);
    }
    EXPECT_EQ(lineasLog(), c.log);
}

// Months are added with the day cut to the month's end: 8 hours takes 29/02/2024 twelve months on
// to 28/02/2025, 9 hours six months to 29/08/2024, 24 hours three to 29/05/2024. The bands join
// whole hours, so 8.5 fits neither the one ending at 8 nor the one starting at 9. Type matching
// ignores case but not accents: "completo" is known, "Común" is not and stores a null date and an
// empty type, still logged as OK. The names from the lambda must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bordes, CalculoPorCasos,
    ::testing::Values(
        Caso{"Ocho_PrimeraBanda", "8", "'29/02/2024'", "COMPLETO", "28/02/2025|COMPLETO", "",
             guardo("'28/02/2025'", "'COMPLETO'")},
        Caso{"Nueve_SegundaBanda", "9", "'29/02/2024'", "COMPLETO", "29/08/2024|COMUN", "",
             guardo("'29/08/2024'", "'COMUN'")},
        Caso{"Veinticuatro_CuartaBanda", "24", "'29/02/2024'", "COMPLETO", "29/05/2024|COMUN", "",
             guardo("'29/05/2024'", "'COMUN'")},
        Caso{"OchoYMedio_EntreBandas", "'8.5'", "'29/02/2024'", "COMPLETO", "01/01/2030|ANTERIOR", "ERROR",
             {kFueraDeBanda, "Horas : 8.5"}},
        Caso{"Medio_BajoLaPrimera", "'0.5'", "'29/02/2024'", "COMPLETO", "01/01/2030|ANTERIOR", "ERROR",
             {kFueraDeBanda, "Horas : 0.5"}},
        Caso{"VeintiCinco", "'25'", "'29/02/2024'", "COMPLETO", "01/01/2030|ANTERIOR", "ERROR",
             {kFueraDeBanda, "Horas : 25"}},
        Caso{"Negativas", "'-3'", "'29/02/2024'", "COMPLETO", "01/01/2030|ANTERIOR", "ERROR",
             {kFueraDeBanda, "Horas : -3"}},
        Caso{"HorasVacias", "NULL", "'29/02/2024'", "COMPLETO", "01/01/2030|ANTERIOR", "", {kHorasCero, "Horas : "}},
        Caso{"HorasCero", "0", "'29/02/2024'", "COMPLETO", "01/01/2030|ANTERIOR", "", {kHorasCero, "Horas : 0"}},
        Caso{"TipoEnMinusculas", "4", "'29/02/2024'", "completo", "28/02/2025|COMPLETO", "",
             guardo("'28/02/2025'", "'COMPLETO'")},
        Caso{"TipoConAcento_NoReconocido", "4", "'29/02/2024'", "Común", "<null>|", "", guardo("NULL", "''")},
        Caso{"Inicial_SeisHoras", "6", "'31/01/2025'", "INICIAL", "30/06/2025|1 SERVICIO", "",
             guardo("'30/06/2025'", "'1 SERVICIO'")},
        Caso{"Inicial_VeinteHoras", "20", "'31/01/2025'", "INICIAL", "16/04/2025|1 SERVICIO", "",
             guardo("'16/04/2025'", "'1 SERVICIO'")},
        Caso{"PrimerServicio_TreceHoras", "13", "'31/01/2025'", "1 servicio", "16/05/2025|2 SERVICIO", "",
             guardo("'16/05/2025'", "'2 SERVICIO'")},
        Caso{"SegundoServicio_DoceHoras", "12", "'31/01/2025'", "2 SERVICIO", "31/07/2025|COMUN", "",
             guardo("'31/07/2025'", "'COMUN'")},
        Caso{"Completo_CuatroHoras", "4", "'29/02/2024'", "COMPLETO", "28/02/2025|COMPLETO", "",
             guardo("'28/02/2025'", "'COMPLETO'")},
        Caso{"Completo_DiezHoras", "10", "'29/02/2024'", "COMPLETO", "29/08/2024|COMUN", "",
             guardo("'29/08/2024'", "'COMUN'")},
        Caso{"E24_ComoCompleto", "18", "'31/10/2024'", "E24", "28/02/2025|COMUN", "",
             guardo("'28/02/2025'", "'COMUN'")},
        Caso{"Comun_QuinceHoras", "15", "'10/03/2025'", "COMUN", "10/07/2025|COMPLETO", "",
             guardo("'10/07/2025'", "'COMPLETO'")},
        Caso{"Pem_ConFechaYHora", "13", "'01/03/2025 10:30:00'", "PEM", "15/03/2025 10:30:00|INICIAL", "",
             guardo("'15/03/2025 10:30:00'", "'INICIAL'")}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(PruebaMantenimiento, PemSinFechaCuentaDesdeLaFechaDelServidorPorBanda) {
    // The hours sit on the band edges: 12 is still 21 days, 13 is already 14 in the table above,
    // 18 is the last with 14 and 19 drops to 7.
    const struct {
        const char* codigo;
        const char* horas;
        int dias;
    } casos[] = {{"1", "8", 21}, {"2", "12", 21}, {"3", "18", 14}, {"4", "19", 7}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.horas);
        equipo(c.codigo, c.horas, "NULL", "'PEM'");
        // The clock may move on during the calculation, so it is read on both sides of the call
        // and a date counted from either reading is accepted.
        const QDateTime antes = FechaServidor();
        calcular(c.codigo, "PEM");
        const QDateTime despues = FechaServidor();
        const QString guardado = proximo(c.codigo);
        EXPECT_TRUE(guardado == vb::TextoFecha(antes.addDays(c.dias)) + "|INICIAL" ||
                    guardado == vb::TextoFecha(despues.addDays(c.dias)) + "|INICIAL")
            << guardado.toStdString();
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

// Leading zeros count: "123" does not find the record "00123".
TEST_F(PruebaMantenimiento, CodigoInexistente_UnaCajaYNadaEscrito) {
    equipo("00123", "8", "'29/02/2024'", "'COMPLETO'");
    Mensajes::encolarRespuesta(Respuesta::vbOK);

    calcular("123", "COMPLETO");

    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, "El codigo ingresado es incorrecto!");
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Aviso al Operador");
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbCritical);
    EXPECT_EQ(proximo("00123"), kSinCambios);
    // The mirror row is not created either, and the log file does not even come into being.
    EXPECT_EQ(proximo("00123", "V_MA_MANTENIMIENTOS_AUX"), "<sin fila>");
    EXPECT_FALSE(QFile::exists(rutaLog()));
}

TEST_F(PruebaMantenimiento, ElEspejoSeCreaLaPrimeraVezYLuegoSoloSeActualiza) {
    equipo("00123", "8", "'29/02/2024'", "'COMPLETO'");
    calcular("00123", "COMPLETO");
    EXPECT_EQ(filas("SELECT CODIGO, matricula, modelo, serie, descripcion FROM V_MA_MANTENIMIENTOS_AUX"),
              QStringList{"                    00123|AB123|GA37|S-1|Compresor"});
    EXPECT_EQ(proximo("00123", "V_MA_MANTENIMIENTOS_AUX"), "28/02/2025|COMPLETO");

    // The copy is made once: a later change of the record's identification stays out of it.
    ejecutar("UPDATE V_MA_MANTENIMIENTOS SET matricula = 'ZZ999'");
    // At 8 hours COMUN gives the same 28/02/2025 and COMPLETO as the first run, so it is the third
    // calculation, with different values, that shows an existing mirror row being rewritten.
    calcular("00123", "COMUN");
    EXPECT_EQ(filas("SELECT matricula FROM V_MA_MANTENIMIENTOS_AUX"), QStringList{"AB123"});
    EXPECT_EQ(proximo("00123", "V_MA_MANTENIMIENTOS_AUX"), "28/02/2025|COMPLETO");

    // An unrecognised type empties both; the mirror takes the empty text
    // itself, which a date column holds as SQL Server's day zero.
    calcular("00123", "MP Completo");
    EXPECT_EQ(proximo("00123"), "<null>|");
    EXPECT_EQ(proximo("00123", "V_MA_MANTENIMIENTOS_AUX"), "01/01/1900|");
}

TEST_F(PruebaMantenimiento, UnaActualizacionFallida_SeRegistraSeAvisaYElEspejoIgualCambia) {
    equipo("00123", "6", "'31/01/2025'", "'INICIAL'");
    // A read-only view in the table's place: it reads as before and refuses the UPDATE.
    ejecutar("ALTER TABLE V_MA_MANTENIMIENTOS RENAME TO EQUIPOS_BLOQUEADOS");
    ejecutar("CREATE VIEW V_MA_MANTENIMIENTOS AS SELECT * FROM EQUIPOS_BLOQUEADOS");
    // One answer is enough: only the record's UPDATE fails, and the mirror's raises no box of its
    // own.
    Mensajes::encolarRespuesta(Respuesta::vbOK);

    calcular("00123", "INICIAL");

    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Error al Actualizar Ultimo MP");
    EXPECT_TRUE(Mensajes::registro()[0].texto.contains("V_MA_MANTENIMIENTOS"));
    const QStringList log = lineasLog();
    // The statement is logged first and its outcome second, so the error takes the place of "OK"
    // and repeats the box's text.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1], "ERROR : " + Mensajes::registro()[0].texto);
    // After a failure the two tables disagree: the record keeps its old values while the mirror
    // already holds the new ones.
    EXPECT_EQ(proximo("00123"), kSinCambios);
    EXPECT_EQ(proximo("00123", "V_MA_MANTENIMIENTOS_AUX"), "30/06/2025|1 SERVICIO");
}

// The embedded engine runs the logged UPDATE with its values bound: the row
// must end up byte for byte as the logged text itself leaves it, the columns
// the table's triggers derive included.
TEST_F(PruebaMantenimiento, LaActualizacionGuardaLoMismoQueLaSentenciaRegistrada) {
    // Chosen for what binding and literal text could treat differently: a plain date, a date with
    // a time, a quote in the code together with a NULL result, and a code outside ASCII.
    const struct {
        const char* codigo;
        const char* horas;
        const char* ultima;
        const char* tipo;
    } casos[] = {{"00123", "6", "'31/01/2025'", "INICIAL"},
                 {"00124", "13", "'01/03/2025 10:30:00'", "PEM"},
                 {"O'1", "4", "'29/02/2024'", "Común"},
                 {"Ñ2", "20", "'31/10/2024'", "COMUN"}};
    // quote() keeps NULL, an empty text and a number apart, which plain text output could blur.
    // There is no WHERE, so the table must hold one record at a time.
    const QString guardado = "SELECT quote(FhProximoMantenimiento), quote(TProxMantenimiento1), "
                             "quote(FhProximoMantenimiento2), quote(TProxMantenimiento2), "
                             "quote(FhProximoMantenimiento3) FROM V_MA_MANTENIMIENTOS";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        equipo(c.codigo, c.horas, c.ultima, "'X'");
        // The log is appended to, so without this the second pass would find the earlier lines and
        // the count of two would fail.
        QFile::remove(rutaLog());
        calcular(c.codigo, c.tipo);
        const QString calculado = filas(guardado).join('\n');
        const QStringList log = lineasLog();
        ASSERT_EQ(log.size(), 2);
        ASSERT_EQ(log[1], "OK");

        // The record is seeded afresh so that the logged text starts from the same state the
        // calculation did, not from its result.
        ejecutar("DELETE FROM V_MA_MANTENIMIENTOS");
        equipo(c.codigo, c.horas, c.ultima, "'X'");
        ejecutar(log[0]);
        EXPECT_EQ(calculado.toStdString(), filas(guardado).join('\n').toStdString()) << log[0].toStdString();
        ejecutar("DELETE FROM V_MA_MANTENIMIENTOS");
    }
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(PruebaMantenimiento, UnaFechaQueNoEsFecha_ErrorDeTiposAlLlamador) {
    equipo("00123", "8", "NULL", "'COMPLETO'");
    equipo("00124", "8", "NULL", "'COMPLETO'");
    // A date column holds no text, so the record is read through a view that
    // shows "abc" as the first equipment's last service.
    ejecutar("ALTER TABLE V_MA_MANTENIMIENTOS RENAME TO EQUIPOS");
    ejecutar("CREATE VIEW V_MA_MANTENIMIENTOS AS SELECT CODIGO, HsDiario, CASE WHEN LTRIM(CODIGO) = '00123' "
             "THEN 'abc' END AS FhUltimoMantenimiento, FhProximoMantenimiento, TProxMantenimiento1 FROM EQUIPOS");
    // The second equipment reads NULL, since the CASE has no ELSE. COMPLETO does not fall back on
    // the server's date as PEM does, so a missing date ends in the same type error as "abc".
    for (const QString codigo : {"00123", "00124"}) {
        try {
            calcular(codigo, "COMPLETO");
            ADD_FAILURE() << "sin error para " << codigo.toStdString();
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.Number, vb::ErrTiposIncompatibles);
        }
        EXPECT_EQ(proximo(codigo), kSinCambios);
    }
    // The error comes before anything is written: no log, no mirror row, and the record as it was.
    EXPECT_FALSE(QFile::exists(rutaLog()));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS_AUX"), QStringList{"0"});
}

TEST_F(PruebaMantenimiento, ElRegistroEnBytes_Windows1252ConCrLf) {
    equipo("1", "0", "'31/01/2025'", "'INICIAL'");
    equipo("Ñ2", "6", "'31/01/2025'", "'INICIAL'");
    calcular("1", "INICIAL");
    calcular("Ñ2", "INICIAL");

    QFile f(rutaLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Ñ is the single byte D1 in Windows-1252. The literal is split after \xd1 because a hex
    // escape would otherwise take the following 2 as another digit. The zero-hours run logs its
    // two lines and no UPDATE, and the second run adds to the same file.
    const QByteArray esperado =
        "El equipo no puede calcularse ya que las horas de uso son 0!\r\nHoras : 0\r\n"
        "UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento='30/06/2025', TProxMantenimiento1='1 SERVICIO' "
        "WHERE CODIGO='                       \xd1" "2'\r\nOK\r\n";
    EXPECT_EQ(f.readAll(), esperado);
}

TEST_F(PruebaMantenimiento, UnRegistroQueNoSePuedeEscribir_FallaAntesDeGrabar) {
    equipo("00123", "6", "'31/01/2025'", "'INICIAL'");
    ASSERT_TRUE(QDir().mkpath(rutaLog()));  // a folder where the file should be

    try {
        calcular("00123", "INICIAL");
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        // 75 is Visual Basic's path/file access error.
        EXPECT_EQ(e.Number, 75);
        EXPECT_TRUE(e.Description.contains("MantenimientosLog.log"));
    }
    // The statement is logged before it is run, so a log that cannot be opened stops the
    // calculation with the record untouched.
    EXPECT_EQ(proximo("00123"), kSinCambios);
}

TEST_F(PruebaMantenimiento, LasHorasDadasComoTextoPrevalecenSobreLasDelEquipo) {
    equipo("00123", "20", "'29/02/2024'", "'COMPLETO'");
    // "8,5" is read as 8 and gives twelve months, although the record says 20 hours. "0" does not
    // prevail: the result is the three months of the record's own 20. Each pass counts from
    // 29/02/2024 again, as the calculation leaves the last service date alone.
    const struct {
        const char* horas;
        const char* guardado;
    } casos[] = {{"8,5", "28/02/2025|COMPLETO"}, {"  10 h", "29/08/2024|COMUN"}, {"0", "29/05/2024|COMUN"}};
    for (const auto& c : casos) {
        CalcularProximoMantenimiento("00123", "COMPLETO", true, QString(), QString(), c.horas);
        EXPECT_EQ(proximo("00123"), c.guardado) << c.horas;
    }
}

TEST(LecturaDeHoras, ComoLeeElCalculo) {
    // Reading takes leading spaces, a sign, digits and one point, and stops at the first character
    // that does not fit: "1.2.3" gives 1.2 and "1e1" gives 1, with no exponent. A leading tab is
    // not skipped, so "\t7" gives 0, as does text without a number.
    const struct {
        const char* texto;
        double valor;
    } casos[] = {{"8", 8},     {"  8.5", 8.5}, {"8,5", 8},  {"1 2", 1}, {"1e1", 1},  {"-3", -3}, {"+4", 4},
                 {"abc", 0},   {"", 0},        {".5", 0.5}, {"1.2.3", 1.2}, {"\t7", 0}, {"12h", 12}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(LeerHorasDeUso(c.texto), c.valor) << c.texto;
}

TEST_F(PruebaMantenimiento, SentenciaPendiente_SeparadorYReinicio) {
    // true starts a new statement and sets its WHERE; with an empty field name nothing else is
    // added.
    AgregarCampoUpdate("", QVariant(), "'", true, "7");
    EXPECT_EQ(SqlUpdatePendiente, "UPDATE V_MA_MANTENIMIENTOS SET ");
    EXPECT_EQ(SqlWherePendiente, " WHERE CODIGO='                        7'");
    // The "@" delimiter writes the value bare, while "'" wraps it in quotes and doubles those
    // inside. The blank field name in the next call adds neither text nor separator.
    AgregarCampoUpdate("HsDiario", "8", "@", false, "7");
    AgregarCampoUpdate(" ", "x", "'", false, "7");
    AgregarCampoUpdate("Descripcion", "O'Brien", "'", false, "7");
    EXPECT_EQ(SqlUpdatePendiente, "UPDATE V_MA_MANTENIMIENTOS SET HsDiario=8, Descripcion='O''Brien'");
    // A statement already ending in a comma gets no second separator, hence no space before
    // modelo. The empty QVariant is written as NULL.
    SqlUpdatePendiente += ",";
    AgregarCampoUpdate("modelo", QVariant(), "'", false, "7");
    EXPECT_EQ(SqlUpdatePendiente, "UPDATE V_MA_MANTENIMIENTOS SET HsDiario=8, Descripcion='O''Brien',modelo=NULL");
    // Restarting drops the fields gathered so far and replaces the WHERE. The code is padded
    // before its quote is doubled: 22 spaces and the three characters of O'1 make 25.
    AgregarCampoUpdate("serie", "S'1", "'", true, "O'1");
    EXPECT_EQ(SqlUpdatePendiente + SqlWherePendiente,
              "UPDATE V_MA_MANTENIMIENTOS SET serie='S''1' WHERE CODIGO='                      O''1'");
}
