// The programmed-maintenance rule analysis: which rule of a program applies
// to one equipment, and the schedule row it writes.

#include "core/Globales.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tests/core/BaseEsquema.h"
#include "tests/grid/ImprimirQt.h"
#include "tracking/FrmSeguimiento.h"

#include <QDate>

namespace {

// Builds a small schedule database for each test, runs the programmed-maintenance analysis on it
// and compares the rows it leaves in AUX_RECURRENCIAS_MANTENIMIENTO. Tests plant equipment and
// rules through the fixture's helpers, call the analysis through a wrapper, then read the table
// back as pipe-separated text. Since the analysis appends, a test that tries several cases empties
// the table before each one. Other tests skip the database and call the window's static range,
// interval and rounding functions directly, pinning down the comparisons on which the choice of
// rule rests.
class Programado : public PruebaConEsquema {
protected:
    void SetUp() override {
        PruebaConEsquema::SetUp();
        gUsuarioLogeado = "ANA";
        // The doubled quote is SQL escaping for one apostrophe. The name is copied into
        // RAZON_SOCIAL, so the analysis has to cope with quotes in its data; the equipment
        // description tests the same.
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('10001', 'O''Brien SA')");
    }

    // One equipment; hours and date as SQL literals ("NULL" included).
    void equipo(const QString& codigo, const QString& horas, const QString& ultima) {
        // AjustarCodigo pads the code on the left to 25 characters, so "00017" is stored behind 20
        // blanks. Hours and date go in unquoted, which is what lets a caller pass NULL.
        ejecutar(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, CUENTA, modelo, HsActuales, "
                                "FhUltimoMantenimiento) VALUES ('%1', 'Bomba ''norte''', '10001', 'GA37', %2, %3)")
                     .arg(gConversor().AjustarCodigo(codigo, 25), horas, ultima));
    }
    // One rule: bounds and intervals as SQL literals.
    void regla(const QString& programa, int secuencia, int activo, const QString& desde, const QString& hasta,
               const QString& cadaHs, const QString& cadaMes, const QString& mantenimiento) {
        // The program code is stored with a blank on each side while the tests ask for plain
        // "PRG1", so the lookup has to ignore surrounding blanks.
        ejecutar(QStringLiteral("INSERT INTO MA_PROGRAMACION_MANTENIMIENTO (Codigo, SECUENCIA, ACTIVO, HsDesde, HsHasta, "
                                "CadaHs, CadaMes, Mantenimiento) VALUES (' %1 ', %2, %3, %4, %5, %6, %7, '%8')")
                     .arg(programa)
                     .arg(secuencia)
                     .arg(activo)
                     .arg(desde, hasta, cadaHs, cadaMes, mantenimiento));
    }

    QStringList escritas() {
        // Column order fixes each value's position in the expected strings, so a column added here
        // shifts them all. ORDER BY ID keeps the rows in the order they were inserted.
        return filas("SELECT CLIENTE, RAZON_SOCIAL, ZONA, MODELO_EQUIPO, CODIGO_EQUIPO, HsACTUALES, PROXIMOMP1, "
                     "PROXIMOMP2, PROXIMOMP3, ACEITE, CLASIFICACION, FHULTIMOMP, ANTEULTIMO_MP, ULTIMO_MP, "
                     "Descripcion_Equipo, Usuario, MantenimientoEjecutar FROM AUX_RECURRENCIAS_MANTENIMIENTO ORDER BY ID");
    }
    QStringList mantenimientos() { return filas("SELECT MantenimientoEjecutar FROM AUX_RECURRENCIAS_MANTENIMIENTO"); }

    // The default window is wide enough to admit the projected dates used here, so only a test
    // that passes its own dates exercises the date filter.
    static void analizar(const QString& equipo, const QString& programa, const QString& desde = "01/01/2000",
                         const QString& hasta = "31/12/2099") {
        FrmSeguimiento::AnalizarMantenimientoProgramado(equipo, programa, desde, hasta);
    }

    static QString hace(int dias) {
        // The quotes belong to the result because equipo() pastes it into the INSERT as a literal.
        return "'" + QDate::currentDate().addDays(-dias).toString("yyyy-MM-dd") + " 00:00:00'";
    }
};

}  // namespace

