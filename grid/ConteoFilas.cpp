#include "grid/ConteoFilas.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/PalabrasSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/RutaBase.h"
#include "platform/vb.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// A procedure call cannot be wrapped in a count: its rows are read and counted.
long contar(AccesoDatos& acceso, const QString& sql) {
    if (!textoSql::contiene(sql, QStringLiteral("exec "))) return acceso.ContarFilas(sql);
    Recordset rs;
    acceso.AbrirConsulta(sql, rs, 0, 1);
    const long filas = rs.RecordCount();
    acceso.CerrarRecordset(rs);
    return filas;
}

// The database a connection's names reach: the names themselves and, for the
// embedded engine, the file the name resolves to with the moment it was made
// (a file made again under the same name is another database).
struct Destino {
    QString servidor, base, usuario, clave, archivo;

    static Destino de(const AccesoDatos& acceso) {
        Destino d{acceso.NombreServidor(), acceso.NombreBase(), acceso.NombreUsuario(), acceso.ClaveUsuario(), {}};
        if (d.servidor.trimmed().compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) == 0) {
            const QFileInfo archivo(rutaBaseSqlite(d.base));
            d.archivo = archivo.absoluteFilePath() + QLatin1Char('|') + archivo.birthTime().toString(Qt::ISODateWithMs);
        }
        return d;
    }
    bool operator==(const Destino&) const = default;
};

// The idle counting connections, all to one database: asking for another
// closes them. A count takes one (or opens one) and gives it back when it
// ends well, from whichever thread it ran on.
class Reserva {
public:
    std::shared_ptr<AccesoDatos> tomar(const Destino& destino) {
        std::vector<std::shared_ptr<AccesoDatos>> cerradas;
        const QMutexLocker cerrojo(&mutex_);
        if (!(destino_ == destino)) {
            cerradas.swap(libres_);  // closed once the lock is let go
            destino_ = destino;
        }
        if (libres_.empty()) return nullptr;
        auto conexion = std::move(libres_.back());
        libres_.pop_back();
        return conexion;
    }

    void devolver(const Destino& destino, std::shared_ptr<AccesoDatos> conexion) {
        const QMutexLocker cerrojo(&mutex_);
        if (destino_ == destino && libres_.size() < kMaximo) libres_.push_back(std::move(conexion));
    }

private:
    static constexpr size_t kMaximo = 2;
    QMutex mutex_;
    Destino destino_;
    std::vector<std::shared_ptr<AccesoDatos>> libres_;
};

Reserva& reserva() {
    static Reserva r;
    return r;
}

// What the worker needs and gives back; shared, so that a count given up can
// finish after its caller has gone.
struct Tarea {
    Destino destino;
    QString sql;
    std::shared_ptr<AccesoDatos> conexion;  // one kept idle, or none: opened here
    long filas = 0;
    std::optional<vb::ErrorVB> error;
    bool sinConexion = false;
    std::atomic<bool> hecha{false};
    // The caller's wait, woken as soon as the count ends; cleared (under the
    // lock) before the caller stops waiting.
    QMutex mutex;
    QEventLoop* espera = nullptr;
    // Under the lock: whether the count's statement may be running on
    // `conexion`, and whether the caller gave the count up.
    bool contando = false;
    bool abandonada = false;

    // A count given up is stopped where it is, not left to run to its end
    // for nobody: on a large table that is seconds of the server's time.
    void abandonar() {
        const QMutexLocker cerrojo(&mutex);
        abandonada = true;
        if (contando) conexion->Interrumpir();
    }

    void ejecutar() {
        if (!conexion) {
            conexion = std::make_shared<AccesoDatos>();
            conexion->setNombreServidor(destino.servidor);
            conexion->setNombreBase(destino.base);
            conexion->setNombreUsuario(destino.usuario);
            conexion->setClaveUsuario(destino.clave);
        }
        if (!conexion->Conectado() && !conexion->Conectar(false, 3)) {
            sinConexion = true;
        } else if (!empezar()) {
            reserva().devolver(destino, std::move(conexion));  // given up before it began: unused
        } else {
            try {
                filas = contar(*conexion, sql);
                terminar();
                reserva().devolver(destino, std::move(conexion));
            } catch (const vb::ErrorVB& e) {
                terminar();
                error = e;
            }
        }
        conexion.reset();
        hecha.store(true, std::memory_order_release);
        const QMutexLocker cerrojo(&mutex);
        if (espera) QMetaObject::invokeMethod(espera, &QEventLoop::quit, Qt::QueuedConnection);
    }

private:
    bool empezar() {
        const QMutexLocker cerrojo(&mutex);
        contando = !abandonada;
        return contando;
    }
    void terminar() {
        const QMutexLocker cerrojo(&mutex);
        contando = false;
    }
};

// How often a wait looks at the caller's stop request.
constexpr int kIntervaloMs = 5;

}  // namespace

std::optional<long> ContarFilasEsperando(AccesoDatos& acceso, const QString& sql, const std::function<bool()>& parar) {
    auto tarea = std::make_shared<Tarea>();
    tarea->destino = Destino::de(acceso);
    tarea->sql = sql;
    tarea->conexion = reserva().tomar(tarea->destino);
    const auto terminada = [&] { return tarea->hecha.load(std::memory_order_acquire); };
    {
        QEventLoop bucle;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
            if (terminada() || parar()) bucle.quit();
        });
        tarea->espera = &bucle;
        QThreadPool::globalInstance()->start([tarea] { tarea->ejecutar(); });
        reloj.start(kIntervaloMs);
        bucle.exec();
        const QMutexLocker cerrojo(&tarea->mutex);
        tarea->espera = nullptr;
    }
    if (!terminada()) {
        tarea->abandonar();
        return std::nullopt;
    }
    if (tarea->sinConexion) return contar(acceso, sql);
    if (tarea->error) throw *tarea->error;
    return tarea->filas;
}
