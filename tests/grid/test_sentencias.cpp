// The grid's SQL texts: the worked example's page statement, Oracle FROM part
// and filtered count, the paging edge cases, the own condition in brackets,
// the ORDER BY builder, the source table and the page label.

#include "grid/SentenciasGrilla.h"
#include "platform/db/PalabrasSql.h"
#include "platform/vb.h"

#include "tests/grid/ImprimirQt.h"

#include <gtest/gtest.h>

namespace {

// The worked example after LoadQvDBGrid: the statement with its two blanks,
// the lists of field discovery, natural order, 50 rows per page.
EstadoGrilla ejemplo() {
    EstadoGrilla e;
    e.SQL = "SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo  ";
    // The key is a column of the table, not one of the listed aliases. It is the column that NOT
    // IN compares to skip the earlier pages.
    e.PrimaryKey = "CODIGO";
    e.PageSize = 50;
    // Needs SQL already set: the alias table is read from that text, and it later turns [Nro] back
    // into [Codigo] as [Nro].
    e.Equivalencias = TablaAlias::Equias(e.SQL);
    e.Campos = "[Nro], [Detalle], CONVERT(Decimal(10â2),[Horas]) AS [Horas], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CODIGO";
    e.OrdenSent = 0;
    // With OrdenSent at 0 the order is taken from the statement's own ORDER BY, so the column
    // passed here has no effect and SQL must be filled in first.
    e.OrderBy = ArmarOrden(e, "[Nro]");
    return e;
}

}  // namespace

// Page 2 of 50 skips (2 - 1) * 50 = 50 keys, hence the inner TOP 50, and then takes the next TOP
// 50. The own condition appears three times: in the skipped keys, in the page's rows and in the
// outer SELECT. SentenciaPagina also leaves CondicionWhere and Campos rewritten in the state it is
// given.
TEST(SentenciasGrilla, EjemploPagina2SqlServer) {
    EstadoGrilla e = ejemplo();
    EXPECT_EQ(e.OrderBy, " ORDER BY Codigo  ");
    const QString s = SentenciaPagina(e, "2", "SQLITE", true);
    EXPECT_EQ(e.CondicionWhere, "WHERE Activo=1 ");
    EXPECT_EQ(s, "SELECT  [Codigo] as [Nro], [Detalle], CONVERT(Decimal(10,2),[Horas]) AS [Horas], "
                 "CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CODIGO  FROM (SELECT TOP 50 *  FROM T1 WHERE CODIGO NOT IN "
                 "(SELECT TOP 50 CODIGO FROM T1 WHERE Activo=1   ORDER BY Codigo  )  and Activo=1   ORDER BY Codigo  ) "
                 "AS Paginacion WHERE Activo=1   ORDER BY Codigo  ");
    // The full list keeps "|" for "," from the first load on, aliases expanded.
    EXPECT_EQ(e.Campos, "[Codigo] as [Nro]| [Detalle]| CONVERT(Decimal(10,2)|[Horas]) AS [Horas]| "
                        "CONVERT(NVARCHAR|[Fecha]|103) AS [Fecha]| CODIGO");
    // This call starts from the Campos the first one rewrote, so an alias already expanded must
    // not be expanded again, nor a "|" be lost.
    EXPECT_EQ(SentenciaPagina(e, "2", "SQLITE", true), s);  // a second load builds the same text
}

TEST(SentenciasGrilla, EjemploOracle) {
    EstadoGrilla e = ejemplo();
    // ArmarPaginacion reads CondicionWhere, so it has to be built first; SentenciaPagina does this
    // by itself.
    ArmarCondicion(e);
    // Oracle has no TOP: the first ROWNUM limit is the page size and the second the keys to skip,
    // both 50 on page 2. The derived table's alias also goes without AS.
    EXPECT_EQ(ArmarPaginacion(e, "2", "Oracle Database"),
              " FROM (SELECT *  FROM T1 WHERE ROWNUM<=50 AND CODIGO NOT IN (SELECT CODIGO FROM T1 WHERE Activo=1  AND "
              " ROWNUM<=50  ORDER BY Codigo  )  and Activo=1   ORDER BY Codigo  )  Paginacion ");
}

