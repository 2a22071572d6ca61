// Every kind of value SQLite may hold, read into a recordset, in the type
// callers get: a date column's texts that name a moment as QDateTime, a bit
// column's values as Booleans, anything else as stored (text as QString,
// whole numbers as qlonglong, reals as double, blobs as QByteArray), Null as
// a null QVariant; a column without a declared type takes its values as
// stored and its type from the first one that is not Null. The snapshot and
// the forward-only read give the same.

#include "platform/db/AccesoDatos.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>
#include <string>

namespace {

const char* kEsquema = R"(
CREATE TABLE V (ID INTEGER PRIMARY KEY, F DATETIME COLLATE QVFECHA, B BIT, T NVARCHAR(20) COLLATE QVTEXTO, N INT,
  I IMAGE);
)";

class Valores : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }

    // Rows written as given, with no conversion of the program's own on the way.
    void escribir(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta(QStringLiteral("data/prueba.db")).toUtf8().constData(), &db), SQLITE_OK);
        registrarExtensiones(db);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

QDateTime momento(int a, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(a, m, d), QTime(h, mi, s, ms));
}

TEST_F(Valores, CadaClaseDeValorSegunSuColumna) {
    struct Caso {
        const char* columna;
        const char* guardado;  // SQL literal stored in the column
        QVariant esperado;
    };
    const Caso casos[] = {
        {"F", "'2026-03-15 10:30:00'", momento(2026, 3, 15, 10, 30)},
        {"F", "'2026-03-15 10:30:00'", momento(2026, 3, 15, 10, 30)},  // a date seen before
        {"F", "'15/03/2026 10:30'", momento(2026, 3, 15, 10, 30)},
        {"F", "'  2026-03-15T08:05:07.125 '", momento(2026, 3, 15, 8, 5, 7, 125)},
        {"F", "'20260315 08:00'", momento(2026, 3, 15, 8)},
        {"F", "'31/12/99'", momento(1999, 12, 31)},
        {"F", "'mañana'", QStringLiteral("mañana")},
        {"F", "'2026-02-30 00:00:00'", QStringLiteral("2026-02-30 00:00:00")},
        {"F", "''", QStringLiteral("")},
        {"F", "45000", 45000LL},
        {"F", "2.5", 2.5},
        {"F", "X'00FF'", QByteArray("\x00\xff", 2)},
        {"F", "NULL", QVariant()},
        {"B", "0", false},
        {"B", "5", true},
        {"B", "-1", true},
        {"B", "0.4", false},
        {"B", "2.5", true},
        {"B", "'7'", true},
        {"B", "'7x'", false},
        {"B", "'no'", false},
        {"B", "X'3132'", true},
        {"B", "X'00'", false},
        {"B", "NULL", QVariant()},
        {"T", "'ñandú'", QStringLiteral("ñandú")},
        {"T", "'2026-03-15 10:30:00'", QStringLiteral("2026-03-15 10:30:00")},
        {"T", "'a' || char(0) || 'b'", QString::fromUtf8("a\0b", 3)},
        {"T", "''", QStringLiteral("")},
        {"T", "7", QStringLiteral("7")},
        {"N", "7", 7LL},
        {"N", "'7x'", QStringLiteral("7x")},
        {"N", "1e300", 1e300},
        {"I", "X'0102'", QByteArray("\x01\x02", 2)},
        {"I", "'texto'", QStringLiteral("texto")},
    };
    std::string filas;
    for (size_t i = 0; i < std::size(casos); ++i)
        filas += "INSERT INTO V (ID, " + std::string(casos[i].columna) + ") VALUES (" + std::to_string(i + 1) + ", " +
                 casos[i].guardado + ");";
    escribir(filas);
    for (const char* columna : {"F", "B", "T", "N", "I"}) {
        const QString sql = QStringLiteral("SELECT %1 FROM V ORDER BY ID").arg(QLatin1String(columna));
        Recordset foto, flujo;
        ad.AbrirConsulta(sql, foto);
        ad.AbrirConsultaAdelante(sql, flujo);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.columna) + " " + c.guardado);
            ASSERT_FALSE(foto.EOF());
            ASSERT_FALSE(flujo.EOF());
            const QVariant esperado = columna == std::string(c.columna) ? c.esperado : QVariant();
            for (const QVariant& v : {foto.valor(0), flujo.valor(0)}) {
                EXPECT_EQ(v.typeId(), esperado.typeId());
                EXPECT_EQ(v.isNull(), esperado.isNull());
                EXPECT_EQ(v, esperado);
            }
            foto.MoveNext();
            flujo.MoveNext();
        }
    }
}

// A column without a declared type: its values as stored, a date text
// included, and its type from the first value that is not Null.
TEST_F(Valores, ColumnaSinTipoDeclaradoTomaElDeSuPrimerValor) {
    escribir("INSERT INTO V (ID, F, T, N) VALUES (1, NULL, NULL, NULL), (2, '2026-03-15 10:30:00', 'x', 7), "
             "(3, '2026-03-16 00:00:00', 'y', 2.5), (4, NULL, X'01', NULL);");
    struct Caso {
        const char* expresion;
        int tipo;
        QVariantList valores;
    };
    const Caso casos[] = {
        {"F || ''", 202, {QVariant(), QStringLiteral("2026-03-15 10:30:00"), QStringLiteral("2026-03-16 00:00:00"), QVariant()}},
        {"N + 0", 3, {QVariant(), 7LL, 2.5, QVariant()}},
        {"COALESCE(T, N)", 202, {QVariant(), QStringLiteral("x"), QStringLiteral("y"), QByteArray("\x01", 1)}},
        {"CASE WHEN ID = 4 THEN T END", 205, {QVariant(), QVariant(), QVariant(), QByteArray("\x01", 1)}},
        {"CONVERT(DATETIME, F)", 135, {QVariant(), momento(2026, 3, 15, 10, 30), momento(2026, 3, 16), QVariant()}},
        {"NULL", 202, {QVariant(), QVariant(), QVariant(), QVariant()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expresion);
        const QString sql = QStringLiteral("SELECT %1 AS X FROM V ORDER BY ID").arg(QLatin1String(c.expresion));
        Recordset foto, flujo;
        ad.AbrirConsulta(sql, foto);
        ad.AbrirConsultaAdelante(sql, flujo);
        EXPECT_EQ(foto.Fields(0).Type(), c.tipo);
        EXPECT_EQ(flujo.Fields(0).Type(), c.tipo);
        for (const QVariant& esperado : c.valores) {
            for (const QVariant& v : {foto.valor(0), flujo.valor(0)}) {
                EXPECT_EQ(v.typeId(), esperado.typeId());
                EXPECT_EQ(v.isNull(), esperado.isNull());
                EXPECT_EQ(v, esperado);
            }
            foto.MoveNext();
            flujo.MoveNext();
        }
        EXPECT_TRUE(foto.EOF());
        EXPECT_TRUE(flujo.EOF());
    }
}

}  // namespace
