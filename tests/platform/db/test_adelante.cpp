// A forward-only recordset reads its rows as the cursor moves on and gives
// what the snapshot of the same query gives: the same columns and types, the
// same values row by row, an exact RecordCount whenever it is asked (counted
// within the read, so a change committed meanwhile by another connection is
// not counted) and the position of each row; moving back is refused, and a
// row that cannot be read fails at the move that reaches it.

#include "platform/db/ResultadoSqlite.h"
#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>
#include <QHash>
#include <array>
#include <functional>
#include <vector>
#include <sqlite3.h>

namespace {

const char* kEsquema = R"(
CREATE TABLE EQUIPOS (ID INTEGER PRIMARY KEY, CODIGO NVARCHAR(10) COLLATE QVTEXTO, HORAS DECIMAL(10,2),
  FECHA DATETIME COLLATE QVFECHA, ACTIVO BIT, NOTA NVARCHAR(20) COLLATE QVTEXTO);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO EQUIPOS SELECT i, printf('E%04d', i), CASE WHEN i % 7 = 0 THEN NULL ELSE i * 1.25 END,
  printf('2026-%02d-%02d 08:30:00', 1 + i % 12, 1 + i % 28), i % 2,
  CASE WHEN i = 150 THEN '99999999999999999999999' ELSE CAST(i AS TEXT) END FROM n;
)";

class Adelante : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
};

TEST_F(Adelante, DaLasMismasFilasQueLaInstantaneaConCuentaYPosicionExactas) {
    // A computed column without a declared type first Null, then numbers.
    const QString sql = QStringLiteral(
        "SELECT ID, CODIGO, HORAS, FECHA, ACTIVO, CASE WHEN ID > 1 THEN ID * 2 END AS DOBLE, CONVERT(NVARCHAR, FECHA, 103) "
        "AS TEXTO FROM EQUIPOS WHERE ID > 20 ORDER BY CODIGO DESC");
    Recordset foto, flujo;
    ad.AbrirConsulta(sql, foto);
    ad.AbrirConsultaAdelante(sql, flujo);
    EXPECT_TRUE(flujo.datos() == nullptr);
    ASSERT_EQ(flujo.RecordCount(), 280);
    ASSERT_EQ(flujo.FieldCount(), foto.FieldCount());
    for (int c = 0; c < foto.FieldCount(); ++c) {
        EXPECT_EQ(flujo.Fields(c).Name(), foto.Fields(c).Name());
        EXPECT_EQ(flujo.Fields(c).Type(), foto.Fields(c).Type()) << c;
        EXPECT_EQ(flujo.Fields(c).DefinedSize(), foto.Fields(c).DefinedSize()) << c;
    }
    EXPECT_FALSE(flujo.BOF());
    long posicion = 0;
    for (; !foto.EOF(); foto.MoveNext(), flujo.MoveNext()) {
        ASSERT_FALSE(flujo.EOF());
        EXPECT_EQ(flujo.AbsolutePosition(), ++posicion);
        for (int c = 0; c < foto.FieldCount(); ++c) EXPECT_EQ(flujo.valor(c), foto.valor(c)) << posicion << " " << c;
        EXPECT_EQ(flujo.Fields(QStringLiteral("codigo")).Value(), foto.Fields(QStringLiteral("CODIGO")).Value());
    }
    EXPECT_TRUE(flujo.EOF());
    EXPECT_EQ(flujo.AbsolutePosition(), 0);
    EXPECT_EQ(flujo.RecordCount(), 280);
}

