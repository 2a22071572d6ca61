/*
 * Pins down Visual Basic's number and date functions as the vb namespace reproduces them, mostly
 * through tables of inputs and expected results. The numeric tests fix how text is read, how
 * halves are rounded, where overflow starts and how patterns are filled in. The date tests build
 * on each other: CDate turns day-first text into the values that DateAdd and DateDiff are then
 * checked with, so a fault in CDate shows up there too. Bad input is expected to surface as
 * ErrorVB.
 */
#include "platform/vb.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(Vb, ValLeeElNumeroDelPrincipio) {
    // Blanks are skipped even between digits, so "1 2 3" reads as 123. Reading stops at the first
    // character that cannot continue the number: the comma in "1,5" leaves 1, and an exponent
    // without digits, as in "12e", is ignored. Text with no number gives 0, not an error.
    const struct { const char* texto; double esperado; } casos[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"  -1.5", -1.5}, {"1 2 3", 123}, {"3.7e2x", 370},
        {"&H1F", 31}, {"&O17", 15}, {"+.5", 0.5}, {"1,5", 1}, {"0012", 12}, {"-", 0}, {"12e", 12},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Val(c.texto), c.esperado) << c.texto;
}

TEST(Vb, CIntYCLngRedondeanLasMitadesAlPar) {
    // An exact half goes to the even neighbour: 2.5 and 1.5 both give 2, and -32765.5 gives
    // -32766. Anything off the half goes to the nearest, so 2.51 gives 3. The values stay within
    // 16 bits so that one table serves both functions.
    const struct { double valor; int esperado; } casos[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.51, 3}, {32767.4, 32767},
        {32766.5, 32766}, {-32765.5, -32766},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CInt(c.valor), c.esperado) << c.valor;
        EXPECT_EQ(CLng(c.valor), c.esperado) << c.valor;
    }
}

TEST(Vb, CIntYCLngDesbordanConError6) {
    // The limit applies after rounding: 32767.4 still fits, while 32767.5 rounds to the even 32768
    // and does not. 1e9 would fit CLng, but not CInt.
    for (double v : {32767.5, -32768.6, 1e9}) {
        try {
            CInt(v);
            // Reached only when CInt returns normally; it does not stop the loop, so the remaining
            // values are still tried.
            ADD_FAILURE() << "sin desbordamiento para " << v;
        } catch (const ErrorVB& e) {
            EXPECT_EQ(e.Number, ErrDesbordamiento);
        }
    }
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    // Both this half and the next line's land on 2147483646, one rounding down and the other up,
    // because that is the even neighbour.
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
    EXPECT_EQ(CLng(2147483645.5), 2147483646);
    EXPECT_EQ(CLng(1000000000.4999), 1000000000);
    // Rounds to 2147483648, one past the largest 32-bit value.
    EXPECT_THROW(CLng(2147483647.5), ErrorVB);
}

TEST(Vb, RoundConDecimales) {
    // Halves are judged on the decimal value, not on its binary approximation: 2.675 is stored
    // slightly below the half, yet counts as 267.5 hundredths and goes to the even 268, while
    // 2.665 goes to 266. 1.005 is 100.5 hundredths, hence 1.
    const struct { double valor; int dec; double esperado; } casos[] = {
        {2.5, 0, 2}, {2.675, 2, 2.68}, {2.665, 2, 2.66}, {1234567.891, 2, 1234567.89},
        {-0.125, 2, -0.12}, {0.375, 2, 0.38}, {43.75, 0, 44},
        // Large values: only a true decimal half goes to even, whatever the size.
        {123456789012345, 2, 123456789012345}, {600000000000.01, 2, 600000000000.01},
        {600000000000.015, 2, 600000000000.02}, {600000000000.025, 2, 600000000000.02},
        {600000000000.0251, 2, 600000000000.03}, {6000000000.0001, 4, 6000000000.0001},
        {90071992547409.5, 0, 90071992547410}, {90071992547408.5, 0, 90071992547408},
        {-99999999999.995, 2, -100000000000}, {4503599627370497, 0, 4503599627370497},
        {1e300, 2, 1e300}, {0.285, 2, 0.28}, {1.005, 2, 1}, {0.1 + 0.2, 1, 0.3},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Round(c.valor, c.dec), c.esperado) << c.valor << " " << c.dec;
}

