// The grid's page statements as the embedded engine runs them: where the
// paging key is provably unique the page runs as one ordered scan, and every
// page gives the rows, in the order, that the statement as written gives;
// where it is not, the statement runs as written. Fixtures with ties, Nulls,
// searches, descending and cumulative orders, a view, rows stored out of key
// order and keys that differ only in case or accents. Pages ordered by the key
// are read after the last key of the page before, or backwards from the end:
// moves forward, back, jumps, past the end and writes between two pages.

#include "grid/SentenciasGrilla.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ClavesSqlite.h"
#include "platform/db/ExtensionesSqlite.h"
#include "platform/db/MotorSqlite.h"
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
  CASE i % 3 WHEN 0 THEN 'Equipo ABC ' || i WHEN 1 THEN 'Equipo ' || i || ' a|b' ELSE 'Equipo ' || i END,
  CASE WHEN i % 5 = 0 THEN NULL ELSE (i % 4) * 2.5 END,
  printf('2026-0%d-1%d 00:00:00', 1 + i % 3, i % 2),
  CASE WHEN i % 7 = 0 THEN 0 ELSE 1 END
FROM n;
INSERT INTO EQUIPOS VALUES ('e0305', 'G1', 'Equipo a|b min', 1.5, '2026-01-05 00:00:00', 1),
  ('Ñ01', 'G2', 'Equipo Ñ', NULL, '2026-02-11 00:00:00', 1), ('á02', NULL, 'Equipo á', 2.5, NULL, 1);
-- 300 inactive rows with no group, that the searches on active rows pass over.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO EQUIPOS SELECT printf('X%03d', (i * 7) % 300), NULL, 'Inactivo ' || i, NULL, NULL, 0 FROM n;
INSERT INTO SUELTOS SELECT CODIGO, GRUPO, ACTIVO FROM EQUIPOS;
-- The same rows numbered out of order, for a list paged on a number.
CREATE TABLE NUMERADOS (ID INTEGER PRIMARY KEY, CODIGO NVARCHAR(10) COLLATE QVTEXTO, ACTIVO INT);
INSERT INTO NUMERADOS SELECT (rowid * 7919) % 1009, CODIGO, ACTIVO FROM EQUIPOS;
-- The dated rows are few: a search on the date reads them by this index.
CREATE INDEX IX_EQUIPOS_FECHA ON EQUIPOS (FECHA);
)";

