// What a decimal or a date-time column stores on the embedded engine, by every
// path a value reaches it: the server's conversion on assignment, so that the
// file holds what SQL Server would hold and its date indexes stay sound.

#include "platform/db/FechaSql.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>

namespace {

// Checks what lands in a decimal or date-time column of two tables with the same columns: HORAS,
// created from this schema, and HORAS_SQL, which the fixture creates through ad with server types.
// Lists of statement templates run through ad, and the column is read back with CAST AS TEXT, so
// the stored form itself is compared. Statements that have to be refused go through fallo, which
// gives the server's error number. The last test needs no database: it holds textoIso to printf's
// formatting.
const char* kEsquema = R"(
CREATE TABLE HORAS (ID INTEGER PRIMARY KEY, H DECIMAL(10,2), F DATETIME COLLATE QVFECHA,
  NOTA NVARCHAR(30) COLLATE QVTEXTO);
CREATE INDEX IX_HORAS_F ON HORAS (F);
CREATE TABLE ORIGEN (N REAL, T NVARCHAR(30) COLLATE QVTEXTO);
INSERT INTO ORIGEN VALUES (26353.5714285714, '15/03/2026 10:30'), (1.005, '20260316'), (-2.675, '2026-03-17T08:00:00');
)";

class Escritura : public BaseConectada {
protected:
    const char* esquema() const override { return kEsquema; }

    // The base set-up comes first because the CREATE goes through ad. If it fails, the fatal
    // assertion makes googletest skip the test body.
    void SetUp() override {
        BaseConectada::SetUp();
        // The same table made by SQL Server text.
        ASSERT_TRUE(ad.EjecutarComando(QStringLiteral(
            "CREATE TABLE HORAS_SQL (ID int NOT NULL PRIMARY KEY, H decimal(10,2) NULL, F datetime NULL, "
            "NOTA nvarchar(30) NULL)")))
            << errores();
    }

    // Runs a statement that must fail; its first native error number.
    long fallo(const QString& sql, const QVector<QVariant>& parametros = {}) {
        // EXPECT and not ASSERT: googletest's fatal assertions only compile in functions that
        // return void.
        EXPECT_FALSE(ad.EjecutarComando(sql, parametros)) << sql.toStdString();
        return primerNativo();
    }
};

// One route for a value into a column; parametros fill the ? marks in order and stay empty when
// the statement carries the value itself.
struct Camino {
    const char* nombre;
    const char* sql;  // %1: the table
    QVector<QVariant> parametros;
};

TEST_F(Escritura, DecimalGuardaLosDecimalesDeSuColumnaPorCadaCamino) {
    // The order matters: IDs 1 to 3 go in first, 3 + rowid turns the three ORIGEN rows into 4 to
    // 6, and the update then divides row 1.
    const Camino caminos[] = {
        {"literal", "INSERT INTO %1 (ID, H) VALUES (1, 26353.5714285714)", {}},
        {"enlazado", "INSERT INTO %1 (ID, H) VALUES (?, ?)", {2, 1.005}},
        {"texto enlazado", "INSERT INTO %1 (ID, H) VALUES (?, ?)", {3, QStringLiteral(" -2.675 ")}},
        {"insert select", "INSERT INTO %1 (ID, H) SELECT 3 + rowid, N FROM ORIGEN", {}},
        {"update expresion", "UPDATE %1 SET H = H / 7 WHERE ID = 1", {}},
    };
    for (const char* tabla : {"HORAS", "HORAS_SQL"}) {
        for (const Camino& c : caminos)
            EXPECT_TRUE(ad.EjecutarComando(QString::fromUtf8(c.sql).arg(QLatin1String(tabla)), c.parametros))
                << tabla << " " << c.nombre << ": " << errores();
        // A seventh of row 1's 26353.57 is 3764.7957, stored as 3764.80 and printed without the
        // last zero. As doubles 1.005 and -2.675 lie slightly nearer zero, so rounding the binary
        // value would give 1.00 and -2.67; the expected results need rounding on the decimal
        // digits, half away from zero.
        EXPECT_EQ(columna(QStringLiteral("SELECT CAST(H AS TEXT) FROM %1 ORDER BY ID").arg(QLatin1String(tabla))),
                  "3764.8|1.01|-2.68|26353.57|1.01|-2.68")
            << tabla;
    }
}

TEST_F(Escritura, DecimalQueNoCabeONoEsNumeroEsUnErrorDelServidor) {
    // DECIMAL(10,2) leaves eight digits before the point; this number has nine.
    EXPECT_EQ(fallo(QStringLiteral("INSERT INTO HORAS (ID, H) VALUES (1, 123456789.5)")), 8115);
    EXPECT_EQ(fallo(QStringLiteral("INSERT INTO HORAS (ID, H) VALUES (1, ?)"), {QStringLiteral("doce")}), 8114);
    EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM HORAS")), "0");
}

