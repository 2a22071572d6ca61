#include "platform/db/ResultadoSqlite.h"

#include "platform/db/ErroresSqlite.h"
#include "platform/db/FechaSql.h"
#include "platform/db/TextosRepetidos.h"
#include "platform/db/TiposSqlite.h"

#include <QDateTime>
#include <QHash>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace {

QVariant valorCrudo(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
            return QVariant(QByteArray(b, sqlite3_column_bytes(st, i)));
        }
        case SQLITE_NULL: return QVariant();
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st, i)));
        }
    }
}

int claseDe(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::LongLong: return SQLITE_INTEGER;
        case QMetaType::Double: return SQLITE_FLOAT;
        case QMetaType::QByteArray: return SQLITE_BLOB;
        default: return SQLITE_TEXT;
    }
}

// Building a local-time QDateTime asks the time-zone rules every time (some
// microseconds each), while a column's dates repeat a lot: the values already
// built are reused, up to this many per column.
constexpr int kFechasRecordadas = 1 << 16;

// One column's values as callers get them: a date column's texts that read as
// dates as QDateTime, a bit column's values as Booleans, Null as a null
// QVariant, everything else as SQLite holds it. Dates and bits are converted
// from what SQLite hands out, with no text or value made on the way; equal
// texts share one QString.
class LectorColumna {
public:
    explicit LectorColumna(int tipo) : tipo_(tipo) {}

    QVariant leer(sqlite3_stmt* st, int i) {
        const int clase = sqlite3_column_type(st, i);
        if (clase == SQLITE_NULL) return QVariant();
        if (tipo_ == TipoAdo::adBoolean) {
            if (clase == SQLITE_INTEGER) return QVariant(sqlite3_column_int64(st, i) != 0);
            return QVariant(valorCrudo(st, i).toLongLong() != 0);
        }
        if (clase != SQLITE_TEXT) return valorCrudo(st, i);
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        if (tipo_ == TipoAdo::adDBTimeStamp) {
            if (const auto f = leerFechaSql(std::string_view(t, size_t(n)))) return fecha(*f);
        }
        return QVariant(textos_.texto(t, n));
    }

private:
    QVariant fecha(const FechaSql& f) {
        const qint64 clave = claveFecha(f);
        const auto hallada = fechas_.constFind(clave);
        if (hallada != fechas_.cend()) return hallada.value();
        const QVariant v(aQDateTime(f));
        if (fechas_.size() < kFechasRecordadas) fechas_.insert(clave, v);
        return v;
    }

    int tipo_;
    QHash<qint64, QVariant> fechas_;  // the dates already built, by claveFecha
    TextosRepetidos textos_;
};

std::vector<LectorColumna> lectoresDe(const QVector<Columna>& columnas) {
    std::vector<LectorColumna> lectores;
    lectores.reserve(size_t(columnas.size()));
    for (const Columna& c : columnas) lectores.emplace_back(c.tipo);
    return lectores;
}

void leerDisposicion(sqlite3_stmt* st, const PistasTipo& pistas, Disposicion& d) {
    const int compilacion = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (d.compilacion == compilacion) return;
    const int n = sqlite3_column_count(st);
    d.columnas = QVector<Columna>(n);
    d.porValor = QVector<bool>(n, false);
    d.compilacion = compilacion;
    for (int i = 0; i < n; ++i) {
        const QString nombre = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* declarado = sqlite3_column_decltype(st, i);
        if (i < pistas.size() && pistas.at(i)) {
            d.columnas[i] = *pistas.at(i);
            d.columnas[i].nombre = nombre;
        } else {
            d.columnas[i] = columnaDeclarada(nombre, declarado);
            d.porValor[i] = !declarado || !*declarado;
        }
    }
}

// Types of the columns without a declared one, from the first non-Null value of `filas`.
template <class Filas>
void tiposPorValor(QVector<Columna>& columnas, const QVector<bool>& porValor, const Filas& filas) {
    for (int i = 0; i < columnas.size(); ++i) {
        if (!porValor[i]) continue;
        for (const auto& fila : filas) {
            if (!fila.at(i).isNull()) {
                columnas[i].tipo = tipoPorValor(claseDe(fila.at(i)));
                break;
            }
        }
    }
}

// Rows read ahead by a forward-only source to tell the types of undeclared columns.
constexpr int kFilasPorAdelantado = 64;