struct Caso {
    const char* sql;
    const char* clave;
    const char* orden;   // OrderBy as the order builder leaves it
    const char* filtro;  // FiltroBusqueda
    qint16 find;
    bool enUnaLectura;   // the engine pages it with one ordered scan
    const char* campos = "*";  // the select list
    bool conBarras = true;     // "|" turned into "," (the paged grid; the extended grid keeps it)
    bool todasLasFilas = true; // the pages show every row of the list once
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
    {"SELECT Codigo,Grupo,Horas FROM VT_EQUIPOS WHERE Activo=1", "CODIGO", " Order by [Codigo] Desc ",
     " CONVERT(NVARCHAR(MAX),[Grupo]) LIKE '%g%'", 2, true},
    {"SELECT Codigo,Horas FROM EQUIPOS WHERE Horas IS NULL OR Horas >= 0", "CODIGO", " ORDER BY Codigo  ", "", 2, true},
    // Searches through the date index, in both key orders (keys differing in
    // case and accents among them, then in case alone).
    {"SELECT Codigo,Fecha,Detalle FROM VT_EQUIPOS WHERE Fecha >= '01/01/2026' AND Activo=1", "CODIGO",
     " ORDER BY Codigo  ", "", 2, true},
    {"SELECT Codigo,Fecha,Detalle FROM VT_EQUIPOS WHERE Fecha >= '01/01/2026' AND Activo=1", "CODIGO",
     " Order by [Codigo] Desc ", " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%equipo%'", 2, true},
    {"SELECT Codigo,Fecha FROM VT_EQUIPOS WHERE Fecha < '01/02/2026'", "CODIGO", " ORDER BY Codigo  ", "", 2, true},
    {"SELECT Codigo,Fecha FROM VT_EQUIPOS WHERE Fecha < '01/02/2026'", "CODIGO", " Order by [Codigo] Desc ", "", 2, true},
    // A search on a joined table's column, read straight from the view.
    {"SELECT Codigo,NombreGrupo FROM VT_EQUIPOS WHERE Activo=1", "CODIGO", " ORDER BY Codigo  ",
     " CONVERT(NVARCHAR(MAX),[NombreGrupo]) LIKE '%r%'", 2, true},
    {"SELECT Id,Codigo FROM NUMERADOS WHERE Activo=1", "ID", " Order by [Id] Desc ", "", 2, true},
    // A list that sums up each page: the page's rows are read first.
    {"SELECT Codigo,Horas FROM EQUIPOS WHERE Activo=1", "CODIGO", " ORDER BY Codigo  ", "", 2, true,
     "COUNT(*) AS Filas, MAX(Codigo) AS Codigo", true, false},
    // The extended grid's forms: a "|" kept in the search, the chosen date
    // item in capitals, the all-fields date header "name_".
    {"Select * from EQUIPOS ", "Codigo", " Order by [Codigo] Asc ", " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%a|b%'",
     2, true, "[Codigo], [Detalle], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha_], Codigo", false},
    {"Select Codigo, Detalle, Fecha from VT_EQUIPOS ", "Codigo", " Order by [Codigo] Desc ", "", 2, true,
     "[Codigo], [Detalle],CONVERT(NVARCHAR,[Fecha],103) as [Fecha], Codigo", false},
    {"Select * from VT_EQUIPOS ", "Codigo", " Order by [Fecha] Desc ", " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%|%'",
     2, true, "[Codigo], [Grupo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha_], Codigo", false},
    // An item named as the key: the outer order sorts the page by that item.
    {"SELECT Codigo,Detalle,Fecha FROM EQUIPOS", "CODIGO", " ORDER BY Codigo  ", "", 2, true,
     "[Fecha] AS [Codigo], [Detalle]", true, false},
    {"SELECT Codigo,Detalle,Fecha FROM EQUIPOS", "CODIGO", " Order by [Codigo] Desc ", "", 2, true,
     "Detalle, Fecha Codigo", true, false},
    // Not provably one row per key, or the page's own condition differs from
    // the skipped rows': run as written.
    {"SELECT Codigo,Grupo FROM SUELTOS WHERE Activo=1", "CODIGO", " Order by [Grupo] Asc ", "", 2, false},
    {"SELECT Codigo,Grupo,NombreGrupo FROM VT_CON_GRUPO", "CODIGO", " Order by [Grupo] Asc ", "", 2, false},
    {"SELECT Codigo,Grupo FROM EQUIPOS", "GRUPO", " Order by [Codigo] Asc ", "", 2, false},
    {"SELECT Codigo,Detalle FROM EQUIPOS", "CODIGO", " Order by [Codigo] Asc ",
     " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%abc%'", 1, false},
    // No order: the key's.
    {"SELECT Codigo,Grupo FROM EQUIPOS", "CODIGO", "", "", 2, true},
    {"SELECT Codigo,Grupo FROM SUELTOS WHERE Activo=1", "CODIGO", "", "", 2, false},
};

constexpr int kTamano = 7;

// The form the engine read a page in, told by the text it ran: the first page
// or a seek read straight from the table or view, a seek that reads the keys
// first, the keys walked with an offset, forwards or backwards, or found by
// the condition and sorted.
enum class Forma { Escrita, Primera, Despues, DespuesPorClaves, Adelante, Atras, Ordenada };

// What the engine ran for a page: its form, and whether it counted the list.
struct Traza {
    Forma forma = Forma::Escrita;
    bool contoLaLista = false;
    QString pagina;  // the last page statement run
};

