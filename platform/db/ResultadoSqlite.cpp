#include "platform/db/ResultadoSqlite.h"

#include "platform/db/FechaSql.h"
#include "platform/db/TiposSqlite.h"

#include <QDateTime>
#include <QHash>
#include <sqlite3.h>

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

// Values of a column once its type is known: dates from their text, bits as Booleans.
void ajustarValores(DatosResultado& datos, int col) {
    const int tipo = datos.columnas[col].tipo;
    if (tipo != TipoAdo::adDBTimeStamp && tipo != TipoAdo::adBoolean) return;
    QHash<qint64, QVariant> fechas;
    for (auto& fila : datos.filas) {
        QVariant& v = fila[col];
        if (v.isNull()) continue;
        if (tipo == TipoAdo::adBoolean) {
            v = QVariant(v.toLongLong() != 0);
        } else if (v.typeId() == QMetaType::QString) {
            const auto f = leerFechaSql(v.toString());
            if (!f) continue;
            const qint64 clave = claveFecha(*f);
            const auto hallada = fechas.constFind(clave);
            if (hallada != fechas.cend()) {
                v = hallada.value();
                continue;
            }
            v = QVariant(aQDateTime(*f));
            if (fechas.size() < kFechasRecordadas) fechas.insert(clave, v);
        }
    }
}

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

int leerFilas(sqlite3_stmt* st, const PistasTipo& pistas, DatosResultado& datos) {
    const int n = sqlite3_column_count(st);
    datos.columnas.resize(n);
    QVector<bool> porValor(n, false);
    for (int i = 0; i < n; ++i) {
        const QString nombre = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* declarado = sqlite3_column_decltype(st, i);
        if (i < pistas.size() && pistas.at(i)) {
            datos.columnas[i] = *pistas.at(i);
            datos.columnas[i].nombre = nombre;
        } else {
            datos.columnas[i] = columnaDeclarada(nombre, declarado);
            porValor[i] = !declarado || !*declarado;
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i) fila[i] = valorCrudo(st, i);
        datos.filas.append(std::move(fila));
    }
    for (int i = 0; i < n; ++i) {
        if (porValor[i]) {
            for (const auto& fila : std::as_const(datos.filas)) {
                if (!fila.at(i).isNull()) {
                    datos.columnas[i].tipo = tipoPorValor(claseDe(fila.at(i)));
                    break;
                }
            }
        }
        ajustarValores(datos, i);
    }
    return rc;
}