// The bytes of a value the source holds as text, for the rows read as the
// cursor moves (not those read ahead to tell an undeclared column's type,
// not a snapshot's, not past the end): the same bytes of a column always
// make the same value, and a text column's value is those bytes.
TEST_F(Adelante, ElTextoDeLaFuenteHaceSiempreElMismoValor) {
    // NOTA's row 150 holds a number written as text; the undeclared column
    // makes the first rows be read ahead.
    for (const char* sql : {"SELECT ID, CODIGO, HORAS, FECHA, ACTIVO, NOTA, 'x' + NOTA AS MARCA FROM EQUIPOS "
                            "ORDER BY ID",
                            "SELECT ID, CODIGO, HORAS, FECHA, ACTIVO, NOTA FROM EQUIPOS ORDER BY FECHA, ID"}) {
        SCOPED_TRACE(sql);
        Recordset rs;
        ad.AbrirConsultaAdelante(QString::fromUtf8(sql), rs);
        const bool adelantadas = rs.FieldCount() == 7;
        QHash<QByteArray, QVariant> vistos[7];
        int fila = 0, dados = 0;
        for (; !rs.EOF(); rs.MoveNext(), ++fila) {
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const std::optional<QByteArrayView> bytes = rs.textoFuente(c);
                const QVariant valor = rs.valor(c);
                const bool deTexto = c == 1 || c == 3 || c >= 5;
                ASSERT_EQ(bytes.has_value(), deTexto && !(adelantadas && fila < 64)) << fila << " " << c;
                if (!bytes) continue;
                ++dados;
                const QByteArray clave = bytes->toByteArray();
                if (c == 3) EXPECT_EQ(valor.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8(), clave) << fila;
                else EXPECT_EQ(valor, QVariant(QString::fromUtf8(clave))) << fila << " " << c;
                EXPECT_EQ(vistos[c].value(clave, valor), valor) << fila << " " << c;
                vistos[c].insert(clave, valor);
            }
        }
        EXPECT_EQ(fila, 300);
        EXPECT_GT(dados, 0);
        EXPECT_FALSE(rs.textoFuente(1));
    }
    Recordset foto;
    ad.AbrirConsulta(QStringLiteral("SELECT CODIGO FROM EQUIPOS"), foto);
    EXPECT_FALSE(foto.textoFuente(0));
}

// The source's bytes of each value, on a connection that serializes its
// calls (read through the statement) and on one that does not (read from the
// column's value): the same on both, for a text column and a numeric one
// holding texts with a NUL inside, empty and blank texts, texts outside
// ASCII, numbers, a blob and Null.
TEST(TextoFuente, ElMismoConYSinMutexDeConexion) {
    const char* kFilas = "INSERT INTO T VALUES ('abc', 'abc'), ('', ''), ('a' || char(0) || 'b', 'a' || char(0) || 'b'), "
                         "('  ÑANDÚ ', '  ÑANDÚ '), (12, 12), ('12', '12'), (1.5, 1.5), (x'4142', x'4142'), "
                         "(NULL, NULL), ('2026-01-01 00:00:00', '2026-01-01 00:00:00'), (' ', ' ')";
    using Bytes = std::optional<QByteArray>;
    const Bytes esperados[][2] = {
        {"abc", "abc"},     {"", ""},
        {QByteArray("a\0b", 3), QByteArray("a\0b", 3)},
        {"  ÑANDÚ ", "  ÑANDÚ "},
        {"12", {}},         {"12", {}},
        {"1.5", {}},        {{}, {}},
        {{}, {}},           {"2026-01-01 00:00:00", "2026-01-01 00:00:00"},
        {" ", " "},
    };
    for (const int modo : {SQLITE_OPEN_NOMUTEX, SQLITE_OPEN_FULLMUTEX}) {
        SCOPED_TRACE(modo);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | modo, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_mutex(db) == nullptr, modo == SQLITE_OPEN_NOMUTEX);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (V NVARCHAR(20), N DECIMAL(10,2))", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kFilas, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT V, N FROM T ORDER BY rowid", -1, &st, nullptr), SQLITE_OK);
        std::vector<std::array<Bytes, 2>> leidos;
        {
            const std::unique_ptr<FlujoFilas> flujo = flujoDe(st, {});
            int numero = 0;
            QString error;
            while (flujo->avanzar(numero, error)) {
                std::array<Bytes, 2> fila;
                for (int c = 0; c < 2; ++c) {
                    if (const auto bytes = flujo->textoFuente(c)) fila[size_t(c)] = bytes->toByteArray();
                }
                leidos.push_back(fila);
            }
        }
        sqlite3_close(db);
        ASSERT_EQ(leidos.size(), std::size(esperados));
        for (size_t f = 0; f < leidos.size(); ++f) {
            for (size_t c = 0; c < 2; ++c) EXPECT_EQ(leidos[f][c], esperados[f][c]) << f << " " << c;
        }
    }
}

