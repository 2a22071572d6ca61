/*
 * Lets ADO-style objects read outside address data through an in-memory SQLite database. Opening a
 * connection either attaches a SQLite file or notes the source's tables as pending; preparing a
 * statement loads the pending tables it names and then compiles it under an authorizer. Each step
 * copies a row into the cursor, where the fields read it. Cursors with a statement hold the
 * connection state strongly and the state holds them weakly, so closing a connection can finalize
 * the cursors still alive without an ownership cycle.
 */
#include "platform/db/ConexionFuente.h"

#include "platform/db/CadenaFuente.h"
#include "platform/db/DialectoFuente.h"
#include "platform/db/ErroresSqlite.h"
#include "platform/db/LexicoSql.h"
#include "platform/db/OrigenFuente.h"
#include "platform/db/TablaEnMemoria.h"
#include "platform/vb.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <vector>
#include <sqlite3.h>

// Works in two modes: with a statement, rows come from stepping it; with st null, they come from
// esquema at posEsquema. Both modes leave the current row in actual, so the fields need not know
// which one is in use.
struct RecordsetFuente::Cursor {
    sqlite3_stmt* st = nullptr;
    std::shared_ptr<ConexionFuente::Estado> conexion;
    QStringList nombres;
    QVector<QVector<QVariant>> esquema;  // the rows of a schema recordset (no statement)
    int posEsquema = 0;
    QVector<QVariant> actual;
    bool abierto = false;
    bool primero = false;  // on the statement's first record
    // Set when the recordset opens and not touched by the moves: it is true only for an empty
    // result, as there is no way to move back before the first record.
    bool bof = true;
    bool eof = true;

    // May run twice on one cursor, first from its own Close and later from the connection's, so
    // the pointer is cleared after finalizing.
    void finalizar() {
        if (st) sqlite3_finalize(st);
        st = nullptr;
        abierto = false;
    }
};

// Shared with the statement cursors, so it can outlive its ConexionFuente; db being null is what
// marks it closed.
struct ConexionFuente::Estado {
    sqlite3* db = nullptr;
    TipoFuente tipo = TipoFuente::Ninguno;
    QString cadena;
    std::unique_ptr<OrigenFuente> origen;
    std::unique_ptr<ModuloEnMemoria> modulo;  // the tables readers keep in memory
    QHash<QString, QString> pendientes;        // any name (lower case) → the table it loads
    QHash<QString, QStringList> otrosNombres;  // table → its second names
    Errores errores;
    QList<std::weak_ptr<RecordsetFuente::Cursor>> cursores;
    bool vigilando = false;  // the authorizer checks a caller's statement

    bool abierta() const { return db != nullptr; }

    // The order matters: SQLite will not close a handle that still has statements, and modulo may
    // back tables of the database, so it goes after the handle. The error collection and the
    // connection string are kept, so a failed Open can still be explained. Does no harm when
    // already closed.
    void cerrar() {
        for (const auto& w : cursores)
            if (auto c = w.lock()) c->finalizar();
        cursores.clear();
        if (db) sqlite3_close(db);
        db = nullptr;
        modulo.reset();
        origen.reset();
        pendientes.clear();
        otrosNombres.clear();
    }

    // Records the error before throwing, so the caller finds in Errors() the same error the
    // exception carries.
    [[noreturn]] void levantar(const ErrorAdo& e) {
        errores.Agregar(e);
        throw vb::ErrorVB(e.NativeError, e.Description, QStringLiteral("ConexionFuente"));
    }

    ErrorAdo errorMotor() const { return errorSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))); }

    bool ejecutar(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool cargar(const QString& tabla);
    sqlite3_stmt* preparar(const QString& sql);
};