int trazar(unsigned, void* contexto, void* p, void*) {
    const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
    Traza& traza = *static_cast<Traza*>(contexto);
    if (sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 "))) traza.contoLaLista = true;
    if (!sql.contains(QStringLiteral("Paginacion")) || sql.startsWith(QStringLiteral("EXPLAIN"))) return 0;
    traza.pagina = sql;
    Forma& f = traza.forma;
    const bool directa = !sql.contains(QStringLiteral("qv_pagina"));
    if (sql.contains(QStringLiteral("qv_clave FROM (SELECT"))) f = Forma::Atras;
    else if (sql.contains(QStringLiteral("?1\nORDER BY"))) f = directa ? Forma::Despues : Forma::DespuesPorClaves;
    else if (sql.contains(QStringLiteral("OFFSET ?2")))
        f = sql.contains(QStringLiteral("END = 1\n")) || sql.contains(QStringLiteral("WHERE 1\n")) ? Forma::Adelante
                                                                                                : Forma::Ordenada;
    else if (directa && sql.contains(QStringLiteral("LIMIT ?1"))) f = Forma::Primera;
    else f = Forma::Escrita;
    return 0;
}

class PaginasDelMotor : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        abrir(QStringLiteral("paginas.db"));
    }
    void TearDown() override {
        cerrar();
        PruebaConCarpeta::TearDown();
    }

    // A new database of the fixture, open both through the engine and raw.
    void abrir(const QString& nombre) {
        cerrar();
        const QString archivo = ruta(nombre);
        ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &crudo_), SQLITE_OK);
        registrarExtensiones(crudo_);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(crudo_, kEsquema, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        Errores errores;
        motor_ = MotorSqlite::abrir(archivo, errores);
        ASSERT_TRUE(motor_);
        sqlite3_trace_v2(motor_->manejador(), SQLITE_TRACE_STMT, trazar, &traza_);
    }
    void cerrar() {
        otra_.reset();
        motor_.reset();
        sqlite3_close(crudo_);
        crudo_ = nullptr;
    }

    static EstadoGrilla estado(const Caso& c) {
        EstadoGrilla e;
        e.SQL = QString::fromUtf8(c.sql) + QStringLiteral("  ");
        e.PrimaryKey = QString::fromUtf8(c.clave);
        e.PageSize = kTamano;
        e.Find = c.find;
        e.Equivalencias = TablaAlias::Equias(e.SQL);
        e.Campos = QString::fromUtf8(c.campos);
        e.OrderBy = QString::fromUtf8(c.orden);
        e.FiltroBusqueda = QString::fromUtf8(c.filtro);
        return e;
    }

    // A page as the grid sees it: its column names, then its keys in order.
    struct Pagina {
        QStringList columnas, claves;
        bool operator==(const Pagina&) const = default;
        friend std::ostream& operator<<(std::ostream& o, const Pagina& p) {
            return o << qPrintable(p.columnas.join(u',')) << " | " << qPrintable(p.claves.join(u','));
        }
    };

    // A page through the engine.
    Pagina porElMotor(const QString& sql) {
        Errores errores;
        traza_ = Traza();
        const auto datos = motor_->consultar(sql, {}, errores);
        EXPECT_TRUE(datos) << (errores.Count() ? qPrintable(errores.Item(0).Description) : "");
        Pagina r;
        if (!datos) return r;
        int columna = -1;
        for (int i = 0; i < datos->columnas.size(); ++i) {
            r.columnas << datos->columnas.at(i).nombre;
            if (columna < 0 && r.columnas.last().compare(QStringLiteral("CODIGO"), Qt::CaseInsensitive) == 0) columna = i;
        }
        // A date as SQLite keeps it, for a list that names another column as the key.
        for (const auto& fila : datos->filas) {
            const QVariant& v = fila.at(columna);
            r.claves << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                            : v.toString());
        }
        return r;
    }

    // The same page run exactly as written (only the dialect adapted), on
    // the raw connection unless another is given.
    Pagina comoEscrita(const QString& sql, sqlite3* db = nullptr) {
        const QByteArray texto = reescribirTsql(sql, {}).sql.toUtf8();
        if (!db) db = crudo_;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        Pagina r;
        int columna = -1;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            r.columnas << QString::fromUtf8(sqlite3_column_name(st, i));
            if (columna < 0 && r.columnas.last().compare(QStringLiteral("CODIGO"), Qt::CaseInsensitive) == 0) columna = i;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            r.claves << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, columna)));
        sqlite3_finalize(st);
        return r;
    }

    bool enUnaLectura(const QString& sql) {
        const Reescrita r = reescribirTsql(sql, {}, [this](const QString& t, const QString& c) {
            return claveUnicaSqlite(crudo_, t, c);
        });
        return r.sql.contains(QStringLiteral(" OFFSET "));
    }

    // Runs `sql`, if any, through the engine; after "crudo:", on the raw
    // connection; after "otra:", on a second engine (opened by the test).
    void escribir(const char* sql) {
        if (!sql) return;
        const QString texto = QString::fromUtf8(sql);
        if (texto.startsWith(QStringLiteral("crudo:"))) {
            ASSERT_EQ(sqlite3_exec(crudo_, texto.mid(6).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            const bool otra = texto.startsWith(QStringLiteral("otra:"));
            Errores errores;
            (otra ? otra_ : motor_)->ejecutar(otra ? texto.mid(5) : texto, {}, errores, nullptr);
            ASSERT_EQ(errores.Count(), 0);
        }
    }

    long contar(EstadoGrilla& e, const Caso& c) {
        Errores errores;
        const auto n = motor_->contar(SentenciaConteo(e, c.conBarras), {}, errores);
        EXPECT_TRUE(n);
        return n.value_or(0);
    }

    sqlite3* crudo_ = nullptr;
    std::unique_ptr<MotorSqlite> motor_, otra_;
    Traza traza_;
};

TEST_F(PaginasDelMotor, CadaPaginaDaLasFilasYElOrdenDeLaSentenciaEscrita) {
    for (const Caso& c : kCasos) {
        EstadoGrilla e = estado(c);
        const long filas = contar(e, c);
        QStringList todas;
        for (int pagina = 1; pagina <= filas / kTamano + 2; ++pagina) {
            const QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), c.conBarras);
            const Pagina escrita = comoEscrita(s);
            EXPECT_EQ(porElMotor(s), escrita) << c.sql << c.orden << " página " << pagina;
            EXPECT_EQ(enUnaLectura(s), c.enUnaLectura) << c.sql << c.orden;
            todas += escrita.claves;
        }
        if (c.enUnaLectura && c.todasLasFilas) {
            // Every row once, over the pages.
            EXPECT_EQ(todas.size(), filas) << c.sql << c.orden;
            EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()).size(), filas) << c.sql << c.orden;
        }
    }
}

