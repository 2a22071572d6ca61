// The grid's page statements as the embedded engine runs them: where the
// paging key is provably unique the page runs as one ordered scan, and every
// page gives the rows, in the order, that the statement as written gives;
// where it is not, the statement runs as written. Fixtures with ties, Nulls,
// searches, descending and cumulative orders, a view, and rows stored out of
// key order.

#include "grid/SentenciasGrilla.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ClavesSqlite.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/db/Recordset.h"
#include "platform/db/ReescrituraTsql.h"
#include "tests/support/Entorno.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const char* kEsquema = R"(
CREATE TABLE GRUPOS (CODIGO NVARCHAR(4) COLLATE QVTEXTO NOT NULL PRIMARY KEY, NOMBRE NVARCHAR(30) COLLATE QVTEXTO);
CREATE TABLE EQUIPOS (CODIGO NVARCHAR(10) COLLATE QVTEXTO NOT NULL PRIMARY KEY, GRUPO NVARCHAR(4) COLLATE QVTEXTO,
  DETALLE NVARCHAR(40) COLLATE QVTEXTO, HORAS DECIMAL(10,2), FECHA DATETIME COLLATE QVFECHA, ACTIVO INT);
CREATE TABLE SUELTOS (CODIGO NVARCHAR(10) COLLATE QVTEXTO PRIMARY KEY, GRUPO NVARCHAR(4) COLLATE QVTEXTO,
  ACTIVO INT);
CREATE VIEW VT_EQUIPOS AS
SELECT e.CODIGO AS Codigo, e.GRUPO AS Grupo, g.NOMBRE AS NombreGrupo, e.DETALLE AS Detalle, e.HORAS AS Horas,
       e.FECHA AS Fecha, e.ACTIVO AS Activo
FROM EQUIPOS e LEFT JOIN GRUPOS g ON g.CODIGO = e.GRUPO;
CREATE VIEW VT_CON_GRUPO AS
SELECT e.CODIGO AS Codigo, e.GRUPO AS Grupo, g.NOMBRE AS NombreGrupo, e.ACTIVO AS Activo
FROM EQUIPOS e JOIN GRUPOS g ON g.CODIGO = e.GRUPO;
INSERT INTO GRUPOS VALUES ('G1', 'Grúas'), ('G2', 'Compresores'), ('G3', NULL), ('g4', 'Generadores');
-- 61 rows stored out of key order: groups with ties and Nulls, hours with ties
-- and Nulls, one detail in three holding "abc", every seventh row inactive.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO EQUIPOS SELECT printf('E%03d', (i * 37) % 61),
  CASE i % 6 WHEN 0 THEN 'G1' WHEN 1 THEN 'G2' WHEN 2 THEN 'G3' WHEN 3 THEN 'G4' WHEN 4 THEN 'G9' ELSE NULL END,
  CASE i % 3 WHEN 0 THEN 'Equipo ABC ' || i ELSE 'Equipo ' || i END,
  CASE WHEN i % 5 = 0 THEN NULL ELSE (i % 4) * 2.5 END,
  printf('2026-0%d-1%d 00:00:00', 1 + i % 3, i % 2),
  CASE WHEN i % 7 = 0 THEN 0 ELSE 1 END
FROM n;
INSERT INTO SUELTOS SELECT CODIGO, GRUPO, ACTIVO FROM EQUIPOS;
)";

struct Caso {
    const char* sql;
    const char* clave;
    const char* orden;   // OrderBy as the order builder leaves it
    const char* filtro;  // FiltroBusqueda
    qint16 find;
    bool enUnaLectura;   // the engine pages it with one ordered scan
};

