// bench_importar [<runs>]
// The map window's import of 10,000 records of a generated CSV file (numbering
// off), as the user runs it: "Importar de Excel", the source window accepted
// with the stored file and query, every record added to the list. Against
// the best plan for the same records: the same query read through the source
// connection alone (open, run, every field of every record; goal ≤ 3×), and,
// for reference, the same rows read with the raw SQLite API from an in-memory
// table. Prints the median (min–max) of <runs> runs (default 5) and both ratios.

#include "bench/comun/Medicion.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "db/CrearBase.h"
#include "maps/FrmArchivoMap.h"
#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ConexionFuente.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kRegistros = 10'000;
const char* kCabecera = "RAZON;DOMICILIO;CP;LOCALIDAD;PROVINCIA;TIPO";
const QString kConsulta = QStringLiteral(
    "select * from (\r\n Select [RAZON] as Nombre,\r[DOMICILIO] as Direccion,\r[CP] as CodPostal,\r"
    "[LOCALIDAD] as Localidad,\r[PROVINCIA] as Provincia,\r[TIPO] as Mantenimiento from [clientes.csv]\r\n) a   ");

QList<QByteArrayList> generar() {
    const char* tipos[] = {"COMPLETO", "COMUN", "1 SERVICIO", "2 SERVICIO", "INICIAL"};
    QList<QByteArrayList> filas;
    for (int i = 1; i <= kRegistros; ++i)
        filas.append({"Cliente " + QByteArray::number(i), "Calle " + QByteArray::number(i % 700) + " " + QByteArray::number(i),
                      QByteArray::number(1000 + i % 8000), "Localidad " + QByteArray::number(i % 150),
                      "Provincia " + QByteArray::number(i % 24), tipos[i % 5]});
    return filas;
}

bool escribirCsv(const QString& ruta, const QList<QByteArrayList>& filas) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QByteArray(kCabecera) + "\r\n");
    for (const QByteArrayList& fila : filas) f.write(fila.join(';') + "\r\n");
    return true;
}

// The import as the user runs it, into the emptied list (not timed); the rows it added.
int importar(FrmMapa& mapa, const std::function<double(const std::function<void()>&)>& medir) {
    mapa.InicializaListView();
    Mensajes::limpiar();
    Mensajes::encolarModal([](QWidget* w) {
        if (auto* fuente = qobject_cast<FrmArchivoMap*>(w)) fuente->CmdAceptar_Click();
        return 0;
    });
    medir([&] { mapa.CmdLeer_Click(); });
    return mapa.lvwDB().Filas();
}

// The same query through the source connection alone: every field of every record.
int soloFuente(const QString& carpeta) {
    ConexionFuente cn;
    cn.Open(QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + carpeta + u';');
    RecordsetFuente rs;
    rs.Open(kConsulta, cn);
    int n = 0;
    for (; !rs.EOF(); rs.MoveNext(), ++n)
        for (int i = 0; i < rs.FieldCount(); ++i) rs.Fields(i).Value();
    rs.Close();
    cn.Close();
    return n;
}

// The rows already in an in-memory SQLite table, read with the raw API.
sqlite3* tablaCruda(const QList<QByteArrayList>& filas) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "CREATE TABLE t(Nombre, Direccion, CodPostal, Localidad, Provincia, Mantenimiento)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const QByteArrayList& fila : filas) {
        for (int i = 0; i < fila.size(); ++i)
            sqlite3_bind_text(st, i + 1, fila.at(i).constData(), int(fila.at(i).size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    return db;
}

void informar(const char* paso, const Tiempos& t, const Tiempos& base, const char* meta) {
    std::printf("%-34s %s   %-26s %s   razón %.2f%s\n", "importar 10.000 registros", qPrintable(t.resumen()), paso,
                qPrintable(base.resumen()), t.mediana() / base.mediana(), meta);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int vueltas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    // The source window is driven from here, as the user would accept it; any other box is a failure.
    Mensajes::activarPrueba([](const Mensajes::Registro& r) {
        std::fprintf(stderr, "mensaje inesperado: %s\n", qPrintable(r.texto));
        std::exit(1);
    });
    QTemporaryDir carpeta;
    const QString base = carpeta.filePath(QStringLiteral("importar.db"));
    orvdb::CrearBase(base);
    sqlite3* crudo = abrirAmbos(gAccesoDatos(), base);
    if (!crudo) return 1;
    sqlite3_close(crudo);

    const QList<QByteArrayList> filas = generar();
    const QString csv = carpeta.filePath(QStringLiteral("dir/clientes.csv"));
    QDir(carpeta.path()).mkpath(QStringLiteral("dir"));
    if (!escribirCsv(csv, filas)) return 1;
    GrabaDfg(QStringLiteral("Mapas_Arch"), csv, QString(), false, QStringLiteral("DATOS"), true);
    GrabaDfg(QStringLiteral("Mapas_tabla"), QStringLiteral("clientes.csv"), QString(), false, QStringLiteral("DATOS"), true);
    GrabaDfg(QStringLiteral("Mapas_sql"), QString(), kConsulta, false, QStringLiteral("DATOS"), true);

    FrmMapa mapa;
    mapa.noAsignaOrdinal = true;
    mapa.AsegurarCargado();
    sqlite3* memoria = tablaCruda(filas);
    const QString carpetaCsv = carpeta.filePath(QStringLiteral("dir"));
    Tiempos tImportar, tFuente, tCrudo;
    const auto sinMedir = [](const std::function<void()>& accion) {
        accion();
        return 0.0;
    };
    const auto medirImportar = [&](const std::function<void()>& accion) {
        const double ms = cronometrar(accion);
        tImportar.agregar(ms);
        return ms;
    };
    int importadas = importar(mapa, sinMedir), leidas = soloFuente(carpetaCsv);
    for (int v = 0; v < vueltas; ++v) {
        importadas = importar(mapa, medirImportar);
        tFuente.agregar(cronometrar([&] { leidas = soloFuente(carpetaCsv); }));
        tCrudo.agregar(cronometrar([&] { leerCrudo(memoria, "SELECT * FROM t"); }));
    }
    sqlite3_close(memoria);
    if (importadas != kRegistros || leidas != kRegistros) {
        std::fprintf(stderr, "filas importadas %d, leídas %d (se esperaban %d)\n", importadas, leidas, kRegistros);
        return 1;
    }
    informar("conexión de origen sola", tImportar, tFuente, " (meta ≤ 3)");
    informar("sqlite3 en memoria", tImportar, tCrudo, "");
    liberarCnnMapas();
    return 0;
}