TEST_F(Escritura, FechaSeGuardaIsoPorCadaCamino) {
    const Camino caminos[] = {
        {"literal compacto", "INSERT INTO %1 (ID, F) VALUES (1, '20260301 09:15:00')", {}},
        {"enlazada", "INSERT INTO %1 (ID, F) VALUES (?, ?)", {2, QDateTime(QDate(2026, 3, 2), QTime(10, 0))}},
        {"texto enlazado", "INSERT INTO %1 (ID, F) VALUES (?, ?)", {3, QStringLiteral("03/03/2026 11:00")}},
        {"insert select", "INSERT INTO %1 (ID, F) SELECT 3 + rowid, T FROM ORIGEN", {}},
        {"update expresion", "UPDATE %1 SET F = '31/12/' + '2025' WHERE ID = 2", {}},
    };
    for (const char* tabla : {"HORAS", "HORAS_SQL"}) {
        for (const Camino& c : caminos)
            EXPECT_TRUE(ad.EjecutarComando(QString::fromUtf8(c.sql).arg(QLatin1String(tabla)), c.parametros))
                << tabla << " " << c.nombre << ": " << errores();
        // Row 2 shows the update's joined text, not the bound date. A date without a time is
        // stored with midnight.
        EXPECT_EQ(columna(QStringLiteral("SELECT CAST(F AS TEXT) FROM %1 ORDER BY ID").arg(QLatin1String(tabla))),
                  "2026-03-01 09:15:00|2025-12-31 00:00:00|2026-03-03 11:00:00|2026-03-15 10:30:00|"
                  "2026-03-16 00:00:00|2026-03-17 08:00:00")
            << tabla;
    }
}

TEST_F(Escritura, FechaImposibleSeRechazaPorCadaCamino) {
    ASSERT_TRUE(ad.EjecutarComando(QStringLiteral("INSERT INTO ORIGEN (T) VALUES ('30/02/2024')"))) << errores();
    // The refused inserts share ID 9, which works only because none of them leaves a row.
    const Camino caminos[] = {
        {"literal iso", "INSERT INTO %1 (ID, F) VALUES (9, '2021-02-29 10:00:00')", {}},
        {"literal dia primero", "INSERT INTO %1 (ID, F) VALUES (9, '45/13/2020')", {}},
        {"literal compacto", "INSERT INTO %1 (ID, F) VALUES (9, '20201345')", {}},
        {"hora imposible", "INSERT INTO %1 (ID, F) VALUES (9, '01/03/2021 24:00')", {}},
        {"enlazado", "INSERT INTO %1 (ID, F) VALUES (9, ?)", {QStringLiteral("2020-13-45 00:00:00")}},
        {"insert select", "INSERT INTO %1 (ID, F) SELECT 9, T FROM ORIGEN WHERE T = '30/02/2024'", {}},
        {"update expresion", "UPDATE %1 SET F = NOTA", {}},
    };
    for (const char* tabla : {"HORAS", "HORAS_SQL"}) {
        // Gives the last case a row to convert: UPDATE ... SET F = NOTA on an empty table would
        // succeed without reading anything.
        ASSERT_TRUE(ad.EjecutarComando(
            QStringLiteral("INSERT INTO %1 (ID, F, NOTA) VALUES (1, '2026-03-01', '2021-02-29 10:00:00')")
                .arg(QLatin1String(tabla))))
            << errores();
        // 242 is for text with the shape of a date that names no real day or time; text with no
        // such shape gives 241, as 'pronto' does below.
        for (const Camino& c : caminos)
            EXPECT_EQ(fallo(QString::fromUtf8(c.sql).arg(QLatin1String(tabla)), c.parametros), 242)
                << tabla << " " << c.nombre << ": " << errores();
        EXPECT_EQ(fallo(QStringLiteral("INSERT INTO %1 (ID, F) VALUES (9, 'pronto')").arg(QLatin1String(tabla))), 241);
        EXPECT_EQ(columna(QStringLiteral("SELECT CAST(F AS TEXT) FROM %1").arg(QLatin1String(tabla))),
                  "2026-03-01 00:00:00")
            << tabla;
    }
}

}  // namespace

// The stored form is written digit by digit; every field at and past its
// bounds (milliseconds shown only when there are any) reads as printf would
// write it, a year past 9999 or below 0 included.
TEST(TextoIso, CadaCampoComoLoEscribePrintf) {
    const auto conPrintf = [](const FechaSql& f) {
        const QString s =
            QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", f.anio, f.mes, f.dia, f.hora, f.minuto, f.segundo);
        return f.milis ? s + QString::asprintf(".%03d", f.milis) : s;
    };
    const int valores[] = {-1, 0, 1, 9, 10, 59, 99, 100, 999, 1000, 9999, 10000};
    // One field at a time leaves a valid base date, so a mismatch points at that field. Widths are
    // minimums: year -1 reads "-001" and year 10000 keeps its five digits.
    for (int campo = 0; campo < 7; ++campo) {
        for (int v : valores) {
            FechaSql f{2024, 2, 29, 23, 59, 58, 7};
            // Same order as the initialiser above; the loop's 7 has to match the number of
            // pointers.
            int* const campos[] = {&f.anio, &f.mes, &f.dia, &f.hora, &f.minuto, &f.segundo, &f.milis};
            *campos[campo] = v;
            EXPECT_EQ(textoIso(f), conPrintf(f)) << campo << " " << v;
        }
    }
    EXPECT_EQ(textoIso(FechaSql{2025, 6, 30, 0, 0, 0, 0}), "2025-06-30 00:00:00");
}