// A list with no order of its own, over rows stored out of key order: its
// pages walk the key's order, the skipped keys and the page alike, whether or
// not the key is proven unique.
TEST_F(PaginasDelMotor, SinOrdenLasPaginasSiguenLaClave) {
    const Caso casos[] = {
        {"SELECT Codigo,Grupo FROM EQUIPOS", "CODIGO", "", "", 2, true},
        {"SELECT Codigo,Detalle FROM EQUIPOS WHERE Activo=1", "CODIGO", "",
         " CONVERT(NVARCHAR(MAX),[Detalle]) LIKE '%abc%'", 2, true},
        {"SELECT Codigo,Grupo FROM SUELTOS", "CODIGO", "", " CONVERT(NVARCHAR(MAX),[Grupo]) LIKE '%g%'", 2, false},
        {"SELECT Id,Codigo FROM NUMERADOS", "ID", "", "", 2, true},
    };
    for (const Caso& c : casos) {
        for (const int tamano : {1, 3, 7, 50, 1000}) {
            EstadoGrilla e = estado(c);
            e.PageSize = tamano;
            const long filas = contar(e, c);
            QStringList todas;
            for (int pagina = 1; pagina <= (filas + tamano - 1) / tamano; ++pagina)
                todas += porElMotor(SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), c.conBarras)).claves;
            // The list's own rows in key order, read apart.
            QString donde = e.SQL.mid(e.SQL.indexOf(QStringLiteral(" FROM ")));
            if (!e.FiltroBusqueda.isEmpty())
                donde += (donde.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
                         e.FiltroBusqueda;
            const QString clave = QString::fromUtf8(c.clave);
            const Pagina enOrden = comoEscrita(QStringLiteral("SELECT CODIGO ") + donde + QStringLiteral(" ORDER BY ") + clave);
            ASSERT_GT(enOrden.claves.size(), 10) << c.sql;
            // Every row once, in the key's order (for NUMERADOS, the codes in their numbers' order).
            EXPECT_EQ(todas, enOrden.claves) << c.sql << qPrintable(c.filtro) << " de " << tamano;
        }
    }
}

// Moves as a user makes them, with writes between two pages, by this
// connection and by another: every page is the written statement's page on
// the data as it is then.
TEST_F(PaginasDelMotor, LosSaltosYLasEscriturasEntrePaginasNoCambianLaPagina) {
    struct Paso {
        int pagina;          // 0: the last page; -1: the one past it
        const char* escribe; // run before reading the page: "crudo:" another connection, else this one
    };
    const Paso pasos[] = {
        {1, nullptr}, {2, nullptr}, {3, nullptr}, {2, nullptr}, {0, nullptr},  {5, nullptr},
        {-1, nullptr}, {1, nullptr}, {2, nullptr},
        {3, "crudo:INSERT INTO EQUIPOS VALUES ('E0005', 'G1', 'Equipo ABC a|b nuevo', 1, '2026-01-10 00:00:00', 1)"},
        {4, "DELETE FROM EQUIPOS WHERE CODIGO = 'E002'"},
        {5, "UPDATE EQUIPOS SET ACTIVO = 1 - ACTIVO, GRUPO = 'G1', DETALLE = DETALLE || ' abc' WHERE CODIGO = 'E040'"},
        {0, "crudo:DELETE FROM EQUIPOS WHERE CODIGO IN ('E055', 'E059', 'e0305')"},
        {-1, nullptr}, {0, nullptr},
    };
    int n = 0;
    for (const Caso& c : kCasos) {
        if (!c.enUnaLectura) continue;
        abrir(QStringLiteral("movimientos%1.db").arg(++n));
        EstadoGrilla e = estado(c);
        for (const Paso& p : pasos) {
            ASSERT_NO_FATAL_FAILURE(escribir(p.escribe));
            const long filas = contar(e, c);
            const long ultima = std::max(1L, (filas + kTamano - 1) / kTamano);
            const long pagina = p.pagina > 0 ? p.pagina : ultima + (p.pagina < 0 ? 1 : 0);
            const QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), c.conBarras);
            EXPECT_EQ(porElMotor(s), comoEscrita(s)) << c.sql << c.orden << " página " << pagina;
        }
    }
}

