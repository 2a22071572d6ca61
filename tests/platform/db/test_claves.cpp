// Look-ups by key and SQL literals: values from outside never become SQL.

#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>

namespace {

// Runs key look-ups and literal building against two small tables, to show that outside text is
// taken as data. The rows are chosen for their edges: keys padded with leading blanks, a quote
// inside a key, an empty description, a date at midnight. A look-up reports a miss through its
// flag and an empty result, while literal building raises an error on input it can't represent.
const char* kEsquema = R"(
CREATE TABLE V_TA_CAJAS (IDCAJAS CHAR(4) COLLATE QVTEXTO PRIMARY KEY, DESCRIPCION VARCHAR(40) COLLATE QVTEXTO);
INSERT INTO V_TA_CAJAS VALUES ('   1', 'CAJA    1'), ('   2', '');
CREATE TABLE MA_CUENTAS (CODIGO VARCHAR(10) COLLATE QVTEXTO PRIMARY KEY, NOMBRE VARCHAR(40) COLLATE QVTEXTO,
  ALTA DATETIME COLLATE QVFECHA, SALDO MONEY, HABILITARPARA VARCHAR(5) COLLATE QVTEXTO);
INSERT INTO MA_CUENTAS VALUES ('O''BRIEN', 'Pat O''Brien', '2026-03-15 00:00:00', 12.5, 'SN');
)";

class Claves : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }
};

TEST_F(Claves, ObtenerCampoConLaClaveEnlazada) {
    bool hallado = false;
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("@Admin_V_TA_Cajas"), QStringLiteral("   1"), QStringLiteral("Descripcion"),
                              QStringLiteral("IdCajas"), 8, QString(), true, true, &hallado),
              "CAJA    1");
    EXPECT_TRUE(hallado);
    // The key differs from the stored O'BRIEN in case and by a trailing blank, yet it matches.
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("o'brien "), QStringLiteral("NOMBRE"),
                              QStringLiteral("CODIGO"), 8, QString(), true, true, &hallado),
              "Pat O'Brien");
    // A date comes back as day/month/year text, and its midnight time is left out.
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("ALTA"),
                              QStringLiteral("CODIGO"), 8),
              "15/03/2026");
    // Bound as one value, this text equals no CODIGO. Pasted between quotes it would make the
    // condition true for every row, and a name would come back.
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("x' OR '1'='1"), QStringLiteral("NOMBRE"),
                              QStringLiteral("CODIGO"), 8, QString(), true, true, &hallado),
              "");
    EXPECT_FALSE(hallado);
    // A key that isn't found is not an error, so the collection stays empty.
    EXPECT_EQ(ad.Conex().Errors().Count(), 0);
}

TEST_F(Claves, CondicionExtraYFallasQueNoSeLevantan) {
    bool hallado = true;
    // The extra condition is accepted with or without a leading "where". HABILITARPARA is 'SN', so
    // CHARINDEX gives 2 for 'N' and 0 for 'X': the second call finds nothing although its key
    // matches.
    ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("NOMBRE"),
                    QStringLiteral("CODIGO"), 8, QStringLiteral(" CODIGO = 'O''BRIEN' AND CHARINDEX('N',HABILITARPARA)>0"),
                    true, true, &hallado);
    EXPECT_TRUE(hallado);
    ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("NOMBRE"),
                    QStringLiteral("CODIGO"), 8, QStringLiteral("where CHARINDEX('X',HABILITARPARA)>0"), true, true, &hallado);
    EXPECT_FALSE(hallado);
    // A closing remark in the condition leaves the statement whole.
    ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("NOMBRE"),
                    QStringLiteral("CODIGO"), 8, QStringLiteral("CHARINDEX('N',HABILITARPARA)>0 -- habilitada"), true,
                    true, &hallado);
    EXPECT_TRUE(hallado) << errores();
    // A missing table gives an empty result instead of raising; the failure is left in the
    // connection's errors as native 208.
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_NOEXISTE"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("B")), "");
    EXPECT_EQ(primerNativo(), 208);
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS; DROP TABLE MA_CUENTAS"), QStringLiteral("1"),
                              QStringLiteral("NOMBRE"), QStringLiteral("CODIGO")),
              "");
    EXPECT_EQ(ad.Conex().Errors().Count(), 1);
    // Finding the row again proves that the DROP inside the table name never ran.
    EXPECT_TRUE(ad.ExisteRegistro(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("CODIGO")));
}

TEST_F(Claves, ExisteRegistroDejaLaFilaAbierta) {
    Recordset rs;
    EXPECT_TRUE(ad.ExisteRegistro(QStringLiteral("MA_CUENTAS"), QStringLiteral("o'brien"), QStringLiteral("CODIGO"), &rs));
    ASSERT_FALSE(rs.BOF());
    EXPECT_DOUBLE_EQ(rs.valor(QStringLiteral("SALDO")).toDouble(), 12.5);
    // Leading blanks count, so "1" does not match the stored "   1". The recordset from the
    // previous look-up is reused and ends open but without rows.
    EXPECT_FALSE(ad.ExisteRegistro(QStringLiteral("V_TA_CAJAS"), QStringLiteral("1"), QStringLiteral("IDCAJAS"), &rs));
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.Abierto());
}

TEST_F(Claves, ValorSqlDaLiteralesSeguros) {
    struct Caso {
        QVariant valor;
        const char* marcador;
        const char* literal;
    };
    // The marker picks the form: ' gives quoted text with inner quotes doubled, @ a bare number.
    // Empty text is '' under the first but NULL under the second, and a Null is NULL without
    // quotes. " 42 " loses its blanks and "+7" its sign.
    const Caso casos[] = {
        {QStringLiteral("O'Brien"), "'", "'O''Brien'"},
        {QStringLiteral(""), "'", "''"},
        {QStringLiteral("15/03/2026"), "'", "'15/03/2026'"},
        {QDateTime(QDate(2026, 3, 15), QTime(8, 5)), "'", "'2026-03-15T08:05:00'"},
        {QVariant(), "'", "NULL"},
        {QStringLiteral(" 42 "), "@", "42"},
        {QStringLiteral("-3.5"), "@", "-3.5"},
        {QStringLiteral("+7"), "@", "7"},
        {QStringLiteral(""), "@", "NULL"},
        {12, "@", "12"},
        {2.25, "@", "2.25"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ad.ValorSQL(c.valor, QString::fromUtf8(c.marcador)), QString::fromUtf8(c.literal)) << c.literal;
}

TEST_F(Claves, ValorSqlNumericoRechazaTodoLoQueNoEsNumero) {
    // Each text starts like a number or resembles one, but the whole text must be numeric: "12,5"
    // fails for its comma, "1e" for its missing exponent, and "--1" would open a comment in SQL.
    for (const char* texto : {"1;DROP TABLE X", "1 OR 1=1", "12,5", "0x1F", "abc", "1e", "--1"}) {
        try {
            ad.ValorSQL(QString::fromUtf8(texto), QStringLiteral("@"));
            ADD_FAILURE() << "aceptado: " << texto;
        } catch (const vb::ErrorVB& e) {
            // 13 is VB's type mismatch.
            EXPECT_EQ(e.Number, 13);
        }
    }
    // An unknown marker raises too, rather than falling back to quoted text.
    EXPECT_THROW(ad.ValorSQL(QStringLiteral("x"), QStringLiteral("#")), vb::ErrorVB);
}

}  // namespace
