#include "platform/db/MotorSqlite.h"

#include "platform/db/ClavesSqlite.h"
#include "platform/db/ConteoSql.h"
#include "platform/db/ConteosRecientes.h"
#include "platform/db/ErroresSqlite.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/db/LexicoSql.h"
#include "platform/db/LoteSql.h"
#include "platform/db/ResultadoSqlite.h"
#include "platform/db/TiposSqlite.h"

#include <QFileInfo>
#include <utility>
#include <sqlite3.h>

namespace {

// A prepared statement closed when it goes out of scope.
struct Sentencia {
    sqlite3_stmt* st = nullptr;
    ~Sentencia() { sqlite3_finalize(st); }
};

ErrorAdo errorAlAbrir(const QString& ruta, const QString& motivo) {
    return errorPropio(4060, QStringLiteral("No se puede abrir la base de datos «%1» (%2).").arg(ruta, motivo),
                       QStringLiteral("08004"));
}

bool esDefinicion(const sqlts::Fichas& f) {
    const int p = sqlts::siguiente(f, -1);
    return p < f.size() && (f.at(p).es("CREATE") || f.at(p).es("ALTER") || f.at(p).es("DROP"));
}

// Most texts repeat; past this many different ones the remembered splits and rewrites start over.
constexpr int kRecordados = 128;

}  // namespace

