/*
 * Runs SQL batches over one ODBC connection and turns the driver's results and diagnostics into
 * rows, counts and errors. conectar builds the environment and connection handles that the
 * statements hang from, and the destructor releases them. consultar and ejecutar both go through
 * correr, which walks a batch's results and leaves those with columns to a callback. correr
 * publishes its statement handle under a mutex so that interrumpir can cancel it from another
 * thread. base_ follows the current catalog and is part of the key under which claveUnica
 * remembers its answers.
 */
#include "platform/db/MotorOdbc.h"

#include "platform/db/ErroresSqlite.h"
#include "platform/db/ResultadoOdbc.h"

#include <QHash>
#include <algorithm>

namespace {

// Seconds the driver may take to reach the server.
constexpr SQLULEN kEsperaIngreso = 15;

SQLHDBC dbc(void* h) { return static_cast<SQLHDBC>(h); }

// Whether a batch's walk can go on after a failed result: not once the
// connection is gone, the time ran out, or the driver manager says the
// statement has nothing more to give.
bool puedeSeguir(const ErrorAdo& e) {
    // State 08S01 (a broken link) ends the walk, while 23000 (a constraint violation) lets the
    // later results be read. HY008 is a cancelled operation, so a cancel ends the whole batch and
    // not just one statement.
    return !e.SQLState.startsWith(QLatin1String("08")) && !e.SQLState.startsWith(QLatin1String("HYT")) &&
           e.SQLState != QLatin1String("HY008") && e.SQLState != QLatin1String("HY010");
}

// Returns 0 for a level it does not map; none of the four ODBC constants is 0, so fijarAislamiento
// can test for it.
SQLULEN aislamientoOdbc(int nivelAdo) {
    switch (nivelAdo) {
        case 256: return SQL_TXN_READ_UNCOMMITTED;
        case 4096: return SQL_TXN_READ_COMMITTED;
        case 65536: return SQL_TXN_REPEATABLE_READ;
        case 1048576: return SQL_TXN_SERIALIZABLE;
        default: return 0;
    }
}

}  // namespace

std::unique_ptr<MotorOdbc> MotorOdbc::conectar(const DatosConexionOdbc& datos, Errores& errores) {
    // Owns each handle as soon as it is stored, so the early returns below free what was allocated
    // so far through the destructor.
    std::unique_ptr<MotorOdbc> motor(new MotorOdbc());
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        // Without an environment handle there is nothing to read diagnostics from, so this error
        // is composed here.
        errores.Agregar(errorPropio(0, QStringLiteral("No se pudo iniciar el administrador de controladores ODBC."),
                                    QStringLiteral("IM004")));
        return nullptr;
    }
    motor->entorno_ = env;
    // Must come before the connection handle is allocated: the driver manager refuses that until a
    // version is declared.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC conexion = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &conexion))) {
        anotarDiagnosticos(SQL_HANDLE_ENV, env, errores);
        return nullptr;
    }
    motor->conexion_ = conexion;
    // The login limit governs connecting itself, so it has to be set before SQLDriverConnectW.
    SQLSetConnectAttrW(conexion, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kEsperaIngreso), 0);
    const QString cadena = cadenaConexionOdbc(datos);
    const SQLRETURN rc = SQLDriverConnectW(conexion, nullptr, textoOdbc(cadena), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        anotarDiagnosticos(SQL_HANDLE_DBC, conexion, errores,
                           [](const QString& texto) { return ocultarClave(texto); });
        return nullptr;
    }
    motor->conectado_ = true;
    motor->base_ = datos.base;
    SQLWCHAR nombre[128] = {};
    SQLSMALLINT bytes = 0;
    // The length comes back in bytes: with a two-byte SQLWCHAR, 40 bytes give 20 characters. The
    // cap of 127 keeps the terminator out when the name fills the buffer. If the call fails the
    // name stays empty and the connection is still returned.
    if (SQL_SUCCEEDED(SQLGetInfoW(conexion, SQL_DBMS_NAME, nombre, SQLSMALLINT(sizeof nombre), &bytes)))
        motor->nombre_ = deTextoOdbc(nombre, qMin<qsizetype>(bytes / qsizetype(sizeof(SQLWCHAR)), 127)).toUpper();
    return motor;
}

MotorOdbc::~MotorOdbc() {
    // ODBC requires this order: disconnect, free the connection, then its environment. conectado_
    // is kept apart from the handle because a failed login leaves a handle with nothing to
    // disconnect.
    if (conectado_) SQLDisconnect(dbc(conexion_));
    if (conexion_) SQLFreeHandle(SQL_HANDLE_DBC, conexion_);
    if (entorno_) SQLFreeHandle(SQL_HANDLE_ENV, entorno_);
}

