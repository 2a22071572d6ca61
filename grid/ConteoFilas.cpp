#include "grid/ConteoFilas.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/db/RutaBase.h"
#include "platform/vb.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {

// A procedure call cannot be wrapped in a count: its rows are read and counted.
long contar(AccesoDatos& acceso, const QString& sql) {
    if (!sql.contains(QStringLiteral("exec "), Qt::CaseInsensitive)) return acceso.ContarFilas(sql);
    Recordset rs;
    acceso.AbrirConsulta(sql, rs, 0, 1);
    const long filas = rs.RecordCount();
    acceso.CerrarRecordset(rs);
    return filas;
}

// The embedded engine's database file a connection's names reach, with the
// moment it was made (a file made again under the same name is another
// database); empty for a server.
QString archivoDe(const QString& servidor, const QString& base) {
    if (servidor.trimmed().compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) != 0) return QString();
    const QFileInfo archivo(rutaBaseSqlite(base));
    return archivo.absoluteFilePath() + QLatin1Char('|') + archivo.birthTime().toString(Qt::ISODateWithMs);
}

// What the worker needs and gives back; shared, so that a count given up can
// finish after its caller has gone.
struct Tarea {
    QString servidor, base, usuario, clave, sql;
    std::shared_ptr<AccesoDatos> conexion;  // the grid's own; opened here when it has none
    long filas = 0;
    std::optional<vb::ErrorVB> error;
    bool sinConexion = false;
    std::atomic<bool> hecha{false};

    void ejecutar() {
        if (!conexion) {
            conexion = std::make_shared<AccesoDatos>();
            conexion->setNombreServidor(servidor);
            conexion->setNombreBase(base);
            conexion->setNombreUsuario(usuario);
            conexion->setClaveUsuario(clave);
        }
        if (!conexion->Conectado() && !conexion->Conectar(false, 3)) {
            sinConexion = true;
            conexion.reset();
        } else {
            try {
                filas = contar(*conexion, sql);
            } catch (const vb::ErrorVB& e) {
                error = e;
                conexion.reset();
            }
        }
        hecha.store(true, std::memory_order_release);
    }
};

constexpr int kIntervaloMs = 2;

}  // namespace

ConexionConteo::ConexionConteo() = default;
ConexionConteo::~ConexionConteo() = default;

std::optional<long> ContarFilasEsperando(AccesoDatos& acceso, const QString& sql, const std::function<bool()>& parar,
                                         ConexionConteo& propia) {
    auto tarea = std::make_shared<Tarea>();
    tarea->servidor = acceso.NombreServidor();
    tarea->base = acceso.NombreBase();
    tarea->usuario = acceso.NombreUsuario();
    tarea->clave = acceso.ClaveUsuario();
    tarea->sql = sql;
    // The grid's connection serves while the shared one names the same
    // database (an embedded one by the file its name resolves to); it goes
    // with the count, which gives it back when it ends.
    const bool misma = propia.servidor_ == tarea->servidor && propia.base_ == tarea->base &&
                       propia.usuario_ == tarea->usuario && propia.clave_ == tarea->clave &&
                       propia.archivo_ == archivoDe(tarea->servidor, tarea->base);
    if (misma) tarea->conexion = std::move(propia.conexion_);
    propia.conexion_.reset();
    QThreadPool::globalInstance()->start([tarea] { tarea->ejecutar(); });

    const auto terminada = [&] { return tarea->hecha.load(std::memory_order_acquire); };
    if (!terminada()) {
        QEventLoop bucle;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
            if (terminada() || parar()) bucle.quit();
        });
        reloj.start(kIntervaloMs);
        bucle.exec();
    }
    if (!terminada()) return std::nullopt;
    if (tarea->sinConexion) return contar(acceso, sql);
    if (tarea->error) throw *tarea->error;
    propia.conexion_ = std::move(tarea->conexion);
    propia.servidor_ = tarea->servidor;
    propia.base_ = tarea->base;
    propia.usuario_ = tarea->usuario;
    propia.clave_ = tarea->clave;
    propia.archivo_ = archivoDe(tarea->servidor, tarea->base);
    return tarea->filas;
}