TEST(Vb, FormatDePatronesNumericos) {
    // A # drops a digit that is not there while a 0 forces it: 1.5 stays "1.5" with "#.##", and 5
    // becomes "005" with "000". A pattern ending in a point keeps it, so 43.75 rounds to "44.". A
    // negative that rounds to zero loses its sign.
    const struct { double valor; const char* patron; const char* esperado; } casos[] = {
        {1234567.891, "###,###,###,###0.00", "1,234,567.89"},
        {1234567.891, "############0.00", "1234567.89"},
        {0.5, "###,###,###,###0.00", "0.50"},
        {-1234.5, "###,###,###,###0.00", "-1,234.50"},
        {43.75, "############0.", "44."},
        {7, "############0.", "7."},
        {-0.001, "0.00", "0.00"},
        {5, "000", "005"},
        {1.5, "#.##", "1.5"},
    };
    for (const auto& c : casos) EXPECT_EQ(Format(c.valor, c.patron, '.', ',').toStdString(), c.esperado) << c.patron;
    // In the pattern the comma and the point keep their roles; the last two arguments, decimal
    // then thousands, choose the characters written out.
    EXPECT_EQ(Format(1234567.891, "###,###,###,###0.00", ',', '.'), "1.234.567,89");
}

TEST(Vb, FechasDiaPrimero) {
    EXPECT_TRUE(IsDate("31/01/2026"));
    EXPECT_TRUE(IsDate("1/2/26"));
    EXPECT_TRUE(IsDate("2026-03-15 10:20:30"));
    EXPECT_TRUE(IsDate("15/03/2026 08:05"));
    // Beside plain nonsense: days that the month lacks, a thirteenth month, a missing year, and 29
    // February in a year that is not a leap year.
    for (const char* malo : {"31/02/2026", "abc", "", "13/13/2026", "1/1", "32/01/2026", "29/02/2025"})
        EXPECT_FALSE(IsDate(malo)) << malo;
    EXPECT_EQ(CDate("05/03/2026").date(), QDate(2026, 3, 5));
    // A two-digit 99 falls in 1999, while the day still comes first: 1 February.
    EXPECT_EQ(CDate("1/2/99").date(), QDate(1999, 2, 1));
    EXPECT_EQ(CDate("15/03/2026 08:05").time(), QTime(8, 5));
    EXPECT_THROW(CDate("no"), ErrorVB);
    // Midnight counts as having no time, so only the date is written.
    EXPECT_EQ(TextoFecha(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), "05/03/2026");
    EXPECT_EQ(TextoFecha(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))), "05/03/2026 07:08:09");
}

// The date text is written digit by digit: the same text as the locale's
// formatter for every year, padded or not, and for times with milliseconds.
TEST(Vb, TextoFechaComoElFormateador) {
    // The years run from negative to five digits to cover padding and sign. Half a second past
    // midnight is not midnight, so that row must show 00:00:00.
    const QDateTime casos[] = {
        QDateTime(QDate(2026, 1, 1), QTime(0, 0)),          QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(1, 2, 3), QTime(4, 5, 6)),          QDateTime(QDate(999, 10, 9), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0)),       QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(0, 0)),          QDateTime(QDate(-44, 3, 15), QTime(1, 2, 3)),
        QDateTime(QDate(2026, 6, 15), QTime(0, 0, 0, 500)), QDateTime(QDate(1999, 2, 28), QTime(10, 0, 0, 1)),
    };
    for (const QDateTime& f : casos) {
        // The expected text comes from Qt's own formatter, with the same rule that exact midnight
        // drops the time.
        const QString esperado = f.time() == QTime(0, 0) ? f.date().toString("dd/MM/yyyy")
                                                          : f.toString("dd/MM/yyyy hh:mm:ss");
        EXPECT_EQ(TextoFecha(f), esperado) << esperado.toStdString();
    }
    // An invalid date gives an empty text.
    EXPECT_EQ(TextoFecha(QDateTime()), QString());
}

