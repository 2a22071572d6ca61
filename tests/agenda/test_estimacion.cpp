// The next-visit rounding: single-precision quotient, seven significant digits, halves to even.

#include "agenda/EstimacionVisita.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

// The quotient equals the hours times 7 over the weekly use: 250 * 7 / 40 = 43.75, hence 44 days.
// Ties go to the even day: 2.5 gives 2, 7.5 gives 8, 10.5 gives 10.
TEST(EstimacionVisita, DiasPorCocienteRedondeadoAlPar) {
    struct Caso {
        float semanales, horas;
        const char* texto;
        int dias;
    };
    const Caso casos[] = {
        {40, 250, "43.75", 44}, {28, 10, "2.5", 2}, {28, 30, "7.5", 8}, {28, 0, "0", 0},
        {2, 1, "3.5", 4},       {40, 500, "87.5", 88}, {14, 21, "10.5", 10}, {30, 100, "23.33333", 23},
        {40, 125, "21.875", 22},
    };
    for (const Caso& c : casos) {
        const float q = CocienteVisita(c.semanales, c.horas);
        EXPECT_EQ(TextoSimple(q), c.texto) << c.semanales << " " << c.horas;
        EXPECT_EQ(DiasVisita(q), c.dias) << c.semanales << " " << c.horas;
    }
}

TEST(EstimacionVisita, SinUsoSemanalLaDivisionFalla) {
    try {
        CocienteVisita(0, 250);
        FAIL() << "a daily use of 0 must fail";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 11);
    }
    // The quotient, near 2e69, exceeds the float limit of about 3.4e38, so it must throw.
    EXPECT_THROW(CocienteVisita(1e-30f, 3e38f), vb::ErrorVB);
}
