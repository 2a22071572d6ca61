/*
 * Checks FmtMoneda, which turns a number given as text into an amount with the separators of the
 * current regional settings. The result depends on two pieces of shared state, vb::regional() and
 * gCantidadDecimales, so each case sets both before the call and the fixture restores the first
 * and clears the second afterwards.
 */
#include "core/Globales.h"
#include "core/Moneda.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

namespace {
// The fields are the decimal separator, the thousands separator and the number of decimals used
// when the caller leaves it to the settings.
const vb::Regional kPunto{'.', ',', 2};
const vb::Regional kComa{',', '.', 2};

class MonedaPrueba : public ::testing::Test {
protected:
    void SetUp() override { anterior_ = vb::regional(); }
    void TearDown() override {
        vb::fijarRegional(anterior_);
        gCantidadDecimales.clear();
    }

private:
    vb::Regional anterior_;
};
}  // namespace

TEST_F(MonedaPrueba, CadaModoDeDecimales) {
    // decimales selects a mode when it is not positive: -3 returns the text as it came, -2 rounds
    // to a whole number, -1 takes the count from gCantidadDecimales, and 0 uses the regional
    // count. A configured " " or "0" also ends in the regional count, so 7 gives 7.00. Ties go to
    // the even digit: 2.5 gives 2, 3.5 gives 4 and 0.125 gives 0.12. A negative that rounds to
    // zero loses its sign.
    const struct {
        const char* valor; int decimales; bool miles; vb::Regional regional; const char* configurados;
        const char* esperado;
    } casos[] = {
        {"abc", -3, true, kPunto, "", "abc"},
        {"2.5", -2, false, kPunto, "", "2"},
        {"3.5", -2, false, kPunto, "", "4"},
        {"4.5", -2, false, kPunto, "", "4"},
        {"-2.5", -2, false, kPunto, "", "-2"},
        {"1234567.891", 2, true, kPunto, "", "1,234,567.89"},
        {"1234567.891", 2, true, kComa, "", "1.234.567,89"},
        {"1234567.891", 2, false, kPunto, "", "1234567.89"},
        {"1234567.891", 2, false, kComa, "", "1234567,89"},
        {"7", 0, false, kPunto, "", "7.00"},
        {"7", 0, false, {'.', ',', 0}, "", "7"},
        {"1234.6", -2, true, kComa, "", "1.235"},
        {"7", -1, false, kPunto, " ", "7.00"},
        {"7", -1, false, kPunto, "3", "7.000"},
        {"7", -1, false, kPunto, "-2", "7"},
        {"7", -1, false, kPunto, "0", "7.00"},
        {"abc", 2, false, kComa, "", "0,00"},
        {"abc", 2, false, kPunto, "", "0.00"},
        {"0.125", 2, false, kPunto, "", "0.12"},
        {"-0.001", 2, false, kPunto, "", "0.00"},
        // Large amounts: no tie where there is none.
        {"123456789012345", 2, true, kPunto, "", "123,456,789,012,345.00"},
        {"600000000000.01", 2, false, kPunto, "", "600000000000.01"},
        {"600000000000.005", 2, false, kPunto, "", "600000000000.00"},
        {"600000000000.015", 2, false, kPunto, "", "600000000000.02"},
        {"9999999999999.99", 2, true, kComa, "", "9.999.999.999.999,99"},
    };
    for (const auto& c : casos) {
        vb::fijarRegional(c.regional);
        gCantidadDecimales = c.configurados;
        EXPECT_EQ(FmtMoneda(c.valor, c.decimales, c.miles).toStdString(), c.esperado)
            << c.valor << " con " << c.decimales << " y «" << c.configurados << "»";
    }
}

TEST_F(MonedaPrueba, UnaCantidadFueraDelContratoEsUnError) {
    try {
        // -3 is the lowest mode, so -4 must throw. Coming back from the call normally is recorded
        // as a failure.
        FmtMoneda("1", -4, false);
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, vb::ErrLlamadaInvalida);
    }
}