TEST_F(Adelante, SinFilasEstaEnBofYEof) {
    Recordset rs;
    ad.AbrirConsultaAdelante(QStringLiteral("SELECT CODIGO FROM EQUIPOS WHERE ID < 0"), rs);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldCount(), 1);
}

TEST_F(Adelante, NoVuelveAtrasYUnaFilaIlegibleFallaAlLlegarAElla) {
    const QString sql = QStringLiteral("SELECT ID, CONVERT(INT, NOTA) AS N FROM EQUIPOS ORDER BY ID");
    int nativo = 0;
    try {
        Recordset foto;
        ad.AbrirConsulta(sql, foto);
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        nativo = e.Number;
    }
    Recordset rs;
    ad.AbrirConsultaAdelante(sql, rs);
    rs.MoveNext();
    const std::function<void()> vueltas[] = {[&] { rs.MovePrevious(); }, [&] { rs.MoveFirst(); }, [&] { rs.IrA(1); }};
    for (const auto& volver : vueltas) {
        try {
            volver();
            ADD_FAILURE() << "sin error";
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.Number, 3219);
        }
    }
    EXPECT_EQ(rs.valor(0).toInt(), 2);
    long ultima = 0;
    try {
        for (; !rs.EOF(); rs.MoveNext()) ultima = rs.AbsolutePosition();
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, nativo);  // the snapshot's own error
        EXPECT_EQ(ultima, 149);
    }
}

// Each query read both ways with the same bound values, RecordCount asked at
// one point of the walk: before the first move, at a row midway, after the
// last, or never.
TEST_F(Adelante, ConValoresEnlazadosDaLoMismoQueLaInstantaneaPidaLaCuentaDondeLaPida) {
    constexpr long kNunca = -1, kAlFinal = 1'000'000;
    struct Caso {
        const char* sql;
        QVector<QVariant> parametros;
        long cuentaEn;  // the 0-based row at which RecordCount is asked
    };
    const Caso casos[] = {
        {"SELECT ID, CODIGO, HORAS, FECHA, ACTIVO, NOTA FROM EQUIPOS WHERE ID > ? AND CODIGO <> ? ORDER BY FECHA DESC, ID",
         {250, QStringLiteral("E0260")}, 10},
        // Marks in the column list and the order, which a count leaves out.
        {"SELECT ID, ? AS MARCA, NOTA FROM EQUIPOS WHERE ACTIVO = ? AND ID <= ? ORDER BY ID % ?, ID",
         {QStringLiteral("x"), 1, 120, 7}, 0},
        {"SELECT TOP 5 CODIGO, FECHA FROM EQUIPOS WHERE ID > ? ORDER BY CODIGO DESC", {100}, 3},
        {"SELECT DISTINCT ACTIVO FROM EQUIPOS WHERE HORAS > ?", {10}, 1},
        {"SELECT CODIGO FROM EQUIPOS WHERE FECHA >= ? AND FECHA < ? ORDER BY FECHA",
         {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 1), QTime(0, 0))}, kAlFinal},
        {"SELECT ID, NOTA FROM EQUIPOS WHERE CODIGO = ?", {QStringLiteral("O'Brien")}, 0},
        {"SELECT ID, HORAS FROM EQUIPOS WHERE ID < ?", {40}, kNunca},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        Recordset foto, flujo;
        ad.AbrirConsulta(sql, c.parametros, foto);
        ad.AbrirConsultaAdelante(sql, c.parametros, flujo);
        ASSERT_TRUE(flujo.datos() == nullptr);
        ASSERT_EQ(flujo.FieldCount(), foto.FieldCount());
        for (int k = 0; k < foto.FieldCount(); ++k) {
            EXPECT_EQ(flujo.Fields(k).Name(), foto.Fields(k).Name());
            EXPECT_EQ(flujo.Fields(k).Type(), foto.Fields(k).Type()) << k;
            EXPECT_EQ(flujo.Fields(k).DefinedSize(), foto.Fields(k).DefinedSize()) << k;
        }
        EXPECT_EQ(flujo.BOF(), foto.BOF());
        long fila = 0;
        for (; !foto.EOF(); foto.MoveNext(), flujo.MoveNext(), ++fila) {
            ASSERT_FALSE(flujo.EOF()) << fila;
            if (fila == c.cuentaEn) {
                EXPECT_EQ(flujo.RecordCount(), foto.RecordCount()) << fila;
            }
            EXPECT_EQ(flujo.AbsolutePosition(), foto.AbsolutePosition());
            // A field read twice, and read after another, gives the same value.
            for (int k = foto.FieldCount() - 1; k >= 0; --k) {
                for (int vez = 0; vez < 2; ++vez) {
                    const QVariant v = flujo.valor(k);
                    EXPECT_EQ(v.typeId(), foto.valor(k).typeId()) << fila << " " << k;
                    EXPECT_EQ(v, foto.valor(k)) << fila << " " << k;
                }
            }
        }
        EXPECT_TRUE(flujo.EOF());
        EXPECT_EQ(flujo.AbsolutePosition(), 0);
        EXPECT_EQ(flujo.RecordCount(), foto.RecordCount());
        EXPECT_EQ(flujo.RecordCount(), fila);
    }
}

