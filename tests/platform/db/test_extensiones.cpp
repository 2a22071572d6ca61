// The collations and functions that make SQLite compare, match and convert
// as SQL Server does for the system's data.

#include "platform/db/FechaSql.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDate>

namespace {

// Runs the SQLite extensions as SQL text and the date routines under them as plain C++ calls. Most
// SQL checks are pairs of expression and expected text: comprobar puts SELECT before the
// expression and compares what valores returns, where rows are joined by "|", a null reads NULL
// and a failure is text starting with "ERROR:". Tests that need tables build them with ejecutar,
// which returns an empty string on success. The FechasComparadas tests call compararFechas and
// leerFechaSql directly, to reach the remembered bounds and the out-of-range flag that a query
// does not show.
struct CasoComparacion {
    const char* expresion;
    const char* esperado;
};

class Extensiones : public ::testing::Test {
protected:
    // Each expression, selected, gives its expected text.
    template <size_t N>
    void comprobar(const CasoComparacion (&casos)[N]) {
        for (const auto& caso : casos) {
            // The expression is pasted in as it stands, so a case may hold a whole subquery in
            // parentheses as well as a single comparison.
            const std::string sql = std::string("SELECT ") + caso.expresion;
            EXPECT_EQ(c.valores(sql.c_str()), caso.esperado) << caso.expresion;
        }
    }

