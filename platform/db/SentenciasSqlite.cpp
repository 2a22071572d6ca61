/*
 * Lends prepared statements and takes them back. tomar moves a kept entry out of the hash, so a
 * statement is either kept or on loan, and ~Prestada hands it to devolver, which keeps or
 * finalizes it. A loan points at its owner, so it must end before the owner is destroyed, and the
 * owner before the connection is closed.
 */
#include "platform/db/SentenciasSqlite.h"

#include <sqlite3.h>
#include <utility>

SentenciasSqlite::~SentenciasSqlite() { vaciar(); }

SentenciasSqlite::Prestada::~Prestada() {
    // Without an owner (a text not to be kept, or a loan never filled) the statement is finalized
    // here; SQLite ignores a null one.
    if (dueno_) dueno_->devolver(*this);
    else sqlite3_finalize(g_.st);
}

int SentenciasSqlite::tomar(const QByteArray& sql, Prestada& prestada, bool guardar) {
    if (!guardar)
        return sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &prestada.g_.st, nullptr);
    prestada.dueno_ = this;
    prestada.sql_ = sql;
    prestada.generacion_ = generacion_;
    const auto hallada = guardadas_.find(sql);
    if (hallada != guardadas_.end()) {
        prestada.g_ = std::move(hallada->g);
        guardadas_.erase(hallada);
        return SQLITE_OK;
    }
    return sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &prestada.g_.st,
                              nullptr);
}

void SentenciasSqlite::devolver(Prestada& p) {
    if (!p.g_.st) return;
    sqlite3_reset(p.g_.st);
    sqlite3_clear_bindings(p.g_.st);
    // An older generation means vaciar ran during the loan. The text can already be present when
    // two loans of it overlapped: the first one back is kept.
    if (p.generacion_ != generacion_ || guardadas_.contains(p.sql_)) {
        sqlite3_finalize(p.g_.st);
        return;
    }
    if (guardadas_.size() >= capacidad_) {
        auto vieja = guardadas_.begin();
        for (auto i = guardadas_.begin(); i != guardadas_.end(); ++i)
            if (i->uso < vieja->uso) vieja = i;
        sqlite3_finalize(vieja->g.st);
        guardadas_.erase(vieja);
    }
    guardadas_.insert(p.sql_, Entrada{std::exchange(p.g_, {}), ++reloj_});
}

void SentenciasSqlite::vaciar() {
    for (const Entrada& e : std::as_const(guardadas_)) sqlite3_finalize(e.g.st);
    guardadas_.clear();
    ++generacion_;
}