// A search through the date index, in both key orders: once counted (by
// another connection, as the grid counts on one of its own, then by this one)
// and with the planner's statistics, every page of a list of few rows of the
// table (about 20 of 364), in any order of moves and after writes, is read by
// that index with its keys sorted; a list of more rows (about 55, which a walk
// of the key's index passes at about 7 rows a row) is not. Every page is the
// written statement's page.
TEST_F(PaginasDelMotor, UnaBusquedaDePocasFilasLeeSusClavesOrdenadas) {
    const int pasos[] = {1, 2, 3, 0, 2, -1, 1};
    const char* escrituras[] = {
        nullptr, nullptr, nullptr,
        "crudo:INSERT INTO EQUIPOS VALUES ('E0007', 'G1', 'Equipo nuevo', 1, '2026-01-20 00:00:00', 1)",
        "DELETE FROM EQUIPOS WHERE CODIGO = 'E004'", nullptr, nullptr};
    const struct {
        int caso;
        bool ordenada;
    } listas[] = {{11, true}, {12, true}, {9, false}, {10, false}};
    int n = 0;
    for (const auto& l : listas) {
        const Caso& c = kCasos[l.caso];
        const QString archivo = QStringLiteral("pocas%1.db").arg(++n);
        abrir(archivo);
        ASSERT_NO_FATAL_FAILURE(escribir("crudo:ANALYZE"));
        EstadoGrilla e = estado(c);
        Errores errores;
        const auto otro = MotorSqlite::abrir(ruta(archivo), errores);
        ASSERT_TRUE(otro);
        long filas = long(otro->contar(SentenciaConteo(e, c.conBarras), {}, errores).value_or(-1));
        ASSERT_GT(filas, kTamano) << c.sql;
        for (size_t i = 0; i < std::size(pasos); ++i) {
            ASSERT_NO_FATAL_FAILURE(escribir(escrituras[i]));
            if (escrituras[i]) filas = contar(e, c);
            const long ultima = std::max(1L, (filas + kTamano - 1) / kTamano);
            const long pagina = pasos[i] > 0 ? pasos[i] : ultima + (pasos[i] < 0 ? 1 : 0);
            const QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), c.conBarras);
            EXPECT_EQ(porElMotor(s), comoEscrita(s)) << c.sql << c.orden << " página " << pagina;
            EXPECT_EQ(traza_.forma == Forma::Ordenada, l.ordenada) << c.sql << c.orden << " página " << pagina;
        }
    }
}

// Rows a transaction added, then undid: nothing remembered of the pages read
// inside it (the last key read, the page limits) survives the rollback.
TEST_F(PaginasDelMotor, UnaTransaccionDeshechaNoDejaNadaDeSusPaginas) {
    const Caso& c = kCasos[0];
    EstadoGrilla e = estado(c);
    const auto pagina = [&](long n) {
        return SentenciaPagina(e, QString::number(n), QStringLiteral("SQLITE"), c.conBarras);
    };
    porElMotor(pagina(1));
    ASSERT_NO_FATAL_FAILURE(escribir("BEGIN TRANSACTION"));
    ASSERT_NO_FATAL_FAILURE(escribir("INSERT INTO EQUIPOS (CODIGO, ACTIVO) VALUES ('A1', 1), ('A2', 1), ('A3', 1)"));
    for (const long n : {1L, 2L, 30L}) porElMotor(pagina(n));
    ASSERT_NO_FATAL_FAILURE(escribir("ROLLBACK TRANSACTION"));
    for (const long n : {3L, 31L, 32L}) EXPECT_EQ(porElMotor(pagina(n)), comoEscrita(pagina(n))) << "página " << n;
}