std::unique_ptr<MotorSqlite> MotorSqlite::abrir(const QString& ruta, Errores& errores) {
    // SQLite would take an empty file for a new database and write one into
    // it: an empty file is refused like a missing one, and left untouched.
    const QFileInfo archivo(ruta);
    if (!archivo.isFile() || archivo.size() == 0) {
        const QString motivo = archivo.isFile() ? QStringLiteral("el archivo «%1» está vacío.")
                                                : QStringLiteral("no existe el archivo «%1».");
        errores.Agregar(errorPropio(4060, QStringLiteral("No se puede abrir la base de datos: ") + motivo.arg(ruta),
                                    QStringLiteral("08004")));
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<MotorSqlite> motor(new MotorSqlite(db));
    if (rc != SQLITE_OK) {
        errores.Agregar(errorAlAbrir(ruta, QString::fromUtf8(sqlite3_errstr(rc))));
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    registrarExtensiones(db);
    motor->fijarTiempoEspera(30);
    // A file that is not a database fails here, at the first read.
    char* mensaje = nullptr;
    if (sqlite3_exec(db, kAjustesConexion, nullptr, nullptr, &mensaje) != SQLITE_OK) {
        errores.Agregar(errorAlAbrir(ruta, QString::fromUtf8(mensaje)));
        sqlite3_free(mensaje);
        return nullptr;
    }
    return motor;
}

MotorSqlite::~MotorSqlite() {
    // The planner's statistics follow the data: tables that changed much
    // since their last analysis are analysed again, within a bounded effort.
    paginas_.olvidar();
    if (db_) conteos::olvidar(db_);
    sentencias_.vaciar();
    sqlite3_exec(db_, "PRAGMA analysis_limit=1000; PRAGMA optimize;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

void MotorSqlite::fijarTiempoEspera(int segundos) { sqlite3_busy_timeout(db_, segundos > 0 ? segundos * 1000 : 0); }

void MotorSqlite::interrumpir() { sqlite3_interrupt(db_); }

void MotorSqlite::anotarError(Errores& errores) const {
    const ErrorAdo e = errorSqlite(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
    errores.Agregar(e);
    if (e.NativeError == 2627 || e.NativeError == 515 || e.NativeError == 547)
        errores.Agregar(errorInstruccionTerminada());
}

QVector<MotorSqlite::Paso> MotorSqlite::plan(const QString& sql) {
    const auto hallado = planes_.constFind(sql);
    if (hallado != planes_.cend()) return hallado.value();
    if (planes_.size() >= kRecordados) planes_.clear();
    QVector<Paso> pasos;
    for (sqlts::Fichas& f : sentenciasDeLote(sql)) {
        Paso paso;
        const int p = sqlts::siguiente(f, -1);
        const int q = sqlts::siguiente(f, p);
        const bool tran = q >= f.size() || f.at(q).es("TRAN") || f.at(q).es("TRANSACTION") || f.at(q).es("WORK");
        if (f.at(p).es("SET")) paso.tipo = Paso::Tipo::Ninguno;
        else if (f.at(p).es("BEGIN") && tran) paso.tipo = Paso::Tipo::Comenzar;
        else if (f.at(p).es("COMMIT") && tran) paso.tipo = Paso::Tipo::Confirmar;
        else if (f.at(p).es("ROLLBACK") && tran) paso.tipo = Paso::Tipo::Deshacer;
        paso.cambiaEsquema = esDefinicion(f);
        paso.texto = sqlts::unir(f);
        paso.fichas = std::move(f);
        pasos.append(std::move(paso));
    }
    planes_.insert(sql, pasos);
    return pasos;
}

const Reescrita& MotorSqlite::reescrita(const Paso& paso) {
    const auto hallada = reescritas_.constFind(paso.texto);
    if (hallada != reescritas_.cend()) return hallada.value();
    if (reescritas_.size() >= kRecordados) reescritas_.clear();
    return reescritas_
        .insert(paso.texto, reescribirTsql(
                                paso.fichas, [this](const QString& t) { return columnasDe(t); },
                                [this](const QString& t, const QString& c) { return claveUnica(t, c); }))
        .value();
}

std::shared_ptr<DatosResultado> MotorSqlite::consultar(const QString& sql, const QVector<QVariant>& parametros,
                                                       Errores& errores) {
    int usados = 0;
    long filas = 0;
    auto datos = std::make_shared<DatosResultado>();
    for (const Paso& paso : plan(sql)) {
        const int antes = errores.Count();
        const bool conFilas = correr(paso, parametros, usados, errores, filas, datos.get());
        if (errores.Count() > antes) return nullptr;
        if (conFilas) return datos;
    }
    return datos;
}

void MotorSqlite::ejecutar(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long* filas) {
    int usados = 0;
    long total = 0;
    for (const Paso& paso : plan(sql)) {
        correr(paso, parametros, usados, errores, total, nullptr);
        if (transaccionPerdida(errores)) break;
    }
    if (filas) *filas = total;
}

bool MotorSqlite::transaccionPerdida(Errores& errores) {
    if (nivelTransaccion_ == 0 || !sqlite3_get_autocommit(db_)) return false;
    // SQLite ended the transaction on its own (a trigger's ROLLBACK, a full
    // disk): the statements after it would each be saved alone, outside the
    // transaction the caller is about to roll back, so the batch stops here.
    nivelTransaccion_ = 0;
    errores.Agregar(errorPropio(3609, QStringLiteral("La transacción terminó durante la instrucción. Se anuló el lote."),
                                QStringLiteral("25000")));
    return true;
}

bool MotorSqlite::correr(const Paso& paso, const QVector<QVariant>& parametros, int& usados, Errores& errores,
                         long& filas, DatosResultado* datos) {
    if (paso.tipo != Paso::Tipo::Sql) {
        controlDeTransaccion(paso.tipo, errores);
        return false;
    }
    const Reescrita r = reescrita(paso);
    if (r.error) {
        errores.Agregar(*r.error);
        return false;
    }
    if (datos && r.pagina && paginas_.leer(*r.pagina, r.pistas, *datos)) return true;
    if (datos && r.numerada && paginas_.leer(*r.numerada, r.pistas, *datos)) return true;
    SentenciasSqlite::Prestada s;
    const int rc = preparar(paso, r.sql, s);
    if (rc != SQLITE_OK) {
        anotarError(errores);
        return false;
    }
    if (!s.st()) return false;
    const int marcas = sqlite3_bind_parameter_count(s.st());
    if (enlazar(s.st(), parametros.mid(usados, marcas)) != SQLITE_OK) {
        anotarError(errores);
        return false;
    }
    usados += marcas;
    if (datos && sqlite3_column_count(s.st()) > 0) {
        if (leerFilas(s.st(), r.pistas, *datos, s.disposicion()) != SQLITE_DONE) {
            anotarError(errores);
            return false;
        }
        return true;
    }
    int paso_rc;
    while ((paso_rc = sqlite3_step(s.st())) == SQLITE_ROW) {}
    if (paso_rc != SQLITE_DONE) anotarError(errores);
    else if (!sqlite3_stmt_readonly(s.st())) filas += sqlite3_changes(db_);
    return false;
}

int MotorSqlite::preparar(const Paso& paso, const QString& sql, SentenciasSqlite::Prestada& s) {
    const QByteArray texto = sql.toUtf8();
    if (!paso.cambiaEsquema) return sentencias_.tomar(texto, s);
    // Plans, layouts and statements prepared before the change may no longer hold.
    sentencias_.vaciar();
    paginas_.olvidar();
    esquema_.clear();
    reescritas_.clear();
    claves_.clear();
    return sentencias_.tomar(texto, s, false);
}

bool MotorSqlite::correrSqlite(const char* sql, Errores& errores) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    anotarError(errores);
    return false;
}

void MotorSqlite::controlDeTransaccion(Paso::Tipo tipo, Errores& errores) {
    // SQLite may have ended a transaction on its own (a full disk, a lost lock).
    if (sqlite3_get_autocommit(db_)) nivelTransaccion_ = 0;
    switch (tipo) {
        case Paso::Tipo::Comenzar:
            // Taken as a writer at once: a transaction that read first could
            // not become one once another connection committed, and would fail
            // at its first write instead of waiting for the busy timeout.
            if (nivelTransaccion_ > 0 || correrSqlite("BEGIN IMMEDIATE", errores)) ++nivelTransaccion_;
            break;
        case Paso::Tipo::Confirmar:
            if (nivelTransaccion_ == 0)
                errores.Agregar(errorPropio(3902, QStringLiteral("La solicitud COMMIT TRANSACTION no tiene la "
                                                                 "correspondiente BEGIN TRANSACTION."),
                                            QStringLiteral("25000")));
            else if (--nivelTransaccion_ == 0 && !correrSqlite("COMMIT", errores) && !sqlite3_get_autocommit(db_))
                nivelTransaccion_ = 1;  // a refused COMMIT (deferred constraint) leaves the transaction open
            break;
        case Paso::Tipo::Deshacer:
            if (nivelTransaccion_ == 0) {
                errores.Agregar(errorPropio(3903, QStringLiteral("La solicitud ROLLBACK TRANSACTION no tiene la "
                                                                 "correspondiente BEGIN TRANSACTION."),
                                            QStringLiteral("25000")));
            } else {
                nivelTransaccion_ = 0;
                correrSqlite("ROLLBACK", errores);
            }
            break;
        default: break;
    }
}

bool MotorSqlite::claveUnica(const QString& tabla, const QString& columna) {
    const QString clave = tabla.toLower() + u'\x1f' + columna.toLower();
    const auto hallada = claves_.constFind(clave);
    if (hallada != claves_.cend()) return hallada.value();
    const bool unica = claveUnicaSqlite(db_, tabla, columna);
    claves_.insert(clave, unica);
    return unica;
}

std::optional<long> MotorSqlite::contar(const QString& select, const QVector<QVariant>& parametros,
                                        Errores& errores) {
    QVector<QVariant> propios = parametros;
    const std::optional<QString> directa = sentenciaDeConteoDirecta(select, &propios);
    if (!directa) return MotorBD::contar(select, parametros, errores);
    // The count reads no column of the list, so that a joined table none of
    // its conditions needs is left out; the full count is still compiled, so
    // that a column the server does not know fails as before.
    const QString completa = sentenciaDeConteo(select);
    for (const Paso& paso : plan(completa)) {
        if (paso.tipo != Paso::Tipo::Sql) continue;
        const Reescrita& r = reescrita(paso);
        if (r.error) {
            errores.Agregar(*r.error);
            return std::nullopt;
        }
        SentenciasSqlite::Prestada s;
        if (preparar(paso, r.sql, s) != SQLITE_OK) {
            anotarError(errores);
            return std::nullopt;
        }
    }
    // Kept under the text this engine runs, which a page's own count of the
    // same list also is (a count with values bound is not told by its text).
    const QVector<Paso> pasos = plan(*directa);
    std::optional<QString> guardado;
    if (propios.isEmpty() && pasos.size() == 1 && pasos.first().tipo == Paso::Tipo::Sql &&
        !reescrita(pasos.first()).error)
        guardado = reescrita(pasos.first()).sql;
    if (!guardado) return MotorBD::contarCon(*directa, propios, errores);
    // The file's state before the count: any commit after it changes it, so
    // a connection that finds the file still in that state sees the rows
    // the count saw, unless the count ran inside a transaction of this
    // connection (its rows not yet committed, or the file as it was earlier)
    // or read names of this connection's own.
    const std::optional<EstadoWal> antes = conteos::estadoComun(db_);
    // The list counted on the file as it still is, by any connection of the
    // process (this one, when a grid reloads), is counted already.
    const qint64 hecho = conteos::vigente(db_, *guardado, antes);
    if (hecho >= 0) return long(hecho);
    const std::optional<long> filas = MotorBD::contarCon(*directa, propios, errores);
    if (filas) conteos::anotar(db_, *guardado, *filas, antes);
    return filas;
}

std::unique_ptr<FlujoFilas> MotorSqlite::abrirFlujo(const QString& sql, const QVector<QVariant>& parametros,
                                                    Errores& errores) {
    const QVector<Paso> pasos = plan(sql);
    if (pasos.size() != 1 || pasos.first().tipo != Paso::Tipo::Sql || pasos.first().cambiaEsquema)
        return MotorBD::abrirFlujo(sql, parametros, errores);
    const Reescrita& r = reescrita(pasos.first());
    if (r.error) {
        errores.Agregar(*r.error);
        return nullptr;
    }
    const QByteArray texto = r.sql.toUtf8();
    Sentencia s;
    if (sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &s.st, nullptr) != SQLITE_OK) {
        anotarError(errores);
        return nullptr;
    }
    if (!s.st || sqlite3_column_count(s.st) == 0 || !sqlite3_stmt_readonly(s.st))
        return MotorBD::abrirFlujo(sql, parametros, errores);
    if (enlazar(s.st, parametros.mid(0, sqlite3_bind_parameter_count(s.st))) != SQLITE_OK) {
        anotarError(errores);
        return nullptr;
    }
    const PistasTipo pistas = r.pistas;
    sqlite3_stmt* st = std::exchange(s.st, nullptr);
    return flujoDe(st, pistas);
}

QVector<ColumnaTabla> MotorSqlite::columnasDe(const QString& tabla) {
    const QString clave = tabla.toLower();
    const auto hallada = esquema_.constFind(clave);
    if (hallada != esquema_.cend()) return hallada.value();
    QVector<ColumnaTabla> columnas;
    Sentencia s;
    if (sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?)", -1, &s.st, nullptr) == SQLITE_OK) {
        const QByteArray nombre = tabla.toUtf8();
        sqlite3_bind_text(s.st, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0));
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1));
            ColumnaTabla c{QString::fromUtf8(n), columnaDeclarada(QString(), t).tipo == TipoAdo::adDBTimeStamp};
            if (const auto escala = escalaDeclarada(t)) {
                c.precision = escala->precision;
                c.escala = escala->escala;
            }
            columnas.append(c);
        }
    }
    esquema_.insert(clave, columnas);
    return columnas;
}
