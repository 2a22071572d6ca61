// Creating the database files: never over an existing file, the statistics
// database kept when present, the same rows for the same day, the bulk
// generator's rows consistent with the views and the triggers, and its
// statistics true to its accounts.

#include "db/BaseSqlite.h"
#include "db/CrearBase.h"
#include "tests/support/Entorno.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

using namespace orvdb;

namespace {

QString uno(BaseSqlite& base, const QString& sql) {
    Sentencia s(base.handle(), sql);
    s.enlazar({});
    return s.siguiente() ? s.columna(0).toString() : QString();
}

// A digest of every row of every table, in key order.
QByteArray huella(const QString& ruta) {
    BaseSqlite base(ruta, BaseSqlite::Modo::Abrir);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Sentencia tablas(base.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    tablas.enlazar({});
    while (tablas.siguiente()) {
        const QString tabla = tablas.columna(0).toString();
        const int columnas = uno(base, QStringLiteral("SELECT count(*) FROM pragma_table_info('%1')").arg(tabla)).toInt();
        Sentencia filas(base.handle(), QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(tabla));
        filas.enlazar({});
        while (filas.siguiente()) {
            for (int i = 0; i < columnas; ++i) hash.addData(filas.columna(i).toString().toUtf8());
        }
    }
    return hash.result();
}

class CrearPrueba : public PruebaConCarpeta {};

TEST_F(CrearPrueba, NuncaEscribeSobreUnArchivoExistente) {
    const QString demo = ruta(QStringLiteral("demo.db"));
    QFile archivo(demo);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("no es una base");
    archivo.close();
    for (auto crear : {+[](const QString& r) { CrearDemo(r); }, +[](const QString& r) { CrearBase(r); },
                       +[](const QString& r) { CrearVolumen(r, 10); }})
        EXPECT_THROW(crear(demo), ErrorBase);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), QByteArray("no es una base"));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("QV_ESTADISTICAS.db"))));
}

TEST_F(CrearPrueba, ConservaLaBaseDeEstadisticasQueYaEsta) {
    CrearBaseEstadisticas(ruta(QStringLiteral("QV_ESTADISTICAS.db")));
    {
        BaseSqlite estadisticas(ruta(QStringLiteral("QV_ESTADISTICAS.db")), BaseSqlite::Modo::Abrir);
        estadisticas.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) "
                                             "VALUES ('BaseDeDatos', 'TIMEOUT', '30')"));
    }
    CrearDemo(ruta(QStringLiteral("demo.db")));
    BaseSqlite estadisticas(ruta(QStringLiteral("QV_ESTADISTICAS.db")), BaseSqlite::Modo::Abrir);
    EXPECT_EQ(uno(estadisticas, QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'")), "30");
}

TEST_F(CrearPrueba, UnFalloNoDejaArchivos) {
    EXPECT_THROW(CrearVolumen(ruta(QStringLiteral("vacia.db")), 0), ErrorBase);
    EXPECT_THROW(CrearDemo(ruta(QStringLiteral("no/existe/demo.db"))), ErrorBase);
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("vacia.db"))));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("no/existe/demo.db"))));
}

TEST_F(CrearPrueba, ElMismoDiaDaLaMismaDemo) {
    const QDate dia(2025, 6, 15);
    QDir().mkpath(ruta(QStringLiteral("a")));
    QDir().mkpath(ruta(QStringLiteral("b")));
    CrearDemo(ruta(QStringLiteral("a/demo.db")), dia);
    CrearDemo(ruta(QStringLiteral("b/demo.db")), dia);
    EXPECT_EQ(huella(ruta(QStringLiteral("a/demo.db"))), huella(ruta(QStringLiteral("b/demo.db"))));
}