    // googletest builds a new fixture object for each test, so each one starts with its own
    // connection; two tests create a table F without meeting.
    ConexionMemoria c;
};

TEST_F(Extensiones, TextoIgnoraMayusculasYBlancosFinalesPeroNoAcentos) {
    // COLLATE binds to the literal on its right, and in SQLite an explicit collation on either
    // operand governs the whole comparison. Accents separate letters without moving them far: a,
    // á, b. In the right-aligned codes the first difference is a blank against '1', and the blank
    // sorts lower, so 2 comes before 10.
    const CasoComparacion casos[] = {
        {"'ABC ' = 'abc' COLLATE QVTEXTO", "1"},
        {"'abc' = 'ABC   ' COLLATE QVTEXTO", "1"},
        {"' abc' = 'abc' COLLATE QVTEXTO", "0"},  // leading blanks of fitted codes count
        {"'ÑANDÚ' = 'ñandú' COLLATE QVTEXTO", "1"},
        {"'canción' = 'cancion' COLLATE QVTEXTO", "0"},
        {"'ΣΟΦΊΑ' = 'σοφία' COLLATE QVTEXTO", "1"},
        {"'a' < 'á' COLLATE QVTEXTO", "1"},
        {"'á' < 'b' COLLATE QVTEXTO", "1"},
        {"'n' < 'ñ' COLLATE QVTEXTO", "1"},
        {"'ñ' < 'o' COLLATE QVTEXTO", "1"},
        {"'Zeta' > 'alfa' COLLATE QVTEXTO", "1"},
        {"'    2' < '   10' COLLATE QVTEXTO", "1"},  // right-aligned codes sort as numbers
        {"'ab' < 'abc' COLLATE QVTEXTO", "1"},
    };
    comprobar(casos);
}

TEST_F(Extensiones, ClaveUnicaDeTextoRechazaLaMismaClaveEnOtraForma) {
    ASSERT_EQ(c.ejecutar("CREATE TABLE T (C VARCHAR(10) COLLATE QVTEXTO PRIMARY KEY);"
                         "INSERT INTO T VALUES ('abc'), ('Ábc'), ('b');"), "");
    // The primary key's index uses the column's collation, so 'ABC ' meets the stored 'abc' and is
    // refused, while 'Ábc' above counted as another key.
    EXPECT_NE(c.ejecutar("INSERT INTO T VALUES ('ABC ')"), "");
    // The lookup ignores case and the final blank but returns the text as it was stored.
    EXPECT_EQ(c.valores("SELECT C FROM T WHERE C = 'ABC '"), "abc");
    EXPECT_EQ(c.valores("SELECT C FROM T ORDER BY C"), "abc|Ábc|b");
}

TEST_F(Extensiones, FechasOrdenanPorCalendarioEnCualquierForma) {
    ASSERT_EQ(c.ejecutar("CREATE TABLE F (D DATETIME COLLATE QVFECHA);"
                         "INSERT INTO F VALUES ('2026-03-16 00:00:00'), ('14/03/2026'), ('sin fecha'),"
                         "('2025-12-31 23:59:59'), ('15/03/2026 08:30'), ('01/04/26');"), "");
    // The two-digit year of 01/04/26 is read as 2026, which puts it after 16 March. Text that is
    // no date sorts after the dates, and the collation leaves each stored text in its own form.
    EXPECT_EQ(c.valores("SELECT D FROM F ORDER BY D"),
              "2025-12-31 23:59:59|14/03/2026|15/03/2026 08:30|2026-03-16 00:00:00|01/04/26|sin fecha");
    // A bound without a time means midnight, so 08:30 of that day is inside. An open-ended range
    // also takes in 'sin fecha', since non-dates sort last.
    EXPECT_EQ(c.valores("SELECT D FROM F WHERE D >= '15/03/2026' ORDER BY D"),
              "15/03/2026 08:30|2026-03-16 00:00:00|01/04/26|sin fecha");
    EXPECT_EQ(c.valores("SELECT count(*) FROM F WHERE D = '2026-03-14'"), "1");
}

// Whatever a date column holds (forms of one day, days that do not exist, any
// text), its collation is a total order: an index built on it finds what a full
// scan finds, and the file's integrity check holds.
TEST_F(Extensiones, FechasFormanUnOrdenTotalSobreCualquierTexto) {
    // IDs follow the order of insertion, from 1 to 19, and the ID lists below rely on it. The rows
    // mix several forms of 1 March 2021, its neighbours by less than a second, impossible days and
    // hours, and plain or empty text.
    ASSERT_EQ(c.ejecutar("CREATE TABLE F (ID INTEGER PRIMARY KEY, D DATETIME COLLATE QVFECHA);"
                         "CREATE INDEX IX_F ON F (D);"
                         "INSERT INTO F (D) VALUES ('2021-02-29 10:00:00'), ('2021-03-01 00:00:00'),"
                         "('01/03/2021 05:00'), ('01/03/2021'), ('20210301 12:00:00'), ('2021-03-01T23:59:59'),"
                         "('2020-13-45 00:00:00'), ('28/02/2021 23:00'), ('02/03/21'), ('2021-03-02 00:00:00'),"
                         "('sin fecha'), (''), ('  01/03/2021  '), ('2021-03-01 24:00:00'), ('31/04/2021'),"
                         "('2021-02-28 23:59:59.999'), ('2021-03-01 00:00:00.5'), ('ZZZ'), ('aaa');"), "");
    // No three values in a cycle, no pair ordered both ways.
    EXPECT_EQ(c.valores("SELECT count(*) FROM F a, F b, F c WHERE a.D <= b.D AND b.D <= c.D AND NOT (a.D <= c.D)"), "0");
    // Swapping the operands must give the mirrored answer for < and the same answer for =; a pair
    // that breaks either is counted.
    EXPECT_EQ(c.valores("SELECT count(*) FROM F a, F b WHERE (a.D < b.D) <> (b.D > a.D) OR (a.D = b.D) <> (b.D = a.D)"),
              "0");
    // Lower bound included, upper bound excluded. The last pair is plain text, so that stretch of
    // the order, past the real dates, is searched through the index too.
    const char* dias[][2] = {{"01/03/2021", "02/03/2021"}, {"2021-02-28", "2021-03-01"},
                             {"2021-03-01 00:00:00", "2021-03-01 06:00:00"}, {"sin fecha", "zzzz"}};
    for (const auto& d : dias) {
        const std::string donde = std::string(" WHERE D >= '") + d[0] + "' AND D < '" + d[1] + "'";
        // INDEXED BY makes SQLite use IX_F or fail, and NOT INDEXED forbids any index, so the two
        // sides really take different paths. Sorting by ID inside lets the lists be compared as
        // text, because the index would deliver the rows in date order.
        EXPECT_EQ(c.valores(("SELECT group_concat(ID) FROM (SELECT ID FROM F INDEXED BY IX_F" + donde + " ORDER BY ID)").c_str()),
                  c.valores(("SELECT group_concat(ID) FROM (SELECT ID FROM F NOT INDEXED" + donde + " ORDER BY ID)").c_str()))
            << d[0];
    }
    // Agreement between both paths is not enough, as they could share a mistake, so one range is
    // fixed by hand. Row 14, '2021-03-01 24:00:00', is absent: it has no valid hour, counts as
    // text and sorts after the dates.
    EXPECT_EQ(c.valores("SELECT group_concat(ID) FROM (SELECT ID FROM F INDEXED BY IX_F WHERE D >= '01/03/2021' "
                        "AND D < '02/03/2021' ORDER BY ID)"),
              "2,3,4,5,6,13,17");
    EXPECT_EQ(c.valores("PRAGMA integrity_check"), "ok");
}

// A date column compares each pair the same whatever it compared before: the
// bounds of a range are remembered between rows, and a text met in between
// (another bound, a row's text of another form) must not change a result.
TEST(FechasComparadas, CadaParIgualSinImportarLoComparadoAntes) {
    struct Caso {
        const char* a;
        const char* b;
        int esperado;
    };
    // esperado is the sign of a against b. Two non-dates fall back to text order, which ignores
    // case, so 0a equals 0A; a date against a non-date always comes first, even when the other
    // text is empty.
    const Caso casos[] = {
        {"2026-03-16 00:00:00", "2026-03-16 00:00:01", -1},  // both in the stored form
        {"2026-03-16 00:00:00", "16/03/2026", 0},
        {"16/03/2026 00:00", "2026-03-16", 0},
        {"31/12/2026 23:59:59", "2026-12-31 23:59:59", 0},
        {"01/01/2026", "2025-12-31 23:59:59", 1},
        {"2026-12-31T23:59:59", "31/12/2026 23:59:59", 0},
        {"20260101", "01/01/2026", 0},
        {"02/03/21", "2021-03-02 00:00:00", 0},
        {"2026-01-01 00:00:00.5", "2026-01-01 00:00:00", 1},
        {"2021-02-29 10:00:00", "2030-01-01 00:00:00", 1},  // stored shape, no such day: not a date
        {"2021-02-29 10:00:00", "2021-02-28 10:00:00", 1},
        {"2021-03-01 24:00:00", "sin fecha", -1},  // two texts: the text order
        {"2026-0a-01 00:00:00", "2026-0A-01 00:00:00", 0},
        {"", "01/01/2026", 1},
        {"", "", 0},
        {"  01/03/2021 05:00:00.250            ", "2021-03-01 05:00:00", 1},  // longer than those remembered
        {"  01/03/2021 05:00:00                ", "2021-03-01 05:00:00", 0},
        {"2024-02-29 00:00:00", "29/02/2024", 0},
    };
    const auto signo = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    const auto comprobar = [&](const Caso& c, const char* vuelta) {
        // Both directions are checked, which also changes which of the two texts is met first.
        EXPECT_EQ(signo(compararFechas(c.a, c.b)), c.esperado) << vuelta << ": " << c.a << " / " << c.b;
        EXPECT_EQ(signo(compararFechas(c.b, c.a)), -c.esperado) << vuelta << ": " << c.b << " / " << c.a;
    };
    for (const Caso& c : casos) comprobar(c, "en orden");
    // Going backwards gives the pairs other predecessors than the first pass did.
    for (auto c = std::rbegin(casos); c != std::rend(casos); ++c) comprobar(*c, "al revés");
    // Many other day-first texts between two cases, so that every remembered text is replaced.
    for (const Caso& c : casos) {
        for (int d = 1; d <= 28; ++d) {
            // Days stop at 28 and 1 + d % 9 stays between 1 and 9, so each text is a real date and
            // the fixed "/0" is enough: d = 28 gives 28/02/2030.
            const std::string otro = (d < 10 ? "0" : "") + std::to_string(d) + "/0" + std::to_string(1 + d % 9) + "/2030";
            EXPECT_EQ(compararFechas(otro, "2020-01-01 00:00:00"), 1) << otro;
        }
        comprobar(c, "entre otros");
    }
}

// The stored form is read by position; a text of its shape that names no day
// or time, or any other shape, reads as every form does.
TEST(FechasComparadas, LaFormaGuardadaSeLeeComoLasDemas) {
    struct Caso {
        const char* texto;
        const char* leida;  // textoIso of the date read, "" for none
        bool fueraDeRango;
    };
    // fueraDeRango separates a text that has the shape but names no day or time from one that is
    // not a date at all: hour 24 sets it, the seconds "1x" do not.
    const Caso casos[] = {
        {"2026-03-16 08:30:15", "2026-03-16 08:30:15", false},
        {" 2026-03-16 08:30:15", "2026-03-16 08:30:15", false},
        {"2024-02-29 23:59:59", "2024-02-29 23:59:59", false},
        {"2021-02-29 10:00:00", "", true},
        {"2021-03-01 24:00:00", "", true},
        {"2021-00-01 00:00:00", "", true},
        {"2026-03-16 08:30:1x", "", false},
        {"2026/03/16 08:30:15", "2026-03-16 08:30:15", false},
    };
    for (const Caso& c : casos) {
        // Starts as the opposite of what is expected, so the check passes only if leerFechaSql
        // writes the flag in both cases, true and false.
        bool fuera = !c.fueraDeRango;
        const auto f = leerFechaSql(std::string_view(c.texto), &fuera);
        EXPECT_EQ(f ? textoIso(*f).toStdString() : std::string(), c.leida) << c.texto;
        EXPECT_EQ(fuera, c.fueraDeRango) << c.texto;
    }
}

TEST_F(Extensiones, LikeComoElServidor) {
    // Blanks at the end of the value do not count, an underscore takes exactly one character, and
    // a bracket that is never closed stands for itself. '%b%c' has to carry on past the first b to
    // find the final c. A null value gives null, not 0.
    const CasoComparacion casos[] = {
        {"'Camión' LIKE '%CAMIÓN%'", "1"},
        {"'Camión' LIKE '%camion%'", "0"},
        {"'ÑANDÚ' LIKE 'ñ%'", "1"},
        {"'abc' LIKE 'a_c'", "1"},
        {"'abc' LIKE 'a_'", "0"},
        {"'abc   ' LIKE 'abc'", "1"},
        {"'b12' LIKE '[a-c]1_'", "1"},
        {"'d12' LIKE '[a-c]1_'", "0"},
        {"'d12' LIKE '[^a-c]%'", "1"},
        {"'50%' LIKE '50!%' ESCAPE '!'", "1"},
        {"'500' LIKE '50!%' ESCAPE '!'", "0"},
        {"'a[b' LIKE 'a[b'", "1"},
        {"'' LIKE '%'", "1"},
        {"NULL LIKE '%'", "NULL"},
        {"'axxbxxc' LIKE '%b%c'", "1"},
        {"'ABC' LIKE 'a%c'", "1"},
        {"'B12' LIKE '[a-c]1_'", "1"},
        {"'X%Y  ' LIKE 'x!%y' ESCAPE '!'", "1"},
        {"'camion' LIKE 'CAMIÓN'", "0"},
    };
    comprobar(casos);
}

TEST_F(Extensiones, FuncionesDelServidor) {
    // len counts characters and not bytes: 'ñandú' is 5, though it takes 7 bytes in UTF-8.
    // charindex counts from 1, ignores case and still reports the position from the start of the
    // text when told to begin at 3. A style only acts on text that reads as a date, so 'texto
    // libre' passes through. Converting 12.9 to int truncates, while 12.345 to decimal rounds.
    const CasoComparacion casos[] = {
        {"len('abc  ')", "3"},
        {"len('ñandú')", "5"},
        {"len(NULL)", "NULL"},
        {"charindex('N', 'sSnN')", "3"},
        {"charindex('N', 'SSS')", "0"},
        {"charindex('b', 'abcabc', 3)", "5"},
        {"qv_isnull(NULL, 'x')", "x"},
        {"qv_isnull('y', 'x')", "y"},
        {"qv_convert('NVARCHAR', '2026-03-15 10:20:30', 103)", "15/03/2026"},
        {"qv_convert('nvarchar', '2026-03-15 10:20:30', 120)", "2026-03-15 10:20:30"},
        {"qv_convert('NVARCHAR', '15/03/2026', 112)", "20260315"},
        {"qv_convert('NVARCHAR', 'texto libre', 103)", "texto libre"},
        {"qv_convert('NVARCHAR(3)', 'abcdef')", "abc"},
        {"qv_convert('decimal(10,2)', 12.345)", "12.35"},
        {"qv_convert('decimal(10,2)', '7')", "7.0"},
        {"qv_convert('int', 12.9)", "12"},
        {"qv_convert('int', '42')", "42"},
        {"qv_convert('datetime', '15/03/2026')", "2026-03-15 00:00:00"},
        {"qv_convert('datetime', '2026-03-15 10:20:30.250')", "2026-03-15 10:20:30.250"},
        {"qv_convert('NVARCHAR', '2026-03-15 10:20:30.250', 121)", "2026-03-15 10:20:30.250"},
        {"qv_convert('NVARCHAR', NULL, 103)", "NULL"},
        // Every date style, cut and padded to the type's length.
        {"qv_convert('NVARCHAR', '2026-03-05 07:08:09', 1) || ' ' || qv_convert('NVARCHAR', '2026-03-05', 101) || ' ' || "
         "qv_convert('NVARCHAR', '2026-03-05', 3) || ' ' || qv_convert('NVARCHAR', '2026-03-05', 4) || ' ' || "
         "qv_convert('NVARCHAR', '2026-03-05', 104) || ' ' || qv_convert('NVARCHAR', '2026-03-05', 5) || ' ' || "
         "qv_convert('NVARCHAR', '2026-03-05', 105)",
         "03/05/26 03/05/2026 05/03/26 05.03.26 05.03.2026 05-03-26 05-03-2026"},
        {"qv_convert('NVARCHAR', '05/03/2026 07:08:09', 102) || ' ' || qv_convert('NVARCHAR', '2026-03-05', 111) || ' ' || "
         "qv_convert('NVARCHAR', '2026-03-05 07:08:09', 108) || ' ' || qv_convert('NVARCHAR', '2026-03-05 07:08:09', 8) || "
         "' ' || qv_convert('NVARCHAR', '2026-03-05 07:08:09', 23) || ' ' || qv_convert('NVARCHAR', '2026-03-05 07:08:09', 126)",
         "2026.03.05 2026/03/05 07:08:09 07:08:09 2026-03-05 2026-03-05T07:08:09"},
        {"'[' || qv_convert('NCHAR(12)', '2026-03-05', 103) || '][' || qv_convert('NVARCHAR(5)', '2026-03-05', 103) || ']'",
         "[05/03/2026  ][05/03]"},
        // The type may change from row to row.
        {"(SELECT group_concat(qv_convert(t, v, 103), '|') FROM (SELECT 'NVARCHAR(2)' AS t, '2026-03-05' AS v "
         "UNION ALL SELECT 'NVARCHAR', '2026-03-05' UNION ALL SELECT 'datetime', '05/03/2026'))",
         "05|05/03/2026|2026-03-05 00:00:00"},
        {"scope_identity()", "0"},
    };
    comprobar(casos);
    const std::string hoy = c.valores("SELECT getdate()");
    // Nineteen characters is the stored form without milliseconds, yyyy-MM-dd HH:mm:ss.
    EXPECT_EQ(hoy.size(), 19u);
    EXPECT_EQ(hoy.substr(0, 4), std::to_string(QDate::currentDate().year()));
}

TEST_F(Extensiones, ConversionImposibleEsUnError) {
    // The server's number travels inside the error text between # marks; rfind with position 0
    // tests only the start, since the rest of the message is not fixed here.
    EXPECT_EQ(c.valores("SELECT qv_convert('int', 'doce')").rfind("ERROR: QV#245#", 0), 0u);
    EXPECT_EQ(c.valores("SELECT qv_convert('datetime', '31/02/2026')").rfind("ERROR: QV#242#", 0), 0u);
    EXPECT_EQ(c.valores("SELECT qv_convert('datetime', 'pronto')").rfind("ERROR: QV#241#", 0), 0u);
    // decimal(5,2) has three digits before the point, so 999.99 is the largest value that fits.
    EXPECT_EQ(c.valores("SELECT qv_convert('decimal(5,2)', 1000)").rfind("ERROR: QV#8115#", 0), 0u);
    // A number beyond every whole type overflows, as on the server.
    EXPECT_EQ(c.valores("SELECT qv_convert('bigint', 1e300)").rfind("ERROR: QV#8115#", 0), 0u);
    // A 64-bit integer ends near -9.22e18, so -1e19 does not fit even that wider type, let alone
    // int.
    EXPECT_EQ(c.valores("SELECT qv_convert('int', -1e19)").rfind("ERROR: QV#8115#", 0), 0u);
}

}  // namespace
