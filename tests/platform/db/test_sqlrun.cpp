// The command-line runner, as a process on a database file.

#include "tests/platform/db/BaseDePrueba.h"

#include <QProcess>

namespace {

// Runs the command-line program as a child process and checks its exit code and printed text.
// SetUp() makes a two-row database, and correr() passes the path plus either a statement as an
// argument or a batch through standard input. Only standard output is kept, so error lines are
// expected there as well.
struct Corrida {
    int estado;
    QString salida;
};

class SqlRun : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        base = ruta(QStringLiteral("base.db"));
        crearBase(base, "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE NVARCHAR(20) COLLATE QVTEXTO, "
                        "F DATETIME COLLATE QVFECHA, IMPORTE DECIMAL(10,2));"
                        "INSERT INTO T VALUES (1, 'Ana', '2026-03-15 10:00:00', 12.5), (2, NULL, NULL, NULL);");
    }

    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    Corrida correr(const QStringList& argumentos, const QByteArray& entrada = QByteArray()) {
        QProcess p;
        p.start(QStringLiteral(ORV_SQLRUN), argumentos);
        EXPECT_TRUE(p.waitForStarted());
        p.write(entrada);
        // Marks the end of the input; a program reading a batch until then would otherwise keep
        // waiting.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished());
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    }

    QString base;
};

TEST_F(SqlRun, SelectImprimeCabeceraYFilas) {
    const Corrida c = correr({base, QStringLiteral("select top 5 ID, NOMBRE, F, IMPORTE from T with(nolock) order by ID")});
    EXPECT_EQ(c.estado, 0);
    EXPECT_EQ(c.salida, "ID(3)\tNOMBRE(202)\tF(135)\tIMPORTE(131)\n"
                        "1\tAna\t2026-03-15 10:00:00\t12.5\n"
                        "2\tNULL\tNULL\tNULL\n");
}

TEST_F(SqlRun, LoteDesdeLaEntradaConSusErrores) {
    // The second INSERT repeats key 1 and fails, yet the DELETE after it still runs: rows 1 and 3
    // remain, while the exit code reports the failure.
    const Corrida c = correr({base}, "INSERT INTO T (ID, NOMBRE) VALUES (3, 'Luis')\r\nINSERT INTO T (ID) VALUES (1)\r\n"
                                     "DELETE T WHERE ID = 2");
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.salida.startsWith(QStringLiteral("ERROR 2627 "))) << c.salida.toStdString();
    EXPECT_TRUE(c.salida.contains(QStringLiteral("\nERROR 3621 ")));
    const Corrida despues = correr({base, QStringLiteral("SELECT ID FROM T ORDER BY ID")});
    EXPECT_EQ(despues.salida, "ID(3)\n1\n3\n");
}

TEST_F(SqlRun, ArchivoInexistenteEsUnError) {
    const Corrida c = correr({ruta(QStringLiteral("falta.db")), QStringLiteral("SELECT 1")});
    EXPECT_EQ(c.estado, 1);
    EXPECT_TRUE(c.salida.startsWith(QStringLiteral("ERROR 4060 ")));
    // SQLite creates a missing file by default when it opens one, so a mistyped path must not
    // leave an empty database behind.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("falta.db"))));
}

}  // namespace