TEST(Vb, WeekdayEmpiezaEnDomingo) {
    // Differs from QDate::dayOfWeek, which starts on Monday: its 7 for Sunday is 1 here, and its 4
    // for Thursday is 5.
    EXPECT_EQ(Weekday(QDate(2026, 12, 13)), 1);  // domingo
    EXPECT_EQ(Weekday(QDate(2026, 12, 17)), 5);  // jueves
    EXPECT_EQ(Weekday(QDate(2026, 12, 19)), 7);  // sábado
}

TEST(Vb, DateAddAjustaAlUltimoDiaDelMes) {
    const QDateTime base = CDate("31/01/2026");
    // A day the target month lacks is cut to that month's last day, so 31 January plus one month
    // is 28 February, or 29 in 2024.
    EXPECT_EQ(DateAdd("m", 1, base).date(), QDate(2026, 2, 28));
    EXPECT_EQ(DateAdd("m", 1, CDate("31/01/2024")).date(), QDate(2024, 2, 29));
    EXPECT_EQ(DateAdd("yyyy", 1, CDate("29/02/2024")).date(), QDate(2025, 2, 28));
    EXPECT_EQ(DateAdd("m", -1, CDate("31/03/2026")).date(), QDate(2026, 2, 28));
    EXPECT_EQ(DateAdd("d", 1, CDate("31/12/2026")).date(), QDate(2027, 1, 1));
    // "ww" adds whole weeks, here 14 days; "q" below adds three months, with the same cut at the
    // month's end.
    EXPECT_EQ(DateAdd("ww", 2, base).date(), QDate(2026, 2, 14));
    EXPECT_EQ(DateAdd("q", 1, CDate("30/11/2026")).date(), QDate(2027, 2, 28));
    EXPECT_EQ(DateAdd("h", 25, base), QDateTime(QDate(2026, 2, 1), QTime(1, 0)));
    EXPECT_THROW(DateAdd("x", 1, base), ErrorVB);
}

TEST(Vb, DateDiffCuentaLosLimitesCruzados) {
    // Boundaries crossed are counted, not time elapsed. From 15 November to 14 February fewer than
    // three months pass, but three month starts are crossed; two minutes around midnight make one
    // day; 22:30 to 00:00 makes two hours. Swapping the dates changes the sign. "n" stands for
    // minutes, since "m" is months.
    const struct {
        const char* intervalo;
        const char* desde;
        const char* hasta;
        qint64 esperado;
    } casos[] = {
        {"m", "31/01/2026", "01/02/2026", 1},           {"m", "01/01/2026", "31/01/2026", 0},
        {"m", "15/11/2025", "14/02/2026", 3},           {"m", "14/02/2026", "15/11/2025", -3},
        {"yyyy", "31/12/2025", "01/01/2026", 1},        {"d", "31/12/2025 23:59", "01/01/2026 00:01", 1},
        {"h", "01/03/2026 10:59", "01/03/2026 11:00", 1}, {"h", "01/03/2026 10:00", "01/03/2026 10:59", 0},
        {"h", "28/02/2026 22:30", "01/03/2026", 2},     {"h", "02/03/2026", "01/03/2026", -24},
        {"n", "01/03/2026 10:00:59", "01/03/2026 10:01:00", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.intervalo) + " " + c.desde + " → " + c.hasta);
        EXPECT_EQ(DateDiff(c.intervalo, CDate(c.desde), CDate(c.hasta)), c.esperado);
    }
    EXPECT_THROW(DateDiff("x", CDate("01/01/2026"), CDate("02/01/2026")), ErrorVB);
}
