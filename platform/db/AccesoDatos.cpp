#include "platform/db/AccesoDatos.h"

#include "platform/db/ErroresSqlite.h"
#include "platform/db/LexicoSql.h"
#include "platform/db/MotorOdbc.h"
#include "platform/db/MotorSqlite.h"
#include "platform/db/NombreSql.h"
#include "platform/db/PalabrasSql.h"
#include "platform/db/RutaBase.h"
#include "platform/Ajustes.h"
#include "platform/vb.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

struct AccesoDatos::Estado {
    std::unique_ptr<MotorBD> motor;
    QString servidor, base, usuario, clave;
    QString motorFijado;  // Motor as a caller set it, "" to report the engine's
    // Declared width of a keyed read's key column ("table|column" in lower
    // case; 0 for a column that is no text), learnt from the reads themselves.
    QHash<QString, int> anchosClave;
};

namespace {

AccesoDatos::PedirLogin& pedirLoginInstalado() {
    static AccesoDatos::PedirLogin p;
    return p;
}

// Value of "@key=" in a connection or launch string: up to the next ";",
// without any "=", trimmed; "" when the key is absent. Keys in any case.
QString valorDe(const QString& cadena, const QString& clave) {
    const qsizetype p = cadena.indexOf(clave, 0, Qt::CaseInsensitive);
    if (p < 0) return QString();
    const qsizetype inicio = p + clave.size();
    const qsizetype fin = cadena.indexOf(u';', inicio);
    QString v = cadena.mid(inicio, fin < 0 ? -1 : fin - inicio);
    v.remove(u'=');
    return v.trimmed();
}

// A failure reaches the caller as the first error of the collection, raised.
[[noreturn]] void levantarPrimero(const Errores& errores) {
    const ErrorAdo& e = errores.Item(0);
    throw vb::ErrorVB(e.NativeError, e.Description, QStringLiteral("AccesoDatos"));
}

ErrorAdo errorSinConexion() {
    return errorPropio(3709, QStringLiteral("La conexión no se puede usar para realizar esta operación. "
                                            "Está cerrada o no es válida en este contexto."));
}

// Index of the result column a name refers to; -1 when absent.
int indiceColumna(const DatosResultado& datos, const QString& nombre) {
    for (int i = 0; i < datos.columnas.size(); ++i) {
        if (datos.columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Declared width of a text column of the result, 0 for any other column.
int anchoTexto(const DatosResultado& datos, int indice) {
    using namespace TipoAdo;
    if (indice < 0) return 0;
    const Columna& c = datos.columnas[indice];
    const bool texto = c.tipo == adChar || c.tipo == adWChar || c.tipo == adVarChar || c.tipo == adVarWChar;
    return texto ? c.tamano : 0;
}

// The key trimmed and right-aligned to the width; "" when that is no other key
// (a blank key, one as long as the width, one already aligned).
QString claveAlineada(const QString& clave, int ancho) {
    if (clave.trimmed().isEmpty() || clave.size() >= ancho) return QString();
    const QString alineada = clave.trimmed().rightJustified(ancho, u' ');
    return alineada == clave ? QString() : alineada;
}

qsizetype blancosIniciales(const QString& t) {
    qsizetype n = 0;
    while (n < t.size() && t[n] == u' ') ++n;
    return n;
}

// Of the rows read for both forms of a key, those of the key as given when there
// are any. Leading blanks tell the forms apart: the aligned key has more of them
// than the given one, and a row equals a key only with as many.
void preferirClaveDada(DatosResultado& datos, int indice, const QString& alineada) {
    const qsizetype blancos = blancosIniciales(alineada);
    const auto esAlineada = [&](const QVector<QVariant>& fila) {
        return blancosIniciales(fila.at(indice).toString()) == blancos;
    };
    if (std::all_of(datos.filas.cbegin(), datos.filas.cend(), esAlineada)) return;
    datos.filas.removeIf(esAlineada);
}

// The caller's extra condition without a leading WHERE or AND.
QString condicionExtra(const QString& condicion) {
    static const QRegularExpression inicio(QStringLiteral(R"(^\s*(where|and)\s+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString c = condicion;
    c.remove(inicio);
    return c.trimmed();
}

QVariant claveEnlazada(const QString& valor, int tipo) {
    using namespace TipoAdo;
    switch (tipo) {
        case adSmallInt: case adInteger: case adTinyInt: case adUnsignedTinyInt: case adBigInt: case adBoolean: {
            bool ok = false;
            const qlonglong n = valor.trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : QVariant(valor);
        }
        case adSingle: case adDouble: case adCurrency: case adDecimal: case adNumeric: {
            bool ok = false;
            const double n = valor.trimmed().toDouble(&ok);
            return ok ? QVariant(n) : QVariant(valor);
        }
        default: return QVariant(valor);
    }
}

QString comoTexto(const QVariant& v) {
    if (v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::QDateTime: return vb::TextoFecha(v.toDateTime());
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
        default: return v.toString();
    }
}

}  // namespace

// ---- Conexion ----

// The open connection's new default database and isolation level reach the
// engine at once; a value it refuses raises its error and is not kept.
void Conexion::setDefaultDatabase(const QString& base) {
    if (dueno_ && dueno_->d_->motor) {
        errores_.Clear();
        if (!dueno_->d_->motor->fijarBaseDefecto(base, errores_)) levantarPrimero(errores_);
    }
    baseDefecto_ = base;
}

void Conexion::setCommandTimeout(int segundos) {
    tiempo_ = segundos;
    if (dueno_ && dueno_->d_->motor) dueno_->d_->motor->fijarTiempoEspera(segundos);
}

void Conexion::setIsolationLevel(int nivel) {
    if (dueno_ && dueno_->d_->motor) {
        errores_.Clear();
        if (!dueno_->d_->motor->fijarAislamiento(nivel, errores_)) levantarPrimero(errores_);
    }
    aislamiento_ = nivel;
}

void Conexion::Close() {
    if (dueno_) dueno_->d_->motor.reset();
}

// ---- AccesoDatos ----

void AccesoDatos::fijarPedirLogin(PedirLogin pedir) { pedirLoginInstalado() = std::move(pedir); }

AccesoDatos::AccesoDatos() : d_(std::make_unique<Estado>()) { conexion_.dueno_ = this; }
AccesoDatos::~AccesoDatos() = default;

bool AccesoDatos::Conectado() const { return d_->motor != nullptr; }
Conexion& AccesoDatos::Conex() { return conexion_; }

QString AccesoDatos::Motor() const {
    if (!d_->motorFijado.isEmpty()) return d_->motorFijado;
    return MotorActual();
}
void AccesoDatos::setMotor(const QString& motor) { d_->motorFijado = motor; }
QString AccesoDatos::MotorActual() const { return d_->motor ? d_->motor->nombre() : QString(); }
bool AccesoDatos::ClaveUnica(const QString& tabla, const QString& columna) const {
    return d_->motor && d_->motor->claveUnica(tabla, columna);
}

QString AccesoDatos::NombreServidor() const { return d_->servidor; }
void AccesoDatos::setNombreServidor(const QString& v) { d_->servidor = v; }
QString AccesoDatos::NombreBase() const { return d_->base; }
void AccesoDatos::setNombreBase(const QString& v) { d_->base = v; }
QString AccesoDatos::NombreUsuario() const { return d_->usuario; }
void AccesoDatos::setNombreUsuario(const QString& v) { d_->usuario = v; }
QString AccesoDatos::ClaveUsuario() const { return d_->clave; }
void AccesoDatos::setClaveUsuario(const QString& v) { d_->clave = v; }

QString AccesoDatos::CadenaConexion() const {
    return QStringLiteral("@server=%1;@dbname=%2;@usuario=%3;").arg(d_->servidor, d_->base, d_->usuario);
}

bool AccesoDatos::Conectar(bool pedirLogin, int, const QString& cadena, bool, bool) {
    Errores& errores = conexion_.Errors();
    errores.Clear();
    if (!cadena.trimmed().isEmpty()) {
        d_->servidor = valorDe(cadena, QStringLiteral("@server"));
        d_->base = valorDe(cadena, QStringLiteral("@dbname"));
        d_->usuario = valorDe(cadena, QStringLiteral("@usuario"));
        if (cadena.contains(QStringLiteral("@password"), Qt::CaseInsensitive))
            d_->clave = valorDe(cadena, QStringLiteral("@password"));
    }
    if (pedirLogin && pedirLoginInstalado()) {
        DatosLogin datos{d_->servidor, d_->base, d_->usuario, d_->clave};
        if (!pedirLoginInstalado()(datos)) {
            errores.Agregar(errorPropio(18456, QStringLiteral("El usuario canceló el inicio de sesión."),
                                        QStringLiteral("28000")));
            return false;
        }
        d_->servidor = datos.servidor;
        d_->base = datos.base;
        d_->usuario = datos.usuario;
        d_->clave = datos.clave;
    }
    d_->motor.reset();
    d_->anchosClave.clear();
    const QString servidor = d_->servidor.trimmed();
    if (servidor.isEmpty()) {
        errores.Agregar(errorPropio(17, QStringLiteral("No se indicó el servidor de la base de datos."),
                                    QStringLiteral("08001")));
        return false;
    }
    if (servidor.compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) == 0) {
        const QString ruta = rutaBaseSqlite(d_->base);
        d_->motor = MotorSqlite::abrir(ruta, errores);
        if (d_->motor && !esBaseEstadisticas(d_->base)) recordarBasePrincipal(ruta);
    } else {
        d_->motor = MotorOdbc::conectar(
            {Ajustes::valor(QStringLiteral("DriverOdbc")), servidor, d_->base, d_->usuario, d_->clave}, errores);
    }
    if (!d_->motor) return false;
    d_->motor->fijarTiempoEspera(conexion_.CommandTimeout());
    // A level the driver refuses leaves the server's own.
    Errores rechazo;
    d_->motor->fijarAislamiento(conexion_.IsolationLevel(), rechazo);
    return true;
}

void AccesoDatos::AbrirConsulta(const QString& sql, Recordset& rs, int, int) { AbrirConsulta(sql, {}, rs); }

void AccesoDatos::AbrirConsulta(const QString& sql, const QVector<QVariant>& parametros, Recordset& rs) {
    rs.Close();
    rs.Abrir(consultarOLevantar(sql, parametros));
}

void AccesoDatos::AbrirConsultaAdelante(const QString& sql, Recordset& rs) { AbrirConsultaAdelante(sql, {}, rs); }

void AccesoDatos::AbrirConsultaAdelante(const QString& sql, const QVector<QVariant>& parametros, Recordset& rs) {
    rs.Close();
    // A procedure's rows cannot be counted apart: they are read whole.
    if (textoSql::contiene(sql, QStringLiteral("exec "))) {
        AbrirConsulta(sql, parametros, rs);
        return;
    }
    Errores& errores = conexion_.Errors();
    errores.Clear();
    std::unique_ptr<FlujoFilas> flujo;
    if (MotorBD* motor = motorOError(errores)) flujo = motor->abrirFlujo(sql, parametros, errores);
    if (!flujo) levantarPrimero(errores);
    rs.AbrirFlujo(std::move(flujo), [this, sql, parametros] { return contarAdelante(sql, parametros); });
}

long AccesoDatos::contarAdelante(const QString& sql, const QVector<QVariant>& parametros) {
    Errores propios;
    std::optional<long> filas;
    if (MotorBD* motor = motorOError(propios)) filas = motor->contar(sql, parametros, propios);
    if (filas) return *filas;
    conexion_.Errors() = propios;
    levantarPrimero(propios);
}

MotorBD* AccesoDatos::motorOError(Errores& errores) {
    if (!d_->motor) errores.Agregar(errorSinConexion());
    return d_->motor.get();
}

std::shared_ptr<DatosResultado> AccesoDatos::consultarOLevantar(const QString& sql, const QVector<QVariant>& parametros) {
    Errores& errores = conexion_.Errors();
    errores.Clear();
    std::shared_ptr<DatosResultado> datos;
    if (MotorBD* motor = motorOError(errores)) datos = motor->consultar(sql, parametros, errores);
    if (!datos) levantarPrimero(errores);
    return datos;
}

long AccesoDatos::ContarFilas(const QString& sql) {
    Errores& errores = conexion_.Errors();
    errores.Clear();
    std::optional<long> filas;
    if (MotorBD* motor = motorOError(errores)) filas = motor->contar(sql, {}, errores);
    if (!filas) levantarPrimero(errores);
    return *filas;
}

void AccesoDatos::Interrumpir() {
    if (d_->motor) d_->motor->interrumpir();
}

void AccesoDatos::CerrarRecordset(Recordset& rs) { rs.Close(); }

bool AccesoDatos::EjecutarComando(const QString& sql, long* filas) { return EjecutarComando(sql, {}, filas); }

bool AccesoDatos::EjecutarComando(const QString& sql, const QVector<QVariant>& parametros, long* filas) {
    Errores& errores = conexion_.Errors();
    errores.Clear();
    if (filas) *filas = 0;
    MotorBD* motor = motorOError(errores);
    if (!motor) return false;
    motor->ejecutar(sql, parametros, errores, filas);
    return errores.Count() == 0;
}

QString AccesoDatos::ObtenerCampo(const QString& tabla, const QString& valorClave, const QString& campo,
                                  const QString& campoClave, int tipo, const QString& condicion, bool, bool,
                                  bool* encontrado) {
    if (encontrado) *encontrado = false;
    Recordset rs;
    if (!buscarPorClave(false, campo, tabla, valorClave, campoClave, tipo, condicion, rs) || rs.BOF()) return QString();
    if (encontrado) *encontrado = true;
    return comoTexto(rs.valor(0));
}

bool AccesoDatos::ExisteRegistro(const QString& tabla, const QString& valorClave, const QString& campoClave,
                                 Recordset* rs, int tipo, const QString& condicion) {
    Recordset propio;
    Recordset& destino = rs ? *rs : propio;
    return buscarPorClave(true, QString(), tabla, valorClave, campoClave, tipo, condicion, destino) &&
           !destino.BOF();
}

bool AccesoDatos::buscarPorClave(bool todas, const QString& campo, const QString& tabla, const QString& valorClave,
                                 const QString& campoClave, int tipo, const QString& condicion, Recordset& rs) {
    Errores& errores = conexion_.Errors();
    errores.Clear();
    rs.Close();
    if (!motorOError(errores)) return false;
    if (!esNombreSql(tabla) || !esNombreSql(campoClave) || (!todas && !esNombreSql(campo))) {
        errores.Agregar(errorPropio(50000, QStringLiteral("Nombre de tabla o de campo no válido: «%1», «%2», «%3».")
                                               .arg(tabla, campo, campoClave)));
        return false;
    }
    // The key column comes along for its declared width.
    const QString campos = todas ? QStringLiteral("*") : campo + QStringLiteral(", ") + campoClave;
    const QString extra = condicionExtra(condicion);
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(campos, tabla);
    // The line break closes a "--" remark that may end the caller's condition.
    const QString resto = extra.isEmpty() ? QString() : QStringLiteral(" AND (") + extra + QStringLiteral("\n)");
    std::shared_ptr<DatosResultado> datos;
    if (valorClave.isEmpty() && !extra.isEmpty()) {
        // An empty key leaves the whole condition to the caller's clause.
        datos = d_->motor->consultar(select + u'(' + extra + QStringLiteral("\n)"), {}, errores);
        if (!datos) return false;
        rs.Abrir(std::move(datos));
        return true;
    }
    // Codes are stored right-aligned to their column's width, and callers hold
    // them as typed or trimmed: a key that finds nothing is tried once more
    // right-aligned, still bound, so "7" finds "   7" while "123" never finds
    // "00123". Once the column's width is known, both forms go in one read.
    const QVariant dada = claveEnlazada(valorClave, tipo);
    const QString nombreClave = nombreDesnudo(campoClave);
    const QString recuerdo = (tabla + u'|' + campoClave).toLower();
    const int conocido = d_->anchosClave.value(recuerdo, 0);
    const QString alineadaConocida = claveAlineada(valorClave, conocido);
    if (!alineadaConocida.isEmpty()) {
        // Two seeks of the key's index; "IN (?, ?)" would first build a
        // temporary index of its two values for every read.
        const QString porClave = select + campoClave + QStringLiteral(" = ?") + resto;
        datos = d_->motor->consultar(porClave + QStringLiteral(" UNION ALL ") + porClave, {dada, alineadaConocida},
                                     errores);
        if (!datos) return false;
        const int indice = indiceColumna(*datos, nombreClave);
        if (anchoTexto(*datos, indice) == conocido) {
            preferirClaveDada(*datos, indice, alineadaConocida);
            rs.Abrir(std::move(datos));
            return true;
        }
        // The column changed since it was read: learnt again below.
    }
    const QString porClave = select + campoClave + QStringLiteral(" = ?") + resto;
    datos = d_->motor->consultar(porClave, {dada}, errores);
    if (!datos) return false;
    const int ancho = anchoTexto(*datos, indiceColumna(*datos, nombreClave));
    d_->anchosClave.insert(recuerdo, ancho);
    const QString alineada = claveAlineada(valorClave, ancho);
    if (datos->filas.isEmpty() && !alineada.isEmpty()) {
        datos = d_->motor->consultar(porClave, {alineada}, errores);
        if (!datos) return false;
    }
    rs.Abrir(std::move(datos));
    return true;
}

QString AccesoDatos::ValorSQL(const QVariant& valor, const QString& marcador) const {
    if (valor.isNull()) return QStringLiteral("NULL");
    if (marcador == u"'") {
        // The one form every server language reads the same way: a Spanish
        // login reads 'yyyy-mm-dd hh:mm:ss' year-day-month into DATETIME.
        if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate)
            return u'\'' + valor.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'\'';
        return sqlts::cadena(valor.toString()).texto;
    }
    if (marcador == u"@") {
        switch (valor.typeId()) {
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
            case QMetaType::Long: case QMetaType::Short: return valor.toString();
            case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            case QMetaType::Double: case QMetaType::Float: return QString::number(valor.toDouble(), 'g', 17);
            default: break;
        }
        const QString t = valor.toString().trimmed();
        if (t.isEmpty()) return QStringLiteral("NULL");
        static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
        if (!numero.match(t).hasMatch())
            throw vb::ErrorVB(vb::ErrTiposIncompatibles, QStringLiteral("No coinciden los tipos: «%1» no es un número.").arg(t),
                              QStringLiteral("AccesoDatos"));
        return t.startsWith(u'+') ? t.mid(1) : t;
    }
    throw vb::ErrorVB(vb::ErrLlamadaInvalida, QStringLiteral("Marcador de valor no válido: «%1».").arg(marcador),
                      QStringLiteral("AccesoDatos"));
}
