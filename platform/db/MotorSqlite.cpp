#include "platform/db/MotorSqlite.h"

#include "platform/db/ErroresSqlite.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/db/ResultadoSqlite.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// A prepared statement closed when it goes out of scope.
struct Sentencia {
    sqlite3_stmt* st = nullptr;
    ~Sentencia() { sqlite3_finalize(st); }
};

bool esSoloBlancos(const char* p, const char* fin) {
    for (; p < fin; ++p)
        if (!isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
    return true;
}

}  // namespace

std::unique_ptr<MotorSqlite> MotorSqlite::abrir(const QString& ruta, Errores& errores) {
    if (!QFileInfo(ruta).isFile()) {
        errores.Agregar(errorPropio(4060, QStringLiteral("No se puede abrir la base de datos: no existe el archivo «%1».").arg(ruta),
                                    QStringLiteral("08004")));
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<MotorSqlite> motor(new MotorSqlite(db));
    if (rc != SQLITE_OK) {
        errores.Agregar(errorPropio(4060, QStringLiteral("No se puede abrir la base de datos «%1» (%2).")
                                              .arg(ruta, QString::fromUtf8(sqlite3_errstr(rc))),
                                    QStringLiteral("08004")));
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    registrarExtensiones(db);
    motor->fijarTiempoEspera(30);
    // A file that is not a database fails here, at the first read.
    char* mensaje = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;", nullptr, nullptr, &mensaje) != SQLITE_OK) {
        errores.Agregar(errorPropio(4060, QStringLiteral("No se puede abrir la base de datos «%1» (%2).")
                                              .arg(ruta, QString::fromUtf8(mensaje)),
                                    QStringLiteral("08004")));
        sqlite3_free(mensaje);
        return nullptr;
    }
    return motor;
}

MotorSqlite::~MotorSqlite() { sqlite3_close_v2(db_); }

void MotorSqlite::fijarTiempoEspera(int segundos) { sqlite3_busy_timeout(db_, segundos > 0 ? segundos * 1000 : 0); }

void MotorSqlite::anotarError(Errores& errores) const {
    const ErrorAdo e = errorSqlite(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
    errores.Agregar(e);
    if (e.NativeError == 2627 || e.NativeError == 515 || e.NativeError == 547)
        errores.Agregar(errorInstruccionTerminada());
}

std::shared_ptr<DatosResultado> MotorSqlite::consultar(const QString& sql, const QVector<QVariant>& parametros,
                                                       Errores& errores) {
    const QByteArray texto = sql.toUtf8();
    const char* p = texto.constData();
    const char* fin = p + texto.size();
    while (!esSoloBlancos(p, fin)) {
        Sentencia s;
        const char* resto = nullptr;
        if (sqlite3_prepare_v2(db_, p, int(fin - p), &s.st, &resto) != SQLITE_OK) {
            anotarError(errores);
            return nullptr;
        }
        p = resto;
        if (!s.st) continue;
        if (enlazar(s.st, parametros) != SQLITE_OK) {
            anotarError(errores);
            return nullptr;
        }
        auto datos = std::make_shared<DatosResultado>();
        if (leerFilas(s.st, {}, *datos) != SQLITE_DONE) {
            anotarError(errores);
            return nullptr;
        }
        if (!datos->columnas.isEmpty()) return datos;
    }
    return std::make_shared<DatosResultado>();
}

void MotorSqlite::ejecutar(const QString& sql, Errores& errores, long* filas) {
    const QByteArray texto = sql.toUtf8();
    const char* p = texto.constData();
    const char* fin = p + texto.size();
    long total = 0;
    while (!esSoloBlancos(p, fin)) {
        Sentencia s;
        const char* resto = nullptr;
        if (sqlite3_prepare_v2(db_, p, int(fin - p), &s.st, &resto) != SQLITE_OK) {
            anotarError(errores);
            if (!resto || resto == p) break;
            p = resto;
            continue;
        }
        p = resto;
        if (!s.st) continue;
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) anotarError(errores);
        else total += sqlite3_changes(db_);
    }
    if (filas) *filas = total;
}