namespace {

ErrorAdo soloLectura() {
    return errorPropio(errfuente::SoloLectura,
                       QStringLiteral("Solo se admite una única consulta SELECT que lea el archivo de direcciones; "
                                      "no se ejecutó nada."));
}

// For misuse of the objects, such as a call on a closed one: it throws without adding to the
// connection's error collection.
[[noreturn]] void levantarSinEstado(long numero, const QString& texto) {
    throw vb::ErrorVB(numero, texto, QStringLiteral("ConexionFuente"));
}

[[noreturn]] void objetoCerrado() {
    levantarSinEstado(errfuente::ObjetoCerrado, QStringLiteral("La operación no se permite si el objeto está cerrado."));
}

[[noreturn]] void objetoAbierto() {
    levantarSinEstado(errfuente::ObjetoAbierto, QStringLiteral("La operación no se permite si el objeto está abierto."));
}

// Inner quotes are doubled, so a"b becomes "a""b" and a name taken from a file cannot end the
// identifier early.
QString entreComillas(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A caller's statement may only read: everything else is refused while it is
// prepared, ATTACH and every other way to another file included.
int autorizar(void* dato, int accion, const char* a1, const char*, const char*, const char*) {
    // The engine also calls this for the connection's own BEGIN, CREATE and INSERT while a table
    // loads; those must pass.
    if (!static_cast<ConexionFuente::Estado*>(dato)->vigilando) return SQLITE_OK;
    switch (accion) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_RECURSIVE: return SQLITE_OK;
        case SQLITE_FUNCTION: return a1 && qstrcmp(a1, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
        default: return SQLITE_DENY;
    }
}

// The names of a table's columns as SQL: trimmed, a blank one named by its
// place ("F3"), a repeated one numbered, each quoted; at least one.
QStringList listaColumnas(const QStringList& crudos) {
    QStringList nombres;
    QSet<QString> usados;
    for (int i = 0; i < crudos.size(); ++i) {
        QString n = crudos.at(i).trimmed();
        if (n.isEmpty()) n = QStringLiteral("F%1").arg(i + 1);
        const QString base = n;
        // Compared in lower case because SQLite column names ignore case and CREATE TABLE rejects
        // repeats. The number grows until the name is free: "a", "a1", "a" give "a", "a1", "a2",
        // since "a1" is already taken when the third arrives.
        for (int k = 1; usados.contains(n.toLower()); ++k) n = base + QString::number(k);
        usados.insert(n.toLower());
        nombres << entreComillas(n);
    }
    if (nombres.isEmpty()) nombres << QStringLiteral("F1");
    return nombres;
}

// Receives a reader's table into the in-memory database in one transaction:
// its rows copied into a table, or the reader's own copy read in place.
class DestinoSqlite : public DestinoTabla {
public:
    // A reader either calls columnas, then gives cells and ends each row with finFila, or hands
    // over a whole table with enMemoria. Until one of those succeeds, ok() is false.
    DestinoSqlite(sqlite3* db, ModuloEnMemoria& modulo, const QString& tabla) : db_(db), modulo_(modulo), tabla_(tabla) {}
    ~DestinoSqlite() override {
        if (st_) sqlite3_finalize(st_);
    }

    void columnas(const QStringList& crudos) override {
        const QStringList lista = listaColumnas(crudos);
        n_ = int(lista.size());
        dados_.assign(size_t(n_), 0);
        const QString crear = QStringLiteral("CREATE TABLE %1(%2)").arg(entreComillas(tabla_), lista.join(u','));
        QStringList marcas;
        for (int i = 0; i < n_; ++i) marcas << QStringLiteral("?");
        const QString insertar = QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(entreComillas(tabla_), marcas.join(u','));
        // The INSERT can only be prepared once the table exists, so the order of the two
        // conditions counts.
        ok_ = sqlite3_exec(db_, crear.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, insertar.toUtf8().constData(), -1, &st_, nullptr) == SQLITE_OK;
    }

    void enMemoria(std::unique_ptr<TablaEnMemoria> tabla) override {
        const QStringList lista = listaColumnas(tabla->nombres());
        ok_ = modulo_.crear(entreComillas(tabla_), lista.join(u','), std::move(tabla));
    }

    void entero(int columna, qint64 valor) override {
        if (dar(columna)) sqlite3_bind_int64(st_, columna + 1, valor);
    }

    void real(int columna, double valor) override {
        if (dar(columna)) sqlite3_bind_double(st_, columna + 1, valor);
    }

    // Bound without a copy: the step in finFila reads it (a null pointer
    // would bind Null, so an empty text is given one).
    void texto(int columna, const char* utf8, qsizetype largo) override {
        if (dar(columna)) sqlite3_bind_text(st_, columna + 1, utf8 ? utf8 : "", int(largo), SQLITE_STATIC);
    }

    // The columns the row did not give are bound Null one by one: most rows
    // give them all, and clearing every binding each row costs more.
    void finFila() override {
        if (!ok_) return;
        // Bindings survive from row to row, so a column left out would repeat the previous row's
        // value. With three columns and only 0 and 2 given, dados_ is 1,0,1 and parameter 2 is
        // bound Null.
        for (int i = 0; i < n_; ++i)
            if (!dados_[i]) sqlite3_bind_null(st_, i + 1);
        std::fill(dados_.begin(), dados_.end(), 0);
        ok_ = sqlite3_step(st_) == SQLITE_DONE;
        // The reset readies the statement for the next row but keeps its bindings; text pointers
        // of this row are replaced or set to Null before the next step.
        sqlite3_reset(st_);
    }

    bool ok() const { return ok_; }

private:
    // Columns count from 0 here and parameters from 1 in SQLite. Cells beyond the table's width
    // are dropped, and after a failure the remaining cells and rows are ignored, which leaves the
    // engine's last error in place for cargar to report.
    bool dar(int columna) {
        if (!ok_ || columna < 0 || columna >= n_) return false;
        dados_[columna] = 1;
        return true;
    }

    sqlite3* db_;
    ModuloEnMemoria& modulo_;
    QString tabla_;
    sqlite3_stmt* st_ = nullptr;
    int n_ = 0;
    std::vector<char> dados_;  // the columns the current row gave
    bool ok_ = false;
};

// The type is that of the stored value, not of the column, so one column can give different
// QVariant types in different rows. Text and blobs are copied because SQLite's buffers do not
// outlast the next step.
QVariant valorColumna(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT: return sqlite3_column_double(st, i);
        case SQLITE_NULL: return QVariant();
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    }
}

// Steps the cursor's statement; the record's values, or eof.
void paso(RecordsetFuente::Cursor& c) {
    const int rc = sqlite3_step(c.st);
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(c.st);
        c.actual.resize(n);
        for (int i = 0; i < n; ++i) c.actual[i] = valorColumna(c.st, i);
        return;
    }
    // The cursor is put at its end before a possible throw, so after an engine error no stale
    // record can be read.
    c.eof = true;
    c.actual.clear();
    if (rc != SQLITE_DONE) c.conexion->levantar(c.conexion->errorMotor());
}

}  // namespace

