// The data-access component on the embedded engine: connecting, reading
// recordsets with their ADO types, and the error collection.

#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>
#include <QDir>

namespace {

// Runs the data-access component against a small SQLite file and checks that it answers as an ADO
// connection to SQL Server would: field types and sizes, native error numbers and the error
// collection. The base fixture builds data/prueba.db from this schema and connects ad to it before
// each test, so changes made by one test do not reach the next. The parent and child tables supply
// a reference, a unique code, NOT NULL columns and one column for each declared type under test,
// and the single child row holds the values read back.
const char* kEsquema = R"(
CREATE TABLE TA_PADRE (ID INTEGER PRIMARY KEY, NOMBRE NVARCHAR(30) COLLATE QVTEXTO NOT NULL);
CREATE TABLE TA_HIJO (ID INTEGER PRIMARY KEY, PADRE INTEGER NOT NULL REFERENCES TA_PADRE(ID),
  CODIGO VARCHAR(25) COLLATE QVTEXTO UNIQUE, DETALLE TEXT(40) COLLATE QVTEXTO, NOTAS TEXT,
  FECHA DATETIME COLLATE QVFECHA, HORAS DECIMAL(10,2), IMPORTE MONEY, ACTIVO BIT);
INSERT INTO TA_PADRE VALUES (1, 'Uno');
INSERT INTO TA_HIJO VALUES (1, 1, '                        1', 'Cambio de aceite', NULL, '2026-03-15 10:30:00', 2.5, 10, 1);
)";

class AccesoDatosPrueba : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
};

TEST_F(AccesoDatosPrueba, ConectaAlArchivoDeDataYNombraElMotor) {
    EXPECT_TRUE(ad.Conectado());
    EXPECT_EQ(ad.MotorActual(), "SQLITE");
    EXPECT_EQ(ad.Motor(), "SQLITE");
    // Motor() repeats what was set, while MotorActual() reports the engine of the open connection,
    // and is therefore empty after the close below.
    ad.setMotor(QStringLiteral("ORACLE"));
    EXPECT_EQ(ad.Motor(), "ORACLE");
    EXPECT_EQ(ad.MotorActual(), "SQLITE");
    ad.Conex().Close();
    EXPECT_FALSE(ad.Conectado());
    EXPECT_EQ(ad.MotorActual(), "");
}

