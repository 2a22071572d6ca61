#include "platform/db/PaginasSqlite.h"

#include <sqlite3.h>

namespace {

// Past this many different lists the remembered ones start over.
constexpr std::size_t kListas = 32;

// A page this far from the start is worth the list's counts (kept for every
// later page of the list, and cheaper than a walk over most of it): they tell
// whether the page is nearer the end, and whether the condition holds for
// every row.
bool lejos(const PaginaPorClave& p) { return p.salto > 0 && p.salto >= 2 * p.filas; }

}  // namespace

PaginasSqlite::Valor& PaginasSqlite::Valor::operator=(Valor&& o) noexcept {
    if (this != &o) {
        sqlite3_value_free(v);
        v = std::exchange(o.v, nullptr);
    }
    return *this;
}

PaginasSqlite::Valor::~Valor() { sqlite3_value_free(v); }

PaginasSqlite::PaginasSqlite(sqlite3* db, SentenciasSqlite& sentencias) : db_(db), sentencias_(sentencias) {
    sqlite3_create_function_v2(db, "qv_ultima_clave", 1, SQLITE_UTF8, this, &PaginasSqlite::recordar, nullptr, nullptr,
                               nullptr);
}

PaginasSqlite::~PaginasSqlite() = default;

void PaginasSqlite::recordar(sqlite3_context* ctx, int, sqlite3_value** valores) {
    auto* self = static_cast<PaginasSqlite*>(sqlite3_user_data(ctx));
    sqlite3_value_free(self->recordada_.v);
    self->recordada_.v = sqlite3_value_dup(valores[0]);
    sqlite3_result_value(ctx, valores[0]);
}

void PaginasSqlite::olvidar() { listas_.clear(); }

std::optional<PaginasSqlite::Version> PaginasSqlite::version() {
    SentenciasSqlite::Prestada s;
    if (sentencias_.tomar("PRAGMA data_version", s) != SQLITE_OK || !s.st() || sqlite3_step(s.st()) != SQLITE_ROW)
        return std::nullopt;
    return Version{sqlite3_column_int64(s.st(), 0), sqlite3_total_changes64(db_)};
}

qint64 PaginasSqlite::numero(const QString& sql) {
    SentenciasSqlite::Prestada s;
    if (sentencias_.tomar(sql.toUtf8(), s) != SQLITE_OK || !s.st() || sqlite3_bind_parameter_count(s.st()) != 0 ||
        sqlite3_step(s.st()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(s.st(), 0);
}

bool PaginasSqlite::correr(const QString& sql, sqlite3_value* clave, std::initializer_list<qint64> numeros,
                           const PistasTipo& pistas, DatosResultado& datos) {
    SentenciasSqlite::Prestada s;
    const int marcas = int(numeros.size()) + (clave ? 1 : 0);
    if (sentencias_.tomar(sql.toUtf8(), s) != SQLITE_OK || !s.st() || sqlite3_bind_parameter_count(s.st()) != marcas)
        return false;
    int i = 1;
    if (clave && sqlite3_bind_value(s.st(), i++, clave) != SQLITE_OK) return false;
    for (const qint64 n : numeros)
        if (sqlite3_bind_int64(s.st(), i++, n) != SQLITE_OK) return false;
    recordada_ = Valor();
    return leerFilas(s.st(), pistas, datos, s.disposicion()) == SQLITE_DONE;
}

bool PaginasSqlite::leer(const PaginaPorClave& p, const PistasTipo& pistas, DatosResultado& datos) {
    const std::optional<Version> antes = version();
    if (!antes) return false;
    if (listas_.size() >= kListas && !listas_.count(p.adelante)) listas_.clear();
    Lista& lista = listas_[p.adelante];
    if (lista.version != *antes) lista = Lista{*antes};

    DatosResultado leidos;
    bool leida;
    if (lista.ultima.v && lista.siguiente == p.salto) {
        leida = correr(p.despues, lista.ultima.v, {p.filas}, pistas, leidos);
    } else {
        if (lejos(p) && lista.conteo < 0) {
            lista.conteo = numero(p.conteo);
            lista.total = numero(p.total);
        }
        const qint64 detras = lista.conteo - p.salto - p.filas;  // the rows after the page
        const bool desdeElFinal = lista.conteo >= 0 && detras < p.salto;
        const bool todas = lista.conteo >= 0 && lista.conteo == lista.total;
        if (desdeElFinal)
            leida = correr(todas ? p.atrasTodas : p.atras, nullptr,
                           {std::max<qint64>(0, p.filas + std::min<qint64>(detras, 0)), std::max<qint64>(0, detras)},
                           pistas, leidos);
        else
            leida = correr(todas ? p.adelanteTodas : p.adelante, nullptr, {p.filas, p.salto}, pistas, leidos);
    }
    // A write while the page was read: what was remembered may not hold for
    // the rows read, and the page goes back to its written form.
    if (!leida || version() != antes) {
        listas_.erase(p.adelante);
        return false;
    }
    lista.siguiente = p.salto + p.filas;
    lista.ultima = std::move(recordada_);
    datos = std::move(leidos);
    return true;
}
