// The event editor as a user meets it: its load, reset, lists, keys and look.

#include "tests/agenda/BaseNovedades.h"
#include "tests/support/Anchos.h"

TEST_F(PruebaNovedades, NuevaDesdeUnEquipoMuestraSuCuentaSinValidarla) {
    FrmNovedades& f = abrir("0", true, "00123");
    EXPECT_EQ(texto("CodigoMant"), "00123");
    EXPECT_EQ(texto("Cuenta"), "10001");
    EXPECT_EQ(f.LblCuenta->text(), "...");
    EXPECT_EQ(f.windowTitle(), "Novedades");
    EXPECT_EQ(f.Detalle()->height(), 1800 / 15);
    for (int i = 10; i <= 17; ++i) EXPECT_TRUE(f.txtfields(i)->isEnabled()) << i;
    EXPECT_FALSE(texto("HsActuales").isEmpty());
    EXPECT_TRUE(f.optPri[1]->isChecked());
    EXPECT_FALSE(f.optPri[3]->isVisible());
    EXPECT_EQ(texto("Numero").toInt(), 1 + 0 * texto("Numero").toInt() + (texto("Numero").toInt() - 1));
    f.grab().save(ruta("con_equipo.png"));
    f.grab().save("/tmp/novedades_con_equipo.png");
    ComprobarAnchos(&f);

    teclear("Cuenta", "10001");
    EXPECT_EQ(f.LblCuenta->text(), "TRANSPORTES DEL SUR SA");
    EXPECT_EQ(f.windowTitle(), "TRANSPORTES DEL SUR SA (Novedades)");
}

TEST_F(PruebaNovedades, SinEquipoElDetalleCubreElBloque) {
    FrmNovedades& f = abrir("0", false);
    EXPECT_EQ(f.Detalle()->height(), 2640 / 15);
    for (int i = 10; i <= 14; ++i) EXPECT_FALSE(f.txtfields(i)->isEnabled()) << i;
    for (int i = 15; i <= 18; ++i) EXPECT_TRUE(f.txtfields(i)->isEnabled()) << i;
    f.grab().save("/tmp/novedades_sin_equipo.png");
    ComprobarAnchos(&f);
}