TEST(SentenciasGrilla, EjemploConteoConBusqueda) {
    EstadoGrilla e = ejemplo();
    EXPECT_EQ(SentenciaConteo(e, true), e.SQL);  // without a search: the statement itself
    e.FiltroBusqueda = " CONVERT(NVARCHAR,[Detalle]) LIKE '%abc%'";
    // With a search the ORDER BY is dropped, as a count has no use for it, and the search is
    // joined to the existing WHERE with "and".
    EXPECT_EQ(SentenciaConteo(e, true),
              "SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1  and  CONVERT(NVARCHAR,[Detalle]) LIKE '%abc%'");

    // Without an order: the expanded list over the statement from its FROM, "|" as ",".
    EstadoGrilla sinOrden;
    sinOrden.SQL = "SELECT Codigo as Nro, Nombre FROM T1  ";
    sinOrden.Equivalencias = TablaAlias::Equias(sinOrden.SQL);
    sinOrden.Campos = "[Nro]| [Nombre]| CODIGO";
    sinOrden.FiltroBusqueda = " CONVERT(NVARCHAR,[Nombre]) LIKE '%a|b%'";
    // There is no WHERE to extend, so the search opens one. The change of "|" to "," runs over the
    // whole text, so it reaches the searched literal too: '%a|b%' comes out as '%a,b%'.
    EXPECT_EQ(SentenciaConteo(sinOrden, true),
              "SELECT [Codigo] as [Nro], [Nombre], CODIGO FROM T1   where  CONVERT(NVARCHAR,[Nombre]) LIKE '%a,b%'");
}

TEST(SentenciasGrilla, PaginaUnoYAlcanceDeLaBusqueda) {
    EstadoGrilla e;
    e.SQL = "SELECT A, B FROM T  ";
    e.PageSize = 20;
    e.PrimaryKey.clear();
    ArmarCondicion(e);
    // Page 1 skips (1 - 1) * 20 = 0 rows; the NOT IN stays, over an empty TOP 0 subquery.
    EXPECT_EQ(ArmarPaginacion(e, "1", "SQLITE"),
              " FROM (SELECT TOP 20 *  FROM T WHERE ID NOT IN (SELECT TOP 0 ID FROM T  )  ) AS Paginacion ");
    EXPECT_EQ(e.PrimaryKey, "ID");  // an empty key becomes ID for good
    EXPECT_TRUE(textoSql::contiene(ArmarPaginacion(e, "1", "ORACLE"), " ROWNUM<=0 "));

    e.FiltroBusqueda = " [A] = 'x'";
    // CondicionWhere is stored text, so it must be built again after FiltroBusqueda changes.
    ArmarCondicion(e);
    EXPECT_EQ(e.CondicionWhere, " where  [A] = 'x'");
    e.Find = 2;  // all pages: the search is repeated inside
    // Page 3 skips (3 - 1) * 20 = 40 keys. The skipped keys carry the search through
    // CondicionWhere whatever Find says; Find decides only whether the page's own rows repeat it.
    EXPECT_EQ(ArmarPaginacion(e, "3", "SQLITE"),
              " FROM (SELECT TOP 20 *  FROM T WHERE ID NOT IN (SELECT TOP 40 ID FROM T  where  [A] = 'x' )  and  [A] = 'x' ) "
              "AS Paginacion ");
    e.Find = 1;
    EXPECT_EQ(ArmarPaginacion(e, "3", "SQLITE"),
              " FROM (SELECT TOP 20 *  FROM T WHERE ID NOT IN (SELECT TOP 40 ID FROM T  where  [A] = 'x' )  ) AS Paginacion ");
}