// The statement's rows as the cursor reaches them; a value is made from the
// statement's current row when it is asked for. Only the rows read ahead to
// tell a type are held, as values, until the cursor passes them.
class FlujoSqlite : public FlujoFilas {
public:
    FlujoSqlite(sqlite3_stmt* st, const PistasTipo& pistas) : st_(st) {
        Disposicion d;
        leerDisposicion(st, pistas, d);
        columnas_ = d.columnas;
        // A column without a declared type is never a date or a bit column:
        // its values read the same before and after its type is known.
        lectores_ = lectoresDe(columnas_);
        if (d.porValor.contains(true)) {
            while (adelantadas_.size() < kFilasPorAdelantado && paso()) {
                QVector<QVariant> fila(columnas_.size());
                for (int i = 0; i < fila.size(); ++i) fila[i] = lectores_[size_t(i)].leer(st_, i);
                adelantadas_.append(std::move(fila));
            }
            tiposPorValor(columnas_, d.porValor, adelantadas_);
        }
    }
    ~FlujoSqlite() override { sqlite3_finalize(st_); }

    const QVector<Columna>& columnas() const override { return columnas_; }

    bool avanzar(int& numero, QString& error) override {
        if (!adelantadas_.isEmpty()) {
            actual_ = adelantadas_.takeFirst();
            return true;
        }
        actual_.clear();
        if (paso()) return true;
        if (rc_ != SQLITE_DONE) {
            const ErrorAdo e = errorSqlite(sqlite3_extended_errcode(sqlite3_db_handle(st_)),
                                           QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st_))));
            numero = int(e.NativeError);
            error = e.Description;
        }
        return false;
    }

    QVariant valor(int indice) override {
        return actual_.isEmpty() ? lectores_[size_t(indice)].leer(st_, indice) : actual_.at(indice);
    }

    std::optional<QByteArrayView> textoFuente(int indice) override {
        if (!actual_.isEmpty()) return std::nullopt;
        // On a connection without its own mutex SQLite makes no difference
        // between a column's value as handed out and one read under the
        // mutex: it is read directly, one call into the statement instead of
        // three (each taking and leaving the connection). A serialized
        // connection's values are read through the statement, under its mutex.
        if (sinMutex_) {
            sqlite3_value* v = sqlite3_column_value(st_, indice);
            if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return QByteArrayView(t, sqlite3_value_bytes(v));
        }
        if (sqlite3_column_type(st_, indice) != SQLITE_TEXT) return std::nullopt;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, indice));
        return QByteArrayView(t, sqlite3_column_bytes(st_, indice));
    }

private:
    bool paso() { return rc_ == SQLITE_ROW && (rc_ = sqlite3_step(st_)) == SQLITE_ROW; }

    sqlite3_stmt* st_;
    const bool sinMutex_ = sqlite3_db_mutex(sqlite3_db_handle(st_)) == nullptr;
    int rc_ = SQLITE_ROW;
    QVector<Columna> columnas_;
    std::vector<LectorColumna> lectores_;
    QList<QVector<QVariant>> adelantadas_;
    QVector<QVariant> actual_;  // the current row when it was read ahead
};

}  // namespace

int enlazar(sqlite3_stmt* st, const QVector<QVariant>& parametros) {
    for (int i = 0; i < parametros.size(); ++i) {
        const QVariant& v = parametros.at(i);
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, n);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::Short: rc = sqlite3_bind_int64(st, n, v.toLongLong()); break;
                case QMetaType::Double:
                case QMetaType::Float: rc = sqlite3_bind_double(st, n, v.toDouble()); break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob(st, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QDate:
                case QMetaType::QDateTime: {
                    const QByteArray t = textoIso(deQDateTime(v.toDateTime())).toUtf8();
                    rc = sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int leerFilas(sqlite3_stmt* st, const PistasTipo& pistas, DatosResultado& datos, Disposicion& disposicion) {
    // The first step compiles the statement again if the schema changed since
    // it was prepared (here or on another connection); rows only come after
    // that, so the layout read after it is the one of every row.
    int rc = sqlite3_step(st);
    leerDisposicion(st, pistas, disposicion);
    datos.columnas = disposicion.columnas;
    const int n = int(datos.columnas.size());
    std::vector<LectorColumna> lectores = lectoresDe(datos.columnas);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i) fila[i] = lectores[size_t(i)].leer(st, i);
        datos.filas.append(std::move(fila));
    }
    tiposPorValor(datos.columnas, disposicion.porValor, std::as_const(datos.filas));
    return rc;
}

std::unique_ptr<FlujoFilas> flujoDe(sqlite3_stmt* st, const PistasTipo& pistas) {
    return std::make_unique<FlujoSqlite>(st, pistas);
}