bool ConexionFuente::Estado::cargar(const QString& tabla) {
    DestinoSqlite destino(db, *modulo, tabla);
    ejecutar("BEGIN");
    const bool leida = origen->cargar(tabla, destino, errores);
    if (!leida || !destino.ok()) {
        // Taken before the ROLLBACK, which would replace the engine's last error. When the reader
        // itself failed, preparar relies on it having left its own error in the collection. The
        // table stays pending, so a later statement tries again.
        if (leida) errores.Agregar(errorMotor());
        ejecutar("ROLLBACK");
        return false;
    }
    // Second names become views, so the rows are stored once.
    for (const QString& otro : otrosNombres.value(tabla))
        ejecutar(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %2").arg(entreComillas(otro), entreComillas(tabla)).toUtf8().constData());
    ejecutar("COMMIT");
    // Drops each name that leads to this table, so neither loads it again: with "clientes.csv" and
    // "clientes" both pointing to clientes.csv, loading through one removes both.
    for (auto it = pendientes.begin(); it != pendientes.end();)
        it = it.value() == tabla ? pendientes.erase(it) : std::next(it);
    return true;
}

sqlite3_stmt* ConexionFuente::Estado::preparar(const QString& sql) {
    const QString texto = dialectoFuente(sql, tipo);
    const sqlts::Fichas fichas = sqlts::dividir(texto);
    // Tables must exist before SQLite compiles the statement. Any word or name counts, wherever it
    // stands, so a column that shares a pending table's name loads that table too. With an
    // attached SQLite file nothing is pending.
    for (const sqlts::Ficha& f : fichas) {
        if (f.clase != sqlts::Clase::Palabra && f.clase != sqlts::Clase::Nombre) continue;
        const QString tabla = pendientes.value(f.nombre().toLower());
        if (!tabla.isEmpty() && !cargar(tabla)) levantar(errores.Item(errores.Count() - 1));
    }
    // Must live until the check of the remaining text, because resto points into it.
    const QByteArray utf8 = texto.toUtf8();
    const char* resto = nullptr;
    sqlite3_stmt* st = nullptr;
    // On only during this call: loading a table above needs the CREATE and INSERT that the
    // authorizer would refuse.
    vigilando = true;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, &resto);
    vigilando = false;
    if (rc != SQLITE_OK) {
        // The low byte holds the primary code, so an extended one such as 279 still matches
        // SQLITE_AUTH, 23.
        if ((rc & 0xFF) == SQLITE_AUTH) levantar(soloLectura());
        levantar(errorMotor());
    }
    // SQLite compiles only the first statement and leaves resto after it. "SELECT 1;;" leaves ";"
    // and passes, while "SELECT 1; SELECT 2" leaves a second statement and is refused.
    bool otraSentencia = false;
    for (const sqlts::Ficha& f : sqlts::dividir(QString::fromUtf8(resto)))
        if (f.significativa() && !f.esSimbolo(';')) otraSentencia = true;
    // st is null when the text held no statement at all, such as an empty one; finalizing null
    // does nothing. It is finalized before levantar throws, as nobody else owns it yet.
    if (!st || otraSentencia || !sqlite3_stmt_readonly(st)) {
        sqlite3_finalize(st);
        levantar(soloLectura());
    }
    return st;
}