TEST_F(AccesoDatosPrueba, ConectaDesdeLaCadenaSinGuardarLaClave) {
    AccesoDatos otro;
    // The blanks and the empty first piece must be tolerated, and the base name is given without
    // its .db extension.
    ASSERT_TRUE(otro.Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=prueba; @usuario=ANA; @Password=secreta;")))
        << errores();
    EXPECT_EQ(otro.NombreUsuario(), "ANA");
    EXPECT_EQ(otro.ClaveUsuario(), "secreta");
    // The string handed back is tidied and has no password, although ClaveUsuario() still holds it
    // in memory.
    EXPECT_EQ(otro.CadenaConexion(), "@server=sqlite;@dbname=prueba;@usuario=ANA;");
    AccesoDatos tercero;
    // The string without the password must be enough to connect again.
    EXPECT_TRUE(tercero.Conectar(false, 3, otro.CadenaConexion()));
}

TEST_F(AccesoDatosPrueba, ArchivoInexistenteNoSeCreaYExplicaPorque) {
    AccesoDatos otro;
    otro.setNombreServidor(QStringLiteral("sqlite"));
    otro.setNombreBase(QStringLiteral("falta.db"));
    EXPECT_FALSE(otro.Conectar());
    EXPECT_FALSE(otro.Conectado());
    ASSERT_EQ(otro.Conex().Errors().Count(), 1);
    EXPECT_TRUE(otro.Conex().Errors().Item(0).Description.contains(QStringLiteral("no existe el archivo")));
    // SQLite creates a missing file on opening by default, so a mistyped name would otherwise
    // leave an empty database behind.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("data/falta.db"))));
}

TEST_F(AccesoDatosPrueba, EstadisticasEsElArchivoJuntoALaBasePrincipal) {
    const QString otraCarpeta = ruta(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(otraCarpeta));
    crearBase(otraCarpeta + QStringLiteral("/principal.db"), "CREATE TABLE X (A INT);");
    crearBase(otraCarpeta + QStringLiteral("/QV_ESTADISTICAS.db"), "CREATE TABLE TA_CONFIGURACION (CLAVE TEXT);");
    AccesoDatos principal;
    // This must connect before the statistics base: it is the latest main base, and its folder is
    // where the bare name QV_ESTADISTICAS is then looked up. The fixture's own folder has no such
    // file.
    ASSERT_TRUE(principal.Conectar(false, 3, QStringLiteral("@server=sqlite;@dbname=") + otraCarpeta + "/principal.db;"));
    AccesoDatos estadisticas;
    ASSERT_TRUE(estadisticas.Conectar(false, 3, QStringLiteral("@server=SQLITE;@dbname=QV_ESTADISTICAS;@usuario=est;")));
    Recordset rs;
    // The table exists only in the statistics file, so a query that does not throw proves that the
    // right file was opened.
    EXPECT_NO_THROW(estadisticas.AbrirConsulta(QStringLiteral("SELECT * FROM TA_CONFIGURACION"), rs));
}

TEST_F(AccesoDatosPrueba, PedirLoginUsaElDialogoInstaladoYSuCancelacion) {
    AccesoDatos otro;
    // The login function is static and shared by all AccesoDatos objects, so it is replaced
    // between the cases and left empty at the end.
    AccesoDatos::fijarPedirLogin([](DatosLogin& d) {
        d.servidor = QStringLiteral("sqlite");
        d.base = QStringLiteral("prueba.db");
        d.usuario = QStringLiteral("ANA");
        return true;
    });
    EXPECT_TRUE(otro.Conectar(true));
    EXPECT_EQ(otro.NombreUsuario(), "ANA");
    AccesoDatos::fijarPedirLogin([](DatosLogin&) { return false; });
    AccesoDatos cancelado;
    // A cancelled login and a missing dialog both make Conectar() fail with one error in the
    // collection.
    EXPECT_FALSE(cancelado.Conectar(true));
    EXPECT_EQ(cancelado.Conex().Errors().Count(), 1);
    AccesoDatos::fijarPedirLogin({});
    AccesoDatos sinDialogo;
    EXPECT_FALSE(sinDialogo.Conectar(true));
    EXPECT_EQ(sinDialogo.Conex().Errors().Count(), 1);
}

TEST_F(AccesoDatosPrueba, TiposAdoYValoresDeLosCampos) {
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT ID, CODIGO, DETALLE, NOTAS, FECHA, HORAS, IMPORTE, ACTIVO, "
                                    "ID * 2 AS DOBLE, HORAS / 2 AS MITAD, 'x' AS LETRA FROM TA_HIJO"),
                     rs);
    ASSERT_FALSE(rs.BOF());
    struct Esperado {
        const char* nombre;
        int tipo;
        int tamano;
    };
    // The numbers are ADO type codes: for example 3 is an integer, 200 a varchar, 202 an nvarchar,
    // 135 a timestamp and 11 a boolean. Sizes come from the declaration, such as 25 for
    // VARCHAR(25), and computed columns have no declared size, so they give 0.
    const Esperado esperados[] = {
        {"ID", 3, 4},       {"CODIGO", 200, 25}, {"DETALLE", 202, 40}, {"NOTAS", 201, 0},
        {"FECHA", 135, 16}, {"HORAS", 131, 10},  {"IMPORTE", 6, 8},    {"ACTIVO", 11, 2},
        {"DOBLE", 3, 0},    {"MITAD", 5, 0},     {"LETRA", 202, 0},
    };
    ASSERT_EQ(rs.FieldCount(), int(std::size(esperados)));
    for (int i = 0; i < rs.FieldCount(); ++i) {
        EXPECT_EQ(rs.Fields(i).Name(), esperados[i].nombre);
        EXPECT_EQ(rs.Fields(i).Type(), esperados[i].tipo) << esperados[i].nombre;
        EXPECT_EQ(rs.Fields(i).DefinedSize(), esperados[i].tamano) << esperados[i].nombre;
    }
    // Fields are found whatever the case of the name: fecha finds FECHA.
    EXPECT_EQ(rs.Fields(QStringLiteral("fecha")).Value().toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    EXPECT_EQ(rs.Fields(QStringLiteral("Activo")).Value(), QVariant(true));
    EXPECT_TRUE(rs.Fields(QStringLiteral("NOTAS")).EsNulo());
    EXPECT_EQ(rs.valor(QStringLiteral("codigo")).toString(), QStringLiteral("                        1"));
    // HORAS is 2.5, so its half is 1.25; integer division would have lost the fraction.
    EXPECT_DOUBLE_EQ(rs.valor(QStringLiteral("MITAD")).toDouble(), 1.25);
}

// Dates are built once per distinct value of a column; each row still gets its own.
TEST_F(AccesoDatosPrueba, FechasRepetidasYDistintasDeUnaColumna) {
    // Row 2 writes the same moment as row 1 in day/month/year form, row 3 is one second later, row
    // 4 repeats row 1 and row 5 is null. A value reused for the wrong row would show up in the
    // joined list.
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral(
        "INSERT INTO TA_HIJO (ID, PADRE, FECHA) VALUES (2, 1, '15/03/2026 10:30'), (3, 1, '2026-03-15 10:30:01'), "
        "(4, 1, '2026-03-15 10:30:00'), (5, 1, NULL)")))
        << errores();
    EXPECT_EQ(columna(QStringLiteral("SELECT FECHA FROM TA_HIJO ORDER BY ID")),
              "2026-03-15 10:30:00|2026-03-15 10:30:00|2026-03-15 10:30:01|2026-03-15 10:30:00|NULL");
}

