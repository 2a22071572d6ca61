// The recordset's cursor and field access, as the callers walk results.

#include "platform/db/Recordset.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

namespace {

// Builds a small in-memory result and drives a Recordset over it by moves, by position and by
// field name. Abrir takes the shared data and puts the cursor on the first row; positions count
// from 1, with 0 before the first row. Row B has a null Horas so that a null read can be told from
// a value.
std::shared_ptr<DatosResultado> tresFilas() {
    auto d = std::make_shared<DatosResultado>();
    d->columnas = {{QStringLiteral("Codigo"), TipoAdo::adVarWChar, 25}, {QStringLiteral("Horas"), TipoAdo::adNumeric, 10}};
    d->filas = {{QStringLiteral("A"), 1.5}, {QStringLiteral("B"), QVariant()}, {QStringLiteral("C"), 3.0}};
    return d;
}

TEST(RecordsetPrueba, RecorreLasFilasConBofYEof) {
    Recordset rs;
    EXPECT_TRUE(rs.BOF());
    // -1 marks a recordset not yet opened; an opened one without rows gives 0.
    EXPECT_EQ(rs.RecordCount(), -1);
    rs.Abrir(tresFilas());
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.RecordCount(), 3);
    QStringList vistos;
    for (; !rs.EOF(); rs.MoveNext()) vistos << rs.valor(0).toString();
    EXPECT_EQ(vistos, QStringList({"A", "B", "C"}));
    EXPECT_TRUE(rs.valor(0).isNull());  // past the last row
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.MovePrevious();
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.IrA(2);
    EXPECT_TRUE(rs.Fields(QStringLiteral("HORAS")).EsNulo());
    // From row 2 this would land on 7; the cursor stops past the last row instead.
    rs.Move(5);
    EXPECT_TRUE(rs.EOF());
    rs.MoveFirst();
    EXPECT_EQ(rs.valor(QStringLiteral("codigo")).toString(), "A");
}

TEST(RecordsetPrueba, ResultadoVacioEstaEnBofYEof) {
    auto d = std::make_shared<DatosResultado>();
    d->columnas = {{QStringLiteral("X"), TipoAdo::adInteger, 4}};
    Recordset rs;
    rs.Abrir(d);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.Fields(QStringLiteral("x")).Type(), TipoAdo::adInteger);
}

TEST(RecordsetPrueba, CampoDesconocidoEsElError3265) {
    Recordset rs;
    rs.Abrir(tresFilas());
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("nada")), -1);
    try {
        rs.Fields(QStringLiteral("nada"));
        // FAIL returns from the test and throws nothing, so the catch below cannot hide a missing
        // error.
        FAIL();
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, 3265);
    }
}

TEST(RecordsetPrueba, CopiasCompartenLosDatosPeroNoElCursor) {
    Recordset a;
    a.Abrir(tresFilas());
    Recordset b = a;
    b.MoveNext();
    EXPECT_EQ(a.valor(0).toString(), "A");
    EXPECT_EQ(b.valor(0).toString(), "B");
    // Closing one copy leaves the other's rows in place.
    a.Close();
    EXPECT_EQ(b.RecordCount(), 3);
}

}  // namespace