ConexionFuente::ConexionFuente() : d_(std::make_shared<Estado>()) {}

// Closes explicitly, because recordsets may keep the state alive after the connection object is
// gone.
ConexionFuente::~ConexionFuente() { d_->cerrar(); }

void ConexionFuente::Open(const QString& cadena, const QString&, const QString&) {
    if (d_->abierta()) objetoAbierto();
    d_->errores.Clear();
    const CadenaFuente c = leerCadenaFuente(cadena);
    if (c.tipo == TipoFuente::Ninguno) {
        d_->errores.Agregar(errorPropio(errfuente::CadenaInvalida,
                                        QStringLiteral("La cadena de conexión no indica un archivo de direcciones que se pueda leer.")));
        return;
    }
    std::unique_ptr<OrigenFuente> origen = crearOrigen(c);
    if (origen && !origen->abrir(d_->errores)) return;
    // Checked ahead of the ATTACH so that an absent file gets its own error instead of the general
    // unreadable one.
    if (!c.ruta.isEmpty() && c.tipo == TipoFuente::Sqlite && !QFileInfo(c.ruta).isFile()) {
        d_->errores.Agregar(errfuente::noEncontrado(c.ruta));
        return;
    }
    sqlite3* db = nullptr;
    // SQLITE_OPEN_URI is what lets the ATTACH below understand a file URI and its mode=ro.
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        d_->errores.Agregar(errorPropio(50000, QStringLiteral("No se puede crear la base de datos de trabajo en memoria.")));
        // A failed open can still return a handle, which has to be closed.
        sqlite3_close(db);
        return;
    }
    // From here the connection counts as open, so a later failure must go through cerrar.
    d_->db = db;
    d_->modulo = std::make_unique<ModuloEnMemoria>(db);
    d_->tipo = c.tipo;
    d_->cadena = cadena;
    if (c.tipo == TipoFuente::Sqlite) {
        sqlite3_stmt* st = nullptr;
        // Encoding turns a "?" in the path into %3F, so the added mode=ro is the only query SQLite
        // sees.
        const QByteArray uri = QUrl::fromLocalFile(QFileInfo(c.ruta).absoluteFilePath()).toEncoded() + "?mode=ro";
        sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS fuente", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        const bool adjunta = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        // Reading the schema table confirms that the file works as a database before Open reports
        // success.
        if (!adjunta || !d_->ejecutar("SELECT count(*) FROM fuente.sqlite_master")) {
            d_->errores.Agregar(errfuente::ilegible(c.ruta, QString::fromUtf8(sqlite3_errmsg(db))));
            d_->cerrar();
            return;
        }
    } else {
        // Full names first; then the second names, those of the files with
        // fewer dots first, so that "clientes" finds clientes.csv before
        // Clientes.Mayo.csv.
        QVector<TablaFuente> porPuntos = origen->tablas();
        std::stable_sort(porPuntos.begin(), porPuntos.end(),
                         [](const TablaFuente& a, const TablaFuente& b) { return a.nombre.count(u'.') < b.nombre.count(u'.'); });
        for (const TablaFuente& t : porPuntos)
            if (!d_->pendientes.contains(t.nombre.toLower())) d_->pendientes.insert(t.nombre.toLower(), t.nombre);
        for (const TablaFuente& t : porPuntos)
            if (!t.corto.isEmpty() && !d_->pendientes.contains(t.corto.toLower())) {
                d_->pendientes.insert(t.corto.toLower(), t.nombre);
                // Only second names that won a place in pendientes are noted, so the views made in
                // cargar do not clash with one another or with a table.
                d_->otrosNombres[t.nombre] << t.corto;
            }
        d_->origen = std::move(origen);
    }
    sqlite3_set_authorizer(db, autorizar, d_.get());
}

