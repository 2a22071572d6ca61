// Look-ups by key and SQL literals: values from outside never become SQL.

#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QDateTime>

namespace {

const char* kEsquema = R"(
CREATE TABLE V_TA_CAJAS (IDCAJAS CHAR(4) COLLATE QVTEXTO PRIMARY KEY, DESCRIPCION VARCHAR(40) COLLATE QVTEXTO);
INSERT INTO V_TA_CAJAS VALUES ('   1', 'CAJA    1'), ('   2', '');
CREATE TABLE MA_CUENTAS (CODIGO VARCHAR(10) COLLATE QVTEXTO PRIMARY KEY, NOMBRE VARCHAR(40) COLLATE QVTEXTO,
  ALTA DATETIME COLLATE QVFECHA, SALDO MONEY, HABILITARPARA VARCHAR(5) COLLATE QVTEXTO);
INSERT INTO MA_CUENTAS VALUES ('O''BRIEN', 'Pat O''Brien', '2026-03-15 00:00:00', 12.5, 'SN');
CREATE TABLE V_TA_TAREAS (IDTAREA NVARCHAR(4) COLLATE QVTEXTO PRIMARY KEY, Descripcion NVARCHAR(60) COLLATE QVTEXTO,
  HABILITARPARA NVARCHAR(20) COLLATE QVTEXTO);
INSERT INTO V_TA_TAREAS VALUES ('   7', 'Visita', 'SN'), ('   8', 'Llamada', 'S'), ('  12', 'O''Higgins', 'N'),
  ('9', 'Sin alinear', 'N'), ('   9', 'Alineada', 'N');
CREATE TABLE V_MA_MANTENIMIENTOS (CODIGO NVARCHAR(25) COLLATE QVTEXTO PRIMARY KEY, CUENTA NVARCHAR(15) COLLATE QVTEXTO,
  HsActuales DECIMAL(12,2));
INSERT INTO V_MA_MANTENIMIENTOS VALUES ('                    00123', 'C1', 10), ('                     0123', 'C2', 20);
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
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("o'brien "), QStringLiteral("NOMBRE"),
                              QStringLiteral("CODIGO"), 8, QString(), true, true, &hallado),
              "Pat O'Brien");
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("ALTA"),
                              QStringLiteral("CODIGO"), 8),
              "15/03/2026");
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS"), QStringLiteral("x' OR '1'='1"), QStringLiteral("NOMBRE"),
                              QStringLiteral("CODIGO"), 8, QString(), true, true, &hallado),
              "");
    EXPECT_FALSE(hallado);
    EXPECT_EQ(ad.Conex().Errors().Count(), 0);
}

TEST_F(Claves, CondicionExtraYFallasQueNoSeLevantan) {
    bool hallado = true;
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
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_NOEXISTE"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("B")), "");
    EXPECT_EQ(primerNativo(), 208);
    EXPECT_EQ(ad.ObtenerCampo(QStringLiteral("MA_CUENTAS; DROP TABLE MA_CUENTAS"), QStringLiteral("1"),
                              QStringLiteral("NOMBRE"), QStringLiteral("CODIGO")),
              "");
    EXPECT_EQ(ad.Conex().Errors().Count(), 1);
    EXPECT_TRUE(ad.ExisteRegistro(QStringLiteral("MA_CUENTAS"), QStringLiteral("O'BRIEN"), QStringLiteral("CODIGO")));
}

TEST_F(Claves, ExisteRegistroDejaLaFilaAbierta) {
    Recordset rs;
    EXPECT_TRUE(ad.ExisteRegistro(QStringLiteral("MA_CUENTAS"), QStringLiteral("o'brien"), QStringLiteral("CODIGO"), &rs));
    ASSERT_FALSE(rs.BOF());
    EXPECT_DOUBLE_EQ(rs.valor(QStringLiteral("SALDO")).toDouble(), 12.5);
    EXPECT_FALSE(ad.ExisteRegistro(QStringLiteral("V_TA_CAJAS"), QStringLiteral("9"), QStringLiteral("IDCAJAS"), &rs));
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.Abierto());
}

