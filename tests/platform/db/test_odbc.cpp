// The SQL Server engine through the real unixODBC driver manager. No server
// is at hand here, so the driver the settings name is Debian's SQLite ODBC
// driver over a database file: the SQL is SQLite's, and what is proved is the
// ODBC path (connection string, types, Null, Unicode, parameters, diagnostics,
// transactions, row counts).

#include "platform/Ajustes.h"
#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>
#include <QDir>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

const char* kEsquema = R"(
CREATE TABLE TA_EQUIPO (ID INTEGER PRIMARY KEY, NOMBRE NVARCHAR(40) NOT NULL, HORAS REAL, ALTA DATETIME,
  FOTO BLOB, ACTIVO BIT, NOTAS TEXT);
INSERT INTO TA_EQUIPO VALUES (1, 'Grúa Ñandú «norte»', 1250.5, '2026-03-15 10:30:00', x'00FF10', 1, NULL);
INSERT INTO TA_EQUIPO VALUES (2, 'Bomba', NULL, NULL, NULL, 0, 'Sin uso');
)";

class Odbc : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        // This test's own settings file: other test programs run alongside.
        home_ = qgetenv("HOME");
        qputenv("HOME", carpeta.path().toUtf8());
        Ajustes::fijar(QStringLiteral("DriverOdbc"), QStringLiteral("SQLite3"));
        base = ruta(QStringLiteral("equipos.db"));
        crearBase(base, kEsquema);
        ASSERT_TRUE(conectar(ad)) << errores(ad);
    }

    void TearDown() override {
        qputenv("HOME", home_);
        PruebaConCarpeta::TearDown();
    }

    // Any server but "sqlite" goes through ODBC.
    bool conectar(AccesoDatos& a, const QString& usuario = QStringLiteral("ana"),
                  const QString& clave = QStringLiteral("secreta")) {
        a.setNombreServidor(QStringLiteral("SRV-PLANTA"));
        a.setNombreBase(base);
        a.setNombreUsuario(usuario);
        a.setClaveUsuario(clave);
        return a.Conectar();
    }

    static std::string errores(AccesoDatos& a) {
        std::string r;
        for (int i = 0; i < a.Conex().Errors().Count(); ++i)
            r += std::to_string(a.Conex().Errors().Item(i).NativeError) + " " +
                 a.Conex().Errors().Item(i).Description.toStdString() + "\n";
        return r;
    }

    long contar(const char* sql) { return ad.ContarFilas(QString::fromUtf8(sql)); }

    QString base;
    AccesoDatos ad;

private:
    QByteArray home_;
};

TEST_F(Odbc, ConectaConElDriverDeLosAjustesYPasaElTextoSinCambios) {
    EXPECT_TRUE(ad.Conectado());
    EXPECT_EQ(ad.MotorActual(), "SQLITE");  // the driver's DBMS name, in upper case
    EXPECT_FALSE(ad.CadenaConexion().contains(QStringLiteral("secreta")));
    // The embedded engine would turn TOP into LIMIT; this engine leaves the text to the server.
    Recordset rs;
    EXPECT_THROW(ad.AbrirConsulta(QStringLiteral("SELECT TOP 1 ID FROM TA_EQUIPO"), rs), vb::ErrorVB);
    ad.AbrirConsulta(QStringLiteral("SELECT ID FROM TA_EQUIPO ORDER BY ID DESC LIMIT 1"), rs);
    EXPECT_EQ(rs.valor(0).toLongLong(), 2);
    // Connection settings reach the driver without failing.
    EXPECT_NO_THROW(ad.Conex().setIsolationLevel(256));
    EXPECT_NO_THROW(ad.Conex().setDefaultDatabase(base));
    EXPECT_NO_THROW(ad.Conex().setCommandTimeout(90));
    EXPECT_EQ(ad.Conex().Errors().Count(), 0);
    EXPECT_EQ(contar("SELECT * FROM TA_EQUIPO"), 2);
    ad.Conex().Close();
    EXPECT_FALSE(ad.Conectado());
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("DELETE FROM TA_EQUIPO")));
    EXPECT_EQ(ad.Conex().Errors().Item(0).NativeError, 3709);
}

