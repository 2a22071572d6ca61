// A list counted again (a grid reloading, or a far page) takes the count
// any engine of the process made of it while nothing has been committed on
// the file since, and neither connection has a transaction open or names of
// its own; any other time it is counted afresh. Each case: one engine
// counts, something happens, the same or another engine counts; the second
// count is always the list's rows as that engine's connection sees them.

#include "platform/db/MotorSqlite.h"
#include "tests/platform/db/BaseDePrueba.h"

#include <QFile>
#include <vector>

namespace {

// 40 rows, 26 of them active.
const char* kEsquema = R"(
CREATE TABLE EQUIPOS (CODIGO NVARCHAR(10) COLLATE QVTEXTO NOT NULL PRIMARY KEY, ACTIVO INT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO EQUIPOS SELECT printf('E%03d', i), i % 3 > 0 FROM n;
)";
// The same table made again with fewer rows.
const char* kOtroEsquema = R"(
CREATE TABLE EQUIPOS (CODIGO NVARCHAR(10) COLLATE QVTEXTO NOT NULL PRIMARY KEY, ACTIVO INT);
INSERT INTO EQUIPOS VALUES ('E001', 1), ('E002', 1);
)";
const char* kNueva = "INSERT INTO EQUIPOS VALUES ('N001', 1)";

// Whether a statement run on a connection counted rows.
int anotarConteo(unsigned, void* contado, void* st, void*) {
    if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))).startsWith(QStringLiteral("SELECT COUNT(")))
        *static_cast<bool*>(contado) = true;
    return 0;
}