// Milliseconds written, whether in the text or bound, are read back.
TEST_F(AccesoDatosPrueba, FechasConservanSusMilisegundos) {
    const QDateTime enlazada(QDate(2026, 3, 16), QTime(8, 5, 7, 125));
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_HIJO (ID, PADRE, FECHA) VALUES (2, 1, '2026-03-15 10:30:00.250')")))
        << errores();
    // The date is bound as a parameter here, while the row before carries it inside the SQL text;
    // both ways must keep the milliseconds.
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_HIJO (ID, PADRE, FECHA) VALUES (3, 1, ?)"), {enlazada}))
        << errores();
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT FECHA FROM TA_HIJO WHERE ID IN (2, 3) ORDER BY ID"), rs);
    EXPECT_EQ(rs.valor(0).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0, 250)));
    rs.MoveNext();
    EXPECT_EQ(rs.valor(0).toDateTime(), enlazada);
}

TEST_F(AccesoDatosPrueba, ResultadoVacioConservaSusCampos) {
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("SELECT CODIGO, FECHA FROM TA_HIJO WHERE ID = 99"), rs);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    ASSERT_EQ(rs.FieldCount(), 2);
    // With no row to look at, the type must come from the column's declaration.
    EXPECT_EQ(rs.Fields(1).Type(), 135);
}

TEST_F(AccesoDatosPrueba, ErroresConLosNumerosDelServidor) {
    struct Caso {
        const char* sql;
        long nativo;
    };
    // The numbers are SQL Server's: 2627 for a duplicate key, 515 for a null in a NOT NULL column,
    // 547 for a broken reference, 207 for an unknown column, 208 for an unknown table, 102 for a
    // syntax error and 245 for a failed conversion. The second case differs from the stored code
    // only by trailing blanks, which do not make it a different code.
    const Caso casos[] = {
        {"INSERT INTO TA_PADRE VALUES (1, 'Otro')", 2627},
        {"INSERT INTO TA_HIJO (ID, PADRE, CODIGO) VALUES (5, 1, '                        1  ')", 2627},
        {"INSERT INTO TA_PADRE (ID) VALUES (2)", 515},
        {"INSERT INTO TA_HIJO (ID, PADRE) VALUES (6, 77)", 547},
        {"UPDATE TA_PADRE SET NOEXISTE = 1", 207},
        {"DELETE FROM TA_NOEXISTE", 208},
        {"ACTUALIZAR TODO", 102},
        {"SELECT CONVERT(int, 'doce')", 245},
    };
    for (const auto& caso : casos) {
        EXPECT_FALSE(ad.EjecutarComando(QString::fromUtf8(caso.sql)));
        // At least one, because some failures add a second entry; the first is the one that
        // carries the cause.
        ASSERT_GE(ad.Conex().Errors().Count(), 1) << caso.sql;
        EXPECT_EQ(primerNativo(), caso.nativo) << caso.sql << "\n" << errores();
        EXPECT_FALSE(ad.Conex().Errors().Item(0).Description.isEmpty());
    }
    EXPECT_TRUE(ad.EjecutarComando(QStringLiteral("UPDATE TA_PADRE SET NOMBRE = 'Uno'")));
    EXPECT_EQ(ad.Conex().Errors().Count(), 0);  // cleared at the start of each operation
}

TEST_F(AccesoDatosPrueba, ViolacionDeClaveTerminaLaInstruccionComoElServidor) {
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_PADRE VALUES (1, 'Otro')")));
    ASSERT_EQ(ad.Conex().Errors().Count(), 2);
    // As on SQL Server, the violation itself comes first and 3621, the statement has been
    // terminated, follows it.
    EXPECT_EQ(ad.Conex().Errors().Item(1).NativeError, 3621);
}

TEST_F(AccesoDatosPrueba, AbrirConsultaLevantaElErrorYLoDejaEnLaColeccion) {
    Recordset rs;
    // A try block instead of EXPECT_THROW, because the number inside the exception is checked too;
    // FAIL() catches the case where nothing is thrown.
    try {
        ad.AbrirConsulta(QStringLiteral("SELECT NOEXISTE FROM TA_PADRE"), rs);
        FAIL() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 207);
    }
    EXPECT_EQ(primerNativo(), 207);
    EXPECT_FALSE(rs.Abierto());
    ad.Conex().Close();
    // On a closed connection AbrirConsulta() throws, while EjecutarComando() returns false and
    // leaves the reason in the collection.
    EXPECT_THROW(ad.AbrirConsulta(QStringLiteral("SELECT 1"), rs), vb::ErrorVB);
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("DELETE FROM TA_PADRE")));
    // 3709 is ADO's own number for using a connection that is closed or invalid, not one from the
    // server.
    EXPECT_EQ(primerNativo(), 3709);
}

}  // namespace
