#include "grid/ConteoFilas.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/vb.h"

#include <QEventLoop>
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

// What the worker needs and gives back; shared, so that a count given up can
// finish after its caller has gone.
struct Tarea {
    QString servidor, base, usuario, clave, sql;
    long filas = 0;
    std::optional<vb::ErrorVB> error;
    bool sinConexion = false;
    std::atomic<bool> hecha{false};

    void ejecutar() {
        AccesoDatos propia;
        propia.setNombreServidor(servidor);
        propia.setNombreBase(base);
        propia.setNombreUsuario(usuario);
        propia.setClaveUsuario(clave);
        if (!propia.Conectar(false, 3)) {
            sinConexion = true;
        } else {
            try {
                filas = contar(propia, sql);
            } catch (const vb::ErrorVB& e) {
                error = e;
            }
        }
        hecha.store(true, std::memory_order_release);
    }
};

constexpr int kIntervaloMs = 2;

}  // namespace

std::optional<long> ContarFilasEsperando(AccesoDatos& acceso, const QString& sql, const std::function<bool()>& parar) {
    auto tarea = std::make_shared<Tarea>();
    tarea->servidor = acceso.NombreServidor();
    tarea->base = acceso.NombreBase();
    tarea->usuario = acceso.NombreUsuario();
    tarea->clave = acceso.ClaveUsuario();
    tarea->sql = sql;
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
    return tarea->filas;
}
