#include "platform/db/PaginasSqlite.h"

#include "platform/db/ClavesSqlite.h"
#include "platform/db/ConteosRecientes.h"
#include "platform/db/LimitesSqlite.h"

#include <algorithm>
#include <cstdlib>
#include <sqlite3.h>

namespace {

// Past this many different lists the remembered ones start over.
constexpr std::size_t kListas = 32;

// A page this far from the start is worth the list's counts (kept for every
// later page of the list, and cheaper than a walk over most of it): they tell
// whether the page is nearer the end, and whether the condition holds for
// every row.
bool lejos(const PaginaPorClave& p) { return p.salto > 0 && p.salto >= 2 * p.filas; }

// The list remembered under `clave`, started afresh when the database is no
// longer as it was when it was remembered.
template <class Lista, class Version>
Lista& vigente(std::unordered_map<QString, Lista>& listas, const QString& clave, const Version& version) {
    if (listas.size() >= kListas && !listas.count(clave)) listas.clear();
    Lista& lista = listas[clave];
    if (lista.version != version) {
        lista = Lista();
        lista.version = version;
    }
    return lista;
}

}  // namespace

void PaginasSqlite::Clave::tomar(sqlite3_value* v) {
    tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_INTEGER) entero = sqlite3_value_int64(v);
    else if (tipo == SQLITE_FLOAT) real = sqlite3_value_double(v);
    else if (tipo == SQLITE_TEXT)
        bytes.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
    else if (tipo == SQLITE_BLOB)
        bytes.assign(static_cast<const char*>(sqlite3_value_blob(v)), size_t(sqlite3_value_bytes(v)));
}