const Caso kCasos[] = {
    {"SELECT Codigo,Grupo,Detalle,Horas FROM EQUIPOS ORDER BY Codigo", "CODIGO", " ORDER BY Codigo  ", "", 2, true},
    {"SELECT Codigo,Grupo,Detalle FROM EQUIPOS WHERE Activo=1 ORDER BY Codigo", "CODIGO", " Order by [Grupo] Asc ", "",
     2, true},
    {"SELECT Codigo,Horas FROM EQUIPOS WHERE Activo=1", "CODIGO", " Order by [Horas] Desc ", "", 2, true},
    {"SELECT Codigo,Grupo,Horas,Fecha FROM EQUIPOS", "CODIGO", " Order by [Grupo] Desc , [Fecha] Asc ", "", 2, true},
    {"SELECT Codigo,Grupo,NombreGrupo,Detalle FROM VT_EQUIPOS WHERE Activo=1", "CODIGO", " Order by [NombreGrupo] Desc ",
     " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%abc%'", 2, true},
    {"SELECT Codigo,Grupo,Horas FROM VT_EQUIPOS WHERE Grupo='G1' OR Horas > 4", "CODIGO", " Order by [Horas] Asc ",
     " CONVERT(NVARCHAR(MAX),[Grupo]) LIKE '%g%'", 2, true},
    {"SELECT Codigo,Fecha FROM VT_EQUIPOS WHERE Fecha BETWEEN '01/01/2026' AND '31/01/2026'", "CODIGO",
     " Order by [Fecha] Desc ", "", 2, true},
    // Not provably one row per key, or the page's own condition differs from
    // the skipped rows': run as written.
    {"SELECT Codigo,Grupo FROM SUELTOS WHERE Activo=1", "CODIGO", " Order by [Grupo] Asc ", "", 2, false},
    {"SELECT Codigo,Grupo,NombreGrupo FROM VT_CON_GRUPO", "CODIGO", " Order by [Grupo] Asc ", "", 2, false},
    {"SELECT Codigo,Grupo FROM EQUIPOS", "GRUPO", " Order by [Codigo] Asc ", "", 2, false},
    {"SELECT Codigo,Detalle FROM EQUIPOS", "CODIGO", " Order by [Codigo] Asc ",
     " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%abc%'", 1, false},
    {"SELECT Codigo,Grupo FROM EQUIPOS", "CODIGO", "", "", 2, false},
};

constexpr int kTamano = 7;

class PaginasDelMotor : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        const QString archivo = ruta(QStringLiteral("paginas.db"));
        ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &crudo_), SQLITE_OK);
        registrarExtensiones(crudo_);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(crudo_, kEsquema, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        ad_.setNombreServidor(QStringLiteral("SQLite"));
        ad_.setNombreBase(archivo);
        ASSERT_TRUE(ad_.Conectar());
    }
    void TearDown() override {
        sqlite3_close(crudo_);
        PruebaConCarpeta::TearDown();
    }

    // The keys of a page through the component.
    QStringList porElMotor(const QString& sql) {
        Recordset rs;
        ad_.AbrirConsulta(sql, rs);
        QStringList r;
        for (; !rs.EOF(); rs.MoveNext()) r << rs.Fields(QStringLiteral("CODIGO")).Value().toString();
        return r;
    }

    // The keys of a page run exactly as written (only the dialect adapted).
    QStringList comoEscrita(const QString& sql) {
        const QByteArray texto = reescribirTsql(sql, {}).sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(crudo_, texto.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(crudo_);
        int columna = 0;
        while (columna < sqlite3_column_count(st) && QString::fromUtf8(sqlite3_column_name(st, columna)).compare(
                                                         QStringLiteral("CODIGO"), Qt::CaseInsensitive) != 0)
            ++columna;
        QStringList r;
        while (sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columna)));
        sqlite3_finalize(st);
        return r;
    }

    bool enUnaLectura(const QString& sql) {
        const Reescrita r = reescribirTsql(sql, {}, [this](const QString& t, const QString& c) {
            return claveUnicaSqlite(crudo_, t, c);
        });
        return r.sql.contains(QStringLiteral(" OFFSET "));
    }

    sqlite3* crudo_ = nullptr;
    AccesoDatos ad_;
};

TEST_F(PaginasDelMotor, CadaPaginaDaLasFilasYElOrdenDeLaSentenciaEscrita) {
    for (const Caso& c : kCasos) {
        EstadoGrilla e;
        e.SQL = QString::fromUtf8(c.sql) + QStringLiteral("  ");
        e.PrimaryKey = QString::fromUtf8(c.clave);
        e.PageSize = kTamano;
        e.Find = c.find;
        e.Equivalencias = TablaAlias::Equias(e.SQL);
        e.Campos = QStringLiteral("*");
        e.OrderBy = QString::fromUtf8(c.orden);
        e.FiltroBusqueda = QString::fromUtf8(c.filtro);
        const long filas = ad_.ContarFilas(SentenciaConteo(e, true));
        QStringList todas;
        for (int pagina = 1; pagina <= filas / kTamano + 2; ++pagina) {
            const QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), true);
            const QStringList escrita = comoEscrita(s);
            EXPECT_EQ(porElMotor(s), escrita) << c.sql << c.orden << " página " << pagina;
            EXPECT_EQ(enUnaLectura(s), c.enUnaLectura) << c.sql << c.orden;
            todas += escrita;
        }
        if (c.enUnaLectura) {
            // Every row once, over the pages.
            EXPECT_EQ(todas.size(), filas) << c.sql << c.orden;
            EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()).size(), filas) << c.sql << c.orden;
        }
    }
}

}  // namespace
