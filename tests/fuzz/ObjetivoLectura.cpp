// A result read into recordset rows on any stored values: each value comes
// back as the plainest reading of what SQLite holds says it should, whatever
// its bytes (no UTF-8, NUL, numbers as text, near-dates): a date column's text
// that reads as a date as QDateTime, a bit column's value as a Boolean,
// anything else as stored, text as QString::fromUtf8 makes it. Every value is
// stored in rows enough times for repeated texts to be shared. A forward read
// of the same rows gives the same values, each one read twice, and a text
// value's source bytes make that text. The connection has no mutex of its
// own, as the program's.

#include "platform/db/FechaSql.h"
#include "platform/db/ResultadoSqlite.h"

#include <QDateTime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace {

constexpr int kVueltas = 40;

[[noreturn]] void fallar(const char* motivo, int fila, int columna) {
    std::fprintf(stderr, "%s: fila %d, columna %d\n", motivo, fila, columna);
    std::abort();
}

// The value as stored, then converted by the column's type.
QVariant esperado(sqlite3_stmt* st, int i, int tipo) {
    QVariant v;
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: return v;
        case SQLITE_INTEGER: v = qlonglong(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: v = sqlite3_column_double(st, i); break;
        case SQLITE_BLOB:
            v = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            break;
        default:
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    }
    if (tipo == TipoAdo::adBoolean) return QVariant(v.toLongLong() != 0);
    if (tipo == TipoAdo::adDBTimeStamp && v.typeId() == QMetaType::QString) {
        if (const auto f = leerFechaSql(v.toString())) return QVariant(aQDateTime(*f));
    }
    return v;
}

}  // namespace

// Values separated by byte 0x1E; each goes into the three columns, as text,
// and as a blob in a fourth.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    std::vector<std::string_view> valores;
    for (size_t desde = 0;;) {
        const size_t fin = texto.find('\x1e', desde);
        valores.push_back(texto.substr(desde, fin == std::string_view::npos ? fin : fin - desde));
        if (fin == std::string_view::npos || valores.size() == 64) break;
        desde = fin + 1;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "CREATE TABLE V (F DATETIME, B BIT, T NVARCHAR(20), I IMAGE)", nullptr, nullptr, nullptr);
    sqlite3_stmt* alta = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO V VALUES (?1, ?1, ?1, ?2)", -1, &alta, nullptr);
    for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
        for (const std::string_view v : valores) {
            sqlite3_bind_text(alta, 1, v.data(), int(v.size()), SQLITE_STATIC);
            sqlite3_bind_blob(alta, 2, v.data(), int(v.size()), SQLITE_STATIC);
            sqlite3_step(alta);
            sqlite3_reset(alta);
        }
    }
    sqlite3_finalize(alta);
    const char* sql = "SELECT F, B, T, I FROM V ORDER BY rowid";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    DatosResultado leidos;
    Disposicion disposicion;
    if (leerFilas(st, {}, leidos, disposicion) != SQLITE_DONE) fallar("lectura fallida", -1, -1);
    sqlite3_reset(st);
    int fila = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (fila >= leidos.filas.size()) fallar("faltan filas", fila, -1);
        for (int c = 0; c < 4; ++c) {
            const QVariant& v = leidos.filas.at(fila).at(c);
            const QVariant e = esperado(st, c, leidos.columnas.at(c).tipo);
            if (v.typeId() != e.typeId() || v != e) fallar("valor distinto", fila, c);
        }
        ++fila;
    }
    if (fila != leidos.filas.size()) fallar("filas de más", fila, -1);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    {
        // The source finalizes the statement when it goes, before the database closes.
        const std::unique_ptr<FlujoFilas> flujo = flujoDe(st, {});
        int numero = 0;
        QString error;
        for (fila = 0; flujo->avanzar(numero, error); ++fila) {
            if (fila >= leidos.filas.size()) fallar("filas de más adelante", fila, -1);
            for (int c = 0; c < 4; ++c) {
                const QVariant& e = leidos.filas.at(fila).at(c);
                for (int vez = 0; vez < 2; ++vez) {
                    const QVariant v = flujo->valor(c);
                    if (v.typeId() != e.typeId() || v != e) fallar("valor distinto adelante", fila, c);
                }
                const std::optional<QByteArrayView> bytes = flujo->textoFuente(c);
                const bool texto = e.typeId() == QMetaType::QString;
                if (c == 2 && texto && !bytes) fallar("texto sin sus bytes", fila, c);
                if (bytes && texto && QString::fromUtf8(*bytes) != e.toString()) fallar("bytes de otro texto", fila, c);
            }
        }
        if (!error.isEmpty() || fila != leidos.filas.size()) fallar("faltan filas adelante", fila, -1);
    }
    sqlite3_close(db);
    return 0;
}
