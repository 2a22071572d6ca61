/*
 * Splits a batch into statements by going over its tokens once. A ";" outside parentheses ends a
 * statement outright; a line break there does so only if the next significant token begins a new
 * one, judged by iniciaSentencia and continua from the current statement's first and latest
 * tokens. Working on tokens keeps separators inside literals, names and comments out of the
 * decision.
 */
#include "platform/db/LoteSql.h"

#include "platform/db/LexicoSql.h"

using namespace sqlts;

namespace {

bool iniciaSentencia(const Ficha& t) {
    static const char* const palabras[] = {"INSERT", "UPDATE", "DELETE", "BEGIN", "COMMIT", "ROLLBACK", "EXEC",
                                           "EXECUTE", "CREATE", "DROP", "ALTER", "TRUNCATE", "DECLARE", "PRINT"};
    for (const char* p : palabras)
        if (t.es(p)) return true;
    return false;
}

// A SELECT or SET after a line break continues INSERT … SELECT, CREATE VIEW …
// AS SELECT, UPDATE … SET and compound selects; otherwise it starts anew. An
// INSERT that already has its VALUES is complete.
bool continua(const Ficha& siguiente, const Ficha* primera, const Ficha* anterior, bool conValues) {
    // In an UPDATE the SET on a new line is its own clause; after any other first word it is a
    // separate statement.
    if (siguiente.es("SET")) return primera->es("UPDATE");
    // Words such as FROM or WHERE carry the statement on.
    if (!siguiente.es("SELECT")) return true;
    if (primera->es("INSERT")) return !conValues;
    if (primera->es("CREATE") || primera->es("ALTER") || primera->es("WITH")) return true;
    return anterior->es("UNION") || anterior->es("ALL") || anterior->es("EXCEPT") || anterior->es("INTERSECT") ||
           anterior->es("AS");
}

}  // namespace

QVector<Fichas> sentenciasDeLote(const QString& lote) {
    const Fichas f = dividir(lote);
    QVector<Fichas> sentencias;
    Fichas actual;
    const Ficha* primera = nullptr;
    const Ficha* anterior = nullptr;
    bool conValues = false;
    int nivel = 0;
    auto cerrar = [&] {
        // Without a significant token there is nothing to keep, so ";;" yields no empty statement.
        if (primera) sentencias << actual;
        actual.clear();
        primera = anterior = nullptr;
        conValues = false;
    };
    for (int i = 0; i < f.size(); ++i) {
        // primera and anterior point into f, which must therefore stay unchanged during the loop.
        const Ficha& t = f.at(i);
        if (t.esSimbolo('(')) ++nivel;
        else if (t.esSimbolo(')')) --nivel;
        if (nivel == 0 && t.esSimbolo(';')) {
            cerrar();
            continue;
        }
        if (nivel == 0 && primera && t.saltoDeLinea()) {
            const int s = siguiente(f, i);
            if (s < f.size() && (iniciaSentencia(f.at(s)) || !continua(f.at(s), primera, anterior, conValues))) {
                cerrar();
                continue;
            }
        }
        if (t.significativa()) {
            if (!primera) primera = &t;
            anterior = &t;
            if (nivel == 0 && t.es("VALUES")) conValues = true;
        }
        // Blanks and comments ahead of the first significant token are dropped; later ones stay in
        // the statement.
        if (primera) actual.append(t);
    }
    // The last statement may have no separator after it.
    cerrar();
    return sentencias;
}
