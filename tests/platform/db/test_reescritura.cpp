// The SQL Server → SQLite rewrite, rule by rule. Results are compared with
// their blanks collapsed: the rules may leave blanks where tokens went.

#include "platform/db/ReescrituraTsql.h"

#include <gtest/gtest.h>

namespace {

// Passes T-SQL statements through reescribirTsql and compares the SQL that comes back with the
// SQLite text expected. Most tests hand a table of cases to comprobar, which supplies esquema as
// the source of table layouts and also requires that no error was reported. The tests for failed
// procedure calls and for column type hints read the other members of Reescrita directly. The
// expected text names functions such as qv_convert and collations such as QVTEXTO, which a SQLite
// connection must have registered before it can run the result.
struct Caso {
    const char* tsql;
    const char* sqlite;
};

// Both sides go through this, so blanks after an opening parenthesis or before a closing one or a
// comma never decide a case. simplified() also folds blanks and line breaks inside literals, so a
// match here says nothing about those.
QString compacto(const QString& s) {
    QString r = s.simplified();
    r.replace(QStringLiteral("( "), QStringLiteral("("));
    r.replace(QStringLiteral(" )"), QStringLiteral(")"));
    r.replace(QStringLiteral(" ,"), QStringLiteral(","));
    return r;
}

// Table layouts the date rule asks for.
QVector<ColumnaTabla> esquema(const QString& tabla) {
    // The order of the columns matters: an INSERT without a column list is matched to them by
    // position. The flag marks a date column, and the two numbers after it are a decimal's
    // precision and scale, which return as the 10 and 2 of qv_a_decimal.
    if (tabla.compare(u"EVENTOS", Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("ID"), false}, {QStringLiteral("FECHAHORA"), true}, {QStringLiteral("DETALLE"), false},
                {QStringLiteral("FIN"), true}};
    if (tabla.compare(u"HORAS", Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("ID")}, {QStringLiteral("H"), false, 10, 2}, {QStringLiteral("NOTA")}};
    // An empty layout stands for an unknown table, whose written values are left as they are.
    return {};
}

void comprobar(const Caso* casos, size_t n) {
    // The count comes from the caller because the array has decayed to a pointer. EXPECT lets the
    // remaining cases run after one fails.
    for (size_t i = 0; i < n; ++i) {
        const Reescrita r = reescribirTsql(QString::fromUtf8(casos[i].tsql), esquema);
        EXPECT_FALSE(r.error.has_value()) << casos[i].tsql;
        EXPECT_EQ(compacto(r.sql).toStdString(), compacto(QString::fromUtf8(casos[i].sqlite)).toStdString())
            << "T-SQL: " << casos[i].tsql;
    }
}

TEST(Reescritura, SugerenciasDeTablaDesaparecen) {
    // A hint is recognised by its place after a table, with or without the word WITH. The WITH
    // that opens a common table expression has to survive, as do a literal and a bracketed name
    // spelled the same way.
    const Caso casos[] = {
        {"select  top 1 * from AUX_ERR  with(nolock) ", "select * from AUX_ERR LIMIT 1"},
        {"SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'X'",
         "SELECT VALOR, valoraux FROM ta_configuracion WHERE CLAVE = 'X'"},
        {"SELECT * FROM T WITH (NOLOCK, ROWLOCK) JOIN U (nolock) ON T.A = U.A",
         "SELECT * FROM T JOIN U ON T.A = U.A"},
        {"SELECT 'with(nolock)' FROM [with] WHERE X IN (1)", "SELECT 'with(nolock)' FROM [with] WHERE X IN (1)"},
        {"WITH C AS (SELECT 1 AS N) SELECT N FROM C", "WITH C AS (SELECT 1 AS N) SELECT N FROM C"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, TopPasaALimitDeSuPropioSelect) {
    // LIMIT belongs at the end of the SELECT that held the TOP: after its ORDER BY, but before the
    // closing parenthesis of a subquery or a final semicolon. With TOP 1 outside and TOP 2 inside,
    // LIMIT 2 stays within the parentheses and LIMIT 1 ends the statement. Written after a --
    // remark, it would become part of the remark.
    const Caso casos[] = {
        {"SELECT TOP 5 * FROM T ORDER BY A", "SELECT * FROM T ORDER BY A LIMIT 5"},
        {"SELECT TOP 0 A FROM T;", "SELECT A FROM T LIMIT 0 ;"},
        {"SELECT DISTINCT TOP (3) A FROM T", "SELECT DISTINCT A FROM T LIMIT 3"},
        {"SELECT A FROM T WHERE K NOT IN (SELECT TOP 50 K FROM T WHERE B=1 ORDER BY K) ORDER BY K",
         "SELECT A FROM T WHERE K NOT IN (SELECT K FROM T WHERE B=1 ORDER BY K LIMIT 50) ORDER BY K"},
        {"SELECT TOP 1 A FROM (SELECT TOP 2 A FROM T ORDER BY A DESC) X ORDER BY A",
         "SELECT A FROM (SELECT A FROM T ORDER BY A DESC LIMIT 2) X ORDER BY A LIMIT 1"},
        {"SELECT 'SELECT TOP 3' AS [TOP] FROM T", "SELECT 'SELECT TOP 3' AS [TOP] FROM T"},
        // A closing remark stays after the limit, never around it.
        {"SELECT TOP 1 A FROM T -- el primero", "SELECT A FROM T LIMIT 1 -- el primero"},
        {"SELECT TOP 1 A FROM T /* uno */ ; -- fin", "SELECT A FROM T LIMIT 1 /* uno */ ; -- fin"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, PaginaDeLaGrillaConSusConvert) {
    // SQLite cannot take a type name as an argument, so the type travels as a literal; in
    // 'Decimal(10,2)' the comma then no longer separates arguments. The style, 103, stays as the
    // third argument. In the first case both TOP 50 become limits: the inner one lists the 50 keys
    // to skip, the outer one takes the next 50 rows.
    const Caso casos[] = {
        {"SELECT  [Codigo] as [Nro], [Detalle], CONVERT(Decimal(10,2),[Horas]) AS [Horas], "
         "CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CODIGO  FROM (SELECT TOP 50 *  FROM T1 WHERE CODIGO NOT IN "
         "(SELECT TOP 50 CODIGO FROM T1 WHERE Activo=1   ORDER BY Codigo  )  and Activo=1   ORDER BY Codigo  ) AS "
         "Paginacion WHERE Activo=1   ORDER BY Codigo  ",
         "SELECT [Codigo] as [Nro], [Detalle], qv_convert('Decimal(10,2)',[Horas]) AS [Horas], "
         "qv_convert('NVARCHAR',[Fecha],103) AS [Fecha], CODIGO FROM (SELECT * FROM T1 WHERE CODIGO NOT IN "
         "(SELECT CODIGO FROM T1 WHERE Activo=1 ORDER BY Codigo LIMIT 50) and Activo=1 ORDER BY Codigo LIMIT 50) AS "
         "Paginacion WHERE Activo=1 ORDER BY Codigo"},
        {"SELECT CONVERT(NVARCHAR,[n],103)AS[n],CONVERT(decimal(10,2),[h])AS[h] FROM T",
         "SELECT qv_convert('NVARCHAR',[n],103)AS[n],qv_convert('decimal(10,2)',[h])AS[h] FROM T"},
        {"SELECT * FROM T WHERE  CONVERT(NVARCHAR,[Detalle]) LIKE '%abc%'",
         "SELECT * FROM T WHERE qv_convert('NVARCHAR',[Detalle]) LIKE '%abc%'"},
        {"SELECT CONVERT(INT, CONVERT(NVARCHAR(10), X)) FROM T",
         "SELECT qv_convert('INT', qv_convert('NVARCHAR(10)', X)) FROM T"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, NombresYFuncionesDelServidor) {
    // ISNULL is a postfix operator in SQLite, hence the renamed function, and the N prefix of a
    // literal is not valid there. getDate and CHARINDEX keep their names, so the connection has to
    // provide them.
    const Caso casos[] = {
        {"SELECT Descripcion FROM @Admin_V_TA_Cajas WHERE IdCajas = '   1'",
         "SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = '   1'"},
        {"SELECT * FROM dbo.T JOIN [dbo].[U] ON 1=1", "SELECT * FROM T JOIN [U] ON 1=1"},
        {"SELECT ISNULL(A, N'ñ'), isnull (B,0) FROM T", "SELECT qv_isnull(A, 'ñ'), qv_isnull (B,0) FROM T"},
        {"SELECT @@IDENTITY", "SELECT scope_identity()"},
        {"SELECT @@TRANCOUNT", "SELECT qv_trancount()"},
        {"select  getDate() as fecha", "select getDate() as fecha"},
        {"SELECT * FROM T WHERE CHARINDEX('N',HABILITARPARA)>0", "SELECT * FROM T WHERE CHARINDEX('N',HABILITARPARA)>0"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, MasJuntoATextoConcatena) {
    // In SQLite + is arithmetic only, and 'CAJA ' would count as 0. A text literal in the chain
    // turns all of its plus signs into ||, as in A + N' (' + B + ')'. A + B gives no proof of text
    // and stays, and so does 1 + '2', where a number takes part.
    const Caso casos[] = {
        {"SELECT 'CAJA ' + IDCAJAS FROM T", "SELECT 'CAJA ' || IDCAJAS FROM T"},
        {"SELECT A + N' (' + B + ')' FROM T", "SELECT A || ' (' || B || ')' FROM T"},
        {"SELECT A + B, 1 + '2', HORAS + 1 FROM T", "SELECT A + B, 1 + '2', HORAS + 1 FROM T"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, FuncionDeTextoComparadaConLiteralIgnoraMayusculas) {
    // In SQLite a function's result does not carry its column's collation, so LTRIM(CODIGO)='ab-1'
    // would compare case by case. The collation goes right after the literal, before any AND. A
    // bare column, a parenthesised one and MAX are left alone.
    const Caso casos[] = {
        {"UPDATE T SET A = 1  WHERE LTRIM(CODIGO)='ab-1'", "UPDATE T SET A = 1 WHERE LTRIM(CODIGO)='ab-1' COLLATE QVTEXTO"},
        {"SELECT * FROM T WHERE UPPER(RTRIM(A)) <> 'X' AND F = '01/01/2026'",
         "SELECT * FROM T WHERE UPPER(RTRIM(A)) <> 'X' COLLATE QVTEXTO AND F = '01/01/2026'"},
        {"SELECT * FROM T WHERE (A) = 'x' AND MAX(F) = 'y' AND CODIGO = 'z'",
         "SELECT * FROM T WHERE (A) = 'x' AND MAX(F) = 'y' AND CODIGO = 'z'"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, DeleteSinFrom) {
    // SQLite requires the FROM; the same words inside a literal are not a statement.
    const Caso casos[] = {
        {"DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'X'", "DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = 'X'"},
        {"DELETE [T] ", "DELETE FROM [T]"},
        {"DELETE FROM T WHERE A = 'DELETE T'", "DELETE FROM T WHERE A = 'DELETE T'"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, ProcedimientoDelMemoInsertaElMemo) {
    // SQLite has no stored procedures, so the call becomes the insert itself, with getdate() as
    // the date. Arguments may be positional or named, and the commas and parentheses inside their
    // literals do not split them.
    const Caso casos[] = {
        {"EXEC QV_ENVIAR_MEMO_ADMIN 'ANA','JUAN','Nueva Novedad (Prioridad: Alta)','línea 1\r\nlínea 2, con %2'",
         "INSERT INTO AUX_MEMOS_ADMIN (FECHA, USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO) VALUES (getdate(), 'ANA', "
         "'JUAN', 'Nueva Novedad (Prioridad: Alta)', 'línea 1\r\nlínea 2, con %2')"},
        {"execute dbo.qv_enviar_memo_admin @desde='A', @para='B', @asunto='C', @texto='O''Brien';",
         "INSERT INTO AUX_MEMOS_ADMIN (FECHA, USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO) VALUES (getdate(), 'A', "
         "'B', 'C', 'O''Brien')"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, ProcedimientoDesconocidoOMalLlamadoEsUnError) {
    struct CasoError {
        const char* tsql;
        long nativo;
    };
    // The procedure takes four arguments: three give 201, five give 8144, and an unknown name
    // gives 2812, the numbers SQL Server uses.
    const CasoError casos[] = {
        {"EXEC SP_NO_EXISTE 1", 2812},
        {"EXEC QV_ENVIAR_MEMO_ADMIN 'A','B','C'", 201},
        {"EXEC QV_ENVIAR_MEMO_ADMIN 'A','B','C','D','E'", 8144},
    };
    for (const auto& c : casos) {
        const Reescrita r = reescribirTsql(QString::fromUtf8(c.tsql), esquema);
        // The next line dereferences the optional, so the test must stop here if it is empty.
        ASSERT_TRUE(r.error.has_value()) << c.tsql;
        EXPECT_EQ(r.error->NativeError, c.nativo) << c.tsql;
    }
}

TEST(Reescritura, CrearTablaConLosTiposYColacionesDelEsquema) {
    // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, so the identity column takes
    // over the key and the separate constraint on it is dropped; two keys would be refused. Where
    // the key is another column, as with PRIMARY KEY (A), the identity becomes a plain INTEGER.
    // Text and date columns get their own collations. An expression as default needs parentheses,
    // and '01/01/1900' becomes ISO only as the default of a date column.
    const Caso casos[] = {
        {"CREATE TABLE [dbo].[AUX_X] ([ID] [int] IDENTITY(1,1) NOT NULL, [Nombre] [varchar](50) COLLATE "
         "Modern_Spanish_CI_AS NULL, [Fecha] [datetime] NULL DEFAULT getdate(), Importe money, Notas nvarchar(max),"
         " CONSTRAINT [PK_AUX_X] PRIMARY KEY CLUSTERED ([ID] ASC)) ON [PRIMARY]",
         "CREATE TABLE [AUX_X] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, [Nombre] [varchar](50) COLLATE QVTEXTO "
         "NULL, [Fecha] [datetime] COLLATE QVFECHA NULL DEFAULT (getdate()), Importe money, Notas NTEXT COLLATE QVTEXTO)"},
        {"CREATE TABLE T (ID INT IDENTITY PRIMARY KEY, C CHAR(4) NOT NULL UNIQUE)",
         "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, C CHAR(4) COLLATE QVTEXTO NOT NULL UNIQUE)"},
        {"CREATE TABLE T (A VARCHAR(4), B INT IDENTITY(1,1), PRIMARY KEY (A))",
         "CREATE TABLE T (A VARCHAR(4) COLLATE QVTEXTO, B INTEGER, PRIMARY KEY (A))"},
        {"ALTER TABLE T ADD F SMALLDATETIME NULL", "ALTER TABLE T ADD F SMALLDATETIME COLLATE QVFECHA NULL"},
        {"CREATE TABLE T (F DATETIME NOT NULL DEFAULT '01/01/1900', G NVARCHAR(10) DEFAULT '01/01/1900')",
         "CREATE TABLE T (F DATETIME COLLATE QVFECHA NOT NULL DEFAULT '1900-01-01 00:00:00', "
         "G NVARCHAR(10) COLLATE QVTEXTO DEFAULT '01/01/1900')"},
        {"CREATE NONCLUSTERED INDEX IX ON T (A)", "CREATE INDEX IX ON T (A)"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, ValoresEscritosEnFechasYDecimalesPasanPorSuConversion) {
    // Literals are read day first: '01/02/2026' is stored as 2026-02-01. NULL stays bare, while a
    // parameter is wrapped because its value is unknown until it is bound. Only values being
    // written change; the date in a WHERE keeps its text. For INSERT with SELECT, the step's names
    // qv_1, qv_2 give the conversions something to refer to even when the source is a UNION or
    // SELECT *, and an existing WITH list is extended.
    const Caso casos[] = {
        // Date literals become ISO in the text; anything else is converted as it is written.
        {"INSERT INTO EVENTOS (FECHAHORA,DETALLE,FIN) VALUES ('15/03/2026 10:30:00','15/03/2026','16/03/26')",
         "INSERT INTO EVENTOS (FECHAHORA,DETALLE,FIN) VALUES ('2026-03-15 10:30:00','15/03/2026','2026-03-16 00:00:00')"},
        {"INSERT INTO EVENTOS VALUES (1,'01/02/2026','01/02/2026',NULL), (2,'20260203 08:00','x','no es fecha')",
         "INSERT INTO EVENTOS VALUES (1,'2026-02-01 00:00:00','01/02/2026',NULL), "
         "(2,'2026-02-03 08:00:00','x',qv_a_fecha('no es fecha'))"},
        {"INSERT INTO EVENTOS (FIN, FECHAHORA) VALUES (?, getdate() + 1) -- fin",
         "INSERT INTO EVENTOS (FIN, FECHAHORA) VALUES (qv_a_fecha(?), qv_a_fecha(getdate() + 1)) -- fin"},
        {"UPDATE EVENTOS SET FECHAHORA = '31/12/2025 23:59:59',DETALLE = '31/12/2025' WHERE FIN = '01/01/2026'",
         "UPDATE EVENTOS SET FECHAHORA = '2025-12-31 23:59:59',DETALLE = '31/12/2025' WHERE FIN = '01/01/2026'"},
        {"UPDATE EVENTOS SET E.FIN = DETALLE, ID = 2 WHERE ID = 1",
         "UPDATE EVENTOS SET E.FIN = qv_a_fecha(DETALLE), ID = 2 WHERE ID = 1"},
        {"UPDATE HORAS SET H = H / 7, NOTA = 'x'", "UPDATE HORAS SET H = qv_a_decimal(H / 7, 10, 2), NOTA = 'x'"},
        {"INSERT INTO HORAS VALUES (1, 26353.5714285714, NULL)",
         "INSERT INTO HORAS VALUES (1, qv_a_decimal(26353.5714285714, 10, 2), NULL)"},
        // The rows of INSERT … SELECT, whatever their SELECT, pass through one named step.
        {"INSERT INTO HORAS (NOTA, H) SELECT A, B FROM X UNION SELECT C, D FROM Y;",
         "WITH qv_origen(qv_1, qv_2) AS (SELECT A, B FROM X UNION SELECT C, D FROM Y) "
         "INSERT INTO HORAS (NOTA, H) SELECT qv_1, qv_a_decimal(qv_2, 10, 2) FROM qv_origen;"},
        {"WITH C AS (SELECT * FROM X) INSERT INTO EVENTOS (ID, FIN) SELECT * FROM C",
         "WITH C AS (SELECT * FROM X), qv_origen(qv_1, qv_2) AS (SELECT * FROM C) "
         "INSERT INTO EVENTOS (ID, FIN) SELECT qv_1, qv_a_fecha(qv_2) FROM qv_origen"},
        // Tables without such columns, or unknown, are left as written.
        {"INSERT INTO HORAS (ID, NOTA) SELECT A, B FROM X", "INSERT INTO HORAS (ID, NOTA) SELECT A, B FROM X"},
        {"UPDATE OTRA SET F = '15/03/2026'", "UPDATE OTRA SET F = '15/03/2026'"},
    };
    comprobar(casos, std::size(casos));
}

TEST(Reescritura, TiposFijadosPorLaListaDeSeleccion) {
    const Reescrita r = reescribirTsql(
        QStringLiteral("SELECT [Codigo], CONVERT(Decimal(10,2),[Horas]) AS [Horas], CONVERT(NVARCHAR,[Fecha],103) AS F, "
                       "getDate() AS hoy, (SELECT 1) FROM T"),
        esquema);
    // One hint per item of the select list, in order; an empty one means the text does not fix the
    // type. The indexes below depend on this count.
    ASSERT_EQ(r.pistas.size(), 5);
    EXPECT_FALSE(r.pistas[0].has_value());
    EXPECT_EQ(r.pistas[1]->tipo, 131);
    EXPECT_EQ(r.pistas[1]->tamano, 10);
    EXPECT_EQ(r.pistas[2]->tipo, 202);
    // NVARCHAR without a length counts as 30 inside CONVERT, as in SQL Server.
    EXPECT_EQ(r.pistas[2]->tamano, 30);
    EXPECT_EQ(r.pistas[3]->tipo, 135);
    EXPECT_FALSE(r.pistas[4].has_value());
    // A star stands for an unknown number of columns, so later positions could not be matched and
    // no hints are given at all.
    EXPECT_TRUE(reescribirTsql(QStringLiteral("SELECT *, CONVERT(INT, A) FROM T"), esquema).pistas.isEmpty());
}

}  // namespace
