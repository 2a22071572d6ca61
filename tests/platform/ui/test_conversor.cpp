/*
 * Checks how Conversor reads numbers from typed text, writes values as text, pads and cleans
 * strings, splits paths and reports an error. Many tests walk a table of inputs and expected
 * results and print the input on failure, so a new case is usually one more row. The tests for
 * written numbers compare with Qt's own output instead, because any faster path must give
 * identical text. Only the error test uses a fixture, as it queues the operator's answer and reads
 * the message log.
 */
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tests/support/Entorno.h"

#include <QDateTime>
#include <cmath>
#include <limits>

// Reading stops at the first character that cannot continue the number, so "10/03/2026" gives 10,
// and text with no leading number gives 0. When both separators appear, the last is the decimal
// one; one kind repeated in groups of three marks thousands, while a single one is decimal.
// Results are rounded to four decimals.
TEST(Conversor, ANumeroLeeSignosYSeparadores) {
    const struct { const char* texto; double esperado; } casos[] = {
        {"", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"12abc", 12}, {"  42 ", 42}, {"-3.5", -3.5},
        {"+7", 7}, {"1,5", 1.5}, {"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"1.234.567", 1234567},
        {"1,234,567", 1234567}, {"1.5", 1.5}, {"0,00015", 0.0002}, {"0,00005", 0}, {"2.00004", 2}, {"$10", 0},
        {"10/03/2026", 10}, {"- 5", -5}, {"12.5.7", 12.5},
        // Large amounts keep their four decimals; a true half goes to even.
        {"6000000000.0001", 6000000000.0001}, {"6000000000,00015", 6000000000.0002},
        {"123456789012.00025", 123456789012.0002},
    };
    Conversor c;
    for (const auto& k : casos) EXPECT_DOUBLE_EQ(c.ANumero(k.texto), k.esperado) << k.texto;
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(c.AEntero("2.5"), 2);
    EXPECT_EQ(c.AEntero("3,5"), 4);
    // Above the 32-bit maximum of 2147483647 the result is 0, not a clamped or wrapped number.
    EXPECT_EQ(c.AEntero("99999999999"), 0);
}

TEST(Conversor, SinNuloYTextos) {
    Conversor c;
    EXPECT_EQ(c.SinNulo(QVariant()), "");
    // A variant that has the string type but no value reads as empty, like one with no type at
    // all.
    EXPECT_EQ(c.SinNulo(QVariant(QMetaType(QMetaType::QString))), "");
    EXPECT_EQ(c.SinNulo(42), "42");
    EXPECT_EQ(c.SinNulo(2.5), "2.5");
    EXPECT_EQ(c.SinNulo(QString("x")), "x");
    // A date at midnight is written without its time, day first.
    EXPECT_EQ(c.SinNulo(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), "05/03/2026");
    EXPECT_EQ(c.Recortar("abcdef", 4), "abcd");
    EXPECT_EQ(c.Recortar("ab", 4), "ab");
    EXPECT_EQ(c.QuitarCaracteres("=EMP=RESA ", "="), "EMPRESA ");
    EXPECT_EQ(c.QuitarCaracteres("a-b_c.d", "-", "_", "."), "abcd");
    EXPECT_EQ(c.AjustarCodigo("1", 4), "   1");
    // Outer blanks are dropped before padding on the left, so " 12 " becomes two blanks and "12".
    // A code longer than the width is returned whole, as "ABCDE" shows, never cut.
    EXPECT_EQ(c.AjustarCodigo(" 12 ", 4), "  12");
    EXPECT_EQ(c.AjustarCodigo("EQ-001", 25), QString(19, ' ') + "EQ-001");
    EXPECT_EQ(c.AjustarCodigo("ABCDE", 4), "ABCDE");
}

// The edge lies at fifteen figures: 999999999999999 is written in full, but 1e15 has sixteen
// digits and turns to exponent form, where a plain integer conversion would differ.
TEST(Conversor, SinNuloEscribeCadaNumeroRealEnSuFormaGeneral) {
    // Whole numbers take a shorter road; every value must read as the general
    // form with 15 figures writes it.
    const double casos[] = {0.0, -0.0, 1.0, -1.0, 1234.0, -98765.0, 0.5, -2.25, 1e-5, 123456789012345.0,
                            -999999999999999.0, 1e15, -1e15, 1e16, 1234567890123456789.0, 1e300, 4503599627370497.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    Conversor c;
    for (double d : casos) EXPECT_EQ(c.SinNulo(d), QString::number(d, 'g', 15)) << d;
}

// Whole numbers as the database gives them are written without the variant's
// general conversion: the same text it writes, at both ends of each range.
TEST(Conversor, SinNuloEscribeLosEnterosComoLaVariante) {
    // As an integer 4503599627370497 keeps all sixteen digits; the same number as a double, in the
    // test above, is rounded to fifteen figures.
    const QVariant casos[] = {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                              qlonglong(0), qlonglong(-120000), qlonglong(4503599627370497),
                              std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max()};
    Conversor c;
    for (const QVariant& v : casos) EXPECT_EQ(c.SinNulo(v), v.toString()) << v.typeName() << " " << v.toLongLong();
}

// Hundredths (hours, amounts) take a shorter road too: every number near one,
// on both sides of where that road ends, must still read as the general form.
TEST(Conversor, SinNuloEscribeLasCentesimasEnSuFormaGeneral) {
    const double casos[] = {0.01, -0.01, 0.1, 0.29, 0.3, 1.05, 58230.43, -58230.43, 120000.5, 0.005, 0.015, 0.001,
                            0.0099999, 1.0000001, 12.345, 99999999999.99, 9999999999999.99, -9999999999999.99,
                            1e13 + 0.25, 12345678901234.5, 123456789012.34, 0.1 + 0.2, 2.675, 1.005, 5e-324};
    Conversor c;
    for (double d : casos) EXPECT_EQ(c.SinNulo(d), QString::number(d, 'g', 15)) << d;
    // A failed ASSERT leaves only this lambda, so the loops below go on to the next number.
    const auto comprobar = [&](double d) { ASSERT_EQ(c.SinNulo(d), QString::number(d, 'g', 15)) << d; };
    // Covers hundredths from -1000 to 1000 and thousandths from -100 to 100. The third value is a
    // hundredth too, 1.38 for n = 1, but reached by arithmetic, so its last bits can differ from
    // the nearest double.
    for (qint64 n = -100'000; n <= 100'000; ++n) {
        comprobar(double(n) / 100);
        comprobar(double(n) / 1000);
        comprobar(double(n) * 1.01 + 0.37);
    }
    // The first two starts cross a power of ten at k = 1000, when divided by 100: 1e13 and 1e12.
    // From 1e13 on, two decimals need sixteen figures, one more than the general form writes. The
    // third, 2^50, begins beyond that point.
    for (qint64 n : {qint64(999'999'999'999'000), qint64(99'999'999'999'000), qint64(1) << 50}) {
        for (qint64 k = 0; k < 2000; ++k) {
            comprobar(double(n + k) / 100);
            comprobar(-double(n + k) / 100);
            // The next double towards zero is not the division's own result, so it tests values
            // just beside a hundredth.
            comprobar(std::nextafter(double(n + k) / 100, 0.0));
        }
    }
}

// The bar added follows the kind the path already uses. Several closing bars shrink to one, and
// the root "/" is left as it is.
TEST(Conversor, ConBarraDejaUnaSolaBarra) {
    Conversor c;
    EXPECT_EQ(c.ConBarra("C:\\Prog"), "C:\\Prog\\");
    EXPECT_EQ(c.ConBarra("C:\\Prog\\"), "C:\\Prog\\");
    EXPECT_EQ(c.ConBarra("C:\\Prog\\\\"), "C:\\Prog\\");
    EXPECT_EQ(c.ConBarra("/opt/orvalis"), "/opt/orvalis/");
    EXPECT_EQ(c.ConBarra("/opt/orvalis/"), "/opt/orvalis/");
    EXPECT_EQ(c.ConBarra("/"), "/");
}

// Characters are dropped one by one and nothing takes their place: "a\tb" becomes "ab", and an
// escape sequence loses its first character but keeps the visible "[1m". Ordinary and non-breaking
// blanks stay.
TEST(Conversor, NormalizarTextoQuitaControlesYMarcasDeOrden) {
    const struct { QString texto, esperado; } casos[] = {
        {QString(), QString()},
        {"Cliente Núñez", "Cliente Núñez"},
        {QStringLiteral("\uFEFFEQ-001"), "EQ-001"},
        {QStringLiteral("EQ\uFEFF-001\uFEFF"), "EQ-001"},
        {"COMPLETO\r\n", "COMPLETO"},
        {"a\tb", "ab"},
        {QString("x") + QChar(0) + "y", "xy"},
        {"\x1b[1mBold\x7f", "[1mBold"},
        {QStringLiteral("\u0085fin\u009f"), "fin"},
        {"  con blancos  ", "  con blancos  "},
        {QStringLiteral("\u00A0nbsp"), QStringLiteral("\u00A0nbsp")},
    };
    Conversor c;
    for (const auto& k : casos) EXPECT_EQ(c.NormalizarTexto(k.texto), k.esperado) << k.texto.toStdString();
}

// The count is of non-empty pieces, file name included: C:, Prog and libro.XLS make 3, while
// "/datos/" makes 1. The extension is what follows the last dot, in its own case.
TEST(Conversor, PartesRutaSeparaCarpetaArchivoYExtension) {
    struct Caso {
        const char* ruta;
        const char* carpeta;
        const char* archivo;
        const char* extension;
        int cantidad;
    } casos[] = {
        {"/datos/Clientes.Mayo.csv", "/datos", "Clientes.Mayo.csv", "csv", 2},
        {"C:\\Prog\\libro.XLS", "C:\\Prog", "libro.XLS", "XLS", 3},
        {"sinruta", "", "sinruta", "", 1},
        {"/raiz.db", "/", "raiz.db", "db", 1},
        {"/datos/", "/datos", "", "", 1},
        {"", "", "", "", 0},
    };
    Conversor c;
    for (const Caso& k : casos) {
        QString carpeta, archivo, extension;
        // Starting from -1 shows that the count is really written, even when it is 0 for an empty
        // path.
        int cantidad = -1;
        c.PartesRuta(QString::fromUtf8(k.ruta), carpeta, archivo, extension, cantidad);
        EXPECT_EQ(carpeta.toStdString(), k.carpeta) << k.ruta;
        EXPECT_EQ(archivo.toStdString(), k.archivo) << k.ruta;
        EXPECT_EQ(extension.toStdString(), k.extension) << k.ruta;
        EXPECT_EQ(cantidad, k.cantidad) << k.ruta;
    }
    EXPECT_TRUE(c.EnLista("csv", {"txt", "csv"}));
    // The comparison minds upper and lower case, and an empty list contains nothing, not even the
    // empty text.
    EXPECT_FALSE(c.EnLista("CSV", {"txt", "csv"}));
    EXPECT_FALSE(c.EnLista("", {}));
}

class ConversorError : public PruebaConCarpeta {};

TEST_F(ConversorError, MostrarErrorDevuelveLaRespuestaDelOperador) {
    Conversor c;
    for (int respuesta : {Respuesta::vbRetry, Respuesta::vbIgnore, Respuesta::vbAbort}) {
        // The answer is queued first because MostrarError asks for it before returning.
        Mensajes::encolarRespuesta(respuesta);
        EXPECT_EQ(c.MostrarError(vb::ErrorVB(3021, "No hay registro actual"), "CargarGrid"), respuesta);
    }
    // The last entry belongs to the vbAbort round, but each round reports the same error: its
    // number, its description and the name of the calling routine.
    const auto& r = Mensajes::registro().last();
    EXPECT_TRUE(r.texto.contains("3021"));
    EXPECT_TRUE(r.texto.contains("No hay registro actual"));
    EXPECT_TRUE(r.texto.contains("CargarGrid"));
    EXPECT_EQ(r.botones, Estilo::vbAbortRetryIgnore);
}
