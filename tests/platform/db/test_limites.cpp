// The last key of every page, sorted here from keys read in no order, is the
// key SQLite's own ORDER BY puts there under the column's collation: codes
// padded with blanks, case and trailing blanks, keys that begin other keys,
// the three ways of sorting (a number of up to 8 or of up to 16 bytes, whole
// texts for longer or accented keys), both directions, several page sizes.

#include "platform/db/ExtensionesSqlite.h"
#include "platform/db/LimitesSqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

struct Caso {
    const char* nombre;
    const char* colacion;
    std::vector<std::string> claves;  // in the order they are stored
};

const Caso kCasos[] = {
    {"códigos alineados", "QVTEXTO", {"   12", "    3", "  120", "    7", "   11", "  999", "    1", "  100"}},
    {"mayúsculas y blancos finales", "QVTEXTO", {"abc", "ABD ", "Ab", "a", "B", "b1  ", "AA", "aab"}},
    {"claves que empiezan otras", "QVTEXTO", {"A10", "A", "A2", "A1", "A100", "B", "A11", "A0"}},
    {"de 12 bytes", "QVTEXTO", {"a123456789", "b12345678901", "a12345678", "c1234", "A1234567891"}},
    {"de 16 bytes", "QVTEXTO", {"p234567890123456", "p23456789012345", "P2345678901234", "q", "p234567890123457"}},
    {"17 bytes", "QVTEXTO",
     {"cliente-00000000000000003", "cliente-00000000000000001", "CLIENTE-00000000000000005", "cliente-1",
      "cliente-00000000000000004", "cliente-00000000000000002"}},
    {"acentos y eñes", "QVTEXTO", {"Ñandú", "nano", "árbol", "Arbol2", "arbola", "zeta", "Éxito", "exito1"}},
    {"bytes", "BINARY", {"b", "a", "A", "b ", "B", "ab", "a b", "Ñ"}},
    {"una sola", "QVTEXTO", {"  única"}},
};

class Limites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        registrarExtensiones(db_);
    }
    void TearDown() override {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }

    void ejecutar(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

    void crear(const Caso& c) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        ejecutar("DROP TABLE IF EXISTS K");
        ejecutar(std::string("CREATE TABLE K (N INTEGER PRIMARY KEY, C TEXT COLLATE ") + c.colacion + " NOT NULL UNIQUE)");
        orden_ = std::string(c.colacion) == "BINARY" ? limites::Orden::Binario : limites::Orden::Texto;
        for (const std::string& clave : c.claves) insertar(clave);
    }
    void insertar(const std::string& clave) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO K (C) VALUES (?1)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, clave.data(), int(clave.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << clave;
        sqlite3_finalize(st);
    }

    std::vector<std::string> leer(const char* sql, const std::string* valor = nullptr) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (valor) sqlite3_bind_text(st, 1, valor->data(), int(valor->size()), SQLITE_TRANSIENT);
        std::vector<std::string> r;
        while (sqlite3_step(st) == SQLITE_ROW)
            r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), size_t(sqlite3_column_bytes(st, 0)));
        sqlite3_finalize(st);
        return r;
    }

    // The limits as SQLite orders the keys, and as sorted here (each turned
    // into the stored key it stands for under the collation).
    void comparar(const Caso& c, qint64 filas, bool descendente) {
        const std::vector<std::string> ordenadas =
            leer(descendente ? "SELECT C FROM K ORDER BY C DESC" : "SELECT C FROM K ORDER BY C");
        std::vector<std::string> esperados;
        for (size_t k = size_t(filas); k <= ordenadas.size(); k += size_t(filas)) esperados.push_back(ordenadas[k - 1]);

        const auto medida = medir();
        ASSERT_TRUE(medida);
        EXPECT_EQ(medida->claves, qint64(c.claves.size()));
        const auto calculados = limites::calcular(st_, orden_, *medida, filas, descendente);
        ASSERT_TRUE(calculados);
        std::vector<std::string> guardados;
        for (const std::string& limite : *calculados) {
            const std::vector<std::string> iguales = leer("SELECT C FROM K WHERE C = ?1", &limite);
            guardados.push_back(iguales.size() == 1 ? iguales.front() : "<" + limite + ">");
        }
        EXPECT_EQ(guardados, esperados) << c.nombre << ", páginas de " << filas << (descendente ? ", descendente" : "");
    }

    // The first read of the keys as they were stored; the statement stays for the second.
    std::optional<limites::Medida> medir() {
        sqlite3_finalize(st_);
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT C FROM K ORDER BY N", -1, &st_, nullptr), SQLITE_OK);
        return limites::medir(st_, orden_);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    limites::Orden orden_ = limites::Orden::Texto;
};

TEST_F(Limites, CadaLimiteEsLaClaveQueElOrdenDeSqlitePoneAhi) {
    for (const Caso& c : kCasos) {
        ASSERT_NO_FATAL_FAILURE(crear(c));
        for (const qint64 filas : {1, 2, 3, 20})
            for (const bool descendente : {false, true}) ASSERT_NO_FATAL_FAILURE(comparar(c, filas, descendente));
    }
}

// Keys written between the two reads that change their number or no longer
// fit the first read's measure: nothing is sorted from them. (Any write between
// them is the engine's to notice: it reads the database's version around both.)
TEST_F(Limites, LasLecturasQueNoCoincidenNoDanLimites) {
    const struct {
        const char* nueva;
        bool quitaUna;  // one key goes, so that their number stays
        const char* colacion;
    } kCambios[] = {{"   13", false, "QVTEXTO"},
                    {"1", true, "QVTEXTO"},
                    {"  Ñ", true, "QVTEXTO"},
                    {"      1", true, "BINARY"}};
    for (const auto& cambio : kCambios) {
        ASSERT_NO_FATAL_FAILURE(crear({"", cambio.colacion, {"   12", "    3", "  120"}}));
        const auto medida = medir();
        ASSERT_TRUE(medida);
        if (cambio.quitaUna) ejecutar("DELETE FROM K WHERE C = '    3'");
        insertar(cambio.nueva);
        EXPECT_FALSE(limites::calcular(st_, orden_, *medida, 1, false)) << cambio.nueva;
    }
}

}  // namespace