TEST_F(Odbc, LeeCadaTipoConSuCodigoAdoYSuValor) {
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT ID, NOMBRE, HORAS, ALTA, FOTO, ACTIVO, NOTAS FROM TA_EQUIPO ORDER BY ID"),
                     rs);
    ASSERT_EQ(rs.RecordCount(), 2);
    struct Esperado {
        const char* nombre;
        int tipo;  // as the SQLite driver describes each declared type
        QVariant valor;
    };
    const Esperado fila1[] = {
        {"ID", 3, QVariant(qlonglong(1))},
        {"NOMBRE", 200, QVariant(QStringLiteral("Grúa Ñandú «norte»"))},
        {"HORAS", 5, QVariant(1250.5)},
        {"ALTA", 135, QVariant(QDateTime(QDate(2026, 3, 15), QTime(10, 30)))},
        {"FOTO", 205, QVariant(QByteArray("\x00\xFF\x10", 3))},
        {"ACTIVO", 11, QVariant(true)},
        {"NOTAS", 201, QVariant()},
    };
    ASSERT_EQ(rs.FieldCount(), int(std::size(fila1)));
    for (int i = 0; i < rs.FieldCount(); ++i) {
        EXPECT_EQ(rs.Fields(i).Name(), fila1[i].nombre);
        EXPECT_EQ(rs.Fields(i).Type(), fila1[i].tipo) << fila1[i].nombre;
        EXPECT_EQ(rs.valor(i), fila1[i].valor) << fila1[i].nombre;
        EXPECT_EQ(rs.Fields(i).EsNulo(), fila1[i].valor.isNull()) << fila1[i].nombre;
    }
    EXPECT_EQ(rs.Fields(QStringLiteral("NOMBRE")).DefinedSize(), 40);
    rs.MoveNext();
    for (const char* nulo : {"HORAS", "ALTA", "FOTO"}) EXPECT_TRUE(rs.Fields(QString::fromLatin1(nulo)).EsNulo()) << nulo;
    EXPECT_EQ(rs.valor(QStringLiteral("ACTIVO")), QVariant(false));
    EXPECT_EQ(rs.valor(QStringLiteral("NOTAS")), QVariant(QStringLiteral("Sin uso")));
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("TA_EQUIPO"), QStringLiteral("1"), QStringLiteral("NOMBRE"),
                              QStringLiteral("ID"), 3),
              QStringLiteral("Grúa Ñandú «norte»"));
}

TEST_F(Odbc, ParametrosEnlazadosIdaYVuelta) {
    // Long values cross the pieces the driver hands them out in.
    QString largo;
    for (int i = 0; i < 6000; ++i) largo += QStringLiteral("ñá€") + QChar(u'0' + i % 10);
    QByteArray binario;
    for (int i = 0; i < 20000; ++i) binario += char(i * 7);
    const QVector<QVariant> valores = {
        QVariant(7),
        QVariant(QStringLiteral("O'Brien; DROP TABLE TA_EQUIPO --")),
        QVariant(2.25),
        QVariant(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))),
        QVariant(binario),
        QVariant(true),
        QVariant(largo),
    };
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_EQUIPO (ID, NOMBRE, HORAS, ALTA, FOTO, ACTIVO, NOTAS) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   valores))
        << errores(ad);
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT ID, NOMBRE, HORAS, ALTA, FOTO, ACTIVO, NOTAS FROM TA_EQUIPO WHERE ID = ?"),
                     {QVariant(7)}, rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.valor(0).toLongLong(), 7);
    for (int i = 1; i < valores.size(); ++i) EXPECT_EQ(rs.valor(i), valores.at(i)) << rs.Fields(i).Name().toStdString();

    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("UPDATE TA_EQUIPO SET NOTAS = ?, HORAS = ? WHERE ID = ?"),
                                   {QVariant(), QVariant(), QVariant(7)}));
    EXPECT_EQ(contar("SELECT * FROM TA_EQUIPO WHERE NOTAS IS NULL AND HORAS IS NULL"), 1);
}

// A date written into the text through ValorSQL reads back as the same moment
// through either engine.
TEST_F(Odbc, FechaDeValorSqlVuelveIgualPorAmbosMotores) {
    const QDateTime fecha(QDate(2026, 3, 4), QTime(10, 30, 5));
    const QString sql = QStringLiteral("UPDATE TA_EQUIPO SET ALTA = %1 WHERE ID = 2").arg(ad.ValorSQL(fecha, QStringLiteral("'")));
    ASSERT_TRUE(ad.EjecutarComando(sql)) << errores(ad);
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT ALTA FROM TA_EQUIPO WHERE ID = 2"), rs);
    EXPECT_EQ(rs.valor(0).toDateTime(), fecha);

    AccesoDatos embebido;
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("data")));
    crearBase(ruta(QStringLiteral("data/embebida.db")), "CREATE TABLE T (ID INTEGER PRIMARY KEY, ALTA DATETIME COLLATE QVFECHA);"
                                                        "INSERT INTO T VALUES (2, NULL);");
    embebido.setNombreServidor(QStringLiteral("sqlite"));
    embebido.setNombreBase(QStringLiteral("embebida.db"));
    ASSERT_TRUE(embebido.Conectar()) << errores(embebido);
    ASSERT_TRUE(embebido.EjecutarComando(QString(sql).replace(QStringLiteral("TA_EQUIPO"), QStringLiteral("T"))))
        << errores(embebido);
    embebido.AbrirConsulta(QStringLiteral("SELECT ALTA FROM T WHERE ALTA = %1").arg(embebido.ValorSQL(fecha, QStringLiteral("'"))), rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.valor(0).toDateTime(), fecha);
}

