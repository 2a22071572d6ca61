// A forward-only recordset reads its rows as the cursor moves on and gives
// what the snapshot of the same query gives: the same columns and types, the
// same values row by row, an exact RecordCount from the start and the
// position of each row; moving back is refused, and a row that cannot be read
// fails at the move that reaches it.

#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>
#include <functional>

namespace {

const char* kEsquema = R"(
CREATE TABLE EQUIPOS (ID INTEGER PRIMARY KEY, CODIGO NVARCHAR(10) COLLATE QVTEXTO, HORAS DECIMAL(10,2),
  FECHA DATETIME COLLATE QVFECHA, ACTIVO BIT, NOTA NVARCHAR(20) COLLATE QVTEXTO);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO EQUIPOS SELECT i, printf('E%04d', i), CASE WHEN i % 7 = 0 THEN NULL ELSE i * 1.25 END,
  printf('2026-%02d-%02d 08:30:00', 1 + i % 12, 1 + i % 28), i % 2,
  CASE WHEN i = 150 THEN '99999999999999999999999' ELSE CAST(i AS TEXT) END FROM n;
)";

class Adelante : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
};

TEST_F(Adelante, DaLasMismasFilasQueLaInstantaneaConCuentaYPosicionExactas) {
    // A computed column without a declared type first Null, then numbers.
    const QString sql = QStringLiteral(
        "SELECT ID, CODIGO, HORAS, FECHA, ACTIVO, CASE WHEN ID > 1 THEN ID * 2 END AS DOBLE, CONVERT(NVARCHAR, FECHA, 103) "
        "AS TEXTO FROM EQUIPOS WHERE ID > 20 ORDER BY CODIGO DESC");
    Recordset foto, flujo;
    ad.AbrirConsulta(sql, foto);
    ad.AbrirConsultaAdelante(sql, flujo);
    EXPECT_TRUE(flujo.datos() == nullptr);
    ASSERT_EQ(flujo.RecordCount(), 280);
    ASSERT_EQ(flujo.FieldCount(), foto.FieldCount());
    for (int c = 0; c < foto.FieldCount(); ++c) {
        EXPECT_EQ(flujo.Fields(c).Name(), foto.Fields(c).Name());
        EXPECT_EQ(flujo.Fields(c).Type(), foto.Fields(c).Type()) << c;
        EXPECT_EQ(flujo.Fields(c).DefinedSize(), foto.Fields(c).DefinedSize()) << c;
    }
    EXPECT_FALSE(flujo.BOF());
    long posicion = 0;
    for (; !foto.EOF(); foto.MoveNext(), flujo.MoveNext()) {
        ASSERT_FALSE(flujo.EOF());
        EXPECT_EQ(flujo.AbsolutePosition(), ++posicion);
        for (int c = 0; c < foto.FieldCount(); ++c) EXPECT_EQ(flujo.valor(c), foto.valor(c)) << posicion << " " << c;
        EXPECT_EQ(flujo.Fields(QStringLiteral("codigo")).Value(), foto.Fields(QStringLiteral("CODIGO")).Value());
    }
    EXPECT_TRUE(flujo.EOF());
    EXPECT_EQ(flujo.AbsolutePosition(), 0);
    EXPECT_EQ(flujo.RecordCount(), 280);
}

TEST_F(Adelante, SinFilasEstaEnBofYEof) {
    Recordset rs;
    ad.AbrirConsultaAdelante(QStringLiteral("SELECT CODIGO FROM EQUIPOS WHERE ID < 0"), rs);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldCount(), 1);
}

TEST_F(Adelante, NoVuelveAtrasYUnaFilaIlegibleFallaAlLlegarAElla) {
    const QString sql = QStringLiteral("SELECT ID, CONVERT(INT, NOTA) AS N FROM EQUIPOS ORDER BY ID");
    int nativo = 0;
    try {
        Recordset foto;
        ad.AbrirConsulta(sql, foto);
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        nativo = e.Number;
    }
    Recordset rs;
    ad.AbrirConsultaAdelante(sql, rs);
    rs.MoveNext();
    const std::function<void()> vueltas[] = {[&] { rs.MovePrevious(); }, [&] { rs.MoveFirst(); }, [&] { rs.IrA(1); }};
    for (const auto& volver : vueltas) {
        try {
            volver();
            ADD_FAILURE() << "sin error";
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.Number, 3219);
        }
    }
    EXPECT_EQ(rs.valor(0).toInt(), 2);
    long ultima = 0;
    try {
        for (; !rs.EOF(); rs.MoveNext()) ultima = rs.AbsolutePosition();
        ADD_FAILURE() << "sin error";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, nativo);  // the snapshot's own error
        EXPECT_EQ(ultima, 149);
    }
}

}  // namespace