// The active rows as a connection sees them.
long activas(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    long n = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM EQUIPOS WHERE ACTIVO = 1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = long(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return n;
}

class ConteosCompartidos : public PruebaConCarpeta {
protected:
    void TearDown() override {
        cerrar();
        PruebaConCarpeta::TearDown();
    }

    void abrir(const char* esquema) {
        archivo_ = ruta(QStringLiteral("conteos.db"));
        crearBase(archivo_, esquema);
        ASSERT_EQ(sqlite3_open(archivo_.toUtf8().constData(), &crudo_), SQLITE_OK);
        registrarExtensiones(crudo_);
        Errores errores;
        a_ = MotorSqlite::abrir(archivo_, errores);
        b_ = MotorSqlite::abrir(archivo_, errores);
        ASSERT_TRUE(a_ && b_);
    }
    void cerrar() {
        a_.reset();
        b_.reset();
        sqlite3_close(crudo_);
        crudo_ = nullptr;
    }

    // Runs `sql`: on the first engine after "a:", on the second after "b:",
    // raw after "crudo:". "rehacer" closes every connection and makes the
    // file again, with other rows, then opens them again.
    void correr(const char* sql) {
        const QString texto = QString::fromUtf8(sql);
        if (texto == u"rehacer") {
            cerrar();
            for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(archivo_ + QLatin1String(resto));
            abrir(kOtroEsquema);
            return;
        }
        if (texto.startsWith(QStringLiteral("crudo:"))) {
            ASSERT_EQ(sqlite3_exec(crudo_, texto.mid(6).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sql;
            return;
        }
        Errores errores;
        (texto.startsWith(QStringLiteral("a:")) ? a_ : b_)->ejecutar(texto.mid(2), {}, errores, nullptr);
        ASSERT_EQ(errores.Count(), 0) << sql;
    }

    QString archivo_;
    sqlite3* crudo_ = nullptr;
    std::unique_ptr<MotorSqlite> a_, b_;
};

TEST_F(ConteosCompartidos, UnConteoSeTomaSoloMientrasNadaCambio) {
    const std::string nueva = kNueva, enA = "a:" + nueva, enB = "b:" + nueva, cruda = "crudo:" + nueva;
    const struct Caso {
        const char* que;
        std::vector<const char*> antes, despues;  // run before and after the first count
        bool otraCuenta;                          // the second count is made by the first engine again
        const char* lista;
        bool toma;                                // the second count is the first one's
    } casos[] = {
        {"nada cambió", {}, {}, false, nullptr, true},
        {"el mismo motor de nuevo", {}, {}, true, nullptr, true},
        {"otra lectura en medio", {}, {"crudo:SELECT COUNT(*) FROM EQUIPOS", "b:SELECT * FROM EQUIPOS"}, false,
         nullptr, true},
        {"la misma lista con otros blancos", {}, {}, false, "SELECT  Codigo FROM EQUIPOS\n  WHERE Activo = 1 ", true},
        {"otra conexión escribe", {}, {cruda.c_str()}, false, nullptr, false},
        {"el primer motor escribe", {}, {enA.c_str()}, false, nullptr, false},
        {"el segundo motor escribe", {}, {enB.c_str()}, false, nullptr, false},
        {"el mismo motor escribe", {}, {enA.c_str()}, true, nullptr, false},
        {"una fila cambia y otra vuelve", {},
         {"crudo:UPDATE EQUIPOS SET ACTIVO = 0 WHERE CODIGO = 'E001'",
          "crudo:UPDATE EQUIPOS SET ACTIVO = 1 WHERE CODIGO = 'E003'"},
         false, nullptr, false},
        // Rows the second engine has not committed: its count sees them.
        {"el segundo motor en una transacción", {}, {"b:BEGIN TRANSACTION", enB.c_str()}, false, nullptr, false},
        // The first count saw rows never committed.
        {"contó dentro de su transacción", {"a:BEGIN TRANSACTION", enA.c_str()}, {"a:ROLLBACK TRANSACTION"}, false,
         nullptr, false},
        // The first count read the file as it was when its read began (a
        // deferred transaction of SQLite's own: the engine's BEGIN TRANSACTION
        // takes the file for writing, so no other connection commits meanwhile).
        {"contó con una lectura abierta", {"a:BEGIN DEFERRED", "a:SELECT COUNT(*) FROM EQUIPOS", cruda.c_str()},
         {"a:END"}, false, nullptr, false},
        // A temporary table hides the file's to the engine that has it.
        {"el primero con una tabla temporal",
         {"a:CREATE TEMP TABLE EQUIPOS (CODIGO NVARCHAR(10), ACTIVO INT)", "a:INSERT INTO temp.EQUIPOS VALUES ('T1', 1)"},
         {}, false, nullptr, false},
        {"el segundo con una tabla temporal", {},
         {"b:CREATE TEMP TABLE EQUIPOS (CODIGO NVARCHAR(10), ACTIVO INT)", "b:INSERT INTO temp.EQUIPOS VALUES ('T1', 1)"},
         false, nullptr, false},
        {"el primero con otra base adjunta", {"a:ATTACH DATABASE ':memory:' AS otra"}, {}, false, nullptr, false},
        // A file made anew starts its WAL index as the old one's started.
        {"el archivo hecho de nuevo", {}, {"rehacer"}, false, nullptr, false},
    };
    const QString kLista = QStringLiteral("SELECT Codigo FROM EQUIPOS WHERE Activo = 1");
    for (const Caso& c : casos) {
        ASSERT_NO_FATAL_FAILURE(abrir(kEsquema));
        for (const char* sql : c.antes) ASSERT_NO_FATAL_FAILURE(correr(sql));
        Errores errores;
        const std::optional<long> primera = a_->contar(kLista, {}, errores);
        ASSERT_TRUE(primera) << c.que;
        for (const char* sql : c.despues) ASSERT_NO_FATAL_FAILURE(correr(sql));
        MotorSqlite& segundo = c.otraCuenta ? *a_ : *b_;
        bool contado = false;
        sqlite3_trace_v2(segundo.manejador(), SQLITE_TRACE_STMT, anotarConteo, &contado);
        const std::optional<long> segunda =
            segundo.contar(c.lista ? QString::fromUtf8(c.lista) : kLista, {}, errores);
        sqlite3_trace_v2(segundo.manejador(), 0, nullptr, nullptr);
        EXPECT_EQ(segunda, activas(segundo.manejador())) << c.que;
        EXPECT_EQ(!contado, c.toma) << c.que;
        if (c.toma) {
            EXPECT_EQ(segunda, primera) << c.que;
        }
        cerrar();
        for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(archivo_ + QLatin1String(resto));
    }
}

// A list whose rows can change with nothing written (the clock, random
// numbers), in its text or in a view it reads, is counted afresh each time;
// a text that only looks alike is not.
TEST_F(ConteosCompartidos, UnaListaQueCambiaSinEscribirSeCuentaDeNuevo) {
    const struct {
        const char* lista;
        bool toma;
    } casos[] = {
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND getdate() > '2000-01-01'", false},
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND CURRENT_TIMESTAMP > '2000-01-01'", false},
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND date('now') > '2000-01-01'", false},
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND date() > '2000-01-01'", false},
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND julianday() > 0", false},
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND strftime('%s') > '0'", false},
        {"SELECT Codigo FROM EQUIPOS WHERE abs(random()) % 2 = 0", false},
        {"SELECT Codigo FROM AZAR", false},
        {"SELECT Codigo FROM DE_HOY WHERE Activo = 1", false},
        {"SELECT Codigo FROM FIJA WHERE Activo = 1", true},
        {"SELECT Codigo FROM EQUIPOS WHERE Activo = 1 AND Codigo <> 'now here'", true},
        {"SELECT Codigo AS [getdate] FROM EQUIPOS WHERE Activo = 1", true},
    };
    for (const auto& c : casos) {
        ASSERT_NO_FATAL_FAILURE(abrir(kEsquema));
        for (const char* vista :
             {"crudo:CREATE VIEW AZAR AS SELECT * FROM EQUIPOS WHERE abs(random()) % 2 = 0",
              "crudo:CREATE VIEW DE_HOY AS SELECT * FROM EQUIPOS WHERE getdate() > '2000-01-01'",
              "crudo:CREATE VIEW FIJA AS SELECT * FROM EQUIPOS WHERE upper(Codigo) LIKE 'E%'"})
            ASSERT_NO_FATAL_FAILURE(correr(vista));
        Errores errores;
        const QString lista = QString::fromUtf8(c.lista);
        ASSERT_TRUE(a_->contar(lista, {}, errores)) << c.lista;
        bool contado = false;
        sqlite3_trace_v2(b_->manejador(), SQLITE_TRACE_STMT, anotarConteo, &contado);
        EXPECT_TRUE(b_->contar(lista, {}, errores)) << c.lista;
        sqlite3_trace_v2(b_->manejador(), 0, nullptr, nullptr);
        EXPECT_EQ(!contado, c.toma) << c.lista;
        EXPECT_EQ(errores.Count(), 0) << c.lista;
        cerrar();
        for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(archivo_ + QLatin1String(resto));
    }
}

}  // namespace