// A list counted by another engine of the process, as the grid counts it on
// a connection of its own before its pages: a jump far into the list takes
// that count while nothing was committed on the file since it was counted,
// and neither connection had a transaction open; else it counts the list
// itself. Three new rows before the page move it by three rows from the end.
TEST_F(PaginasDelMotor, UnSaltoLejanoTomaLaCuentaDeOtraConexionMientrasNadaCambia) {
    const Caso activos = {"SELECT Codigo,Detalle FROM EQUIPOS WHERE Activo=1", "CODIGO", " ORDER BY Codigo  ", "", 2, true};
    const std::string kNuevas = "INSERT INTO EQUIPOS (CODIGO, ACTIVO) VALUES ('E0005', 1), ('E0105', 1), ('E0205', 1)";
    const std::string kOtraNuevas = "otra:" + kNuevas, kCrudoNuevas = "crudo:" + kNuevas;
    const struct {
        std::vector<const char*> antes, despues;  // run before and after the other engine counts
        bool cuentaAqui;
    } pasos[] = {
        {{}, {}, false},
        {{}, {kCrudoNuevas.c_str()}, true},
        {{}, {kNuevas.c_str()}, true},
        {{}, {"otra:DELETE FROM EQUIPOS WHERE CODIGO = 'E001'"}, true},
        // This engine's own rows, not yet committed, which the count does not see.
        {{"BEGIN TRANSACTION", kNuevas.c_str()}, {}, true},
        // The other engine's, which its count sees, undone before the page.
        {{"otra:BEGIN TRANSACTION", kOtraNuevas.c_str()}, {"otra:ROLLBACK TRANSACTION"}, true},
        // A count while a read of the other engine is open is not trusted either.
        {{"otra:BEGIN TRANSACTION", "otra:SELECT COUNT(*) FROM GRUPOS"}, {"otra:COMMIT TRANSACTION"}, true},
    };
    int n = 0;
    for (const auto& paso : pasos) {
        const QString archivo = QStringLiteral("cuenta%1.db").arg(++n);
        abrir(archivo);
        Errores errores;
        otra_ = MotorSqlite::abrir(ruta(archivo), errores);
        ASSERT_TRUE(otra_);
        EstadoGrilla e = estado(activos);
        porElMotor(SentenciaPagina(e, QStringLiteral("1"), QStringLiteral("SQLITE"), true));
        for (const char* sql : paso.antes) ASSERT_NO_FATAL_FAILURE(escribir(sql));
        ASSERT_TRUE(otra_->contar(SentenciaConteo(e, true), {}, errores));
        for (const char* sql : paso.despues) ASSERT_NO_FATAL_FAILURE(escribir(sql));
        const QString s = SentenciaPagina(e, QStringLiteral("6"), QStringLiteral("SQLITE"), true);
        // As this engine's connection sees the rows, its own included.
        const Pagina escrita = comoEscrita(s, motor_->manejador());
        EXPECT_EQ(porElMotor(s), escrita) << "paso " << n;
        EXPECT_EQ(traza_.forma, Forma::Atras) << "paso " << n;
        EXPECT_EQ(traza_.contoLaLista, paso.cuentaAqui) << "paso " << n;
    }
}