TEST_F(Programado, LaPrimeraReglaQueSeCumpleEscribeSuFila) {
    equipo("00017", "1200", hace(10));
    equipo("00018", "NULL", hace(10));
    equipo("00019", "3000", "NULL");
    // Planted before sequence 1, so the order of insertion cannot pass for the order of SECUENCIA.
    // Equipment 00017 meets both rules: 1200 lies within 1000-5000, and 10 days since its service
    // make 240 hours, above the 200 of sequence 1.
    regla("PRG1", 3, 1, "1000", "5000", "NULL", "NULL", "SERVICE MAYOR");
    regla("PRG1", 1, 1, "NULL", "NULL", "200", "NULL", "SERVICE 200 HS");
    regla("PRG1", 2, 0, "NULL", "NULL", "1", "NULL", "INACTIVA");
    // The range would take in 1200 hours; only ACTIVO = 0 keeps this rule from applying.
    regla("PRG2", 1, 0, "0", "99999", "NULL", "NULL", "INACTIVA");
    regla("PRG3", 1, 1, "0", "NULL", "NULL", "NULL", "COTA SUELTA");
    regla("PRG4", 1, 1, "NULL", "NULL", "NULL", "6", "SEMESTRAL");

    const struct {
        const char* caso;
        const char* equipo;
        const char* programa;
        QStringList esperado;
    } casos[] = {
        {"programa vacío", "00017", "", {}},
        {"equipo inexistente", "99999", "PRG1", {}},
        {"contador vacío", "00018", "PRG1", {}},
        {"sin reglas activas", "00017", "PRG2", {}},
        {"una cota sola no es regla", "00017", "PRG3", {}},
        {"intervalo sin última fecha", "00019", "PRG4", {}},
        {"dos reglas: la de menor secuencia", "00017", "PRG1", {"SERVICE 200 HS"}},
        {"regla de horas sin última fecha", "00019", "PRG1", {"SERVICE MAYOR"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ejecutar("DELETE FROM AUX_RECURRENCIAS_MANTENIMIENTO");
        analizar(c.equipo, c.programa);
        EXPECT_EQ(mantenimientos(), c.esperado);
    }
    // Cases without an applicable rule end silently: no message box is raised.
    EXPECT_EQ(Mensajes::registro().size(), 0);

    // The row of the hour rule without a last date: no projected date.
    EXPECT_EQ(escritas(), QStringList({"10001|O'Brien SA||GA37|00019|3000|||||||||Bomba 'norte'|ANA|SERVICE MAYOR"}));

    // With a last date: the whole counter as days (1200 h → 50 days) after it.
    ejecutar("DELETE FROM AUX_RECURRENCIAS_MANTENIMIENTO");
    // The blanks around the code are deliberate: the analysis must still find the equipment.
    analizar(" 00017 ", "PRG1");
    const QString ultima = QDate::currentDate().addDays(-10).toString("dd/MM/yyyy");
    // 1200 / 24 = 50 days counted from a service 10 days ago, which leaves 40 days from today.
    const QString proximo = QDate::currentDate().addDays(40).toString("dd/MM/yyyy");
    EXPECT_EQ(escritas(), QStringList({"10001|O'Brien SA||GA37|00017|1200|" + proximo + "|||||" + ultima +
                                       "|||Bomba 'norte'|ANA|SERVICE 200 HS"}));
}

TEST_F(Programado, LaVentanaDeFechasDecideComoFechas) {
    equipo("00017", "1200", hace(10));  // projects 40 days from today
    regla("PRG1", 1, 1, "1000", "5000", "NULL", "NULL", "SERVICE MAYOR");
    const QDate proximo = QDate::currentDate().addDays(40);
    // Both ends of the window are inclusive, as the one-day window on the projected date shows;
    // moving either end one day past it leaves no row.
    const struct {
        QDate desde, hasta;
        bool fila;
    } casos[] = {{proximo, proximo, true},
                 {proximo.addDays(1), proximo.addYears(1), false},
                 {proximo.addYears(-1), proximo.addDays(-1), false},
                 // As texts "01/…" < "31/…" would fail across months; as dates they hold.
                 {proximo.addDays(-proximo.day() + 1), proximo.addMonths(2), true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde.toString("dd/MM/yyyy").toStdString() + "-" + c.hasta.toString("dd/MM/yyyy").toStdString());
        ejecutar("DELETE FROM AUX_RECURRENCIAS_MANTENIMIENTO");
        analizar("00017", "PRG1", c.desde.toString("dd/MM/yyyy"), c.hasta.toString("dd/MM/yyyy"));
        EXPECT_EQ(mantenimientos().size(), c.fila ? 1 : 0);
    }
}

TEST_F(Programado, LasOperacionesComparanNumerosComoNumeros) {
    const struct {
        const char *desde, *hasta, *horas;
        // As texts, "20000" would fall between "1000" and "5000"; as numbers it does not. The
        // upper bound is included, and an empty bound or counter is never in range.
        bool dentro;
    } rangos[] = {{"1000", "5000", "20000", false}, {"1000", "5000", "600", false}, {"1000", "5000", "3000", true},
                  {"1000", "5000", "5000", true},   {"", "5000", "3000", false},    {"1000", "5000", "", false}};
    for (const auto& r : rangos) {
        SCOPED_TRACE(std::string(r.desde) + "-" + r.hasta + " " + r.horas);
        EXPECT_EQ(FrmSeguimiento::EntraEnRangoHoras(r.desde, r.hasta, r.horas), r.dentro);
    }
    // Halves round to the even number: 12 h is 0.5 and gives 0, 36 h is 1.5 and gives 2, 60 h is
    // 2.5 and gives 2. An empty counter counts as 0.
    const std::pair<const char*, const char*> dias[] = {{"12", "0"}, {"36", "2"}, {"60", "2"}, {"", "0"}, {"1200", "50"}};
    for (const auto& [horas, esperado] : dias) EXPECT_EQ(FrmSeguimiento::HorasaDias(horas), esperado) << horas;

    // Counted back from today's midnight rather than from now, so that 400 is reached and 401 is
    // not, whatever the time of day the test runs.
    const QString hace400h = vb::TextoFecha(QDateTime(QDate::currentDate(), QTime(0, 0)).addSecs(-400 * 3600));
    const QString hace3meses = vb::TextoFecha(QDateTime(QDate::currentDate().addMonths(-3), QTime(0, 0)));
    // Either interval is enough. porHoras is true only when the hours one was met, so a match by
    // months leaves it false. Compared as texts, "400" would exceed "3000"; as numbers it falls
    // short.
    const struct {
        const char* caso;
        QString ultima;
        const char *cadaHs, *cadaMes;
        bool cumple, porHoras;
    } intervalos[] = {
        {"horas y meses, horas alcanzadas", hace400h, "400", "99", true, true},
        {"horas no alcanzadas, meses sí", hace400h, "401", "0", true, false},
        {"20000 no es menor que 3000 horas", hace400h, "3000", "", false, false},
        {"meses", hace3meses, "", "3", true, false},
        {"meses no alcanzados", hace3meses, "", "12", false, false},
        {"sin última fecha", "", "1", "1", false, false},
    };
    for (const auto& c : intervalos) {
        SCOPED_TRACE(c.caso);
        // Reset for each case, so a true left by an earlier one cannot satisfy the check.
        bool porHoras = false;
        EXPECT_EQ(FrmSeguimiento::EntraEnRangoCada("100", c.ultima, c.cadaHs, c.cadaMes, porHoras), c.cumple);
        EXPECT_EQ(porHoras, c.porHoras);
    }
    EXPECT_TRUE(FrmSeguimiento::EntraEnRangoFecha("28/02/2026", "01/03/2026", "01/03/2026 18:30:00"));
    EXPECT_FALSE(FrmSeguimiento::EntraEnRangoFecha("02/03/2026", "10/03/2026", "15/02/2026"));
    // As texts the empty bound would sort first and let the date in, so an empty value is refused
    // before any text comparison.
    EXPECT_FALSE(FrmSeguimiento::EntraEnRangoFecha("", "10/03/2026", "05/03/2026"));
}

// Three dates compare as dates, a to-date without a time taking in its whole
// day; when any of them is not a date the three compare as texts, never failing.
TEST_F(Programado, ElRangoDeFechasConTextosQueNoSonFechas) {
    // In the text cases, "15/03/2025 99:00" has no valid time yet sorts between the bounds, while
    // "abc" sorts after the digits of "31/03/2025". "ABD" falls between "abc" and "xyz" only if
    // case is ignored, since capitals come before small letters by character code.
    const struct {
        const char *desde, *hasta, *actual;
        bool dentro;
    } casos[] = {
        {"01/03/2025", "31/03/2025", "31/03/2025 10:00:00", true},
        {"01/03/2025", "31/03/2025", "01/04/2025", false},
        {"01/03/2025", "31/03/2025", "abc", false},
        {"01/03/2025", "31/03/2025", "15/03/2025 99:00", true},
        {"abc", "xyz", "ABD", true},
        {"abc", "31/03/2025", "05/03/2025", false},
        {"01/03/2025", "zz", "9", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " " + c.hasta + " " + c.actual);
        EXPECT_EQ(FrmSeguimiento::EntraEnRangoFecha(c.desde, c.hasta, c.actual), c.dentro);
    }
}

// A second run adds an identical row instead of replacing the first.
TEST_F(Programado, DosCorridasDanDosFilasYUnaInsercionRechazadaSeMuestra) {
    equipo("00017", "1200", "NULL");
    regla("PRG1", 1, 1, "1000", "5000", "NULL", "NULL", "SERVICE MAYOR");
    analizar("00017", "PRG1");
    analizar("00017", "PRG1");
    const QStringList dos = escritas();
    ASSERT_EQ(dos.size(), 2);
    EXPECT_EQ(dos[0], dos[1]);

    // The schedule table behind a view that refuses inserts.
    ejecutar("ALTER TABLE AUX_RECURRENCIAS_MANTENIMIENTO RENAME TO AUX_REAL");
    ejecutar("CREATE VIEW AUX_RECURRENCIAS_MANTENIMIENTO AS SELECT * FROM AUX_REAL");
    // The answer is queued before the call because the message box is raised during the analysis.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    analizar("00017", "PRG1");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Orvalis");
    EXPECT_EQ(Mensajes::registro()[0].icono, 0);
    EXPECT_EQ(Mensajes::registro()[0].botones, Estilo::vbOKOnly);
    EXPECT_FALSE(Mensajes::registro()[0].texto.isEmpty());
    // Counted in the renamed table: the two earlier rows remain and the refused run added none.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM AUX_REAL"), QStringList({"2"}));
}