void ConexionFuente::Close() {
    if (!d_->abierta()) objetoCerrado();
    d_->cerrar();
}

int ConexionFuente::State() const { return d_->abierta() ? 1 : 0; }

Errores& ConexionFuente::Errors() { return d_->errores; }

QString ConexionFuente::ConnectionString() const { return d_->cadena; }

RecordsetFuente ConexionFuente::OpenSchema(int esquema) {
    if (!d_->abierta())
        levantarSinEstado(errfuente::SinConexion, QStringLiteral("La conexión con el archivo de direcciones no está abierta."));
    if (esquema != 20) levantarSinEstado(vb::ErrLlamadaInvalida, QStringLiteral("Esquema no disponible."));
    d_->errores.Clear();
    RecordsetFuente rs;
    auto& c = *rs.c_;
    // The rows are copied into a cursor with no statement that is not listed in cursores, so they
    // can still be read after the connection closes.
    c.nombres = {QStringLiteral("TABLE_NAME"), QStringLiteral("TABLE_TYPE")};
    if (d_->tipo == TipoFuente::Sqlite) {
        sqlite3_stmt* st = nullptr;
        // The underscore is a LIKE wildcard, so it is escaped: a table named sqlite2024 is listed,
        // while names starting with sqlite_ are left out.
        sqlite3_prepare_v2(d_->db,
                           "SELECT name, upper(type) FROM fuente.sqlite_master WHERE type IN ('table','view') "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) c.esquema.append({valorColumna(st, 0), valorColumna(st, 1)});
        sqlite3_finalize(st);
    } else {
        for (const TablaFuente& t : d_->origen->tablas()) {
            c.esquema.append({t.nombre, QStringLiteral("TABLE")});
            if (!t.corto.isEmpty() && t.corto.compare(t.nombre, Qt::CaseInsensitive) != 0)
                c.esquema.append({t.corto, QStringLiteral("TABLE")});
        }
    }
    c.abierto = true;
    c.bof = c.eof = c.esquema.isEmpty();
    if (!c.eof) c.actual = c.esquema.first();
    return rs;
}

RecordsetFuente::RecordsetFuente() : c_(std::make_shared<Cursor>()) {}

RecordsetFuente::~RecordsetFuente() = default;