TEST(SentenciasGrilla, CondicionPropiaConOrEntreParentesis) {
    EstadoGrilla e;
    e.SQL = "SELECT A FROM T WHERE A=1 OR B='or' ORDER BY A  ";
    e.PrimaryKey = "K";
    e.PageSize = 10;
    e.OrderBy = " ORDER BY A  ";
    ArmarCondicion(e);
    EXPECT_EQ(e.CondicionWhere, "WHERE A=1 OR B='or' ");  // alone it needs nothing
    // AND binds tighter than OR, so the condition gets brackets where it is joined to the NOT IN.
    // Without them, rows with A=1 from the skipped pages would come back. In the subquery it
    // stands alone and stays as written.
    EXPECT_EQ(ArmarPaginacion(e, "2", "SQLITE"),
              " FROM (SELECT TOP 10 *  FROM T WHERE K NOT IN (SELECT TOP 10 K FROM T WHERE A=1 OR B='or'   ORDER BY A  ) "
              " and (A=1 OR B='or')   ORDER BY A  ) AS Paginacion ");

    e.FiltroBusqueda = " [A] = '5'";
    ArmarCondicion(e);
    // Here the search is joined to it, so the brackets move into CondicionWhere itself; the 'or'
    // inside the quotes is left whole.
    EXPECT_EQ(e.CondicionWhere, "WHERE (A=1 OR B='or')  AND  [A] = '5'");
    EXPECT_EQ(SentenciaConteo(e, true), "SELECT A FROM T WHERE (A=1 OR B='or')  and  [A] = '5'");
    EXPECT_EQ(ArmarPaginacion(e, "1", "ORACLE"),
              " FROM (SELECT *  FROM T WHERE ROWNUM<=10 AND K NOT IN (SELECT K FROM T WHERE (A=1 OR B='or')  AND  [A] = '5' "
              "AND  ROWNUM<=0  ORDER BY A  )  and  [A] = '5' and (A=1 OR B='or')   ORDER BY A  )  Paginacion ");

    // Bracketed or quoted ORs, and words holding "or", need nothing.
    for (const char* c : {"(A=1 OR B=2) AND C=3", "X='a or b'", "[Color]=1 AND Orden=2", "Valor_or=1"})
        EXPECT_FALSE(textoSql::tieneOrSuelto(c)) << c;
    // An OR touching a bracket still counts as loose, so a blank on both sides cannot be required
    // to find it.
    for (const char* c : {"A=1 OR B=2", "A=1 or(B=2)", "(A=1)OR B=2"}) EXPECT_TRUE(textoSql::tieneOrSuelto(c)) << c;
}

TEST(SentenciasGrilla, SoloSeQuitaLaPalabraWhereDeLaCondicionPropia) {
    // A subquery's own WHERE and a searched text holding "where " stay whole
    // in the page's own rows.
    EstadoGrilla e;
    e.SQL = "SELECT A FROM T WHERE B IN (SELECT B FROM U WHERE C=1)  ";
    e.PrimaryKey = "K";
    e.PageSize = 10;
    e.Find = 2;
    e.FiltroBusqueda = " CONVERT(NVARCHAR(MAX),[A]) LIKE '%nowhere else%'";
    ArmarCondicion(e);
    // The page's rows already open with WHERE K NOT IN, so the own condition loses its leading
    // WHERE and follows an "and". Removing every "where " would break the subquery and turn
    // '%nowhere else%' into another search.
    EXPECT_EQ(ArmarPaginacion(e, "1", "SQLITE"),
              " FROM (SELECT TOP 10 *  FROM T WHERE K NOT IN (SELECT TOP 0 K FROM T WHERE B IN (SELECT B FROM U WHERE "
              "C=1)   AND  CONVERT(NVARCHAR(MAX),[A]) LIKE '%nowhere else%' )  and  CONVERT(NVARCHAR(MAX),[A]) LIKE "
              "'%nowhere else%' and B IN (SELECT B FROM U WHERE C=1)   ) AS Paginacion ");
}

TEST(SentenciasGrilla, SentenciasSinPaginar) {
    for (const char* sql : {"SELECT a.X FROM A a inner join B b ON a.K=b.K  ", "SELECT X, COUNT(*) FROM A group by X  "}) {
        EstadoGrilla e;
        e.SQL = sql;
        e.Campos = "[X], ID";
        // A join or a GROUP BY gives an empty paging part, and SentenciaPagina then returns the
        // statement whole, ignoring Campos.
        EXPECT_EQ(ArmarPaginacion(e, "1", "SQLITE"), "") << sql;
        EXPECT_EQ(SentenciaPagina(e, "1", "SQLITE", true), sql);
        EXPECT_TRUE(SinPaginar(sql));
    }
    EstadoGrilla exec;
    exec.SQL = "EXEC QV_LISTA 'a|b'  ";
    // An EXEC is not paged either, but its "|" still become ",", even inside a quoted argument.
    EXPECT_EQ(SentenciaPagina(exec, "1", "SQLITE", true), "EXEC QV_LISTA 'a,b'  ");
    EXPECT_FALSE(SinPaginar("SELECT * FROM Ejecuciones  "));
}

