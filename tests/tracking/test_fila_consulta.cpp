// The texts the agenda's lists make of a query's row in one reused buffer,
// from the bytes the source holds or a number's digits, must be the texts
// the general conversion writes of the same values, however odd the values.

#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "tests/tracking/BaseVentana.h"
#include "tracking/FilaConsulta.h"


namespace {

using FilaConsultaPrueba = PruebaVentana;

// Each row: a text column, a whole-number column (each keeps what its type's
// affinity cannot convert).
const char* const kFilas[][2] = {
    {"'Visita 1' || char(13, 10) || 'segunda línea'", "0"},
    {"char(13, 10) || 'x' || char(13) || char(13, 10) || char(10)", "-1"},
    {"'  00017  '", "9223372036854775807"},
    {"char(160) || 'PALA' || char(12288)", "-9223372036854775808"},
    {"CAST(X'EFBBBF41' AS TEXT)", "2.5"},           // a byte-order mark first; a fraction
    {"CAST(X'41FF42' AS TEXT)", "'abc'"},           // a byte no text has; a text
    {"CAST(X'41E282' AS TEXT)", "NULL"},            // a character cut short
    {"CAST(X'EDA080' AS TEXT)", "10.0"},            // a lone surrogate; a whole number written with a fraction
    {"CAST(X'C0AF' AS TEXT)", "-0.0"},              // a character in too many bytes
    {"''", "''"},
    {"NULL", "1e300"},
    {"12345", "'  7 '"},
    {"X'4142'", "X'00'"},                           // bytes, not a text
    {"'ñandú 😀 ' || char(13, 10)", "123456789012"},
    {"'   '", "' '"},
};

QString conBlanco(const QString& antes, const QString& despues) { return antes + u' ' + despues; }

}  // namespace

// Read forward (from the source's bytes, after the rows read ahead to tell
// an undeclared column's type) and as a whole (from the values).
TEST_F(FilaConsultaPrueba, LosTextosSonLosDeLaConversionGeneral) {
    QString filas;
    int id = 0;
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        for (const auto& fila : kFilas) {
            filas += QStringLiteral("%1(%2, %3, %4)")
                         .arg(filas.isEmpty() ? "" : ",")
                         .arg(++id)
                         .arg(QString::fromUtf8(fila[0]), QString::fromUtf8(fila[1]));
        }
    }
    crearBase(ruta(QStringLiteral("data/demo.db")),
              QStringLiteral("CREATE TABLE MUESTRA (ID INTEGER PRIMARY KEY, NOTA NVARCHAR(40), NUMERO INTEGER); "
                             "INSERT INTO MUESTRA VALUES %1")
                  .arg(filas)
                  .toUtf8()
                  .constData());

    for (bool adelante : {true, false}) {
        SCOPED_TRACE(adelante);
        Recordset rs;
        const QString consulta = QStringLiteral("SELECT NOTA, NUMERO, NOTA || '' AS LIBRE FROM MUESTRA ORDER BY ID");
        if (adelante) gAccesoDatos().AbrirConsultaAdelante(consulta, rs);
        else gAccesoDatos().AbrirConsulta(consulta, rs);
        ASSERT_FALSE(rs.EOF());
        FilaConsulta fila(rs, {"LIBRE", "NOTA", "NUMERO"});
        int leidas = 0;
        for (; !rs.EOF(); rs.MoveNext(), ++leidas) {
            QStringList general;
            for (int c = 0; c < 3; ++c) general << gConversor().SinNulo(fila.valor(c));
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(fila.texto(c).toString(), general[c]) << leidas << " " << c;
                EXPECT_EQ(fila.enUnaLinea(c).toString(), QString(general[c]).replace("\r\n", " ")) << leidas << " " << c;
            }
            EXPECT_EQ(fila.unidos(1, 2, true).toString(), conBlanco(general[1].trimmed(), general[2])) << leidas;
            EXPECT_EQ(fila.unidos(2, 0, true).toString(), conBlanco(general[2].trimmed(), general[0])) << leidas;
            EXPECT_EQ(fila.unidos(0, 1, false).toString(), conBlanco(general[0], general[1])) << leidas;
        }
        EXPECT_EQ(leidas, id);
    }
}