void RecordsetFuente::Open(const QString& sql, ConexionFuente& conexion) {
    if (c_->abierto) objetoAbierto();
    if (!conexion.d_->abierta())
        levantarSinEstado(errfuente::SinConexion, QStringLiteral("La conexión con el archivo de direcciones no está abierta."));
    conexion.d_->errores.Clear();
    // Built aside and put in place only after preparar succeeds, so a rejected statement leaves
    // this recordset closed.
    auto c = std::make_shared<Cursor>();
    c->conexion = conexion.d_;
    c->st = conexion.d_->preparar(sql);
    c->abierto = true;
    for (int i = 0; i < sqlite3_column_count(c->st); ++i) c->nombres << QString::fromUtf8(sqlite3_column_name(c->st, i));
    // Listed before the first step, so the connection can finalize the statement even if that step
    // throws.
    conexion.d_->cursores.append(c);
    c_ = c;
    c->eof = false;
    paso(*c);
    c->bof = c->eof;
    c->primero = true;
}

void RecordsetFuente::Close() {
    if (!c_->abierto) objetoCerrado();
    c_->finalizar();
    c_->esquema.clear();
    c_->actual.clear();
}

int RecordsetFuente::State() const { return c_->abierto ? 1 : 0; }

bool RecordsetFuente::BOF() const {
    if (!c_->abierto) objetoCerrado();
    return c_->bof;
}

bool RecordsetFuente::EOF() const {
    if (!c_->abierto) objetoCerrado();
    return c_->eof;
}

void RecordsetFuente::MoveFirst() {
    if (!c_->abierto) objetoCerrado();
    if (!c_->st) {
        c_->posEsquema = 0;
        c_->eof = c_->esquema.isEmpty();
        c_->actual = c_->eof ? QVector<QVariant>() : c_->esquema.first();
        return;
    }
    // Already on the first record, or the result was empty from the start: running the query again
    // would bring nothing new.
    if (c_->primero) return;
    sqlite3_reset(c_->st);
    // paso only ever sets eof, so it is cleared here; primero is set after the step, so a throw
    // leaves the next MoveFirst to run the statement again.
    c_->eof = false;
    paso(*c_);
    c_->primero = true;
}

void RecordsetFuente::MoveNext() {
    if (!c_->abierto) objetoCerrado();
    if (c_->eof)
        levantarSinEstado(errfuente::SinRegistro, QStringLiteral("No hay registro actual: se llegó al final de los datos."));
    // Cleared even if this step reaches the end: after a single-row result, MoveFirst must run the
    // statement again to get the row back.
    c_->primero = false;
    if (!c_->st) {
        ++c_->posEsquema;
        c_->eof = c_->posEsquema >= c_->esquema.size();
        c_->actual = c_->eof ? QVector<QVariant>() : c_->esquema.at(c_->posEsquema);
        return;
    }
    paso(*c_);
}

int RecordsetFuente::FieldCount() const {
    if (!c_->abierto) objetoCerrado();
    return int(c_->nombres.size());
}

CampoFuente RecordsetFuente::Fields(int indice) const {
    if (indice < 0 || indice >= FieldCount())
        levantarSinEstado(errfuente::SinCampo, QStringLiteral("No se encuentra el campo %1 en la consulta.").arg(indice));
    return CampoFuente(this, indice);
}

// The first match wins, so when two columns share a name the later one can be reached only by its
// index.
CampoFuente RecordsetFuente::Fields(const QString& nombre) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (c_->nombres.at(i).compare(nombre, Qt::CaseInsensitive) == 0) return CampoFuente(this, i);
    levantarSinEstado(errfuente::SinCampo, QStringLiteral("No se encuentra el campo '%1' en la consulta.").arg(nombre));
}

// Names are kept when the recordset closes, so unlike Value this does not throw then.
QString CampoFuente::Name() const { return rs_->c_->nombres.value(indice_); }

// The field points to its recordset and holds no value: after MoveNext it gives the new record's,
// and it must not outlive the recordset.
QVariant CampoFuente::Value() const {
    const auto& c = *rs_->c_;
    if (!c.abierto) objetoCerrado();
    // The size check covers a field kept across a reopening: index 4 from a five-column query has
    // no value in a two-column one.
    if (c.eof || indice_ >= c.actual.size())
        levantarSinEstado(errfuente::SinRegistro, QStringLiteral("No hay registro actual: se llegó al final de los datos."));
    return c.actual.at(indice_);
}