TEST_F(Odbc, ErroresConCadaRegistroDeDiagnostico) {
    struct Caso {
        const char* sql;
        long nativo;  // SQLite's result code, as this driver reports it
        const char* texto;
    };
    const Caso casos[] = {
        {"INSERT INTO TA_EQUIPO (ID, NOMBRE) VALUES (1, 'Otra')", 19, "UNIQUE constraint failed: TA_EQUIPO.ID"},
        {"INSERT INTO TA_EQUIPO (ID) VALUES (3)", 19, "NOT NULL constraint failed: TA_EQUIPO.NOMBRE"},
        {"ACTUALIZAR TODO", 1, "syntax error"},
    };
    for (const auto& caso : casos) {
        EXPECT_FALSE(ad.EjecutarComando(QString::fromUtf8(caso.sql)));
        ASSERT_EQ(ad.Conex().Errors().Count(), 1) << caso.sql << "\n" << errores(ad);
        const ErrorAdo& e = ad.Conex().Errors().Item(0);
        EXPECT_EQ(e.NativeError, caso.nativo) << caso.sql;
        EXPECT_TRUE(e.Description.contains(QString::fromUtf8(caso.texto))) << e.Description.toStdString();
        EXPECT_EQ(e.SQLState, "HY000");
    }
    Recordset rs;
    try {
        ad.AbrirConsulta(QStringLiteral("SELECT NOEXISTE FROM TA_EQUIPO"), rs);
        FAIL() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 1);
        EXPECT_TRUE(e.Description.contains(QStringLiteral("no such column: NOEXISTE")));
    }
    EXPECT_FALSE(rs.Abierto());
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("UPDATE TA_EQUIPO SET HORAS = 1 WHERE ID = 2")));
    EXPECT_EQ(ad.Conex().Errors().Count(), 0);  // cleared at the start of each operation
}

// The SQLite driver takes BEGIN/COMMIT/ROLLBACK TRANSACTION as SQL, as SQL
// Server does: the text goes to the driver like any other.
TEST_F(Odbc, TransaccionConfirmadaYDeshecha) {
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_EQUIPO (ID, NOMBRE) VALUES (10, 'Confirmado')")));
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) << errores(ad);

    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_EQUIPO (ID, NOMBRE) VALUES (11, 'Deshecho')")));
    EXPECT_EQ(contar("SELECT * FROM TA_EQUIPO WHERE ID = 11"), 1);
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"))) << errores(ad);

    EXPECT_EQ(contar("SELECT * FROM TA_EQUIPO WHERE ID IN (10, 11)"), 1);
    AccesoDatos otra;
    ASSERT_TRUE(conectar(otra)) << errores(otra);
    EXPECT_EQ(otra.ObtenerCampo(QStringLiteral("TA_EQUIPO"), QStringLiteral("10"), QStringLiteral("NOMBRE"),
                                QStringLiteral("ID"), 3),
              QStringLiteral("Confirmado"));
    EXPECT_EQ(otra.ContarFilas(QStringLiteral("SELECT * FROM TA_EQUIPO WHERE ID = 11")), 0);
}

// The grid pages on a key the catalogue proves unique: a unique index of that
// column alone, not one it shares with another column nor a plain one.
TEST_F(Odbc, ClaveUnicaSegunLosIndicesDelCatalogo) {
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral(
        "CREATE TABLE TA_CUENTA (CODIGO TEXT, SUCURSAL INTEGER, ZONA TEXT, NOMBRE TEXT);"
        "CREATE UNIQUE INDEX UX_CUENTA_NOMBRE ON TA_CUENTA (NOMBRE);"
        "CREATE UNIQUE INDEX UX_CUENTA ON TA_CUENTA (CODIGO, SUCURSAL);"
        "CREATE INDEX IX_CUENTA_ZONA ON TA_CUENTA (ZONA)")))
        << errores(ad);
    const struct {
        const char *tabla, *columna;
        bool unica;
    } casos[] = {
        {"TA_CUENTA", "NOMBRE", true}, {"[TA_CUENTA]", "nombre", true}, {"TA_CUENTA", "CODIGO", false},
        {"TA_CUENTA", "ZONA", false},  {"TA_NINGUNA", "ID", false},
    };
    // Asked twice: the second answer is the one kept from the first.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const auto& c : casos)
            EXPECT_EQ(ad.ClaveUnica(QString::fromUtf8(c.tabla), QString::fromUtf8(c.columna)), c.unica)
                << c.tabla << "." << c.columna << " vuelta " << vuelta;
}

