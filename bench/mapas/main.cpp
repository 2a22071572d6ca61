// bench_mapas [<database file> [<runs>]]
// The map list filled with 4000 accounts through AgregaCuenta, with the
// numbering on and off, against the same 4000 keyed SELECTs of VT_PARA_MAPAS
// read with the raw SQLite API (one prepared statement, bound again for each
// account). The file is made with the volume generator when missing (default:
// orv_mapas.db in the temporary folder, 40,000 equipment and so 4000
// customers). Prints the median of <runs> runs (default 3) and both ratios,
// and the time of the 4000 reads alone through the data-access component, the
// part of AgregaCuenta that the list does not control, and the unnumbered
// calls with the accounts read ahead (FrmMapa::CuentasAnticipadas), as the
// contact picker adds its page.

#include "bench/comun/Medicion.h"
#include "core/Globales.h"
#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kCuentas = 4000;
const QString kConsulta = QStringLiteral("select * from VT_PARA_MAPAS where codigo=? and Sucursal = ?");

struct Cuenta {
    QByteArray codigo, sucursal;
};

std::vector<Cuenta> leerCuentas(sqlite3* db) {
    std::vector<Cuenta> r;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Codigo, Sucursal FROM VT_PARA_MAPAS ORDER BY Codigo LIMIT 4000", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        r.push_back({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                     QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    }
    sqlite3_finalize(st);
    return r;
}

// The raw side: one statement, bound and stepped once per account, every column read.
long crudo(sqlite3* db, const std::vector<Cuenta>& cuentas) {
    const QByteArray sql = reescribirTsql(kConsulta, {}).sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return -1;
    }
    long filas = 0;
    for (const Cuenta& c : cuentas) {
        sqlite3_bind_text(st, 1, c.codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, c.sucursal.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_text(st, i);
            ++filas;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return filas;
}

double llenar(const std::vector<Cuenta>& cuentas, bool numerar, bool anticipar = false) {
    FrmMapa mapa;
    mapa.noAsignaOrdinal = !numerar;
    mapa.AsegurarCargado();
    QElapsedTimer reloj;
    reloj.start();
    std::unique_ptr<FrmMapa::CuentasAnticipadas> lectura;
    if (anticipar) {
        QVector<QPair<QString, QString>> claves;
        for (const Cuenta& c : cuentas) claves.append({QString::fromUtf8(c.codigo), QString::fromUtf8(c.sucursal)});
        lectura = std::make_unique<FrmMapa::CuentasAnticipadas>(mapa, claves);
    }
    for (const Cuenta& c : cuentas) {
        mapa.AgregaCuenta(QString::fromUtf8(c.codigo), QString::fromUtf8(c.sucursal), QString(), QString(), QString(),
                          QString(), QString(), QString(), QString());
    }
    const double ms = reloj.nsecsElapsed() / 1e6;
    if (mapa.lvwDB().Filas() != int(cuentas.size())) std::fprintf(stderr, "faltan filas: %d\n", mapa.lvwDB().Filas());
    return ms;
}

// The reads alone, as AgregaCuenta makes them.
double soloLecturas(AccesoDatos& ad, const std::vector<Cuenta>& cuentas) {
    QElapsedTimer reloj;
    reloj.start();
    for (const Cuenta& c : cuentas) {
        Recordset rs;
        ad.AbrirConsulta(kConsulta, {QString::fromUtf8(c.codigo), QString::fromUtf8(c.sucursal)}, rs);
    }
    return reloj.nsecsElapsed() / 1e6;
}

double milisegundos(const std::function<void()>& accion) {
    QElapsedTimer reloj;
    reloj.start();
    accion();
    return reloj.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, kCuentas * 10, QStringLiteral("orv_mapas.db"));
    if (!db) return 1;
    const std::vector<Cuenta> cuentas = leerCuentas(db);
    const int vueltas = vueltasPedidas(argc, argv);

    crudo(db, cuentas);
    std::vector<double> sin, con, base, lecturas, anticipadas;
    for (int v = 0; v < vueltas; ++v) {
        base.push_back(milisegundos([&] { crudo(db, cuentas); }));
        lecturas.push_back(soloLecturas(ad, cuentas));
        sin.push_back(llenar(cuentas, false));
        anticipadas.push_back(llenar(cuentas, false, true));
        con.push_back(llenar(cuentas, true));
    }
    const double b = mediana(base), s = mediana(sin), c = mediana(con), l = mediana(lecturas),
                 a = mediana(anticipadas);
    std::printf("%zu cuentas\n", cuentas.size());
    std::printf("AgregaCuenta sin numerar %9.1f ms   sqlite3 %9.1f ms   razón %.2f\n", s, b, s / b);
    std::printf("AgregaCuenta numerando   %9.1f ms   sqlite3 %9.1f ms   razón %.2f\n", c, b, c / b);
    std::printf("  leídas de antemano  %9.1f ms   sqlite3 %9.1f ms   razón %.2f\n", a, b, a / b);
    std::printf("solo las lecturas          %9.1f ms   sqlite3 %9.1f ms   razón %.2f\n", l, b, l / b);
    sqlite3_close(db);
    return 0;
}