// Codes are stored right-aligned to their width; callers hold them typed or trimmed.
TEST_F(Claves, CodigosAlineadosYCondicionesCompletas) {
    struct Caso {
        const char* tabla;
        const char* clave;
        const char* campoClave;
        const char* condicion;
        bool hallado;
        const char* valor;  // of `leer`
        const char* leer;
    };
    const Caso casos[] = {
        {"V_TA_TAREAS", "7", "IDTAREA", "", true, "   7", "IDTAREA"},
        {"V_TA_TAREAS", " 7 ", "[IdTarea]", "", true, "Visita", "Descripcion"},
        {"dbo.V_TA_TAREAS", "   7", "IDTAREA", "", true, "Visita", "[Descripcion]"},
        {"V_MA_MANTENIMIENTOS", "00123", "CODIGO", "", true, "C1", "CUENTA"},
        {"V_MA_MANTENIMIENTOS", "123", "CODIGO", "", false, "", "CUENTA"},
        {"V_MA_MANTENIMIENTOS", "0123", "CODIGO", "", true, "C2", "CUENTA"},
        {"V_TA_TAREAS", "   7", "IDTAREA", " IDTAREA = '   7' AND CHARINDEX('N',HABILITARPARA)>0", true, "Visita",
         "Descripcion"},
        {"V_TA_TAREAS", "   8", "IDTAREA", " IDTAREA = '   8' AND CHARINDEX('N',HABILITARPARA)>0", false, "",
         "Descripcion"},
        {"V_TA_TAREAS", "8", "IDTAREA", "CHARINDEX('S',HABILITARPARA)>0", true, "Llamada", "Descripcion"},
        {"V_TA_TAREAS", "", "IDTAREA", "WHERE Descripcion = 'O''Higgins' AND CHARINDEX('N',HABILITARPARA)>0", true,
         "  12", "IDTAREA"},
        {"V_TA_TAREAS", "O'Higgins", "Descripcion", "", true, "  12", "IDTAREA"},
        {"V_TA_TAREAS", "5", "IDTAREA", "", false, "", "Descripcion"},
        // A row holding the key as given wins over the right-aligned one.
        {"V_TA_TAREAS", "9", "IDTAREA", "", true, "Sin alinear", "Descripcion"},
        {"V_TA_TAREAS", "   9", "IDTAREA", "", true, "Alineada", "Descripcion"},
        {"V_TA_TAREAS", "9", "IDTAREA", "Descripcion = 'Alineada'", true, "Alineada", "Descripcion"},
        {"V_TA_TAREAS", "", "IDTAREA", "", false, "", "Descripcion"},
        // A number key is no code: it is never widened.
        {"V_MA_MANTENIMIENTOS", "10", "HsActuales", "", true, "C1", "CUENTA"},
    };
    for (const Caso& c : casos) {
        const QString tabla = QString::fromUtf8(c.tabla), clave = QString::fromUtf8(c.clave);
        const QString campoClave = QString::fromUtf8(c.campoClave), condicion = QString::fromUtf8(c.condicion);
        bool hallado = !c.hallado;
        EXPECT_EQ(ad.ObtenerCampo(tabla, clave, QString::fromUtf8(c.leer), campoClave, 8, condicion, true, true, &hallado),
                  QString::fromUtf8(c.valor))
            << c.tabla << " «" << c.clave << "» " << c.condicion;
        EXPECT_EQ(hallado, c.hallado) << c.clave << " " << c.condicion;
        Recordset rs;
        EXPECT_EQ(ad.ExisteRegistro(tabla, clave, campoClave, &rs, 8, condicion), c.hallado) << c.clave;
        if (c.hallado) {
            EXPECT_EQ(rs.valor(QString::fromUtf8(c.leer).remove(u'[').remove(u']')).toString(), QString::fromUtf8(c.valor));
        }
        EXPECT_EQ(ad.Conex().Errors().Count(), 0) << errores();
    }
}

// Names reach the statement's text: anything but a name is refused before it runs.
TEST_F(Claves, SoloNombresComoTablaOCampo) {
    struct Caso {
        const char* tabla;
        const char* campo;
        const char* campoClave;
        bool nombre;
    };
    const Caso casos[] = {
        {"V_TA_TAREAS UNION SELECT name FROM sqlite_master", "Descripcion", "IDTAREA", false},
        {"V_TA_TAREAS", "Descripcion FROM sqlite_master --", "IDTAREA", false},
        {"V_TA_TAREAS", "Descripcion", "IDTAREA = IDTAREA OR 1", false},
        {"V_TA_TAREAS;", "Descripcion", "IDTAREA", false},
        {"a.b.V_TA_TAREAS", "Descripcion", "IDTAREA", false},
        {"[V_TA_TAREAS] x", "Descripcion", "IDTAREA", false},
        {"[V_TA_TAREAS]]", "Descripcion", "IDTAREA", false},
        {"[V_TA_TAREAS\n]", "Descripcion", "IDTAREA", false},
        {"1TABLA", "Descripcion", "IDTAREA", false},
        {"", "Descripcion", "IDTAREA", false},
        {"V_TA_TAREAS", "", "IDTAREA", false},
        {"V_TA_TAREAS", "*", "IDTAREA", false},
        {"[V_TA_TAREAS]", "[Descripcion]", "[IDTAREA]", true},
        {"[dbo].[V_TA_TAREAS]", "Descripcion", "IDTAREA", true},
        {"@Admin_V_TA_Cajas", "DESCRIPCION", "IDCAJAS", true},
    };
    for (const Caso& c : casos) {
        bool hallado = true;
        EXPECT_NO_THROW(ad.ObtenerCampo(QString::fromUtf8(c.tabla), QStringLiteral("   1"), QString::fromUtf8(c.campo),
                                        QString::fromUtf8(c.campoClave), 8, QString(), true, true, &hallado));
        if (c.nombre) {
            EXPECT_EQ(ad.Conex().Errors().Count(), 0) << c.tabla << " " << errores();
            continue;
        }
        EXPECT_FALSE(hallado) << c.tabla;
        ASSERT_EQ(ad.Conex().Errors().Count(), 1) << c.tabla << " " << c.campo;
        EXPECT_EQ(primerNativo(), 50000);
        if (std::string(c.campo) != "Descripcion") continue;
        EXPECT_FALSE(ad.ExisteRegistro(QString::fromUtf8(c.tabla), QStringLiteral("7"), QString::fromUtf8(c.campoClave)));
        EXPECT_EQ(primerNativo(), 50000) << c.tabla;
    }
    EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM V_TA_TAREAS")), "5");
}

TEST_F(Claves, ValorSqlDaLiteralesSeguros) {
    struct Caso {
        QVariant valor;
        const char* marcador;
        const char* literal;
    };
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
    for (const char* texto : {"1;DROP TABLE X", "1 OR 1=1", "12,5", "0x1F", "abc", "1e", "--1"}) {
        try {
            ad.ValorSQL(QString::fromUtf8(texto), QStringLiteral("@"));
            ADD_FAILURE() << "aceptado: " << texto;
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.Number, 13);
        }
    }
    EXPECT_THROW(ad.ValorSQL(QStringLiteral("x"), QStringLiteral("#")), vb::ErrorVB);
}

}  // namespace
