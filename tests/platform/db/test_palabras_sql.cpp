// Words looked for in a statement's text: only the statement's own text
// counts, never a literal, a quoted name or a comment.

#include "platform/db/PalabrasSql.h"

#include <gtest/gtest.h>

using namespace textoSql;

// Feeds short statements to the text helpers and checks the offsets, rewritten text and yes/no
// answers they give. Offsets count from the start of the original text, with -1 for no match, and
// the search ignores case. Replacing and cutting are held to the same rule about what counts as
// the statement's own text.
TEST(PalabrasSql, SoloCuentaElTextoPropioDeLaSentencia) {
    struct Caso {
        const char* sql;
        const char* buscado;
        qsizetype posicion;
    };
    // A doubled quote or ]] does not end its literal or name, and an unclosed literal or comment
    // runs to the end of the text.
    const Caso casos[] = {
        {"SELECT A FROM T ORDER BY A", "order by", 16},
        {"SELECT A FROM T WHERE B='x order by y' ORDER BY A", "ORDER BY", 39},
        {"SELECT A FROM T WHERE B='x order by y'", "order by", -1},
        {"SELECT A FROM T WHERE B='it''s order by'", "order by", -1},
        {"SELECT A FROM T WHERE B=N'order by'", "order by", -1},
        {"SELECT [order by] FROM T", "order by", -1},
        {"SELECT [a]]order by] FROM T", "order by", -1},
        {"SELECT \"where\" FROM T", "where", -1},
        {"SELECT A FROM T -- order by A", "order by", -1},
        {"SELECT A FROM T /* where */ WHERE A=1", "where", 28},
        {"SELECT A FROM T /* unclosed where", "where", -1},
        {"SELECT A FROM T WHERE B='unclosed order by", "order by", -1},
        // A search holding a whole token finds it; half of one does not.
        {"SELECT Fecha AS [Fecha] FROM T", " AS [Fecha]", 12},
        {"SELECT X FROM T WHERE A='a' and B='b'", "'a' and B", 24},
        {"SELECT X FROM T WHERE A='x''y'", "'y'", -1},
        {"SELECT X FROM T WHERE A='x''y'", "''", -1},
        // Words inside a bare name still count, as they always did.
        {"SELECT NOWHERE FROM T", "where", 9},
        {"SELECT 'from' FROM T", "from", 14},
    };
    for (const Caso& c : casos) EXPECT_EQ(posicion(c.sql, c.buscado), c.posicion) << c.sql << " / " << c.buscado;
    // The word at 2 starts before the given offset 3, so the one at 10 is found.
    EXPECT_EQ(posicion("A where B where C", "where", 3), 10);
    EXPECT_TRUE(contiene("select [ID], B", "[ID],"));
    EXPECT_TRUE(contiene("select [ID], B", "[id],"));
}

TEST(PalabrasSql, ReemplazaYCortaFueraDeLosLiterales) {
    // The inserted text holds the searched word and is not searched again.
    EXPECT_EQ(reemplazado("SELECT A, 'SELECT' FROM (select B) -- select", "SELECT", "SELECT TOP 1"),
              "SELECT TOP 1 A, 'SELECT' FROM (SELECT TOP 1 B) -- select");
    EXPECT_EQ(reemplazado("a and x and 'a and x' and x", " and x", ""), "a and 'a and x'");
    EXPECT_EQ(reemplazado("abc", "", "z"), "abc");
    EXPECT_EQ(antesDe("SELECT A FROM T WHERE B='order by' Order By A", "order by"),
              "SELECT A FROM T WHERE B='order by' ");
    EXPECT_EQ(antesDe("SELECT A FROM T WHERE B='order by'", "order by"), "SELECT A FROM T WHERE B='order by'");
}

TEST(PalabrasSql, OrSueltoFueraDeParentesisLiteralesYComentarios) {
    // OR counts only as a whole word outside parentheses; once AND joins another condition to it,
    // a loose one changes which rows the whole selects.
    for (const char* c : {"(A=1 OR B=2) AND C=3", "X='a or b'", "[Color]=1 AND Orden=2", "Valor_or=1", "[a or b]=1",
                          "A=1 -- or B=2", "A=1 /* or */", "@or=1"})
        EXPECT_FALSE(tieneOrSuelto(c)) << c;
    for (const char* c : {"A=1 OR B=2", "A=1 or(B=2)", "(A=1)OR B=2", "X='it''s' OR Y=1"})
        EXPECT_TRUE(tieneOrSuelto(c)) << c;
}
