// bench_recalculo [<database file> [<equipment>]]
// The recalculation of every equipment's next service as the search runs it
// (RecalcularMantenimientos: one SELECT of every row, then the calculation of
// each: its read, its logged UPDATE, the mirror's read and statements, the log
// entries, under the progress notice) against the best
// plan for the same result on the raw sqlite3 API: one read of the rows, the
// same computed values written by prepared statements in one transaction, and
// the same log appends. Each side works on its own copy of the generated file
// (made when missing, default 100,000 equipment in the temporary folder); the
// run checks that both copies and both logs end up identical and that no
// message box appeared. Prints the total of each side, the ratio, the time per
// equipment and the growth of the resident memory.

#include "bench/comun/Medicion.h"
#include "core/FechaServidor.h"
#include "core/Globales.h"
#include "db/CrearBase.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tracking/BusquedaMantenimiento.h"
#include "tracking/V_MA_MANT.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The copy reaches the disk before anything is timed: its writing back would
// otherwise slow down whichever side runs first.
bool copiar(const QString& origen, const QString& destino) {
    QFile::remove(destino);
    if (!QFile::copy(origen, destino)) return false;
    QFile copia(destino);
    return copia.open(QIODevice::ReadWrite) && ::fsync(copia.handle()) == 0;
}

QString textoColumna(sqlite3_stmt* st, int i) {
    return sqlite3_column_type(st, i) == SQLITE_NULL
               ? QString()
               : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
}

