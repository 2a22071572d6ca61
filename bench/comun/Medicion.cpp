/*
 * Opens the databases under measurement, times reads on them and reports the results. abrirVolumen
 * generates the file if it is missing and passes it to abrirAmbos, which connects the component
 * and then gets a raw handle from abrirCrudo. The caller owns that handle and closes it. Times
 * collect in a Tiempos, whose median drives both the printed summaries and the choice of the
 * fastest statement. Memory figures come from /proc/self/status, so they are 0 where that file
 * cannot be opened.
 */
#include "bench/comun/Medicion.h"

#include "db/CrearBase.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ExtensionesSqlite.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>

#include <chrono>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

long leerCrudo(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    long filas = 0;
    const int columnas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columnas; ++i) {
            // Each value is fetched in its stored type, so numbers are not converted to text and
            // the timing holds no conversion a caller would avoid.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: (void)sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: (void)sqlite3_column_double(st, i); break;
            default: (void)sqlite3_column_text(st, i);
            }
        }
        ++filas;
    }
    sqlite3_finalize(st);
    return filas;
}

double mediana(std::vector<double> tiempos) {
    std::sort(tiempos.begin(), tiempos.end());
    // Needs at least one time. With 4 sorted times the index is 2, the third; with 5 it is also 2,
    // the exact middle.
    return tiempos[tiempos.size() / 2];
}

sqlite3* abrirAmbos(AccesoDatos& ad, const QString& ruta) {
    ad.setNombreServidor(QStringLiteral("sqlite"));
    ad.setNombreBase(QFileInfo(ruta).absoluteFilePath());
    if (!ad.Conectar()) {
        std::fprintf(stderr, "%s\n", qPrintable(ad.Conex().Errors().Item(0).Description));
        return nullptr;
    }
    return abrirCrudo(ruta);
}

sqlite3* abrirCrudo(const QString& ruta) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        // SQLite can hand back a handle even when opening fails. It holds the error message, so it
        // is closed only after that is printed.
        sqlite3_close(db);
        return nullptr;
    }
    registrarExtensiones(db);
    char* mensaje = nullptr;
    if (sqlite3_exec(db, kAjustesConexion, nullptr, nullptr, &mensaje) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", mensaje);
        sqlite3_free(mensaje);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

sqlite3* abrirVolumen(AccesoDatos& ad, int argc, char** argv, int equipos, const QString& archivo) {
    const QString ruta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(archivo);
    // Only existence is checked: a file already there is used with whatever number of equipment it
    // holds, and `equipos` is ignored.
    if (!QFile::exists(ruta)) {
        std::printf("Generando %d equipos en %s …\n", equipos, qPrintable(ruta));
        orvdb::CrearVolumen(ruta, equipos);
    }
    return abrirAmbos(ad, ruta);
}

double residenteMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        // The line's figure is in kB: "VmRSS:   20480 kB" loses its label and padding, the first
        // word is 20480, and the result is 20 MB.
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QString Tiempos::resumen() const {
    // Returning here also keeps mediana from indexing an empty list.
    if (ms.empty()) return QStringLiteral("—");
    const auto [menor, mayor] = std::minmax_element(ms.begin(), ms.end());
    return QStringLiteral("%1 ms (%2–%3)").arg(mediana(), 0, 'f', 1).arg(*menor, 0, 'f', 1).arg(*mayor, 0, 'f', 1);
}

int vueltasPedidas(int argc, char** argv, int porDefecto) {
    // Text that is not a number converts to 0, which qMax raises to 1, so the medians have a time
    // to work on.
    return argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : porDefecto;
}

double memoriaPrivadaMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith("RssAnon:")) return linea.mid(8).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The first sample is taken before the thread starts, so mb() has a real figure from the outset.
PicoPrivado::PicoPrivado() : pico_(memoriaPrivadaMb()) {
    hilo_ = std::thread([this] {
        while (!fin_.load()) {
            const double ahora = memoriaPrivadaMb();
            // After construction only this thread writes pico_, so a separate load and store
            // cannot lose a larger value.
            if (ahora > pico_.load()) pico_.store(ahora);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

PicoPrivado::~PicoPrivado() {
    // The flag must be set before join, or the loop would not end. The wait is about one 5 ms
    // sleep at most, plus a sample in progress.
    fin_.store(true);
    hilo_.join();
}

long leerNumero(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    // If this fails, `st` stays null, the step does not return a row and the result is -1.
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const long r = sqlite3_step(st) == SQLITE_ROW ? long(sqlite3_column_int64(st, 0)) : -1;
    sqlite3_finalize(st);
    return r;
}

QByteArray masRapida(sqlite3* db, const std::vector<QByteArray>& sentencias, int veces) {
    QByteArray mejor;
    double menor = 0;
    for (const QByteArray& sql : sentencias) {
        Tiempos t;
        for (int i = 0; i < veces; ++i) t.agregar(cronometrar([&] { leerCrudo(db, sql); }));
        // An empty `mejor` marks the first statement, which is taken whatever its time; on a tie
        // the earlier one stays. `veces` must be at least 1 for there to be a median.
        if (mejor.isEmpty() || t.mediana() < menor) {
            mejor = sql;
            menor = t.mediana();
        }
    }
    return mejor;
}

void informarRazon(const char* paso, const Tiempos& programa, const Tiempos& mejor, int ancho) {
    // A ratio above 1 means the program is slower: 30 ms against 20 ms prints 1.50.
    std::printf("  %-*s %-28s %-28s %.2f\n", ancho, paso, qPrintable(programa.resumen()), qPrintable(mejor.resumen()),
                programa.mediana() / mejor.mediana());
}
