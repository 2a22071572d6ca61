// The address list on the demo database, worked with keys and clicks.

#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseDemo.h"
#include "tests/support/Anchos.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Works the address list through the window a user sees and checks it as column text and row
// order. One test adds accounts by code and compares the columns filled in from the demo database.
// The other types addresses, then moves, removes, sorts and clears rows with real key and mouse
// events. Each test builds its own `FrmMapa`, so no list carries over, but inside a test each step
// starts from the rows and the selection the previous one left.
class ListaDemo : public PruebaDemo {
protected:
    // `posicion` counts from 1 and must be an existing row, since `Fila` is dereferenced
    // unchecked; hence the ASSERT on `Filas()` before the calls.
    QStringList fila(const FrmMapa& m, int posicion) {
        QStringList r;
        for (int c = 0; c < FrmMapa::kColumnas; ++c) r << m.lvwDB().Fila(posicion)->text(c);
        return r;
    }
};

TEST_F(ListaDemo, CuentasDelDemo) {
    FrmMapa mapa;
    mapa.AgregaCuenta("10004", "1", "", "", "", "", "", "", "");
    mapa.AgregaCuenta("10007", "0", "", "", "", "", "", "", "");
    mapa.AgregaCuenta("10006", "0", "", "", "", "", "", "", "");  // no address: nothing
    ASSERT_EQ(mapa.lvwDB().Filas(), 2);
    // Rows stand by name, not by order of adding: 10004 went in first, yet "LOGISTICA" comes after
    // "CLUB".
    EXPECT_EQ(fila(mapa, 1).mid(0, 5), QStringList({"CLUB ATLETICO RIBERA", "Av. Pedro de Mendoza ", "1160",
                                                    "Capital Federal", "Ciudad Autónoma de Buenos Aires"}));
    // Columns 10 to 13: account, branch, marker and the padded order number. The numbers follow
    // the display position, so 10007, added second, has 1. As text, "   2" sorts before "  10",
    // which "2" and "10" would not.
    EXPECT_EQ(fila(mapa, 1).mid(10), QStringList({"10007", "0", "1", "   1"}));
    EXPECT_EQ(fila(mapa, 2).mid(0, 4), QStringList({"LOGISTICA PAMPA SA", "Calle 7 1350", "1900", "La Plata"}));
    EXPECT_EQ(fila(mapa, 2).mid(6), QStringList({"Pablo Ruiz", "0221 482-1133", "Depósito: recibir de 8 a 16 hs",
                                                 "SUR", "10004", "1", "2", "   2"}));
}

TEST_F(ListaDemo, UnUsuarioArmaLaLista) {
    FrmMapa mapa;
    mapa.resize(1000, 420);
    mapa.show();
    mapa.AsegurarCargado();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mapa));
    auto* detalle = mapa.findChild<QLineEdit*>("txtDetalle");
    auto* mensaje = mapa.findChild<QLineEdit*>("TxtMensaje");
    auto* icono = mapa.findChild<QComboBox*>("CmbIcono");
    VistaLista& lista = mapa.lvwDB();
    const struct { const char* direccion; const char* nombre; const char* icono; } entradas[] = {
        {"Av. Belgrano 1450, Capital Federal", "Oficina", "Marcador"},
        {"Calle 7 1350, La Plata", "Depósito", "Bien"},
        {"San Martin 800, Rosario", "Cliente Rosario", "Transito"},
    };
    // Return adds the row, so name and icon must be set before it. The address box keeps its text
    // afterwards; without `clear()` the next address would be typed onto the last one.
    for (const auto& e : entradas) {
        mensaje->setText(e.nombre);
        icono->setCurrentText(e.icono);
        detalle->clear();
        QTest::keyClicks(detalle, e.direccion);
        QTest::keyClick(detalle, Qt::Key_Return);
    }
    ASSERT_EQ(lista.Filas(), 3);
    const auto nombres = [&] {
        QStringList r;
        for (int i = 1; i <= lista.Filas(); ++i) r << lista.Fila(i)->text(0);
        return r;
    };
    EXPECT_EQ(nombres(), QStringList({"Cliente Rosario", "Depósito", "Oficina"}));
    // The boxes keep what was typed.
    EXPECT_EQ(detalle->text(), "San Martin 800, Rosario");

    // "Oficina" one place up.
    // Rows are wider than the view: a click near their start.
    const auto sobre = [&](int posicion) { return QPoint(20, lista.visualItemRect(lista.Fila(posicion)).center().y()); };
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, sobre(3));
    ASSERT_NE(lista.Seleccionada(), nullptr);
    EXPECT_EQ(lista.Seleccionada()->text(0), "Oficina");
    QTest::mouseClick(mapa.findChild<QToolButton*>("cmdSubir"), Qt::LeftButton);
    // The selection travels with the moved row, so a second click on the button would move
    // "Oficina" again.
    EXPECT_EQ(nombres(), QStringList({"Cliente Rosario", "Oficina", "Depósito"}));
    EXPECT_EQ(lista.Seleccionada()->text(0), "Oficina");

    // "Cliente Rosario" removed: the rest renumbered.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, sobre(1));
    // The button acts on the selected row, which the click just before made row 1.
    QTest::mouseClick(mapa.findChild<QToolButton*>("CmdQuita"), Qt::LeftButton);
    EXPECT_EQ(nombres(), QStringList({"Oficina", "Depósito"}));

    // A click on "Direccion" sorts by address.
    QHeaderView* cabecera = lista.header();
    const int x = cabecera->sectionViewportPosition(1) + cabecera->sectionSize(1) / 2;
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(x, cabecera->height() / 2));
    // "Av. Belgrano" comes before "Calle 7", the reverse of the order by name.
    EXPECT_EQ(nombres(), QStringList({"Oficina", "Depósito"}));
    QStringList marcas;
    for (int i = 1; i <= lista.Filas(); ++i) marcas << lista.Fila(i)->text(12);
    EXPECT_EQ(marcas, QStringList({"1", "2"}));
    mapa.grab().save(QStringLiteral("/tmp/mapa_lista.png"));
    ComprobarAnchos(&mapa);

    // The answer must be queued before the click that raises the question: No leaves both rows,
    // Yes empties the list.
    Mensajes::encolarRespuesta(Respuesta::vbNo);
    QTest::mouseClick(mapa.findChild<QToolButton*>("CmdLimpiar"), Qt::LeftButton);
    EXPECT_EQ(lista.Filas(), 2);
    Mensajes::encolarRespuesta(Respuesta::vbYes);
    QTest::mouseClick(mapa.findChild<QToolButton*>("CmdLimpiar"), Qt::LeftButton);
    EXPECT_EQ(lista.Filas(), 0);
}

}  // namespace