// Which form each move reads: the whole table in key order, then its active
// rows alone, then a search in descending key order.
TEST_F(PaginasDelMotor, CadaMovimientoLeeLaFormaMasBarata) {
    const char* kOtraConexion = "crudo:INSERT INTO EQUIPOS (CODIGO, ACTIVO) VALUES ('E0105', 1)";
    const char* kEstaConexion = "DELETE FROM EQUIPOS WHERE CODIGO = 'E011'";
    const char* kFechada = "crudo:INSERT INTO EQUIPOS VALUES ('e0206', 'G2', 'Equipo nuevo', 1, '2026-03-01 00:00:00', 1)";
    const Caso activos = {"SELECT Codigo,Detalle FROM EQUIPOS WHERE Activo=1", "CODIGO", " ORDER BY Codigo  ", "", 2, true};
    const struct Paso {
        const Caso* lista;
        long pagina;
        const char* escribe;  // run before the page, as escribir() runs it
        Forma forma;
    } pasos[] = {
        {&kCasos[0], 1, nullptr, Forma::Primera},  {&kCasos[0], 2, nullptr, Forma::Despues},
        {&kCasos[0], 3, nullptr, Forma::Despues},   {&kCasos[0], 2, nullptr, Forma::Adelante},
        {&kCasos[0], 52, nullptr, Forma::Atras},    {&kCasos[0], 30, nullptr, Forma::Atras},
        {&kCasos[0], 31, nullptr, Forma::Despues},  {&kCasos[0], 4, nullptr, Forma::Adelante},
        {&kCasos[0], 5, nullptr, Forma::Despues},   {&kCasos[0], 40, kOtraConexion, Forma::Atras},
        {&kCasos[0], 41, kEstaConexion, Forma::Atras},    {&kCasos[0], 42, nullptr, Forma::Despues},
        {&activos, 1, nullptr, Forma::Primera},    {&activos, 5, nullptr, Forma::Atras},
        {&activos, 6, nullptr, Forma::Despues},     {&activos, 8, nullptr, Forma::Atras},
        {&activos, 2, nullptr, Forma::Adelante},    {&activos, 3, nullptr, Forma::Despues},
        // The order as the grid's sort buttons write it: the key bracketed, descending.
        {&kCasos[7], 1, nullptr, Forma::Primera},  {&kCasos[7], 2, nullptr, Forma::Despues},
        // A search read through an index: a far jump sorts its keys once, and
        // every later page is a seek after the last key of the page before
        // (after a write, once they are read again).
        {&kCasos[9], 1, nullptr, Forma::Primera},  {&kCasos[9], 5, nullptr, Forma::Despues},
        {&kCasos[9], 2, nullptr, Forma::Despues},   {&kCasos[9], 8, nullptr, Forma::Despues},
        {&kCasos[10], 6, nullptr, Forma::Despues},  {&kCasos[10], 3, nullptr, Forma::Despues},
        {&kCasos[10], 4, kFechada, Forma::Despues},  {&kCasos[10], 7, nullptr, Forma::Despues},
        {&kCasos[11], 3, nullptr, Forma::Despues},  {&kCasos[11], 2, nullptr, Forma::Despues},
        {&kCasos[12], 3, nullptr, Forma::Despues},  {&kCasos[12], 2, nullptr, Forma::Despues},
        // With the planner's statistics, the table's rows are taken from them.
        {&kCasos[11], 3, "crudo:ANALYZE", Forma::Despues}, {&kCasos[10], 5, nullptr, Forma::Despues},
        // A search on a joined column is read straight from the view, and so
        // is a list paged on a number; a list that sums its page up reads the
        // page's keys first.
        {&kCasos[13], 1, nullptr, Forma::Primera},  {&kCasos[13], 2, nullptr, Forma::Despues},
        {&kCasos[14], 1, nullptr, Forma::Primera},  {&kCasos[14], 2, nullptr, Forma::Despues},
        {&kCasos[15], 1, nullptr, Forma::Adelante}, {&kCasos[15], 2, nullptr, Forma::DespuesPorClaves},
    };
    for (const Paso& p : pasos) {
        EstadoGrilla e = estado(*p.lista);
        ASSERT_NO_FATAL_FAILURE(escribir(p.escribe));
        const QString s = SentenciaPagina(e, QString::number(p.pagina), QStringLiteral("SQLITE"), true);
        EXPECT_EQ(porElMotor(s), comoEscrita(s)) << p.lista->sql << " página " << p.pagina;
        EXPECT_EQ(traza_.forma, p.forma) << p.lista->sql << " página " << p.pagina;
    }
}