bool PaginasSqlite::Clave::enlazar(sqlite3_stmt* st, int i) const {
    switch (tipo) {
    case SQLITE_INTEGER: return sqlite3_bind_int64(st, i, entero) == SQLITE_OK;
    case SQLITE_FLOAT: return sqlite3_bind_double(st, i, real) == SQLITE_OK;
    case SQLITE_TEXT: return sqlite3_bind_text(st, i, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    case SQLITE_BLOB: return sqlite3_bind_blob(st, i, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    case SQLITE_NULL: return sqlite3_bind_null(st, i) == SQLITE_OK;
    default: return false;
    }
}

PaginasSqlite::PaginasSqlite(sqlite3* db, SentenciasSqlite& sentencias) : db_(db), sentencias_(sentencias) {
    sqlite3_create_function_v2(db, "qv_ultima_clave", 1, SQLITE_UTF8, this, &PaginasSqlite::recordar, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "qv_anotar_clave", 1, SQLITE_UTF8, this, &PaginasSqlite::anotar, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "qv_fila_anotada", -1, SQLITE_UTF8, this, &PaginasSqlite::anotarFila, nullptr,
                               nullptr, nullptr);
    sqlite3_rollback_hook(db, &PaginasSqlite::deshecho, this);
}

PaginasSqlite::~PaginasSqlite() = default;

void PaginasSqlite::deshecho(void* paginas) { ++static_cast<PaginasSqlite*>(paginas)->deshechos_; }

void PaginasSqlite::recordar(sqlite3_context* ctx, int, sqlite3_value** valores) {
    static_cast<PaginasSqlite*>(sqlite3_user_data(ctx))->recordada_.tomar(valores[0]);
    sqlite3_result_value(ctx, valores[0]);
}

void PaginasSqlite::anotar(sqlite3_context* ctx, int, sqlite3_value** valores) {
    static_cast<PaginasSqlite*>(sqlite3_user_data(ctx))->recordada_.tomar(valores[0]);
    sqlite3_result_int(ctx, 1);
}

void PaginasSqlite::anotarFila(sqlite3_context* ctx, int n, sqlite3_value** valores) {
    auto* self = static_cast<PaginasSqlite*>(sqlite3_user_data(ctx));
    ++self->filasAnotadas_;
    self->fila_.resize(size_t(n));
    for (int i = 0; i < n; ++i) self->fila_[size_t(i)].tomar(valores[i]);
    if (self->filasAnotadas_ == 1) self->primera_ = self->fila_;
    sqlite3_result_int(ctx, 1);
}

void PaginasSqlite::olvidar() {
    listas_.clear();
    numeradas_.clear();
}

std::optional<PaginasSqlite::Version> PaginasSqlite::version() {
    SentenciasSqlite::Prestada s;
    if (sentencias_.tomar("PRAGMA data_version", s) != SQLITE_OK || !s.st() || sqlite3_step(s.st()) != SQLITE_ROW)
        return std::nullopt;
    return Version{sqlite3_column_int64(s.st(), 0), sqlite3_total_changes64(db_), deshechos_};
}

bool PaginasSqlite::tomar(const QString& sql, const Clave* clave, std::initializer_list<qint64> numeros,
                          const std::vector<Clave>& valores, SentenciasSqlite::Prestada& s) {
    if (sentencias_.tomar(sql.toUtf8(), s) != SQLITE_OK || !s.st() ||
        sqlite3_bind_parameter_count(s.st()) != int(numeros.size() + valores.size()) + (clave ? 1 : 0))
        return false;
    int i = 1;
    if (clave && (clave->tipo == SQLITE_NULL || !clave->enlazar(s.st(), i++))) return false;
    for (const qint64 n : numeros)
        if (sqlite3_bind_int64(s.st(), i++, n) != SQLITE_OK) return false;
    for (const Clave& v : valores)
        if (!v.enlazar(s.st(), i++)) return false;
    return true;
}

qint64 PaginasSqlite::numero(const QString& sql) {
    SentenciasSqlite::Prestada s;
    if (!tomar(sql, nullptr, {}, {}, s) || sqlite3_step(s.st()) != SQLITE_ROW) return -1;
    return sqlite3_column_int64(s.st(), 0);
}

bool PaginasSqlite::correr(const QString& sql, const Clave* clave, std::initializer_list<qint64> numeros,
                           const PistasTipo& pistas, DatosResultado& datos, const std::vector<Clave>& valores) {
    SentenciasSqlite::Prestada s;
    if (!tomar(sql, clave, numeros, valores, s)) return false;
    recordada_.tipo = 0;
    filasAnotadas_ = 0;
    fila_.clear();
    primera_.clear();
    return leerFilas(s.st(), pistas, datos, s.disposicion()) == SQLITE_DONE;
}

QString PaginasSqlite::total(const PaginaPorClave& p) {
    // A table's own count reads its smallest index, not every row.
    QString base = tablaConSusFilas(db_, p.tabla);
    if (base.isEmpty()) return p.total;
    return QStringLiteral("SELECT COUNT(*) FROM \"") + base.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::optional<std::vector<std::string>> PaginasSqlite::plan(const QString& sql) {
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    std::vector<std::string> pasos;
    while (sqlite3_step(st) == SQLITE_ROW)
        pasos.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), size_t(sqlite3_column_bytes(st, 3)));
    sqlite3_finalize(st);
    return pasos;
}

bool PaginasSqlite::porIndice(const QString& sql) {
    const std::optional<std::vector<std::string>> pasos = plan(sql);
    if (!pasos) return false;
    bool busca = false, recorre = false;
    for (const std::string& paso : *pasos) {
        busca = busca || paso.rfind("SEARCH ", 0) == 0;
        recorre = recorre || paso.rfind("SCAN ", 0) == 0;
    }
    return busca && !recorre;
}

bool PaginasSqlite::enOrden(const QString& sql) {
    if (sql.isEmpty()) return false;
    // Asked each time, not remembered: a plan made again after a schema change
    // or new statistics is the plan this check sees.
    const std::optional<std::vector<std::string>> pasos = plan(sql);
    return pasos && std::none_of(pasos->begin(), pasos->end(), [](const std::string& paso) {
        return paso.find("TEMP B-TREE") != std::string::npos;
    });
}

const QString& PaginasSqlite::despues(const PaginaPorClave& p) {
    return enOrden(p.despuesDirecta) ? p.despuesDirecta : p.despues;
}

std::optional<PaginasSqlite::Mapa> PaginasSqlite::mapa(const PaginaPorClave& p, qint64 conteo) {
    // Sorted here with the very comparison the collation makes.
    const QString colacion = colacionDeClave(db_, p.tabla, p.clave);
    if ((colacion != u"QVTEXTO" && colacion != u"BINARY") || !porIndice(p.claves)) return std::nullopt;
    const limites::Orden orden = colacion == u"QVTEXTO" ? limites::Orden::Texto : limites::Orden::Binario;
    SentenciasSqlite::Prestada s;
    if (!tomar(p.claves, nullptr, {}, {}, s)) return std::nullopt;
    const std::optional<limites::Medida> medida = limites::medir(s.st(), orden);
    if (!medida || medida->claves != conteo) return std::nullopt;
    std::optional<std::vector<std::string>> cada = limites::calcular(s.st(), orden, *medida, p.filas, p.descendente);
    if (!cada) return std::nullopt;
    return Mapa{p.filas, std::move(*cada)};
}

qint64 PaginasSqlite::conteo(const PaginaPorClave& p) {
    // Another connection's count, while the file is as it was then (this
    // connection's reads see the file as committed); leer() then drops the
    // page if anything is committed before the page is read.
    const qint64 otro = conteos::vigente(db_, p.conteo, conteos::estadoComun(db_));
    return otro >= 0 ? otro : numero(p.conteo);
}

qint64 PaginasSqlite::totalExacto(const PaginaPorClave& p, Lista& lista) {
    if (lista.total < 0) lista.total = numero(total(p));
    return lista.total;
}

qint64 PaginasSqlite::totalEstimado(const PaginaPorClave& p) {
    const QString base = tablaConSusFilas(db_, p.tabla);
    SentenciasSqlite::Prestada s;
    if (base.isEmpty() ||
        sentencias_.tomar("SELECT s.stat FROM sqlite_stat1 AS s JOIN pragma_index_list(?1) AS i ON i.name = s.idx "
                          "WHERE s.tbl = ?1 COLLATE NOCASE AND i.partial = 0 ORDER BY i.origin = 'pk' DESC LIMIT 1",
                          s) != SQLITE_OK ||
        !s.st())
        return -1;
    const QByteArray tabla = base.toUtf8();
    sqlite3_bind_text(s.st(), 1, tabla.constData(), int(tabla.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.st()) != SQLITE_ROW || sqlite3_column_type(s.st(), 0) != SQLITE_TEXT) return -1;
    // The stat's first number is the rows of the index: of the table, for
    // an index of every row (its key's first).
    const qint64 filas = std::strtoll(reinterpret_cast<const char*>(sqlite3_column_text(s.st(), 0)), nullptr, 10);
    return filas > 0 ? filas : -1;
}

bool PaginasSqlite::pocas(const PaginaPorClave& p, const Lista& lista) {
    if (p.ordenada.isEmpty() || p.filas <= 0) return false;
    const qint64 conteo = lista.conteo >= 0 ? lista.conteo : conteos::reciente(db_, p.conteo);
    if (conteo < 0) return false;
    // Sorting reads each of the list's keys once; a walk of the key's index
    // passes about filas / conteo rows of the table for each row of a page,
    // checking the condition on each.
    const qint64 filas = totalEstimado(p);
    return filas > 0 && double(conteo) * double(conteo) < double(p.filas) * double(filas) && porIndice(p.claves);
}

const std::string* PaginasSqlite::limite(const PaginaPorClave& p, Lista& lista, qint64 recorrido) {
    if (p.salto <= 0 || p.filas <= 0 || p.salto % p.filas != 0 || lista.conteo < 0 || p.salto >= lista.conteo)
        return nullptr;
    if (!lista.mapa || lista.mapa->filas != p.filas) {
        if (lista.sinMapa) return nullptr;
        // The table's rows as its statistics last counted them weigh a walk
        // well enough; they are counted only where the list may be all of them
        // (the condition then holds for every row, and is not even checked).
        qint64 filas = totalEstimado(p);
        if (filas < 0 || 10 * lista.conteo >= 9 * filas) filas = totalExacto(p, lista);
        if (lista.conteo == filas) return nullptr;
        // Worth it when the walk would pass more rows of the table than the
        // list has (a walk checks the condition on every row it passes).
        const double pasadas = double(recorrido + p.filas) * double(filas) / double(std::max<qint64>(1, lista.conteo));
        if (pasadas <= double(lista.conteo)) return nullptr;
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
    Lista& lista = vigente(listas_, p.adelante, *antes);

    DatosResultado leidos;
    bool leida;
    if (pocas(p, lista)) {
        leida = correr(p.ordenada, nullptr, {p.filas, p.salto}, pistas, leidos);
    } else if (lista.ultima.tipo && lista.siguiente == p.salto) {
        leida = correr(despues(p), &lista.ultima, {p.filas}, pistas, leidos);
    } else if (p.salto == 0 && enOrden(p.primera)) {
        leida = correr(p.primera, nullptr, {p.filas}, pistas, leidos);
    } else {
        if (lejos(p) && lista.conteo < 0) lista.conteo = conteo(p);
        const qint64 detras = lista.conteo - p.salto - p.filas;  // the rows after the page
        const bool desdeElFinal = lista.conteo >= 0 && detras < p.salto;
        const std::string* antes = limite(p, lista, desdeElFinal ? detras : p.salto);
        const bool todas = !antes && lista.conteo >= 0 && lista.conteo == totalExacto(p, lista);
        if (antes) {
            const Clave clave{SQLITE_TEXT, 0, 0, *antes};
            leida = correr(despues(p), &clave, {p.filas}, pistas, leidos);
        } else if (desdeElFinal) {
            leida = correr(todas ? p.atrasTodas : p.atras, nullptr,
                           {std::max<qint64>(0, p.filas + std::min<qint64>(detras, 0)), std::max<qint64>(0, detras)},
                           pistas, leidos);
        } else {
            leida = correr(todas ? p.adelanteTodas : p.adelante, nullptr, {p.filas, p.salto}, pistas, leidos);
        }
    }
    // A write while the page was read: what was remembered may not hold for
    // the rows read, and the page goes back to its written form.
    if (!leida || version() != antes) {
        listas_.erase(p.adelante);
        return false;
    }
    lista.siguiente = p.salto + p.filas;
    lista.ultima = recordada_;
    datos = std::move(leidos);
    return true;
}

bool PaginasSqlite::leer(const PaginaNumerada& p, const PistasTipo& pistas, DatosResultado& datos) {
    const std::optional<Version> antes = version();
    if (!antes || p.adelante.isEmpty()) return false;
    Numerada& lista = vigente(numeradas_, p.adelante, *antes);
    DatosResultado leidos;
    bool leida = false;
    // Counted by the grid, never here: a count costs more than the pages it saves.
    const qint64 conteo = p.salto > 0 ? conteos::vigente(db_, p.conteo, conteos::estadoComun(db_)) : -1;
    if (lista.siguiente == p.salto && lista.fila.size() == size_t(p.valores) && sola(p.empatadas, lista.fila)) {
        const bool nulo = std::any_of(lista.fila.begin(), lista.fila.end(), [](const Clave& v) { return v.tipo == SQLITE_NULL; });
        leida = correr(!nulo && !p.despuesFila.isEmpty() ? p.despuesFila : p.despues, nullptr, {p.salto, p.filas}, pistas,
                       leidos, lista.fila);
    } else if (conteo >= 0 && p.salto < conteo && p.salto + p.filas >= conteo) {
        // The rows from the end are the page's unless its first row ties
        // with the row before it: the list's order alone does not say which
        // of them the page holds.
        leida = correr(p.atras, nullptr, {conteo - p.salto}, pistas, leidos) && sola(p.empatadas, primera_);
    }
    if (!leida) {
        leidos = DatosResultado();
        leida = correr(p.adelante, nullptr, {p.salto, p.filas}, pistas, leidos);
    }
    // Every row read went by qv_fila_anotada once, as it came: else the
    // numbers and the last row's values would not be the page's.
    if (leida && filasAnotadas_ != leidos.filas.size()) leida = false;
    // A write while the page was read: what was remembered may not hold for
    // the rows read, and the page goes back to its written form.
    if (!leida || version() != antes) {
        numeradas_.erase(p.adelante);
        return false;
    }
    numerar(leidos, p.salto);
    lista.siguiente = p.salto + p.filas;
    lista.fila = fila_;
    datos = std::move(leidos);
    return true;
}

bool PaginasSqlite::sola(const QString& sql, const std::vector<Clave>& valores) {
    SentenciasSqlite::Prestada s;
    return tomar(sql, nullptr, {}, valores, s) && sqlite3_step(s.st()) == SQLITE_ROW &&
           sqlite3_column_int64(s.st(), 0) == 1;
}

void PaginasSqlite::numerar(DatosResultado& datos, qint64 salto) {
    for (int c = 0; c < datos.columnas.size(); ++c) {
        if (datos.columnas.at(c).nombre.compare(QLatin1String("qv_fila"), Qt::CaseInsensitive) != 0) continue;
        qint64 numero = salto;
        for (QVector<QVariant>& fila : datos.filas) {
            QVariant v(++numero);
            if (fila.at(c).isValid()) v.convert(fila.at(c).metaType());
            fila[c] = v;
        }
    }
}