TEST_F(Adelante, LaCuentaPedidaAMitadNoVeLoQueOtraConexionConfirmoDespues) {
    Recordset rs;
    ad.AbrirConsultaAdelante(QStringLiteral("SELECT ID FROM EQUIPOS WHERE ID > ?"), {0}, rs);
    for (int i = 0; i < 5; ++i) rs.MoveNext();
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(ruta(QStringLiteral("data/prueba.db")).toUtf8().constData(), &otra), SQLITE_OK);
    registrarExtensiones(otra);
    EXPECT_EQ(sqlite3_exec(otra, "INSERT INTO EQUIPOS (ID, CODIGO) VALUES (301, 'N1'), (302, 'N2')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(otra);
    EXPECT_EQ(rs.RecordCount(), 300);
    long filas = 5;
    for (; !rs.EOF(); rs.MoveNext()) ++filas;
    EXPECT_EQ(filas, 300);
    // The next read sees the new rows.
    ad.AbrirConsultaAdelante(QStringLiteral("SELECT ID FROM EQUIPOS WHERE ID > ?"), {0}, rs);
    EXPECT_EQ(rs.RecordCount(), 302);
}

TEST_F(Adelante, LaCuentaDejaLosErroresDeLaConexionComoEstaban) {
    Recordset rs;
    ad.AbrirConsultaAdelante(QStringLiteral("SELECT ID FROM EQUIPOS WHERE ID > ?"), {100}, rs);
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("INSERT INTO EQUIPOS (ID) VALUES (1)")));
    const long nativo = primerNativo();
    ASSERT_NE(nativo, 0);
    EXPECT_EQ(rs.RecordCount(), 200);
    EXPECT_EQ(primerNativo(), nativo);
}

// A query that fails raises at the open, forward or not, the same error with
// the same collection.
TEST_F(Adelante, UnaConsultaQueFallaLevantaElErrorDeLaInstantanea) {
    const char* consultas[] = {"SELECT NOEXISTE FROM EQUIPOS WHERE ID = ?", "SELECT ID FROM NOEXISTE WHERE ID = ?",
                               "SELECT ID FROM EQUIPOS WHERE ID = ? ORDER BY", "SELECT ID FROM EQUIPOS WHERE CONVERT(INT, NOTA) > ?"};
    for (const char* sql : consultas) {
        SCOPED_TRACE(sql);
        std::string esperado;
        for (bool adelante : {false, true}) {
            Recordset rs;
            try {
                if (adelante) {
                    ad.AbrirConsultaAdelante(QString::fromUtf8(sql), {1}, rs);
                    for (; !rs.EOF(); rs.MoveNext()) {}
                } else {
                    ad.AbrirConsulta(QString::fromUtf8(sql), {1}, rs);
                }
                ADD_FAILURE() << "sin error";
            } catch (const vb::ErrorVB& e) {
                const std::string visto = std::to_string(e.Number) + " " + e.Description.toStdString();
                if (!adelante) esperado = visto;
                EXPECT_EQ(visto, esperado);
            }
        }
    }
}

}  // namespace
