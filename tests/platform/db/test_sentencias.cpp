// SQL Server text through the component on the embedded engine gives what
// the server would: the grid's page and count statements, the core's reads,
// the server's functions, text and date comparison.

#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>

namespace {

// Gives the database its starting tables. The fixture hands this text over through esquema(), and
// the tests then send statements through ad, reading answers back as a Recordset, as columna()'s
// values joined by '|', or as the error number from primerNativo(). T1 starts empty, so a test
// that needs its rows calls llenarT1() first, and the expected values are worked out from the same
// row numbers. Codes in V_TA_TAREAS are padded on the left to four characters, which the expected
// texts keep.
const char* kEsquema = R"(
CREATE TABLE T1 (CODIGO VARCHAR(25) COLLATE QVTEXTO PRIMARY KEY, DETALLE NVARCHAR(60) COLLATE QVTEXTO,
  HORAS DECIMAL(10,2), FECHA DATETIME COLLATE QVFECHA, ACTIVO INT);
CREATE TABLE AUX_ERR (ID INTEGER PRIMARY KEY, FECHA VARCHAR(20) COLLATE QVTEXTO, ERROR INT);
INSERT INTO AUX_ERR VALUES (1, '01/02/26 10:00', 2627), (2, '01/02/26 11:00', 515);
CREATE TABLE V_TA_TAREAS (IDTAREA CHAR(4) COLLATE QVTEXTO PRIMARY KEY, DESCRIPCION VARCHAR(40) COLLATE QVTEXTO,
  HABILITARPARA VARCHAR(10) COLLATE QVTEXTO);
INSERT INTO V_TA_TAREAS VALUES ('   1', 'Llamar', 'SNS'), ('   2', 'Visitar', 'SSS'), ('   3', 'Cobrar', 'nss');
)";

class Sentencias : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }

    // 130 rows; every tenth inactive, every third with "ABC" in its detail.
    void llenarT1() {
        // The transaction opens in this batch and is committed by a separate command, so it has to
        // stay open on the connection between the two calls. Statements are separated by bare
        // carriage returns, with no semicolons.
        QString lote = QStringLiteral("BEGIN TRANSACTION \r\r");
        for (int i = 1; i <= 130; ++i) {
            lote += QStringLiteral("\rINSERT INTO T1 (CODIGO,DETALLE,HORAS,FECHA,ACTIVO) VALUES ('%1','%2',%3,'%4',%5)")
                        .arg(i, 25)
                        .arg(i % 3 == 0 ? QStringLiteral("Trabajo ABC %1").arg(i) : QStringLiteral("Trabajo %1").arg(i))
                        .arg(i * 0.25)
                        .arg(QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy")))
                        .arg(i % 10 == 0 ? 0 : 1);
        }
        ASSERT_TRUE(ad.EjecutarComando(lote + u'\r')) << errores();
        ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) << errores();
    }

    // The codes the page test expects, built with the same padding and the same rule for inactive
    // rows as llenarT1(); changing one means changing the other. 130 rows less 13 inactive leave
    // 117.
    QStringList codigosActivos() {
        QStringList r;
        for (int i = 1; i <= 130; ++i)
            if (i % 10 != 0) r << QStringLiteral("%1").arg(i, 25);
        // Padding on the left makes text order equal numeric order: without it "10" would sort
        // before "2".
        r.sort();
        return r;
    }
};

