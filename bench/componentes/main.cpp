// bench_componentes [<database file> [<runs>]]
// The shared components over a million equipment rows, each against the best
// raw SQLite work for the same result, measured in the same run:
// - ExisteRegistro of trimmed equipment codes (as the windows hold them), which
//   finds each row by a second keyed read of the right-aligned code, against one
//   prepared keyed read per right-aligned code;
// - the listing window's first block over VT_MANTENIMIENTOS_PRO (columns and
//   first 256 rows, the window built), against the raw first-256-rows query.
// Prints each ratio, and for reference the component's time on codes already
// right-aligned. The file is made with the volume generator when missing
// (default: orv_grande.db in the temporary folder, shared with bench_grid).

#include "bench/comun/Medicion.h"
#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/OrigenSql.h"
#include "platform/ui/VentanaPlanilla.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kEquipos = 1'000'000;
constexpr int kCodigos = 20'000;

double milisegundos(const std::function<void()>& accion) {
    QElapsedTimer reloj;
    reloj.start();
    accion();
    return reloj.nsecsElapsed() / 1e6;
}

void informar(const char* paso, const std::vector<double>& nuestro, const std::vector<double>& sqlite) {
    const double n = mediana(nuestro), s = mediana(sqlite);
    std::printf("%-36s componente %9.2f ms   sqlite3 %9.2f ms   razón %.2f\n", paso, n, s, n / s);
}

// One keyed read per code with a statement prepared once, every column read.
long leerPorClave(sqlite3* db, const QStringList& codigos) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM V_MA_MANTENIMIENTOS WHERE CODIGO = ?", -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    long halladas = 0;
    const int columnas = sqlite3_column_count(st);
    for (const QString& codigo : codigos) {
        const QByteArray c = codigo.toUtf8();
        sqlite3_bind_text(st, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < columnas; ++i) (void)sqlite3_column_text(st, i);
            ++halladas;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return halladas;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, kEquipos);
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);

    // Codes as the generator numbers the equipment: five digits and more,
    // stored right-aligned to 25.
    QRandomGenerator azar(20261217);
    QStringList recortados, alineados;
    for (int i = 0; i < kCodigos; ++i) {
        const QString codigo = QStringLiteral("%1").arg(1 + azar.bounded(kEquipos), 5, 10, QLatin1Char('0'));
        recortados << codigo;
        alineados << codigo.rightJustified(25, u' ');
    }
    leerPorClave(db, alineados);  // both sides then find the pages in the cache

    std::vector<double> claves, clavesAlineadas, clavesCrudas, planilla, planillaCruda;
    long halladas = 0, halladasCrudas = 0;
    for (int v = 0; v < vueltas; ++v) {
        claves.push_back(milisegundos([&] {
            halladas = 0;
            for (const QString& codigo : recortados) {
                if (ad.ExisteRegistro(QStringLiteral("V_MA_MANTENIMIENTOS"), codigo, QStringLiteral("CODIGO"))) ++halladas;
            }
        }));
        clavesAlineadas.push_back(milisegundos([&] {
            for (const QString& codigo : alineados)
                ad.ExisteRegistro(QStringLiteral("V_MA_MANTENIMIENTOS"), codigo, QStringLiteral("CODIGO"));
        }));
        clavesCrudas.push_back(milisegundos([&] { halladasCrudas = leerPorClave(db, alineados); }));

        planilla.push_back(milisegundos([&] {
            ModeloConsulta modelo(std::make_unique<OrigenSql>(ad, QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO"),
                                                              QString()));
            VentanaPlanilla ventana(&modelo, QStringLiteral("Mantenimientos"));
        }));
        planillaCruda.push_back(
            milisegundos([&] { leerCrudo(db, QByteArrayLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO LIMIT 256")); }));
    }
    std::printf("Códigos buscados: %d; hallados %ld por el componente, %ld directamente\n", kCodigos, halladas,
                halladasCrudas);
    informar("ExisteRegistro de códigos recortados", claves, clavesCrudas);
    informar("ExisteRegistro de códigos alineados", clavesAlineadas, clavesCrudas);
    informar("planilla: primer bloque", planilla, planillaCruda);
    sqlite3_close(db);
    return 0;
}
