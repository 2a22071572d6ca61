#include "platform/db/PaginasSqlite.h"

#include "platform/db/ClavesSqlite.h"
#include "platform/db/TextoSql.h"

#include <algorithm>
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

bool PaginasSqlite::leerCon(const QString& sql, int marcas, const std::function<bool(sqlite3_stmt*)>& enlazar,
                            const PistasTipo& pistas, DatosResultado& datos) {
    SentenciasSqlite::Prestada s;
    if (sentencias_.tomar(sql.toUtf8(), s) != SQLITE_OK || !s.st() || sqlite3_bind_parameter_count(s.st()) != marcas ||
        !enlazar(s.st()))
        return false;
    recordada_ = Valor();
    return leerFilas(s.st(), pistas, datos, s.disposicion()) == SQLITE_DONE;
}

bool PaginasSqlite::correr(const QString& sql, sqlite3_value* clave, std::initializer_list<qint64> numeros,
                           const PistasTipo& pistas, DatosResultado& datos) {
    const auto enlazar = [&](sqlite3_stmt* st) {
        int i = 1;
        if (clave && sqlite3_bind_value(st, i++, clave) != SQLITE_OK) return false;
        for (const qint64 n : numeros)
            if (sqlite3_bind_int64(st, i++, n) != SQLITE_OK) return false;
        return true;
    };
    return leerCon(sql, int(numeros.size()) + (clave ? 1 : 0), enlazar, pistas, datos);
}

bool PaginasSqlite::correr(const QString& sql, const std::string& clave, qint64 filas, const PistasTipo& pistas,
                           DatosResultado& datos) {
    const auto enlazar = [&](sqlite3_stmt* st) {
        return sqlite3_bind_text(st, 1, clave.data(), int(clave.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
               sqlite3_bind_int64(st, 2, filas) == SQLITE_OK;
    };
    return leerCon(sql, 2, enlazar, pistas, datos);
}

QString PaginasSqlite::total(const PaginaPorClave& p) {
    // A table's own count reads its smallest index, not every row.
    QString base = tablaConSusFilas(db_, p.tabla);
    if (base.isEmpty()) return p.total;
    return QStringLiteral("SELECT COUNT(*) FROM \"") + base.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool PaginasSqlite::porIndice(const QString& sql) {
    const QByteArray plan = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, plan.constData(), int(plan.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    bool busca = false, recorre = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string_view paso(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                    size_t(sqlite3_column_bytes(st, 3)));
        busca = busca || paso.substr(0, 7) == "SEARCH ";
        recorre = recorre || paso.substr(0, 5) == "SCAN ";
    }
    sqlite3_finalize(st);
    return busca && !recorre;
}

std::optional<PaginasSqlite::Mapa> PaginasSqlite::mapa(const PaginaPorClave& p, qint64 conteo) {
    // Sorted here with the very comparison the collation makes.
    const QString colacion = colacionDeClave(db_, p.tabla, p.clave);
    const bool texto = colacion == u"QVTEXTO";
    if ((!texto && colacion != u"BINARY") || !porIndice(p.claves)) return std::nullopt;
    SentenciasSqlite::Prestada s;
    if (sentencias_.tomar(p.claves.toUtf8(), s) != SQLITE_OK || !s.st() || sqlite3_bind_parameter_count(s.st()) != 0)
        return std::nullopt;
    // Each key's bytes and, while every key is ASCII, the bytes that order as
    // the collation does (byte order is then the collation's, and cheaper).
    std::string claves, orden, una;
    std::vector<size_t> inicios, inicioOrden;
    bool porBytes = true;
    int rc;
    while ((rc = sqlite3_step(s.st())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.st(), 0) != SQLITE_TEXT) return std::nullopt;
        const std::string_view t(reinterpret_cast<const char*>(sqlite3_column_text(s.st(), 0)),
                                 size_t(sqlite3_column_bytes(s.st(), 0)));
        inicios.push_back(claves.size());
        claves.append(t);
        if (!porBytes) continue;
        inicioOrden.push_back(orden.size());
        if (!texto) orden.append(t);
        else if (textosql::claveDeOrden(t, una)) orden.append(una);
        else porBytes = false;
    }
    if (rc != SQLITE_DONE || qint64(inicios.size()) != conteo) return std::nullopt;
    inicios.push_back(claves.size());
    inicioOrden.push_back(orden.size());
    const auto trozo = [](const std::string& b, const std::vector<size_t>& i, size_t k) {
        return std::string_view(b.data() + i[k], i[k + 1] - i[k]);
    };
    std::vector<size_t> filas(inicios.size() - 1);
    for (size_t k = 0; k < filas.size(); ++k) filas[k] = k;
    // Unique under the collation, so no two keys tie.
    std::sort(filas.begin(), filas.end(), [&](size_t a, size_t b) {
        const int r = porBytes ? trozo(orden, inicioOrden, a).compare(trozo(orden, inicioOrden, b))
                               : textosql::comparar(trozo(claves, inicios, a), trozo(claves, inicios, b));
        return p.descendente ? r > 0 : r < 0;
    });
    Mapa m{p.filas, {}};
    for (size_t k = size_t(p.filas); k <= filas.size(); k += size_t(p.filas))
        m.limites.emplace_back(trozo(claves, inicios, filas[k - 1]));
    return m;
}

const std::string* PaginasSqlite::limite(const PaginaPorClave& p, Lista& lista, qint64 recorrido) {
    if (p.salto <= 0 || p.filas <= 0 || p.salto % p.filas != 0 || lista.conteo < 0 || p.salto >= lista.conteo ||
        lista.conteo == lista.total)
        return nullptr;
    if (!lista.mapa || lista.mapa->filas != p.filas) {
        // Worth it when the walk would pass more rows of the table than the
        // list has (a walk checks the condition on every row it passes).
        const double pasadas = double(recorrido + p.filas) * double(lista.total) / double(std::max<qint64>(1, lista.conteo));
        if (lista.sinMapa || pasadas <= double(lista.conteo)) return nullptr;
        lista.mapa = mapa(p, lista.conteo);
        lista.sinMapa = !lista.mapa;
        if (!lista.mapa) return nullptr;
    }
    const size_t i = size_t(p.salto / p.filas) - 1;
    return i < lista.mapa->limites.size() ? &lista.mapa->limites[i] : nullptr;
}

bool PaginasSqlite::leer(const PaginaPorClave& p, const PistasTipo& pistas, DatosResultado& datos) {
    const std::optional<Version> antes = version();
    if (!antes) return false;
    if (listas_.size() >= kListas && !listas_.count(p.adelante)) listas_.clear();
    Lista& lista = listas_[p.adelante];
    if (lista.version != *antes) {
        lista = Lista();
        lista.version = *antes;
    }

    DatosResultado leidos;
    bool leida;
    if (lista.ultima.v && lista.siguiente == p.salto) {
        leida = correr(p.despues, lista.ultima.v, {p.filas}, pistas, leidos);
    } else {
        if (lejos(p) && lista.conteo < 0) {
            lista.conteo = numero(p.conteo);
            lista.total = numero(total(p));
        }
        const qint64 detras = lista.conteo - p.salto - p.filas;  // the rows after the page
        const bool desdeElFinal = lista.conteo >= 0 && detras < p.salto;
        const bool todas = lista.conteo >= 0 && lista.conteo == lista.total;
        if (const std::string* antes = limite(p, lista, desdeElFinal ? detras : p.salto))
            leida = correr(p.despues, *antes, p.filas, pistas, leidos);
        else if (desdeElFinal)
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
