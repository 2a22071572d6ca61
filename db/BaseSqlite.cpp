/*
 * Wraps the SQLite C interface in three owning types. BaseSqlite holds the connection, while
 * Sentencia and Transaccion only borrow it, so both must be gone before it closes. Failures to
 * open, prepare, bind, step or run a script are thrown as ErrorBase; the destructors throw
 * nothing.
 */
#include "db/BaseSqlite.h"

#include "platform/db/ExtensionesSqlite.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orvdb {

namespace {

// SQLite keeps only the message of the latest call on the connection, so read it before making
// another.
QString mensaje(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

}  // namespace

ErrorBase::ErrorBase(const QString& texto) : std::runtime_error(texto.toStdString()) {}

Sentencia::Sentencia(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray texto = sql.toUtf8();
    // Only the first statement of sql is compiled; text after it is ignored.
    if (sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &st_, nullptr) != SQLITE_OK)
        throw ErrorBase(mensaje(db_) + QStringLiteral(" — ") + sql);
}

Sentencia::~Sentencia() { sqlite3_finalize(st_); }

void Sentencia::enlazarUno(int posicion, const QVariant& valor) {
    int rc;
    switch (valor.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(st_, posicion);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(st_, posicion, valor.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(st_, posicion, valor.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray datos = valor.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because datos ends with this block; the
        // text below needs the same.
        rc = sqlite3_bind_blob(st_, posicion, datos.constData(), int(datos.size()), SQLITE_TRANSIENT);
        break;
    }
    // Types not listed above, dates and unsigned numbers among them, are bound as their text.
    default: {
        if (valor.isNull()) {
            rc = sqlite3_bind_null(st_, posicion);
            break;
        }
        const QByteArray texto = valor.toString().toUtf8();
        rc = sqlite3_bind_text(st_, posicion, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    }
    }
    // Also reached when more values are given than the statement has placeholders.
    if (rc != SQLITE_OK) throw ErrorBase(mensaje(db_));
}

void Sentencia::enlazar(std::initializer_list<QVariant> valores) {
    // A statement in mid-run refuses new bindings, and a reset alone keeps the old values.
    // Clearing them leaves placeholders without a value NULL.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    int posicion = 1;
    for (const QVariant& v : valores) enlazarUno(posicion++, v);
}

bool Sentencia::siguiente() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString texto = mensaje(db_);
    sqlite3_reset(st_);
    throw ErrorBase(texto);
}

void Sentencia::ejecutar(std::initializer_list<QVariant> valores) {
    enlazar(valores);
    while (siguiente()) {
    }
    sqlite3_reset(st_);
}

QVariant Sentencia::columna(int indice) const {
    // The type is that of the stored value, not of the declared column, so it can differ from row
    // to row.
    switch (sqlite3_column_type(st_, indice)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st_, indice)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st_, indice));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, indice)),
                                   sqlite3_column_bytes(st_, indice)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, indice)),
                                          sqlite3_column_bytes(st_, indice)));
    }
}

BaseSqlite::BaseSqlite(const QString& ruta, Modo modo) {
    const bool existe = QFileInfo::exists(ruta);
    if (modo == Modo::Crear && existe) throw ErrorBase(QStringLiteral("El archivo ya existe: ") + ruta);
    if (modo == Modo::Abrir && !existe) throw ErrorBase(QStringLiteral("No existe la base de datos: ") + ruta);
    const int banderas = SQLITE_OPEN_READWRITE | (modo == Modo::Crear ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, banderas, nullptr) != SQLITE_OK) {
        const QString texto = db_ ? mensaje(db_) : QStringLiteral("sin memoria");
        // A failed open can still leave a handle to close, and the destructor does not run when
        // the constructor throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErrorBase(texto + QStringLiteral(": ") + ruta);
    }
    registrarExtensiones(db_);
}

BaseSqlite::~BaseSqlite() { sqlite3_close(db_); }

void BaseSqlite::ejecutar(const QString& script) {
    char* error = nullptr;
    // Stops at the first failing statement; those before it stay done unless a Transaccion is
    // open.
    if (sqlite3_exec(db_, script.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw ErrorBase(texto);
    }
}

// IMMEDIATE takes the write lock here instead of at the first write. SQLite does not nest BEGIN,
// so a second one on the connection throws.
Transaccion::Transaccion(BaseSqlite& base) : base_(base) { base_.ejecutar(QStringLiteral("BEGIN IMMEDIATE")); }

Transaccion::~Transaccion() {
    // Calls SQLite directly because ejecutar could throw, and an exception leaving a destructor
    // ends the program.
    if (abierta_) sqlite3_exec(base_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaccion::confirmar() {
    base_.ejecutar(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeds; if it throws, the destructor still rolls back.
    abierta_ = false;
}

}  // namespace orvdb
