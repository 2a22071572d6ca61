// Statements kept for reuse by the embedded engine give what a fresh prepare
// would: after the schema changes (here or on another connection), after
// another connection writes, with fewer values than marks, and past the
// number kept.

#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>
#include <string>

namespace {

const char* kEsquema = R"(
CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(20) COLLATE QVTEXTO, ALTA DATETIME COLLATE QVFECHA);
INSERT INTO T VALUES (1, 'uno', '2026-01-02 00:00:00'), (2, 'dos', NULL);
)";

class SentenciasGuardadas : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }

    // Names and ADO types of a result's columns, "NOMBRE:202|…".
    QString columnas(const QString& sql, const QVector<QVariant>& parametros = {}) {
        Recordset rs;
        ad.AbrirConsulta(sql, parametros, rs);
        QStringList r;
        for (int i = 0; i < rs.FieldCount(); ++i)
            r << rs.Fields(i).Name() + u':' + QString::number(rs.Fields(i).Type());
        return r.join(u'|');
    }

    // A second connection to the same file, as another workstation.
    void ejecutarEnOtra(const char* sql) {
        sqlite3* otra = nullptr;
        ASSERT_EQ(sqlite3_open(ruta(QStringLiteral("data/prueba.db")).toUtf8().constData(), &otra), SQLITE_OK);
        registrarExtensiones(otra);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(otra, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(otra);
    }
};

TEST_F(SentenciasGuardadas, UnCambioDeEsquemaAquiOEnOtraConexionSeVeEnLasColumnas) {
    const QString todas = QStringLiteral("SELECT * FROM T WHERE ID = 1");
    EXPECT_EQ(columnas(todas), QStringLiteral("ID:3|NOMBRE:200|ALTA:135"));
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("ALTER TABLE T ADD EXTRA INT"))) << errores();
    EXPECT_EQ(columnas(todas), QStringLiteral("ID:3|NOMBRE:200|ALTA:135|EXTRA:3"));
    ejecutarEnOtra("ALTER TABLE T ADD OTRA DATETIME");
    EXPECT_EQ(columnas(todas), QStringLiteral("ID:3|NOMBRE:200|ALTA:135|EXTRA:3|OTRA:135"));
    // The same text over a table made again with other columns.
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("DROP TABLE T"))) << errores();
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("CREATE TABLE T (ID VARCHAR(5), ALTA INT)"))) << errores();
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO T VALUES ('1', 7)"))) << errores();
    EXPECT_EQ(columnas(todas), QStringLiteral("ID:200|ALTA:3"));
    EXPECT_EQ(columna(QStringLiteral("SELECT ALTA FROM T WHERE ID = 1")), QStringLiteral("7"));
}

// The kept statement is compiled again when it starts, after the layout kept
// with it was read: its values take the types of the table as it is now.
TEST_F(SentenciasGuardadas, ValoresDeUnaSentenciaCompiladaDeNuevoSegunSuColumnaNueva) {
    struct Caso {
        const char* tabla;  // T made again by another connection ("" the first time)
        int tipo;
        QVariant valor;
    };
    const Caso casos[] = {
        {"", 135, QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, ALTA VARCHAR(20)); INSERT INTO T VALUES (1, '2026-01-02 00:00:00');",
         200, QStringLiteral("2026-01-02 00:00:00")},
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, ALTA BIT); INSERT INTO T VALUES (1, 5);", 11, true},
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, ALTA DATETIME); INSERT INTO T VALUES (1, '03/02/2026');", 135,
         QDateTime(QDate(2026, 2, 3), QTime(0, 0))},
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, ALTA INT); INSERT INTO T VALUES (1, 5);", 3, 5LL},
    };
    for (const Caso& c : casos) {
        if (*c.tabla) ejecutarEnOtra((std::string("DROP TABLE T; ") + c.tabla).c_str());
        Recordset rs;
        ad.AbrirConsulta(QStringLiteral("SELECT ALTA FROM T WHERE ID = 1"), rs);
        EXPECT_EQ(rs.Fields(0).Type(), c.tipo) << c.tabla;
        EXPECT_EQ(rs.valor(0).typeId(), c.valor.typeId()) << c.tabla;
        EXPECT_EQ(rs.valor(0), c.valor) << c.tabla;
    }
}

TEST_F(SentenciasGuardadas, LoQueOtraConexionEscribeSeLeeEnLaLecturaSiguiente) {
    const QString nombre = QStringLiteral("SELECT NOMBRE FROM T WHERE ID = 2");
    EXPECT_EQ(columna(nombre), QStringLiteral("dos"));
    // A kept statement holds no read open: the other connection's change,
    // checkpointed into the file, is what the next run reads.
    ejecutarEnOtra("UPDATE T SET NOMBRE = 'cambiado' WHERE ID = 2; PRAGMA wal_checkpoint(TRUNCATE);");
    EXPECT_EQ(columna(nombre), QStringLiteral("cambiado"));
}

TEST_F(SentenciasGuardadas, CadaLecturaUsaSoloLosValoresQueRecibe) {
    const QString porId = QStringLiteral("SELECT NOMBRE FROM T WHERE ID = ? OR ? IS NULL");
    Recordset rs;
    ad.AbrirConsulta(porId, {1, 1}, rs);
    EXPECT_EQ(rs.RecordCount(), 1);
    // Marks left without a value are Null, as on a fresh statement.
    ad.AbrirConsulta(porId, {2}, rs);
    EXPECT_EQ(rs.RecordCount(), 2);
    ad.AbrirConsulta(porId, {}, rs);
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(SentenciasGuardadas, MasTextosQueLosGuardadosYUnaLecturaQueFallaNoEstorban) {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (int i = 0; i < 150; ++i)
            ASSERT_EQ(columna(QStringLiteral("SELECT %1 + ID FROM T WHERE ID = 1").arg(i)), QString::number(i + 1));
    }
    Recordset rs;
    EXPECT_THROW(ad.AbrirConsulta(QStringLiteral("SELECT NOHAY FROM T"), rs), vb::ErrorVB);
    EXPECT_EQ(primerNativo(), 207);
    // A statement that failed while stepping leaves nothing behind for the next run.
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("CREATE TABLE U (N INT PRIMARY KEY)"))) << errores();
    const QString alta = QStringLiteral("INSERT INTO U VALUES (?)");
    EXPECT_TRUE(ad.EjecutarComando(alta, {1}));
    EXPECT_FALSE(ad.EjecutarComando(alta, {1}));
    EXPECT_EQ(primerNativo(), 2627);
    EXPECT_TRUE(ad.EjecutarComando(alta, {2})) << errores();
    EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM U")), QStringLiteral("2"));
}

}  // namespace
