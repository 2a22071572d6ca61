// The address list of the map window: keys, numbering, accounts, moves,
// removals, header sorts and failures.

#include "tests/maps/BaseMapa.h"

#include "platform/ui/Mensajes.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Adds nothing to `PruebaMapa` but a name to group the tests under. They call the window's
// handlers directly and read the list back by column. A row's key is given when it is added and
// travels with it, while "Orden" and, with numbering on, "Marcador" are written from its place.
// Row positions count from 1 and columns from 0.
class ListaMapa : public PruebaMapa {};

TEST_F(ListaMapa, DireccionesDadasNumeradasEnElOrdenMostrado) {
    for (const char* n : {"Carla", "ana", "Beto"}) agregar(n);
    EXPECT_EQ(columna("Nombre"), QStringList({"ana", "Beto", "Carla"}));
    // The keys tell the order of adding: Carla was first and got "A1", but the list sorts by name
    // without regard to capitals, so her row ends last.
    EXPECT_EQ(claves(), QStringList({"A2", "A3", "A1"}));
    EXPECT_EQ(columna("Marcador"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(columna("Orden"), QStringList({"   1", "   2", "   3"}));
    EXPECT_EQ(columna("Direccion"), QStringList({"Calle de ana", "Calle de Beto", "Calle de Carla"}));
    EXPECT_EQ(columna("Codigo"), QStringList({"", "", ""}));

    // Beyond nine rows the four-character keys still sort as numbers.
    for (int i = 0; i < 9; ++i) agregar(QStringLiteral("Zona %1").arg(i));
    // The list now has 12 rows. "Orden" is compared as text, and padding to four characters puts "
    // 9" before "  10"; without it "10" would come before "9". Sorting by that column must
    // therefore change nothing.
    const QStringList antes = columna("Nombre");
    mapa->lvwDB_ColumnClick(mapa->ColumnaPorTitulo("Orden"));
    EXPECT_EQ(columna("Nombre"), antes);
    EXPECT_EQ(columna("Orden").mid(8), QStringList({"   9", "  10", "  11", "  12"}));
}

TEST_F(ListaMapa, UnaClaveNuevaNoRepiteLasQueQuedan) {
    for (const char* n : {"a", "b", "c"}) agregar(n);
    elegir(2);
    mapa->CmdQuita_Click();
    const QStringList quedan = claves();
    // Two rows remain, so a key made from the row count plus one would be "A3" again. That is the
    // repeat the next row must avoid.
    EXPECT_EQ(quedan, QStringList({"A1", "A3"}));
    agregar("d");
    const QString nueva = claves().last();
    EXPECT_FALSE(quedan.contains(nueva)) << nueva.toStdString();

    // An emptied list starts again at "A1".
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    mapa->CmdLimpiar_Click();
    agregar("e");
    EXPECT_EQ(claves(), QStringList({"A1"}));
}

TEST_F(ListaMapa, SinNumerarGuardaLaMarcaYDejaElOrdenEnBlanco) {
    mapa->noAsignaOrdinal = true;
    agregar("b", "T", "Tandil");
    agregar("a", "C", "Azul");
    agregar("c", "", "Bolivar");
    // The rows are sorted by name, so the markers read a, b, c: "C", "T" and the word that stands
    // for an empty marker.
    EXPECT_EQ(columna("Marcador"), QStringList({"C", "T", "Marcador"}));
    mapa->lvwDB_ColumnClick(mapa->ColumnaPorTitulo("Localidad"));
    EXPECT_EQ(columna("Nombre"), QStringList({"a", "c", "b"}));
    // By town the order is Azul, Bolivar, Tandil, so row 1 is "a" and its removal leaves "c" and
    // "b".
    elegir(1);
    mapa->CmdQuita_Click();
    EXPECT_EQ(columna("Marcador"), QStringList({"Marcador", "T"}));
    EXPECT_EQ(columna("Orden"), QStringList({"", ""}));

    // Up and Down exchange two blank texts and select the neighbouring place.
    agregar("d", "1", "Dolores");
    elegir(1);
    mapa->cmdBajar_Click();
    EXPECT_EQ(lista().Posicion(lista().Seleccionada()), 2);
    mapa->cmdSubir_Click();
    EXPECT_EQ(lista().Posicion(lista().Seleccionada()), 1);
    EXPECT_EQ(columna("Orden"), QStringList({"", "", ""}));
}

TEST_F(ListaMapa, MarcaVaciaEsMarcadorYNumeradaElNumero) {
    mapa->noAsignaOrdinal = true;
    agregar("a");
    EXPECT_EQ(columna("Marcador"), QStringList({"Marcador"}));
    // Turning numbering on does not touch the list by itself; the next row added numbers every
    // row, including the one that held the word "Marcador".
    mapa->noAsignaOrdinal = false;
    agregar("b");
    EXPECT_EQ(columna("Marcador"), QStringList({"1", "2"}));
}

TEST_F(ListaMapa, SubirYBajarMuevenLaFilaElegida) {
    for (const char* n : {"a", "b", "c"}) agregar(n);
    // The cases build on one another, as the list is not refilled between them. The third leaves
    // a, c, b, and from there moving the first row down gives c, a, b.
    const struct {
        int elegida;
        bool subir;
        QStringList nombres;
        int despues;
    } casos[] = {
        {1, true, {"a", "b", "c"}, 1},   // Up on the first row: nothing
        {3, false, {"a", "b", "c"}, 3},  // Down on the last row: nothing
        {3, true, {"a", "c", "b"}, 2},
        {1, false, {"c", "a", "b"}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombres.join(',').toStdString());
        const QStringList ordenAntes = columna("Orden");
        elegir(c.elegida);
        c.subir ? mapa->cmdSubir_Click() : mapa->cmdBajar_Click();
        EXPECT_EQ(columna("Nombre"), c.nombres);
        // A move exchanges the "Orden" texts of the two neighbours and the list sorts on them, so
        // read from top to bottom the column looks the same before and after.
        EXPECT_EQ(columna("Orden"), ordenAntes);
        EXPECT_EQ(lista().Posicion(lista().Seleccionada()), c.despues);
    }
    // "Marcador" follows the new order only at the next numbering.
    EXPECT_EQ(columna("Marcador"), QStringList({"3", "1", "2"}));

    // Down with no row selected re-sorts on "Orden" and selects the first row.
    lista().clearSelection();
    mapa->cmdBajar_Click();
    EXPECT_EQ(lista().Posicion(lista().Seleccionada()), 1);
    EXPECT_EQ(columna("Nombre"), QStringList({"c", "a", "b"}));
}

TEST_F(ListaMapa, CuentasDeLaVistaPorCodigoYSucursal) {
    // For an account the name and address come from the view, not from the arguments, so neither
    // "ignorada" nor "ignorado" may appear in the list.
    mapa->AgregaCuenta("C1", "0", "", "ignorada", "ignorado", "", "", "", "");
    mapa->AgregaCuenta("C'1", "2", "T", "", "", "", "", "", "");  // the quote is removed
    mapa->AgregaCuenta("C3", "0", "", "", "", "", "", "", "");     // Null name
    mapa->AgregaCuenta("NO", "0", "", "", "", "", "", "", "");     // not in the view: nothing, no box
    mapa->AgregaCuenta("C2", "9", "", "", "", "", "", "", "");     // branch not in the view
    // Five calls give three rows: the unknown code and the unknown branch add nothing. The missing
    // name counts as empty and sorts first, and the two equal names keep the order in which they
    // were added, branch 0 before branch 2.
    ASSERT_EQ(lista().Filas(), 3);
    EXPECT_EQ(columna("Nombre"), QStringList({"", "Zapatería Norte", "Zapatería Norte"}));
    EXPECT_EQ(columna("Direccion"), QStringList({"Roca 7", "Mitre 120", "Sarmiento "}));
    EXPECT_EQ(columna("Localidad"), QStringList({"Adrogué", "La Plata", "Berisso"}));
    EXPECT_EQ(columna("Provincia"), QStringList({"Buenos Aires", "Buenos Aires", "Buenos Aires"}));
    EXPECT_EQ(columna("Contacto"), QStringList({"", "Ana", ""}));
    EXPECT_EQ(columna("Telefono"), QStringList({"", "221-555", ""}));
    EXPECT_EQ(columna("Zona"), QStringList({"", "Z1", ""}));
    EXPECT_EQ(columna("Codigo"), QStringList({"C3", "C1", "C1"}));
    EXPECT_EQ(columna("Sucursal"), QStringList({"0", "0", "2"}));
    EXPECT_EQ(columna("C Postal"), QStringList({"", "1900", "1900"}));
    EXPECT_EQ(columna("Pais"), QStringList({"Argentina", "Argentina", "Argentina"}));
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(ListaMapa, BorrarYQuitarTodo) {
    agregar("");  // a typed address with an empty name
    agregar("b");
    elegir(1);
    ASSERT_EQ(lista().Seleccionada()->text(0), "");
    mapa->CmdQuita_Click();
    // The empty name sorts first, so it was the row selected, and it stays: removing does nothing
    // to a row without a name.
    EXPECT_EQ(lista().Filas(), 2);

    Mensajes::encolarRespuesta(Respuesta::vbNo);
    mapa->CmdLimpiar_Click();
    EXPECT_EQ(lista().Filas(), 2);
    // This single box is the question about emptying the list, so the removal before it showed
    // none.
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().at(0).titulo, "Atencion");
    EXPECT_EQ(Mensajes::registro().at(0).texto, "Esta seguro de quitar todas las direcciones cargadas en pantalla ?");
    EXPECT_EQ(Mensajes::registro().at(0).botones, Estilo::vbYesNo);

    mapa->lvwDB_ColumnClick(mapa->ColumnaPorTitulo("Localidad"));
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    mapa->CmdLimpiar_Click();
    EXPECT_EQ(lista().Filas(), 0);
    // Emptying takes the rows and leaves the columns, which later additions need.
    EXPECT_EQ(lista().columnCount(), int(FrmMapa::kColumnas));
    // The sort column survives the emptying.
    EXPECT_EQ(lista().ColumnaOrden(), mapa->ColumnaPorTitulo("Localidad"));
}

TEST_F(ListaMapa, ClicEnUnaCabeceraOrdenaYRenumera) {
    agregar("a", "", "Tandil");
    agregar("b", "", "azul");
    agregar("c", "", "Bolivar");
    mapa->lvwDB_ColumnClick(mapa->ColumnaPorTitulo("Localidad"));
    // Towns are compared without regard to capitals; otherwise "azul" would come after "Tandil".
    EXPECT_EQ(columna("Localidad"), QStringList({"azul", "Bolivar", "Tandil"}));
    EXPECT_EQ(columna("Marcador"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(columna("Orden"), QStringList({"   1", "   2", "   3"}));

    // Sorted by town, a new row takes its place at once, after the equal ones.
    agregar("d", "", "Bolivar");
    agregar("e", "", "AZUL");
    // "AZUL" equals "azul", so "e" goes right after "b", and "d" goes after "c", the other row
    // from Bolivar.
    EXPECT_EQ(columna("Nombre"), QStringList({"b", "e", "c", "d", "a"}));

    // The rows added since the sort were numbered in their new places, so sorting by "Orden" gives
    // the same list.
    mapa->lvwDB_ColumnClick(mapa->ColumnaPorTitulo("Orden"));
    EXPECT_EQ(columna("Nombre"), QStringList({"b", "e", "c", "d", "a"}));
}

TEST_F(ListaMapa, ColumnaPorTitulo) {
    // The titles are read from the list's header, which is filled when the window loads; the
    // window has to be loaded before a title can be found.
    mapa->AsegurarCargado();
    // Capitals and blanks must match exactly: " Orden " is column 13 and "orden" is not found. A
    // title that is not found gives 0, the same as "Nombre", so a caller cannot tell the two apart
    // from the result.
    const struct { const char* titulo; int columna; } casos[] = {
        {" Orden ", 13}, {"orden", 0}, {"X", 0}, {"Nombre", 0}, {"C Postal", 2}, {"Marcador", 12},
    };
    for (const auto& c : casos) EXPECT_EQ(mapa->ColumnaPorTitulo(c.titulo), c.columna) << c.titulo;
}

TEST_F(ListaMapa, UnaLecturaQueFallaSeReintentaSigueOSale) {
    agregar("a");
    agregar("b");
    // Names, markers and keys are joined in one list, so a single comparison at the end covers all
    // three.
    const QStringList antes = columna("Nombre") + columna("Marcador") + claves();
    // Without the view, every read of an account fails, and each attempt shows a box.
    ejecutar("DROP VIEW VT_PARA_MAPAS");

    // Retry reads again and fails again, which brings the second box; Ignore then goes on without
    // adding a row.
    Mensajes::encolarRespuesta(Respuesta::vbRetry);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);
    mapa->AgregaCuenta("C1", "0", "", "", "", "", "", "", "");
    ASSERT_EQ(Mensajes::registro().size(), 2);  // read, read again, then on
    EXPECT_TRUE(Mensajes::registro().at(0).titulo.contains("AgregaCuenta"));
    EXPECT_TRUE(Mensajes::registro().at(1).titulo.contains("AgregaCuenta"));

    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    mapa->AgregaCuenta("C1", "0", "", "", "", "", "", "", "");
    // Abort leaves at once, so this call adds one box to the two before it.
    EXPECT_EQ(Mensajes::registro().size(), 3);
    EXPECT_EQ(columna("Nombre") + columna("Marcador") + claves(), antes);
}

TEST_F(ListaMapa, LaVentanaSinCargarSeCargaAntesDeAgregar) {
    // Creating the window does not load it; adding the first address does, and the columns must
    // exist by then to receive the row.
    EXPECT_FALSE(mapa->Cargado());
    agregar("a");
    EXPECT_TRUE(mapa->Cargado());
    ASSERT_EQ(lista().columnCount(), int(FrmMapa::kColumnas));
    const QFontMetrics medida(lista().font());
    // The width is that of fifty "X" in the list's own font and not a fixed number of pixels, so
    // it follows the font of the machine.
    EXPECT_EQ(lista().columnWidth(1), medida.horizontalAdvance(QString(50, 'X')));
    EXPECT_EQ(lista().headerItem()->text(2), "C Postal");

    // The name cannot be edited in place.
    lista().editItem(lista().Fila(1), 0);
    EXPECT_EQ(lista().findChild<QLineEdit*>(), nullptr);
}

}  // namespace