// The only ORDER BY lies inside the derived table, ahead of the WHERE, so the condition cannot be
// taken as the text between the two. The caller gets VB's error 5, invalid procedure call, instead
// of a wrongly cut statement.
TEST(SentenciasGrilla, ClausulaPropiaDetrasDeUnOrderByAnteriorEsUnError) {
    EstadoGrilla e;
    e.SQL = "SELECT * FROM (SELECT TOP 5 X FROM T ORDER BY X) d WHERE X > 1  ";
    try {
        ArmarCondicion(e);
        // Reached only when nothing was thrown; without it a silent return would pass the test.
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& error) {
        EXPECT_EQ(error.Number, 5);
    }
}

TEST(SentenciasGrilla, ArmarOrdenSimpleYAcumulado) {
    EstadoGrilla e;
    e.SQL = "SELECT A, B FROM T  ";
    // OrdenSent gives the direction, 1 for Asc and 2 for Desc, while Order chooses between
    // replacing the order (1) and adding to it (2).
    e.OrdenSent = 1;
    e.Order = 1;
    e.OrderBy = ArmarOrden(e, "[A]");
    EXPECT_EQ(e.OrderBy, " Order by [A] Asc ");
    e.Order = 2;
    e.OrdenSent = 2;
    e.OrderBy = ArmarOrden(e, "[B]");
    EXPECT_EQ(e.OrderBy, " Order by [A] Asc , [B] Desc ");
    // Order is still 2, so this adds. [A] is already in the list: its old entry is taken out and
    // it goes to the end, leaving [B] first and a double blank where it stood.
    e.OrdenSent = 1;
    e.OrderBy = ArmarOrden(e, "[A]");
    EXPECT_EQ(e.OrderBy, " Order by  [B] Desc , [A] Asc ");
    e.OrderBy = ArmarOrden(e, "[A]");  // twice on the same column: not repeated
    EXPECT_EQ(e.OrderBy, " Order by  [B] Desc , [A] Asc ");

    // A value of 3 leaves the current order as it is.
    e.OrdenSent = 3;
    EXPECT_EQ(ArmarOrden(e, "[C]"), e.OrderBy);
    e.OrdenSent = 0;
    EXPECT_EQ(ArmarOrden(e, "[C]"), "");  // natural order of a statement without one
    e.SQL = "SELECT A FROM T ORDER BY A DESC  ";
    EXPECT_EQ(ArmarOrden(e, "[C]"), " ORDER BY A DESC  ");
    // The ORDER BY is there but follows a line break, so it is not read as the natural order; the
    // result is the current OrderBy, not the empty text of a statement without one.
    e.SQL = "SELECT A FROM T\nORDER BY A  ";  // no blank before it: the order stays
    e.OrderBy = " x";
    EXPECT_EQ(ArmarOrden(e, "[C]"), " x");
}

TEST(SentenciasGrilla, TablaOrigenYEtiqueta) {
    EXPECT_EQ(TablaOrigenDe("SELECT * FROM T1 ORDER BY X  ", true), "T1");
    EXPECT_EQ(TablaOrigenDe("Select * from VT_PARA_MAPAS  ", true), "VT_PARA_MAPAS");
    // The flag keeps the alias after the table name, as a FROM part needs it; with false only the
    // bare name is returned.
    EXPECT_EQ(TablaOrigenDe("SELECT a FROM T1 t where a=1  ", true), "T1 t");
    EXPECT_EQ(TablaOrigenDe("SELECT a FROM T1 t where a=1  ", false), "T1");
    // Without a FROM the result is empty, not an error.
    EXPECT_EQ(TablaOrigenDe("SELECT 1  ", true), "");
    EXPECT_EQ(TextoEtiquetaPagina(3, 12), "        Página        3 de 12");
}