TEST_F(Sentencias, PaginaDeLaGrillaDevuelveLasFilas51a100EnOrden) {
    llenarT1();
    Recordset rs;
    // The innermost TOP 50 picks the codes of the first page, NOT IN removes them, and the next
    // TOP 50 takes the second page. Both levels need the same filter and order, or pages would
    // overlap or skip rows.
    ad.AbrirConsulta(QStringLiteral(
        "SELECT  [Codigo] as [Nro], [Detalle], CONVERT(Decimal(10,2),[Horas]) AS [Horas], CONVERT(NVARCHAR,[Fecha],103) "
        "AS [Fecha], CODIGO  FROM (SELECT TOP 50 *  FROM T1 WHERE CODIGO NOT IN (SELECT TOP 50 CODIGO FROM T1 WHERE "
        "Activo=1   ORDER BY Codigo  )  and Activo=1   ORDER BY Codigo  ) AS Paginacion WHERE Activo=1   ORDER BY "
        "Codigo  "),
                     rs);
    ASSERT_EQ(rs.RecordCount(), 50);
    QStringList vistos;
    for (; !rs.EOF(); rs.MoveNext()) vistos << rs.valor(QStringLiteral("Nro")).toString();
    // Nine of every ten rows are active, so 45 come from 1 to 50 and five more from 51 to 55. The
    // page therefore runs from 56 to 111, and mid(50, 50) cuts the same slice from the expected
    // list.
    EXPECT_EQ(vistos, codigosActivos().mid(50, 50));
    rs.MoveFirst();
    // Position 0 is Nro, the padded code, which gives back the row number. For 56 the row must
    // hold 14 hours and the date 26/02/2026.
    const int i = rs.valor(0).toString().trimmed().toInt();
    // The types follow the expressions: the decimal conversion reports 131, the date turned into
    // NVARCHAR reports 202, and the plain VARCHAR column keeps 200 under its alias.
    EXPECT_EQ(rs.Fields(QStringLiteral("Horas")).Type(), 131);
    EXPECT_DOUBLE_EQ(rs.valor(QStringLiteral("Horas")).toDouble(), i * 0.25);
    EXPECT_EQ(rs.Fields(QStringLiteral("Fecha")).Type(), 202);
    EXPECT_EQ(rs.valor(QStringLiteral("Fecha")).toString(), QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(rs.Fields(QStringLiteral("Nro")).Type(), 200);
}

TEST_F(Sentencias, ConteoConCondicionDeBusqueda) {
    llenarT1();
    const QString conteo = QStringLiteral(
        "SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1  and  CONVERT(NVARCHAR,[Detalle]) LIKE '%abc%'");
    int esperado = 0;
    // There are 43 multiples of three up to 130, and 30, 60, 90 and 120 are inactive, which leaves
    // 39. The pattern is in lower case while the rows hold "ABC", so a match that respected case
    // would find none.
    for (int i = 1; i <= 130; ++i) esperado += i % 3 == 0 && i % 10 != 0;
    Recordset rs;
    ad.AbrirConsulta(conteo, rs);
    EXPECT_EQ(rs.RecordCount(), esperado);
    EXPECT_EQ(ad.ContarFilas(conteo), esperado);
    EXPECT_EQ(ad.ContarFilas(QStringLiteral("SELECT Codigo as Nro,Detalle FROM T1 WHERE Activo=1 ORDER BY Codigo  ")), 117);
    // TOP limits what is counted: 5, not the 130 rows of the table.
    EXPECT_EQ(ad.ContarFilas(QStringLiteral("SELECT TOP 5 Codigo FROM T1 ORDER BY Codigo")), 5);
    // A closing remark must not swallow the count's own closing parenthesis.
    EXPECT_EQ(ad.ContarFilas(QStringLiteral("SELECT Codigo FROM T1 WHERE Activo=1 -- solo activos")), 117);
    // A failed count throws instead of returning a number that could pass for an empty result; the
    // native error remains readable afterwards.
    EXPECT_THROW(ad.ContarFilas(QStringLiteral("SELECT X FROM NADA")), vb::ErrorVB);
    EXPECT_EQ(primerNativo(), 208);
}

TEST_F(Sentencias, LecturasDelNucleoYFuncionesDelServidor) {
    llenarT1();
    EXPECT_EQ(columna(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) ")), "1");
    Recordset rs;
    ad.AbrirConsulta(QStringLiteral("select  getDate() as fecha"), rs);
    ASSERT_EQ(rs.Fields(QStringLiteral("fecha")).Type(), 135);
    // The server's clock is compared with local time, with two seconds allowed for the run itself.
    EXPECT_LE(qAbs(rs.valor(0).toDateTime().secsTo(QDateTime::currentDateTime())), 2);
    EXPECT_EQ(columna(QStringLiteral("SELECT CONVERT(NVARCHAR,[Fecha],103) AS [Fecha] FROM T1 WHERE CODIGO = '%1'")
                          .arg(5, 25)),
              "06/01/2026");
    // CHARINDEX must ignore case: 'N' is found in 'SNS' and in 'nss' but not in 'SSS'. ORDER BY 1
    // means the first column, not a constant.
    EXPECT_EQ(columna(QStringLiteral("SELECT IDTAREA FROM V_TA_TAREAS WHERE CHARINDEX('N',HABILITARPARA)>0 ORDER BY 1")),
              "   1|   3");
    // LEN leaves out trailing blanks, so 'Visitar' plus two blanks still measures 7.
    EXPECT_EQ(columna(QStringLiteral("SELECT LEN(DESCRIPCION + '  ') FROM V_TA_TAREAS WHERE IDTAREA = '   2'")), "7");
    // The + sign joins when both sides are text, while the sum below adds because one side is a
    // number: 1 + '2' is 3, not '12'.
    EXPECT_EQ(columna(QStringLiteral("SELECT 'Tarea ' + DESCRIPCION + N' (' + IDTAREA + ')' FROM V_TA_TAREAS WHERE IDTAREA = '   2'")),
              "Tarea Visitar (   2)");
    EXPECT_EQ(columna(QStringLiteral("SELECT 1 + '2'")), "3");
    EXPECT_EQ(columna(QStringLiteral("SELECT ISNULL(NULL, DESCRIPCION) FROM V_TA_TAREAS WHERE IDTAREA = '   2'")), "Visitar");
}

TEST_F(Sentencias, TextoSinDistinguirMayusculasNiBlancosFinales) {
    // The columns name no collation here, so the comparisons below depend on what the component
    // gives a plain varchar.
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral(
        "CREATE TABLE TA_USUARIOS (NOMBRE varchar(20) NOT NULL PRIMARY KEY, CLAVE varchar(20))\r\n"
        "INSERT INTO TA_USUARIOS VALUES ('abc', '1')\r\n"
        "INSERT INTO TA_USUARIOS VALUES ('Ábaco', '2')\r\n"
        "INSERT INTO TA_USUARIOS VALUES ('b', '3')")))
        << errores();
    EXPECT_EQ(columna(QStringLiteral("SELECT CLAVE FROM TA_USUARIOS WHERE NOMBRE = 'ABC '")), "1");
    // Á sorts as A, which puts "Ábaco" before "abc" at the third letter; by bytes it would come
    // last, after "b".
    EXPECT_EQ(columna(QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS ORDER BY NOMBRE")), "Ábaco|abc|b");
    // The primary key uses the same comparison as WHERE, so 'ABC ' collides with the stored 'abc'.
    EXPECT_FALSE(ad.EjecutarComando(QStringLiteral("INSERT INTO TA_USUARIOS VALUES ('ABC ', '4')")));
    EXPECT_EQ(primerNativo(), 2627);
    EXPECT_EQ(columna(QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE LIKE 'ÁB%'")), "Ábaco");
    // The left side is a function's result rather than a column, and must still compare without
    // regard to case. SQLite does not carry a column's collation through a function.
    EXPECT_EQ(columna(QStringLiteral("SELECT CLAVE FROM TA_USUARIOS WHERE LTRIM(NOMBRE) = 'ÁBACO'")), "2");
    EXPECT_EQ(columna(QStringLiteral("SELECT UPPER(NOMBRE) FROM TA_USUARIOS WHERE CLAVE = '2'")), "ÁBACO");
}

TEST_F(Sentencias, FechasDiaPrimeroSeGuardanIsoYSeComparanComoFechas) {
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral(
        "CREATE TABLE MV_EVENTOS (ID int IDENTITY(1,1) PRIMARY KEY, F datetime NOT NULL, NOTA nvarchar(20))\r"
        "INSERT INTO MV_EVENTOS (F, NOTA) VALUES ('14/03/2026 23:59:59', '14/03/2026')\r"
        "INSERT INTO MV_EVENTOS (F, NOTA) VALUES ('15/03/2026', 'b')\r"
        "INSERT INTO MV_EVENTOS (F, NOTA) VALUES ('02/04/2026 08:00', 'c')\r"
        "UPDATE MV_EVENTOS SET F = '01/01/2027' WHERE NOTA = 'c'")))
        << errores();
    // Compared as plain text, every stored value starting with "20" would be greater than
    // '15/03/2026' and the first row would appear too. As dates, 14/03 at 23:59:59 falls one
    // second short.
    EXPECT_EQ(columna(QStringLiteral("SELECT NOTA FROM MV_EVENTOS WHERE F >= '15/03/2026' ORDER BY F")), "b|c");
    EXPECT_EQ(columna(QStringLiteral("SELECT CAST(F AS TEXT) FROM MV_EVENTOS ORDER BY ID")),
              "2026-03-14 23:59:59|2026-03-15 00:00:00|2027-01-01 00:00:00");
    // The same kind of literal is left as written when its column is text; only the datetime
    // column changes it.
    EXPECT_EQ(columna(QStringLiteral("SELECT NOTA FROM MV_EVENTOS WHERE ID = 1")), "14/03/2026");
    Recordset rs;
    // @@IDENTITY still holds 3, the last ID inserted, after the UPDATE and the reads in between,
    // so this reads the row moved to 2027.
    ad.AbrirConsulta(QStringLiteral("SELECT F FROM MV_EVENTOS WHERE ID = @@IDENTITY"), rs);
    EXPECT_EQ(rs.Fields(0).Type(), 135);
    EXPECT_EQ(rs.valor(0).toDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
}

// Text cut anywhere, as a half-typed statement or a truncated script arrives,
// is the server's syntax error and never more.
TEST_F(Sentencias, TextoCortadoEsErrorDeSintaxis) {
    for (const char* cortado : {"CREATE TABLE T3 (A INT, B NVARCHAR(", "CREATE TABLE T3 (A INT, B NVARCHAR(MAX",
                                "ALTER TABLE T1 ADD", "EXEC QV_ENVIAR_MEMO_ADMIN @Desde =",
                                "EXEC QV_ENVIAR_MEMO_ADMIN 'a', 'b', 'c',", "INSERT INTO T1 (CODIGO, FECHA",
                                "INSERT INTO T1 (CODIGO, FECHA) VALUES ('x', ", "INSERT INTO T1 (CODIGO, FECHA) SELECT",
                                "UPDATE T1 SET FECHA =", "SELECT CONVERT(", "SELECT CONVERT(, 1)", "SELECT TOP (",
                                "DELETE T1 WHERE", "SELECT 'sin cerrar"}) {
        EXPECT_FALSE(ad.EjecutarComando(QString::fromUtf8(cortado))) << cortado;
        EXPECT_EQ(primerNativo(), 102) << cortado << ": " << errores();
    }
    const char* enteras[] = {
        "CREATE TABLE T3 (A INT IDENTITY(1,1) PRIMARY KEY, B NVARCHAR(MAX) COLLATE Modern_Spanish_CI_AS DEFAULT "
        "GETDATE(), C DECIMAL(10,2) NULL, CONSTRAINT PK PRIMARY KEY (A))",
        "EXEC QV_ENVIAR_MEMO_ADMIN @Desde = 'ana', @Para = 'luis', @Asunto = N'Hola', @Texto = 'x'",
        "INSERT INTO T1 (CODIGO, FECHA, HORAS) VALUES (N'x', '15/03/2026', CONVERT(decimal(10,2), 1.005))",
        "UPDATE T1 WITH (ROWLOCK) SET FECHA = '15/03/2026', HORAS = HORAS / 7 WHERE CODIGO IN "
        "(SELECT TOP 1 CODIGO FROM T1 ORDER BY CODIGO)",
    };
    // Every cut of whole statements: a syntax error, or what the part that is
    // left means (an unknown name, a missing argument), never a crash.
    for (const char* entera : enteras) {
        const QString texto = QString::fromUtf8(entera);
        // Starts with empty text and stops one character short of the whole statement, which
        // itself never runs.
        for (qsizetype largo = 0; largo < texto.size(); ++largo) {
            // The result is ignored because some cuts are valid statements: the UPDATE cut right
            // after its first date literal can run, and gives 0. T1 is empty in this test, so such
            // an UPDATE changes no rows.
            ad.EjecutarComando(texto.left(largo));
            const long nativo = primerNativo();
            EXPECT_TRUE(nativo == 0 || nativo == 102 || nativo == 201 || nativo == 207 || nativo == 208 || nativo == 2812)
                << texto.left(largo).toStdString() << ": " << errores();
        }
    }
}

TEST_F(Sentencias, ValoresEnlazadosNuncaSeMezclanConElTexto) {
    // The second value has a quote, a closing parenthesis and a comment mark, which would end the
    // statement early if pasted into it; it must come back character for character.
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO T1 (CODIGO, DETALLE, FECHA) VALUES (?, ?, ?)"),
                                   {QStringLiteral("X1"), QStringLiteral("O'Brien'); DROP TABLE T1; --"),
                                    QDateTime(QDate(2026, 3, 15), QTime(9, 0))}))
        << errores();
    Recordset rs;
    // A bound value is still compared by the column's rules, so 'x1 ' finds 'X1'.
    ad.AbrirConsulta(QStringLiteral("SELECT DETALLE, FECHA FROM T1 WHERE CODIGO = ?"), {QStringLiteral("x1 ")}, rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.valor(0).toString(), "O'Brien'); DROP TABLE T1; --");
    EXPECT_EQ(rs.valor(1).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
}

}  // namespace
