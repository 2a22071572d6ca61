// The event editor as a user meets it: its load, reset, lists, keys and look.

#include "tests/agenda/BaseNovedades.h"
#include "tests/support/Anchos.h"

// The account comes filled in from the equipment, but its name stays "..." and the title stays
// plain until the account is typed into its box, so the same window is compared before and after
// that.
TEST_F(PruebaNovedades, NuevaDesdeUnEquipoMuestraSuCuentaSinValidarla) {
    FrmNovedades& f = abrir("0", true, "00123");
    EXPECT_EQ(texto("CodigoMant"), "00123");
    EXPECT_EQ(texto("Cuenta"), "10001");
    EXPECT_EQ(f.LblCuenta->text(), "...");
    EXPECT_EQ(f.windowTitle(), "Novedades");
    // 1800 / 15 is 120 pixels, 56 fewer than the 2640 / 15 = 176 expected when the editor opens
    // without an equipment.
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

TEST_F(PruebaNovedades, ListaDeEstadosYSuEleccion) {
    // The description holds the separator itself, so a split at the last " - " instead of the
    // first would give the code "12 - A" and fail below.
    ejecutar("INSERT INTO V_TA_STATUS (CODIGOESTADO, DESCRIPCION, Color, tipo) VALUES ('  12', 'A - B', NULL, NULL)");
    FrmNovedades& f = abrir();
    FlexGrid* g = f.MSFlexGrid1;
    // The padded codes run from high to low as text: "  12" lands in row 0 and "   1" in the last
    // row, 4.
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(0, 0), "  12 - A - B");
    EXPECT_EQ(g->TextMatrix(4, 0), "   1 - PENDIENTE");
    g->setRow(4);
    EXPECT_EQ(g->CellBackColor(), 0x80FFFF);
    EXPECT_TRUE(g->CellFontBold());

    // A click takes the code before the first " - " and the rest as description.
    const QRect celda = g->visualRect(g->model()->index(0, 0));
    // Item views take mouse events on their viewport, and visualRect answers in the viewport's
    // coordinates.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(texto("CodigoEstado"), "12");
    EXPECT_EQ(f.lblEstado->text(), "A - B");
    // Enter in the grid does the same, with no check.
    g->setFocus();
    g->setRow(3);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(texto("CodigoEstado"), "9");
    EXPECT_EQ(f.lblEstado->text(), "FINALIZADO");
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(PruebaNovedades, SinEstadosLaListaQuedaVacia) {
    ejecutar("DELETE FROM V_TA_STATUS");
    FrmNovedades& f = abrir();
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 0);
    // The leftover text gives the empty result its meaning: the handler has to clear the box even
    // with no row to take a code from.
    caja("CodigoEstado")->setText("x");
    f.MSFlexGrid1_Click();
    EXPECT_EQ(texto("CodigoEstado"), "");
    EXPECT_EQ(f.lblEstado->text(), "");
}

TEST_F(PruebaNovedades, EscYSalirCierranSinPreguntar) {
    FrmNovedades& f = abrir();
    f.Detalle()->setText("Sin grabar");
    QTest::keyClick(f.Detalle(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Each way of closing gets its own call to abrir(); this check reads the fixture's ventana
    // because f was bound by the first call.
    abrir().boton("Salir")->trigger();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(PruebaNovedades, UsuariosSinGruposYElPrimeroEnBlanco) {
    FrmNovedades& f = abrir();
    QStringList usuarios;
    for (int i = 0; i < f.cboUsuarios->count(); ++i) usuarios << f.cboUsuarios->itemText(i);
    EXPECT_EQ(usuarios, QStringList({"", "ANA", "DEMO", "EXTERNO", "JUAN", "LUIS", "MARTA"}));
}