// A list whose key repeats, numbered on the key and what tells its rows apart,
// with Nulls and ties in its order, both ways: every page, its numbers
// included, is the written statement's page, moving on from a page reads after
// its last row, and a write between two pages is seen.
TEST_F(PaginasDelMotor, LasPaginasNumeradasSiguenDesdeLaUltimaFila) {
    // Each row as "number|code|group", as the engine or the raw connection reads it.
    const auto filas = [&](const QString& sql, bool crudo) {
        QStringList nombres, r;
        QVector<QStringList> valores;
        if (crudo) {
            const QByteArray texto = reescribirTsql(sql, {}).sql.toUtf8();
            sqlite3_stmt* st = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(crudo_, texto.constData(), -1, &st, nullptr), SQLITE_OK);
            for (int i = 0; i < sqlite3_column_count(st); ++i) nombres << QString::fromUtf8(sqlite3_column_name(st, i));
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList fila;
                for (int i = 0; i < nombres.size(); ++i)
                    fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                valores << fila;
            }
            sqlite3_finalize(st);
        } else {
            Errores errores;
            traza_ = Traza();
            const auto datos = motor_->consultar(sql, {}, errores);
            EXPECT_TRUE(datos);
            if (!datos) return r;
            for (const auto& c : datos->columnas) nombres << c.nombre;
            for (const auto& f : datos->filas) {
                QStringList fila;
                for (const QVariant& v : f) fila << v.toString();
                valores << fila;
            }
        }
        const auto columna = [&](const char* nombre) {
            for (int i = 0; i < nombres.size(); ++i)
                if (nombres.at(i).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return i;
            ADD_FAILURE() << "sin la columna " << nombre;
            return 0;
        };
        const int numero = columna("qv_fila"), codigo = columna("Codigo"), grupo = columna("Grupo");
        for (const QStringList& f : valores) r << f.at(numero) + u'|' + f.at(codigo) + u'|' + f.at(grupo);
        return r;
    };
    const Caso lista = {"SELECT Codigo,Grupo,Horas FROM EQUIPOS", "GRUPO", "", "", 2, false};
    const char* kInsercion = "crudo:INSERT INTO EQUIPOS VALUES ('A000', NULL, 'Primero', NULL, NULL, 1)";
    const struct Paso {
        long pagina;          // 0: the last page
        const char* escribe;  // run before the page, as escribir() runs it
        bool despues;         // read after the last row of the page before
    } pasos[] = {{1, nullptr, false}, {2, nullptr, true},    {3, nullptr, true}, {4, nullptr, true},
                 {2, nullptr, false}, {3, nullptr, true},    {0, nullptr, false}, {5, nullptr, false},
                 {6, kInsercion, false}, {7, nullptr, true}, {8, "DELETE FROM EQUIPOS WHERE CODIGO = 'A000'", false}};
    int n = 0;
    for (const char* orden : {"", " Order by [Horas] Desc ", " Order by [Horas] Asc ", " Order by [Grupo] Desc "}) {
        abrir(QStringLiteral("numeradas%1.db").arg(++n));
        EstadoGrilla e = estado(lista);
        e.OrderBy = QString::fromUtf8(orden);
        e.ClaveFilas = {QStringLiteral("Grupo"), QStringLiteral("Codigo")};
        e.Desempate = DesempateDeClave(e, false);
        for (const Paso& p : pasos) {
            ASSERT_NO_FATAL_FAILURE(escribir(p.escribe));
            const long cuantas = contar(e, lista);
            const long pagina = p.pagina > 0 ? p.pagina : (cuantas + kTamano - 1) / kTamano;
            const QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), true);
            const QStringList escritas = filas(s, true);
            ASSERT_EQ(escritas.size(), kTamano) << orden << " página " << pagina;
            EXPECT_EQ(filas(s, false), escritas) << orden << " página " << pagina;
            EXPECT_EQ(traza_.pagina.contains(QStringLiteral("qv_fuente")), p.despues) << orden << " página " << pagina;
        }
    }
    // A query around the page that reads more than the page (here a join)
    // may give its rows in another order: such a statement runs as written.
    {
        abrir(QStringLiteral("alrededor.db"));
        EstadoGrilla e = estado(lista);
        e.OrderBy = QStringLiteral(" Order by [Horas] Desc ");
        e.ClaveFilas = {QStringLiteral("Grupo"), QStringLiteral("Codigo")};
        e.Desempate = DesempateDeClave(e, false);
        for (const long pagina : {1, 2, 3}) {
            QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), true);
            const qsizetype abre = s.indexOf(QStringLiteral("(")), cierra = s.lastIndexOf(QStringLiteral(") AS Paginacion"));
            ASSERT_GT(abre, 0);
            ASSERT_GT(cierra, abre);
            s = QStringLiteral("SELECT Paginacion.*, g.NOMBRE FROM GRUPOS g JOIN ") + s.mid(abre, cierra - abre) +
                QStringLiteral(") AS Paginacion ON g.CODIGO = Paginacion.GRUPO ORDER BY qv_fila");
            const QStringList escritas = filas(s, true);
            ASSERT_FALSE(escritas.isEmpty());
            EXPECT_EQ(filas(s, false), escritas) << " página " << pagina;
            EXPECT_FALSE(traza_.pagina.contains(QStringLiteral("qv_fila_anotada"))) << " página " << pagina;
        }
    }
    // Without the host's columns the list is numbered on the order and the key
    // alone, whose values repeat: where a page ends inside a run of equal
    // values, neither the next page nor the last one, read from the end, can
    // start after it; each page still holds the written page's rows (their
    // order within a run is the engine's), and every row comes once.
    abrir(QStringLiteral("empatadas.db"));
    EstadoGrilla e = estado(lista);
    e.OrderBy = QStringLiteral(" Order by [Horas] Desc ");
    e.Desempate = DesempateDeClave(e, false);
    const long cuantas = contar(e, lista);
    const auto codigos = [](QStringList pagina) {
        for (QString& fila : pagina) fila = fila.section(u'|', 1, 1);
        pagina.sort();
        return pagina;
    };
    QStringList todas;
    for (long pagina = 1; pagina <= (cuantas + kTamano - 1) / kTamano; ++pagina) {
        const QString s = SentenciaPagina(e, QString::number(pagina), QStringLiteral("SQLITE"), true);
        const QStringList leidas = codigos(filas(s, false));
        EXPECT_EQ(leidas, codigos(filas(s, true))) << " página " << pagina;
        todas += leidas;
    }
    EXPECT_EQ(todas.size(), cuantas);
    EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()).size(), cuantas);
}

}  // namespace