void ligar(sqlite3_stmt* st, int i, const QString& texto) {
    const QByteArray b = texto.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// A day-first date as the engine stores it in a DATETIME column.
QString iso(const QString& fecha) {
    return fecha.isEmpty() ? QString() : vb::CDate(fecha).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The raw side: the same values and log entries, written the fastest way.
bool recalcularCrudo(sqlite3* db, const QString& log) {
    sqlite3_stmt *leer = nullptr, *principal = nullptr, *espejo = nullptr;
    const char* sqlLeer =
        "SELECT CODIGO, HsDiario, strftime('%d/%m/%Y', FhUltimoMantenimiento), time(FhUltimoMantenimiento), "
        "TUltMantenimiento, matricula, modelo, serie, Descripcion FROM V_MA_MANTENIMIENTOS";
    if (sqlite3_prepare_v2(db, sqlLeer, -1, &leer, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento=?, TProxMantenimiento1=? "
                           "WHERE CODIGO=?",
                           -1, &principal, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO V_MA_MANTENIMIENTOS_AUX (CODIGO,matricula,modelo,serie,descripcion,"
                           "FhProximoMantenimiento,TProxMantenimiento1) VALUES (?,?,?,?,?,?,?)",
                           -1, &espejo, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        return false;
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    while (sqlite3_step(leer) == SQLITE_ROW) {
        const QString codigo = textoColumna(leer, 0);
        const QString horas = textoColumna(leer, 1);
        QString base = textoColumna(leer, 2);
        const QString hora = textoColumna(leer, 3);
        if (!base.isEmpty() && hora != QLatin1String("00:00:00")) base += ' ' + hora;
        const ProximoServicio p =
            ProximoSegunReglas(LeerHorasDeUso(horas), base, textoColumna(leer, 4).trimmed(), FechaServidor);
        if (p.estado != ProximoServicio::Calculado) {
            std::fprintf(stderr, "El equipo %s no tiene horas válidas\n", qPrintable(codigo));
            return false;
        }
        const QString fecha = iso(p.fecha);
        const QString q = gConversor().AjustarCodigo(codigo, 25).replace('\'', "''");
        texto1252::agregarLinea(log, QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET FhProximoMantenimiento=%1, "
                                                    "TProxMantenimiento1='%2' WHERE CODIGO='%3'")
                                         .arg(p.fecha.isEmpty() ? QStringLiteral("NULL") : '\'' + p.fecha + '\'',
                                              QString(p.tipo).replace('\'', "''"), q));
        if (p.fecha.isEmpty()) sqlite3_bind_null(principal, 1);
        else ligar(principal, 1, fecha);
        ligar(principal, 2, p.tipo);
        ligar(principal, 3, codigo);
        sqlite3_step(principal);
        sqlite3_reset(principal);
        texto1252::agregarLinea(log, QStringLiteral("OK"));
        for (int i = 0; i < 5; ++i) {
            const int columna = i == 0 ? 0 : 4 + i;
            if (sqlite3_column_type(leer, columna) == SQLITE_NULL) sqlite3_bind_null(espejo, i + 1);
            else ligar(espejo, i + 1, textoColumna(leer, columna));
        }
        ligar(espejo, 6, p.fecha.isEmpty() ? QString() : fecha);
        ligar(espejo, 7, p.tipo);
        sqlite3_step(espejo);
        sqlite3_reset(espejo);
    }
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_finalize(leer);
    sqlite3_finalize(principal);
    sqlite3_finalize(espejo);
    return ok;
}

// A digest of the next services of both tables, to compare the two copies.
QByteArray huella(sqlite3* db) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* sql : {"SELECT CODIGO, FhProximoMantenimiento, TProxMantenimiento1, FhProximoMantenimiento2, "
                            "TProxMantenimiento2 FROM V_MA_MANTENIMIENTOS ORDER BY CODIGO",
                            "SELECT * FROM V_MA_MANTENIMIENTOS_AUX ORDER BY CODIGO"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                h.addData(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                h.addData("|");
            }
        }
        sqlite3_finalize(st);
    }
    return h.result().toHex();
}

QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int equipos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100'000;
    const QString origen = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir::temp().filePath(QStringLiteral("orv_recalculo_%1.db").arg(equipos));
    if (!QFile::exists(origen)) {
        std::printf("Generando %d equipos en %s …\n", equipos, qPrintable(origen));
        orvdb::CrearVolumen(origen, equipos);
    }
    QTemporaryDir carpeta;
    const QString programa = carpeta.filePath(QStringLiteral("programa.db"));
    const QString crudo = carpeta.filePath(QStringLiteral("crudo.db"));
    if (!copiar(origen, programa) || !copiar(origen, crudo)) {
        std::fprintf(stderr, "No se pudo copiar %s\n", qPrintable(origen));
        return 1;
    }
    Mensajes::activarPrueba([](const Mensajes::Registro& r) {
        std::fprintf(stderr, "Apareció un mensaje: %s — %s\n", qPrintable(r.titulo), qPrintable(r.texto));
        std::exit(1);
    });
    Sistema::fijarCarpetaPrograma(carpeta.path());

    AccesoDatos& ad = gAccesoDatos();
    ad.setNombreServidor(QStringLiteral("sqlite"));
    ad.setNombreBase(programa);
    if (!ad.Conectar()) {
        std::fprintf(stderr, "%s\n", qPrintable(ad.Conex().Errors().Item(0).Description));
        return 1;
    }
    sqlite3* db = abrirCrudo(crudo);
    if (!db) return 1;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);

    const double memoriaAntes = residenteMb();
    QElapsedTimer reloj;
    reloj.start();
    RecalcularMantenimientos(QString());
    const double msPrograma = reloj.nsecsElapsed() / 1e6;
    const double memoriaDespues = residenteMb();
    QFile::rename(RutaLogMantenimiento(), carpeta.filePath(QStringLiteral("programa.log")));

    reloj.restart();
    if (!recalcularCrudo(db, carpeta.filePath(QStringLiteral("crudo.log")))) return 1;
    const double msCrudo = reloj.nsecsElapsed() / 1e6;

    ad.Conex().Close();
    sqlite3* dbPrograma = abrirCrudo(programa);
    const bool mismasFilas = dbPrograma && huella(dbPrograma) == huella(db);
    const bool mismoLog =
        bytes(carpeta.filePath(QStringLiteral("programa.log"))) == bytes(carpeta.filePath(QStringLiteral("crudo.log")));
    sqlite3_close(dbPrograma);
    sqlite3_close(db);

    std::printf("Equipos: %d\n", equipos);
    std::printf("Recálculo del programa %10.1f ms   (%.3f ms por equipo)\n", msPrograma, msPrograma / equipos);
    std::printf("Mejor plan con sqlite3  %10.1f ms   (%.3f ms por equipo)\n", msCrudo, msCrudo / equipos);
    std::printf("Razón %.2f\n", msPrograma / msCrudo);
    std::printf("Memoria residente: %.1f MB antes, %.1f MB después (crecimiento %.1f MB)\n", memoriaAntes,
                memoriaDespues, memoriaDespues - memoriaAntes);
    std::printf("Mismas filas en las dos copias: %s; mismo registro: %s\n", mismasFilas ? "sí" : "NO",
                mismoLog ? "sí" : "NO");
    return mismasFilas && mismoLog ? 0 : 1;
}
