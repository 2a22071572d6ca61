// Batches as the statement batch sends them: "BEGIN TRANSACTION " and the
// statements after line breaks in one call, COMMIT or ROLLBACK in a later one.

#include "tests/platform/db/BaseDePrueba.h"

namespace {

const char* kEsquema = R"(
CREATE TABLE MV_AGENDANOVEDADES (ID INTEGER PRIMARY KEY, DETALLE NVARCHAR(255) COLLATE QVTEXTO, PARA VARCHAR(20) COLLATE QVTEXTO);
CREATE TABLE AUX_MEMOS_ADMIN (ID INTEGER PRIMARY KEY, FECHA DATETIME COLLATE QVFECHA, USUARIO_DESDE VARCHAR(30) COLLATE QVTEXTO,
  USUARIO_PARA VARCHAR(30) COLLATE QVTEXTO, ASUNTO VARCHAR(100) COLLATE QVTEXTO, TEXTO TEXT COLLATE QVTEXTO);
)";

// The batch text of the statement batch: "BEGIN TRANSACTION ", CR, CR, then
// CR and each statement, and a final CR.
QString lote(const QStringList& sentencias, const QString& salto = QStringLiteral("\r")) {
    QString cuerpo;
    for (const QString& s : sentencias) cuerpo += salto + s;
    return QStringLiteral("BEGIN TRANSACTION ") + salto + salto + cuerpo + salto;
}

class Lotes : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
    QString filas() { return columna(QStringLiteral("SELECT ID FROM MV_AGENDANOVEDADES ORDER BY ID")); }
};

TEST_F(Lotes, ErrorEnLaSegundaSentenciaSeJuntaYElRollbackNoDejaNada) {
    for (const QString& salto : {QStringLiteral("\r"), QStringLiteral("\r\n")}) {
        const QStringList sentencias = {
            QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE) VALUES (1,'uno')"),
            QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE) VALUES (1,'repetida')"),
            QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE) VALUES (3,'tres')"),
        };
        EXPECT_FALSE(ad.EjecutarComando(lote(sentencias, salto)));
        ASSERT_EQ(ad.Conex().Errors().Count(), 2) << errores();
        EXPECT_EQ(primerNativo(), 2627);
        EXPECT_EQ(ad.Conex().Errors().Item(1).NativeError, 3621);
        EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"))) << errores();
        EXPECT_EQ(filas(), "");
    }
}

TEST_F(Lotes, SinErrorElCommitGuardaTodo) {
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE) VALUES (1,'línea 1\r\nINSERT INTO X VALUES (9)')"),
        QString(), QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE)\r\nVALUES (2,'dos')"),
        QStringLiteral("UPDATE MV_AGENDANOVEDADES SET PARA = 'ANA'\r\nWHERE ID = 2"),
    };
    long cambiadas = 0;
    EXPECT_TRUE(ad.EjecutarComando(lote(sentencias), &cambiadas)) << errores();
    EXPECT_EQ(cambiadas, 3);
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) << errores();
    EXPECT_EQ(filas(), "1|2");
    EXPECT_EQ(columna(QStringLiteral("SELECT DETALLE FROM MV_AGENDANOVEDADES WHERE ID = 1")),
              "línea 1\r\nINSERT INTO X VALUES (9)");
    EXPECT_EQ(columna(QStringLiteral("SELECT PARA FROM MV_AGENDANOVEDADES WHERE ID = 2")), "ANA");
}

TEST_F(Lotes, TodosLosErroresDelLoteEnOrdenYElLoteSigue) {
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID) VALUES (1)"),
        QStringLiteral("INSERT INTO MV_NOEXISTE (ID) VALUES (1)"),
        QStringLiteral("UPDATE MV_AGENDANOVEDADES SET NOEXISTE = 1  WHERE "),
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID) VALUES (2)"),
    };
    EXPECT_FALSE(ad.EjecutarComando(lote(sentencias)));
    ASSERT_EQ(ad.Conex().Errors().Count(), 2) << errores();
    EXPECT_EQ(ad.Conex().Errors().Item(0).NativeError, 208);
    EXPECT_EQ(ad.Conex().Errors().Item(1).NativeError, 102);
    EXPECT_EQ(filas(), "1|2");  // inside the open transaction
    ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(filas(), "");
}