// A negative value becomes 0, no limit. correr reads it when it sets up a statement, so one
// already running keeps its old limit.
void MotorOdbc::fijarTiempoEspera(int segundos) { tiempo_ = qMax(segundos, 0); }

void MotorOdbc::interrumpir() {
    // Held through SQLCancel: correr must take the same lock to withdraw the handle before freeing
    // it, so the handle cannot disappear during the call.
    const std::lock_guard cerrojo(mutexEnCurso_);
    if (enCurso_) SQLCancel(static_cast<SQLHSTMT>(enCurso_));
}

bool MotorOdbc::fijarAislamiento(int nivelAdo, Errores& errores) {
    const SQLULEN nivel = aislamientoOdbc(nivelAdo);
    if (nivel == 0) return true;  // unspecified or chaos: the server's level stays
    if (SQL_SUCCEEDED(SQLSetConnectAttrW(dbc(conexion_), SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(nivel), 0)))
        return true;
    anotarDiagnosticos(SQL_HANDLE_DBC, conexion_, errores);
    return false;
}

bool MotorOdbc::fijarBaseDefecto(const QString& base, Errores& errores) {
    if (base.compare(base_, Qt::CaseInsensitive) == 0) return true;
    // The driver switches with the name quoted its own way: no SQL is made here.
    if (!SQL_SUCCEEDED(SQLSetConnectAttrW(dbc(conexion_), SQL_ATTR_CURRENT_CATALOG, textoOdbc(base),
                                          SQLINTEGER(base.size() * qsizetype(sizeof(SQLWCHAR)))))) {
        anotarDiagnosticos(SQL_HANDLE_DBC, conexion_, errores);
        return false;
    }
    // Changed only once the driver has accepted, since base_ decides whether a later call is
    // skipped and which remembered answers claveUnica finds.
    base_ = base;
    return true;
}

std::shared_ptr<DatosResultado> MotorOdbc::consultar(const QString& sql, const QVector<QVariant>& parametros,
                                                     Errores& errores) {
    // The collection may arrive with earlier errors in it, so only growth past this count means
    // that this batch failed.
    const int antes = errores.Count();
    auto datos = std::make_shared<DatosResultado>();
    long filas = 0;
    correr(sql, parametros, errores, filas, [&](void* sentencia, int columnas) {
        // After a failed statement the answer will be nullptr anyway, so the rows are left unread.
        // Returning true ends the walk at the first result with columns in both cases.
        if (errores.Count() == antes)
            leerResultado(static_cast<SQLHSTMT>(sentencia), SQLSMALLINT(columnas), *datos, errores);
        return true;
    });
    return errores.Count() > antes ? nullptr : datos;
}

void MotorOdbc::ejecutar(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long* filas) {
    long total = 0;
    // Returning false skips any rows: SQLMoreResults discards them and moves on, so the statements
    // after a select still run.
    correr(sql, parametros, errores, total, [](void*, int) { return false; });
    if (filas) *filas = total;
}

void MotorOdbc::correr(const QString& sql, const QVector<QVariant>& parametros, Errores& errores, long& filas,
                       const std::function<bool(void*, int)>& conColumnas) {
    SentenciaOdbc s;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc(conexion_), &s.h))) {
        anotarDiagnosticos(SQL_HANDLE_DBC, conexion_, errores);
        return;
    }
    // A driver without time limits refuses this; its statements then run unbounded.
    SQLSetStmtAttrW(s.h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(tiempo_)), 0);
    // Known to a cancel until just before the handle is freed.
    struct EnCurso {
        MotorOdbc& motor;
        EnCurso(MotorOdbc& m, SQLHSTMT h) : motor(m) {
            const std::lock_guard cerrojo(motor.mutexEnCurso_);
            motor.enCurso_ = h;
        }
        ~EnCurso() {
            const std::lock_guard cerrojo(motor.mutexEnCurso_);
            motor.enCurso_ = nullptr;
        }
    } enCurso(*this, s.h);
    // Lives until correr returns because ODBC reads bound parameters when the statement executes,
    // not when they are bound.
    std::vector<ParametroOdbc> enlazados;
    if (!enlazarParametros(s.h, parametros, enlazados, errores)) return;
    SQLRETURN rc = SQLExecDirectW(s.h, textoOdbc(sql), SQL_NTS);
    for (;;) {
        if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) {
            const int antes = errores.Count();
            // The first record just added sits at index antes, and its state decides whether to go
            // on. With no record at all there is nothing to judge by, so the walk ends.
            if (anotarDiagnosticos(SQL_HANDLE_STMT, s.h, errores) == 0 || !puedeSeguir(errores.Item(antes))) return;
        } else if (rc != SQL_NO_DATA) {  // SQL_NO_DATA: a statement that touched no row
            SQLSMALLINT columnas = 0;
            SQLNumResultCols(s.h, &columnas);
            if (columnas > 0) {
                if (conColumnas(s.h, columnas)) return;
            } else {
                SQLLEN cambiadas = 0;
                // The driver gives -1 when it has no count, which must not be subtracted: counts
                // of 3, -1 and 2 add 5 to filas.
                if (SQL_SUCCEEDED(SQLRowCount(s.h, &cambiadas)) && cambiadas > 0) filas += long(cambiadas);
            }
        }
        rc = SQLMoreResults(s.h);
        // Here SQL_NO_DATA means the batch has no more results, unlike the same code from
        // SQLExecDirectW. An error code goes round the loop again to be recorded as the next
        // statement's failure.
        if (rc == SQL_NO_DATA) return;
    }
}