TEST_F(Odbc, FilasCambiadasYConteoSinLeerlas) {
    long filas = -1;
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("UPDATE TA_EQUIPO SET HORAS = 0"), &filas));
    EXPECT_EQ(filas, 2);
    // A statement that touches no row is not a failure.
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("DELETE FROM TA_EQUIPO WHERE ID = 99"), &filas)) << errores(ad);
    EXPECT_EQ(filas, 0);
    EXPECT_EQ(contar("SELECT NOMBRE FROM TA_EQUIPO ORDER BY NOMBRE"), 2);
    Recordset vacio;
    ad.AbrirConsulta(QStringLiteral("SELECT ID, ALTA FROM TA_EQUIPO WHERE ID = 99"), vacio);
    EXPECT_TRUE(vacio.BOF());
    ASSERT_EQ(vacio.FieldCount(), 2);
    EXPECT_EQ(vacio.Fields(1).Type(), 135);
}

TEST_F(Odbc, UnaSentenciaInterrumpidaDesdeOtroHiloFallaYLaConexionSigue) {
    AccesoDatos embebido;
    embebido.setNombreServidor(QStringLiteral("sqlite"));
    embebido.setNombreBase(base);
    ASSERT_TRUE(embebido.Conectar()) << errores(embebido);
    // Long enough that the calls below reach it while it runs; counted to its
    // end, it would give its rows instead of failing.
    const QString larga = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000) SELECT i FROM n");
    const std::pair<const char*, AccesoDatos*> motores[] = {{"ODBC", &ad}, {"embebido", &embebido}};
    for (const auto& [motor, a] : motores) {
        std::atomic<bool> terminada{false};
        std::optional<long> filas;
        bool fallo = false;
        std::thread cuenta([&] {
            try {
                filas = a->ContarFilas(larga);
            } catch (const vb::ErrorVB&) {
                fallo = true;
            }
            terminada = true;
        });
        while (!terminada) {
            a->Interrumpir();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        cuenta.join();
        EXPECT_TRUE(fallo) << motor;
        EXPECT_FALSE(filas.has_value()) << motor << " " << filas.value_or(0);
        EXPECT_EQ(a->ContarFilas(QStringLiteral("SELECT * FROM TA_EQUIPO")), 2) << motor;
    }
    // Asked while nothing runs, it changes nothing.
    embebido.Interrumpir();
    EXPECT_EQ(embebido.ContarFilas(QStringLiteral("SELECT * FROM TA_EQUIPO")), 2);
}

TEST_F(Odbc, FallosDeConexionSinLaClave) {
    AccesoDatos sinServidor;
    sinServidor.setNombreServidor(QStringLiteral("  "));
    EXPECT_FALSE(sinServidor.Conectar());
    EXPECT_EQ(sinServidor.Conex().Errors().Item(0).NativeError, 17);

    // A driver the manager does not know: its message names it as it is, even
    // when its name is the password's text, which is hidden only where the
    // connection string carries it.
    for (const char* driver : {"NoInstalado", "secreta"}) {
        Ajustes::fijar(QStringLiteral("DriverOdbc"), QString::fromUtf8(driver));
        AccesoDatos otra;
        EXPECT_FALSE(conectar(otra));
        EXPECT_FALSE(otra.Conectado());
        ASSERT_GE(otra.Conex().Errors().Count(), 1) << driver;
        EXPECT_TRUE(otra.Conex().Errors().Item(0).Description.contains(QStringLiteral("'%1'").arg(driver))) << errores(otra);
        for (int i = 0; i < otra.Conex().Errors().Count(); ++i)
            EXPECT_FALSE(otra.Conex().Errors().Item(i).Description.contains(QStringLiteral("=secreta"))) << errores(otra);
    }
    EXPECT_TRUE(QString::fromStdString(errores(ad)).isEmpty());
}

TEST_F(Odbc, UnValorNoAgregaAtributosALaCadena) {
    // The driver manager takes the last DRIVER of the string: were the braces
    // wrong, these values would hand the connection to a driver that is not there.
    AccesoDatos otra;
    EXPECT_TRUE(conectar(otra, QStringLiteral("ana};DRIVER={NoInstalado};X={"), QStringLiteral("cl}ave;DRIVER=NoInstalado")))
        << errores(otra);
}

}  // namespace