TEST_F(Lotes, TransaccionesAnidadasComoEnElServidor) {
    EXPECT_EQ(columna(QStringLiteral("SELECT @@TRANCOUNT")), "0");
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO MV_AGENDANOVEDADES (ID) VALUES (1)")));
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("BEGIN TRAN\rINSERT INTO MV_AGENDANOVEDADES (ID) VALUES (2)\rCOMMIT TRAN")));
    EXPECT_EQ(columna(QStringLiteral("SELECT @@TRANCOUNT")), "1");
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(columna(QStringLiteral("SELECT @@TRANCOUNT")), "0");
    EXPECT_EQ(filas(), "");  // the inner COMMIT only closed the inner level
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION")));
    EXPECT_EQ(primerNativo(), 3902);
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(primerNativo(), 3903);
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("SET NOCOUNT ON; SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED")));
}

// A transaction takes the file for writing at its BEGIN, so that another
// connection's writer waits there (here, with no wait, fails at once) instead
// of failing later at a write, once the two have read.
TEST_F(Lotes, UnaTransaccionTomaLaEscrituraAlEmpezar) {
    AccesoDatos otra;
    otra.setNombreServidor(QStringLiteral("SQLite"));
    otra.setNombreBase(QStringLiteral("prueba.db"));
    ASSERT_TRUE(otra.Conectar());
    otra.Conex().setCommandTimeout(0);
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION"))) << errores();
    EXPECT_FALSE(otra.EjecutarComando(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_GE(otra.Conex().Errors().Count(), 1);
    EXPECT_EQ(otra.Conex().Errors().Item(0).NativeError, 1222);
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) << errores();
    EXPECT_TRUE(otra.EjecutarComando(QStringLiteral("BEGIN TRANSACTION\rINSERT INTO MV_AGENDANOVEDADES (ID) VALUES (1)\r"
                                                    "COMMIT TRANSACTION")));
    EXPECT_EQ(filas(), "1");
}

// A SELECT on its own line after a complete INSERT … VALUES is the next
// statement of the batch (the identity read right after the insert); after
// INSERT … without VALUES it is the insert's own source.
TEST_F(Lotes, SelectTrasInsertConValuesEsOtraSentencia) {
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE) VALUES (5,'cinco')\r\n"
                                    "SELECT SCOPE_IDENTITY() AS Id"), rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.valor(0).toLongLong(), 5);
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE)\r\n"
                                                  "SELECT ID + 1, DETALLE FROM MV_AGENDANOVEDADES")))
        << errores();
    EXPECT_EQ(filas(), "5|6");
}

// A statement that ends the whole transaction on its own (a trigger's
// ROLLBACK, a full disk) aborts the batch: what follows must not be saved
// outside the transaction the caller is about to roll back.
TEST_F(Lotes, TransaccionTerminadaPorElMotorAnulaElRestoDelLote) {
    crearBase(ruta(QStringLiteral("data/prueba.db")),
              "CREATE TRIGGER TR_VETO BEFORE INSERT ON MV_AGENDANOVEDADES WHEN NEW.ID = 2 "
              "BEGIN SELECT RAISE(ROLLBACK, 'vetada'); END;");
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID) VALUES (1)"),
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID) VALUES (2)"),
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID) VALUES (3)"),
    };
    EXPECT_FALSE(ad.EjecutarComando(lote(sentencias)));
    ASSERT_GE(ad.Conex().Errors().Count(), 1);
    EXPECT_EQ(columna(QStringLiteral("SELECT @@TRANCOUNT")), "0");
    ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(filas(), "");
    // The next batch opens its own transaction as usual.
    EXPECT_TRUE(ad.EjecutarComando(lote({QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID) VALUES (4)")}))) << errores();
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"))) << errores();
    EXPECT_EQ(filas(), "");
}

TEST_F(Lotes, ElMemoDeLaAgendaViajaEnElMismoLote) {
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (ID,DETALLE,PARA) VALUES (7,'Revisar bomba','JUAN')"),
        QStringLiteral("EXEC QV_ENVIAR_MEMO_ADMIN 'ANA','JUAN','Nueva Novedad (Prioridad: Alta)','Revisar bomba\r\nde O''Brien'"),
    };
    EXPECT_TRUE(ad.EjecutarComando(lote(sentencias))) << errores();
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION")));
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT * FROM AUX_MEMOS_ADMIN"), rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.valor(QStringLiteral("USUARIO_DESDE")).toString(), "ANA");
    EXPECT_EQ(rs.valor(QStringLiteral("USUARIO_PARA")).toString(), "JUAN");
    EXPECT_EQ(rs.valor(QStringLiteral("ASUNTO")).toString(), "Nueva Novedad (Prioridad: Alta)");
    EXPECT_EQ(rs.valor(QStringLiteral("TEXTO")).toString(), "Revisar bomba\r\nde O'Brien");
    EXPECT_EQ(rs.valor(QStringLiteral("FECHA")).toDateTime().date(), QDate::currentDate());

    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("EXEC QV_OTRO 'x'")));
    EXPECT_EQ(primerNativo(), 2812);
}

}  // namespace
