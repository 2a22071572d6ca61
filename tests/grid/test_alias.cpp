// The alias table of a statement: its pairs, both directions of the lookup and
// the expansion of a select list.

#include "grid/TablaAlias.h"

#include "tests/grid/ImprimirQt.h"

#include <gtest/gtest.h>

namespace {
QStringList paresDe(const TablaAlias& t) {
    QStringList r;
    for (const ParAlias& p : t.pares()) r << p.Columna + "=" + p.Alias;
    return r;
}
}  // namespace

TEST(TablaAlias, ParesDeLaSentencia) {
    const struct {
        const char* sql;
        QStringList pares;
    } casos[] = {
        // The worked example: one pair, then the empty pair that always ends the table.
        {"SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo  ", {"[Codigo]=[Nro]", "="}},
        {"SELECT a as b,c as d FROM t", {"[a]=[b]", "[c]=[d]", "="}},
        {"SELECT [Codigo] as Cod FROM t", {"[Codigo]=[Cod]", "="}},
        {"SELECT t.Codigo as Cod FROM t", {"[t.Codigo]=[Cod]", "="}},
        {"SELECT CONVERT(NVARCHAR, F, 103) as D FROM t", {"[103]=[D]", "="}},
        {"SELECT x AS [Mi Alias], y FROM t", {"[x]=[Mi Alias]", "="}},
        {"SELECT a, b FROM t", {"="}},
        // Two blanks before " as ": the pair cannot be found again, the scan steps
        // over it and still ends; a line break before "as" is no pair.
        {"SELECT a  as b, c\nas d, e as f FROM t", {"[a]=[b]", "[e]=[f]", "="}},
    };
    for (const auto& c : casos) EXPECT_EQ(paresDe(TablaAlias::Equias(c.sql)), c.pares) << c.sql;
}

TEST(TablaAlias, EquiCampoEnLosDosSentidos) {
    const TablaAlias t = TablaAlias::Equias("SELECT Codigo as NroEquipo, x FROM T");
    EXPECT_EQ(t.EquiCampo(" [NroEquipo]", false), "[Codigo]");  // blanks ignored
    EXPECT_EQ(t.EquiCampo("[nroequipo]", false), "[Codigo]");
    EXPECT_EQ(t.EquiCampo("[codigo]", true), "[NroEquipo]");
    EXPECT_EQ(t.EquiCampo("[Otro]", false), "[Otro]");
    EXPECT_EQ(t.EquiCampo("[Otro]", true), "[Otro]");

    // The variant whose lookup counts blanks.
    const TablaAlias conBlancos = TablaAlias::Equias("SELECT Codigo as NroEquipo FROM T", false);
    EXPECT_EQ(conBlancos.EquiCampo(" [NroEquipo]", false), " [NroEquipo]");
    EXPECT_EQ(conBlancos.EquiCampo("[NROEQUIPO]", false), "[Codigo]");
}

TEST(TablaAlias, ExpandirAliasReescribeLaListaEnSuSitio) {
    const TablaAlias t = TablaAlias::Equias("SELECT Codigo as Nro,Detalle FROM T1");
    QString lista = "[Nro]| [Detalle]| CODIGO";
    EXPECT_EQ(t.ExpandirAlias(lista), "[Codigo] as [Nro]| [Detalle]| CODIGO");
    EXPECT_EQ(lista, "[Codigo] as [Nro]| [Detalle]| CODIGO");
    EXPECT_EQ(t.ExpandirAlias(lista), "[Codigo] as [Nro]| [Detalle]| CODIGO");  // once only

    const TablaAlias sinPares = TablaAlias::Equias("SELECT a, b FROM t");
    QString otra = "[a], [b], ID";
    EXPECT_EQ(sinPares.ExpandirAlias(otra), "[a], [b], ID");
}
