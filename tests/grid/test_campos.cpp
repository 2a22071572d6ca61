// Field discovery as text: the probe and the lists built from its fields.

#include "grid/DescubrirCampos.h"
#include "platform/db/Recordset.h"

#include "tests/grid/ImprimirQt.h"

#include <gtest/gtest.h>

using namespace TipoAdo;

namespace {
const QString kSql = "SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo  ";
QVector<Columna> camposEjemplo() {
    return {{"Nro", adVarWChar, 10}, {"Detalle", adVarWChar, 50}, {"Horas", adNumeric, 0}, {"Fecha", adDBTimeStamp, 0}};
}
}  // namespace

TEST(DescubrirCampos, SondaDeLaSentencia) {
    const struct {
        const char* sql;
        bool eleccion;
        const char* sonda;
    } casos[] = {
        {"SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo  ", false,
         "SELECT TOP 1 Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 "},
        {"SELECT TOP 10 a FROM t ORDER BY a", false, "SELECT TOP 10 a FROM t ORDER BY a"},
        {"SELECT TOP 10 a FROM t ORDER BY a", true, "SELECT TOP 1 TOP 10 a FROM t "},
        {"select a from t where b in (select b from u) order by a", false,
         "SELECT TOP 1 a from t where b in (SELECT TOP 1 b from u) "},
        // Without an order the probe still asks for one row, never the whole table.
        {"SELECT a, Selector FROM t WHERE b IN (SELECT b FROM u)  ", false,
         "SELECT TOP 1 a, Selector FROM t WHERE b IN (SELECT TOP 1 b FROM u)  "},
        {"SELECT DISTINCT a FROM t", false, "SELECT DISTINCT a FROM t"},
        {"exec QV_LISTA 3", false, "exec QV_LISTA 3"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoSonda(c.sql, c.eleccion), c.sonda) << c.sql;
}

TEST(DescubrirCampos, ListasDelEjemplo) {
    const ListasDeCampos l = ListasSinEleccion(camposEjemplo(), TextoSonda(kSql, false), "CODIGO", 103, {});
    EXPECT_EQ(l.filtro, QStringList({"Nro", "Detalle", "Horas", "Fecha"}));
    EXPECT_EQ(l.ColumnasFecha, "|3|");
    EXPECT_EQ(l.Campos,
              "[Nro], [Detalle], CONVERT(Decimal(10â2),[Horas]) AS [Horas], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], CODIGO");
    EXPECT_EQ(l.ListaCampos, "[Nro], [Detalle],[Horas],[Fecha], CODIGO");
}

TEST(DescubrirCampos, TiposQueSeSaltanSeConviertenOSeRespetan) {
    // A memo before a date: neither listed nor counted in the date's position;
    // the first entries of a date and a decimal begin with a blank; a decimal
    // with an alias of its own is listed plainly.
    const QVector<Columna> campos = {{"Fecha", adDBTimeStamp}, {"Nota", adLongVarWChar}, {"Foto", adLongVarBinary},
                                     {"Alta", adDBTimeStamp}, {"Precio", adCurrency}, {"CODIGO", adVarWChar}};
    const ListasDeCampos l = ListasSinEleccion(campos, "SELECT TOP 1 x AS Precio FROM t ", "CODIGO", 120, {});
    EXPECT_EQ(l.ColumnasFecha, "|0||1|");
    EXPECT_EQ(l.filtro, QStringList({"Fecha", "Alta", "Precio", "CODIGO"}));
    EXPECT_EQ(l.Campos, " CONVERT(NVARCHAR,[Fecha],120) AS [Fecha], CONVERT(NVARCHAR,[Alta],120) AS [Alta], [Precio], [CODIGO], CODIGO");
    EXPECT_EQ(l.ListaCampos, "[Fecha],[Alta],[Precio], [CODIGO], CODIGO");

    const ListasDeCampos decimalPrimero = ListasSinEleccion({{"Horas", adNumeric}}, "", "", 103, {});
    EXPECT_EQ(decimalPrimero.Campos, " CONVERT(decimal(10â2),[Horas]) AS [Horas], ID");

    // A field named ID anywhere keeps the key out; an empty key stands for ID.
    EXPECT_EQ(ListasSinEleccion({{"ID", adInteger}, {"A", adVarWChar}}, "", "CODIGO", 103, {}).ListaCampos, "[ID], [A]");
    EXPECT_EQ(ListasSinEleccion({{"A", adVarWChar}, {"ID", adInteger}}, "", "CODIGO", 103, {}).ListaCampos, "[A], [ID]");

    // The other front end: decimals as they are, dates under an alias of their own.
    OpcionesGrilla otra;
    otra.convertirDecimales = false;
    otra.sufijoAliasFecha = "_";
    const ListasDeCampos m = ListasSinEleccion({{"F", adDBTimeStamp}, {"H", adNumeric}}, "", "Codigo", 103, otra);
    EXPECT_EQ(m.Campos, " CONVERT(NVARCHAR,[F],103) AS [F_], [H], Codigo");
}

TEST(DescubrirCampos, ListasConColumnasElegidas) {
    const QVector<Columna> campos = {{"A", adVarWChar}, {"F", adDBTimeStamp}, {"H", adNumeric}, {"G", adDBTimeStamp}};
    const ListasDeCampos l = ListasConEleccion(campos, "[A],[F], CODIGO", "CODIGO", 103, {});
    EXPECT_EQ(l.Campos, "[A],convert(nvarchar,[F],103) as [F], [H],convert(nvarchar,[G],103) as [G], CODIGO");
    EXPECT_EQ(l.ListaCampos, "[A],[F], [H],[G], CODIGO");
    EXPECT_EQ(l.filtro, QStringList({"A", "F"}));
    EXPECT_TRUE(l.ColumnasFecha.isEmpty());

    // Before the chooser has run there is no chosen plain list: the statement's
    // own fields fill the search box.
    EXPECT_EQ(ListasConEleccion(campos, "", "CODIGO", 103, {}).filtro, QStringList({"A", "F", "H", "G"}));

    // Cut at ", " only, a date entry stays joined to the one before it.
    EXPECT_EQ(NombresDeLista("[A],[F], CODIGO", false), QStringList({"A,F"}));
}
