// Two copies of the program saving events through the event editor on one
// database file at once: neither waits in vain nor fails, no event is lost,
// and no number of the business unit is taken twice.

#include "tests/concurrencia/Copias.h"
#include "tests/maps/BaseDemo.h"

#include <QSet>

class DosEditores : public PruebaDemo {};

TEST_F(DosEditores, MilNovedadesCadaUno_TodasGuardadasConNumerosDistintos) {
    constexpr int kPorCopia = 1000;
    const int antes = filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES").value(0).toInt();
    const int ultimo = filas("SELECT MAX(Numero) FROM MV_AGENDANOVEDADES WHERE Unegocio = '   1'").value(0).toInt();
    Copias copias;
    copias.iniciar(ruta("demo.db"), {"novedades", QString::number(kPorCopia), "A"});
    copias.iniciar(ruta("demo.db"), {"novedades", QString::number(kPorCopia), "B"});
    EXPECT_EQ(copias.esperar(240), QStringList());

    EXPECT_EQ(filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES").value(0).toInt(), antes + 2 * kPorCopia);
    for (const char* etiqueta : {"A", "B"}) {
        const QStringList detalles =
            filas(QStringLiteral("SELECT DETALLE FROM MV_AGENDANOVEDADES WHERE DETALLE LIKE '%1 %' ORDER BY ID")
                      .arg(QLatin1String(etiqueta)));
        ASSERT_EQ(detalles.size(), kPorCopia) << etiqueta;
        // Each copy's events in the order it saved them, each once.
        for (int i = 0; i < kPorCopia; ++i)
            EXPECT_EQ(detalles[i], QStringLiteral("%1 %2").arg(QLatin1String(etiqueta)).arg(i + 1));
    }
    const QStringList numeros = filas("SELECT Numero FROM MV_AGENDANOVEDADES WHERE Unegocio = '   1' AND Numero > " +
                                      QString::number(ultimo) + " ORDER BY Numero");
    ASSERT_EQ(numeros.size(), 2 * kPorCopia);
    EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), 2 * kPorCopia);
    EXPECT_EQ(numeros.last().toInt(), ultimo + 2 * kPorCopia);
}
