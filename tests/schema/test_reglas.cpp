// The next-service rules of the database: the triggers that keep the list view's
// second and third next services, and the generators' reading of the same rule
// table, both give the calculation's worked results.

#include "db/BaseSqlite.h"
#include "db/CrearBase.h"
#include "db/Filas.h"
#include "db/ReglasMantenimiento.h"
#include "tests/support/Entorno.h"

using namespace orvdb;

namespace {

// One first service and what must follow it: tipo, hsDiario and base go in, the last two fields
// are expected. tipoSiguiente is read only when siguiente is not null.
struct Caso {
    const char* tipo;
    double hsDiario;
    const char* base;
    const char* siguiente;  // null: the rules give none
    const char* tipoSiguiente;
};

// Month steps keep the day or fall back to the month's last: INICIAL at 6 hours adds 5 months, 31
// January to 30 June. Day steps keep the time: at 20 hours, 75 days lead to 16 April 10:30. Type
// names match in any case but not without regard to accents, so "Común" finds no rule; nor do 8.5,
// 0 and 25 hours.
const Caso kCasos[] = {
    {"INICIAL", 6, "2025-01-31 00:00:00", "2025-06-30 00:00:00", "1 SERVICIO"},
    {"INICIAL", 20, "2025-01-31 10:30:00", "2025-04-16 10:30:00", "1 SERVICIO"},
    {"COMPLETO", 4, "2024-02-29 00:00:00", "2025-02-28 00:00:00", "COMPLETO"},
    {"completo", 10, "2024-02-29 00:00:00", "2024-08-29 00:00:00", "COMUN"},
    {"COMUN", 15, "2025-03-10 00:00:00", "2025-07-10 00:00:00", "COMPLETO"},
    {"PEM", 13, "2025-03-10 00:00:00", "2025-03-24 00:00:00", "INICIAL"},
    {"PEM", 24, "2025-03-10 00:00:00", "2025-03-17 00:00:00", "INICIAL"},
    {"2 SERVICIO", 8, "2025-03-10 00:00:00", "2026-03-10 00:00:00", "COMPLETO"},
    {"2 SERVICIO", 9, "2025-08-31 00:00:00", "2026-02-28 00:00:00", "COMUN"},
    {"E24", 19, "2025-11-30 00:00:00", "2026-02-28 00:00:00", "COMUN"},
    {"E12", 1, "2025-03-10 00:00:00", "2026-03-10 00:00:00", "COMPLETO"},
    {"Común", 10, "2025-03-10 00:00:00", nullptr, nullptr},
    {"COMPLETO", 8.5, "2025-03-10 00:00:00", nullptr, nullptr},
    {"COMPLETO", 0, "2025-03-10 00:00:00", nullptr, nullptr},
    {"COMPLETO", 25, "2025-03-10 00:00:00", nullptr, nullptr},
};

class ReglasPrueba : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        CrearBase(ruta(QStringLiteral("reglas.db")));
        base = std::make_unique<BaseSqlite>(ruta(QStringLiteral("reglas.db")), BaseSqlite::Modo::Abrir);
        // The single row that segundo updates for every case, which is why its SELECT needs no
        // WHERE.
        Sentencia(base->handle(), QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO) VALUES (?)")).ejecutar({codigoEquipo(1)});
    }

    // The second next service the triggers derive from a first one.
    std::pair<QVariant, QVariant> segundo(const Caso& c) {
        // All three inputs change in one UPDATE, so the triggers never work from a mix of two
        // cases. The row keeps the previous case's results until then, so a case without a rule
        // also proves that old values are cleared.
        Sentencia cambio(base->handle(),
                         QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento = ?, "
                                        "TProxMantenimiento1 = ?, HsDiario = ? WHERE CODIGO = ?"));
        // The type is decoded as UTF-8 because of "Común"; the dates are plain ASCII.
        cambio.ejecutar({QString::fromLatin1(c.base), QString::fromUtf8(c.tipo), c.hsDiario, codigoEquipo(1)});
        Sentencia lectura(base->handle(), QStringLiteral("SELECT FhProximoMantenimiento2, TProxMantenimiento2, "
                                                         "FhProximoMantenimiento3 FROM V_MA_MANTENIMIENTOS"));
        lectura.enlazar({});
        EXPECT_TRUE(lectura.siguiente());
        // Kept aside as a side effect, and overwritten by the next call to segundo.
        tercero = lectura.columna(2);
        return {lectura.columna(0), lectura.columna(1)};
    }

    std::unique_ptr<BaseSqlite> base;
    QVariant tercero;
};

TEST_F(ReglasPrueba, ElDisparadorProyectaElSegundoServicioComoElCalculo) {
    for (const Caso& c : kCasos) {
        const auto [fecha, tipo] = segundo(c);
        // Date and type must both be null; one without the other would be half a service.
        if (!c.siguiente) {
            EXPECT_TRUE(fecha.isNull()) << c.tipo << " " << c.hsDiario;
            EXPECT_TRUE(tipo.isNull()) << c.tipo << " " << c.hsDiario;
            continue;
        }
        EXPECT_EQ(fecha.toString(), QLatin1String(c.siguiente)) << c.tipo << " " << c.hsDiario;
        EXPECT_EQ(tipo.toString(), QLatin1String(c.tipoSiguiente)) << c.tipo << " " << c.hsDiario;
    }
}

TEST_F(ReglasPrueba, ElTercerServicioSigueAlSegundo) {
    segundo(kCasos[1]);  // INICIAL at 20 hours a day: 1 SERVICIO, then 2 SERVICIO 75 days later
    // From 16 April 10:30, 14 days reach the end of April, 31 cover May and 30 more give 30 June,
    // 75 in all.
    EXPECT_EQ(tercero.toString(), QStringLiteral("2025-06-30 10:30:00"));
    // 31 January plus 6 months is 31 July, and 6 more give 31 January 2026. The expected fields
    // are null because segundo ignores them.
    segundo({"COMUN", 10, "2025-01-31 00:00:00", nullptr, nullptr});  // COMPLETO 6 months on, then COMUN
    EXPECT_EQ(tercero.toString(), QStringLiteral("2026-01-31 00:00:00"));
}

TEST_F(ReglasPrueba, LosGeneradoresLeenLasMismasReglas) {
    const ReglasMantenimiento reglas(*base);
    for (const Caso& c : kCasos) {
        const auto regla = reglas.regla(QString::fromUtf8(c.tipo), c.hsDiario);
        if (!c.siguiente) {
            EXPECT_FALSE(regla) << c.tipo << " " << c.hsDiario;
            continue;
        }
        // ASSERT, since regla is dereferenced below; a missing rule ends the test here.
        ASSERT_TRUE(regla) << c.tipo << " " << c.hsDiario;
        // This local hides the fixture's base inside the loop; reglas was already built from the
        // database.
        const QDateTime base = QDateTime::fromString(QLatin1String(c.base), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // fechaSql turns the sum into the stored text form, so both routes are held to the same
        // strings.
        EXPECT_EQ(fechaSql(regla->sumar(base)).toString(), QLatin1String(c.siguiente)) << c.tipo << " " << c.hsDiario;
        EXPECT_EQ(regla->tipoSiguiente, QLatin1String(c.tipoSiguiente));
    }
}

}  // namespace