TEST_F(CrearPrueba, ElVolumenEsCoherenteConLasVistasYLosDisparadores) {
    const QString volumen = ruta(QStringLiteral("volumen.db"));
    CrearVolumen(volumen, 2000, QDate(2025, 6, 15));
    BaseSqlite base(volumen, BaseSqlite::Modo::Abrir);
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM VT_MANTENIMIENTOS_PRO")), "2000");
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE TIPOVISTA = 'CL'")), "200");
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM VT_MANTENIMIENTOS_PRO WHERE NombreCuenta IS NULL OR "
                                       "Localidad IS NULL OR TipoAceite IS NULL OR TipoMP1 IS NULL")),
              "0");
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM VT_MANTENIMIENTOS_PRO WHERE OTReparacion <> '' AND "
                                       "OTReparacion NOT IN (SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE FINALIZADA = 0)")),
              "0");
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM VT_PARA_MAPAS")), "200");

    // The indexes and triggers set aside for the load are all back.
    CrearBase(ruta(QStringLiteral("vacia.db")));
    BaseSqlite vacia(ruta(QStringLiteral("vacia.db")), BaseSqlite::Modo::Abrir);
    const QString objetos = QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                                           "WHERE type IN ('index', 'trigger') ORDER BY name)");
    EXPECT_EQ(uno(base, objetos), uno(vacia, objetos));

    // The second and third next services are those the triggers compute.
    const QString proyecciones = QStringLiteral("SELECT group_concat(ifnull(TProxMantenimiento2, '') || "
                                                "ifnull(FhProximoMantenimiento2, '') || ifnull(FhProximoMantenimiento3, ''), '|') "
                                                "FROM (SELECT * FROM V_MA_MANTENIMIENTOS ORDER BY CODIGO)");
    const QString generadas = uno(base, proyecciones);
    base.ejecutar(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsDiario = HsDiario"));
    EXPECT_EQ(uno(base, proyecciones), generadas);
}

// More accounts than a sampled analysis reads (1000), every one a customer:
// the planner must be told that the type picks them all (a sample says a
// thousand rows a value, and on the large file it then walks the type's index
// and sorts the contact view for any order by its code).
TEST_F(CrearPrueba, ElVolumenDiceAlPlanificadorQueTodasLasCuentasSonClientes) {
    const QString volumen = ruta(QStringLiteral("volumen.db"));
    CrearVolumen(volumen, 12000, QDate(2025, 6, 15));
    BaseSqlite base(volumen, BaseSqlite::Modo::Abrir);
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE TIPOVISTA = 'CL'")), "1200");
    EXPECT_EQ(uno(base, QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'IX_MA_CUENTAS_TIPOVISTA'")),
              "1200 1200");
}

// The contact picker's pages in code and branch order, either way, walk the
// accounts' key: a page costs its rows, not a sort of the whole view.
TEST_F(CrearPrueba, LasPaginasDelSelectorRecorrenLaClaveDeLasCuentas) {
    const QString volumen = ruta(QStringLiteral("volumen.db"));
    CrearVolumen(volumen, 2000, QDate(2025, 6, 15));
    BaseSqlite base(volumen, BaseSqlite::Modo::Abrir);
    for (const char* orden : {"Codigo, Sucursal", "Codigo DESC, Sucursal DESC"}) {
        Sentencia s(base.handle(), QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM VT_PARA_MAPAS ORDER BY %1 "
                                                  "LIMIT 40 OFFSET 40")
                                       .arg(QLatin1String(orden)));
        s.enlazar({});
        QStringList pasos;
        while (s.siguiente()) pasos << s.columna(3).toString();
        EXPECT_FALSE(pasos.join(u'|').contains(QStringLiteral("TEMP B-TREE"))) << orden << ": "
                                                                               << qPrintable(pasos.join(u'|'));
    }
}

// The picker's case for the benches: one to three branches a customer.
TEST_F(CrearPrueba, ElVolumenConSucursalesDaDeUnaATresPorCliente) {
    const QString volumen = ruta(QStringLiteral("volumen.db"));
    CrearVolumen(volumen, 2000, QDate(2025, 6, 15), true);
    BaseSqlite base(volumen, BaseSqlite::Modo::Abrir);
    EXPECT_EQ(uno(base, QStringLiteral("SELECT group_concat(n || ':' || cuentas) FROM (SELECT n, count(*) AS cuentas "
                                       "FROM (SELECT count(*) AS n FROM VT_PARA_MAPAS GROUP BY Codigo) GROUP BY n)")),
              "1:67,2:66,3:67");
    EXPECT_EQ(uno(base, QStringLiteral("SELECT count(*) FROM VT_MANTENIMIENTOS_PRO")), "2000");
}

TEST_F(CrearPrueba, MakedemoCreaLaDemoYNoLaPisa) {
    const QString programa = QStringLiteral(ORV_MAKEDEMO);
    const QString demo = ruta(QStringLiteral("data/demo.db"));
    EXPECT_EQ(QProcess::execute(programa, {demo}), 0);
    EXPECT_TRUE(QFile::exists(demo));
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("data/QV_ESTADISTICAS.db"))));
    const QByteArray antes = huella(demo);
    QProcess otra;
    otra.start(programa, {demo});
    ASSERT_TRUE(otra.waitForFinished());
    EXPECT_EQ(otra.exitCode(), 1);
    EXPECT_TRUE(otra.readAllStandardError().contains("ya existe"));
    EXPECT_EQ(huella(demo), antes);
}

}  // namespace