bool MotorOdbc::claveUnica(const QString& tabla, const QString& columna) {
    // The separator keeps names from running together: without it, table "ab" with column "c" and
    // table "a" with column "bc" would share a key.
    const QString clave = base_.toLower() + u'\x1f' + tabla.toLower() + u'\x1f' + columna.toLower();
    const auto hallada = claves_.constFind(clave);
    if (hallada != claves_.cend()) return hallada.value();
    const std::optional<bool> unica = preguntarClaveUnica(tabla, columna);
    // A question that could not be asked counts as not unique but is not remembered, so the next
    // call tries again.
    if (!unica) return false;
    claves_.insert(clave, *unica);
    return *unica;
}

std::optional<bool> MotorOdbc::preguntarClaveUnica(const QString& tabla, const QString& columna) {
    SentenciaOdbc s;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc(conexion_), &s.h))) return std::nullopt;
    QString nombre = tabla;
    // The catalogue function takes a bare name, not SQL text: both "[Clientes]" and "dbo.Clientes"
    // become "Clientes".
    if (nombre.startsWith(u'[') && nombre.endsWith(u']')) nombre = nombre.mid(1, nombre.size() - 2);
    if (nombre.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) nombre = nombre.mid(4);
    if (!SQL_SUCCEEDED(SQLStatisticsW(s.h, nullptr, 0, nullptr, 0, textoOdbc(nombre), SQLSMALLINT(nombre.size()),
                                      SQL_INDEX_UNIQUE, SQL_QUICK)))
        return std::nullopt;
    // Each unique index's columns, by its name (a table statistic row has none).
    QHash<QString, QStringList> indices;
    while (SQL_SUCCEEDED(SQLFetch(s.h))) {
        SQLWCHAR indice[256], col[256];
        SQLLEN largoIndice = 0, largoCol = 0;
        // noUnico starts as not unique, so a row whose flag cannot be read is skipped and never
        // taken as proof.
        SQLSMALLINT noUnico = 1, tipo = 0;
        SQLLEN nulo = 0;
        SQLGetData(s.h, 4, SQL_C_SSHORT, &noUnico, 0, &nulo);
        SQLGetData(s.h, 7, SQL_C_SSHORT, &tipo, 0, &nulo);
        if (!SQL_SUCCEEDED(SQLGetData(s.h, 6, SQL_C_WCHAR, indice, sizeof indice, &largoIndice)) ||
            !SQL_SUCCEEDED(SQLGetData(s.h, 9, SQL_C_WCHAR, col, sizeof col, &largoCol)) || largoIndice < 0 ||
            largoCol < 0 || tipo == SQL_TABLE_STAT || noUnico != SQL_FALSE)
            continue;
        // The lengths are in bytes and may exceed the buffer when a name was cut. With two-byte
        // characters the cap is 510 bytes, or 255 characters, which leaves out the terminator.
        indices[deTextoOdbc(indice, qMin<SQLLEN>(largoIndice, sizeof indice - 2) / 2)] << deTextoOdbc(
            col, qMin<SQLLEN>(largoCol, sizeof col - 2) / 2);
    }
    // Only a single-column index proves the column unique: one on (A, B) still allows A to repeat
    // with different values of B.
    return std::any_of(indices.cbegin(), indices.cend(), [&](const QStringList& columnas) {
        return columnas.size() == 1 && columnas.first().compare(columna, Qt::CaseInsensitive) == 0;
    });
}
