#pragma once
// Rows of the main tables as the data generators build them, and the prepared
// inserts that write them. Dates are written in the stored form
// 'YYYY-MM-DD HH:MM:SS'; an invalid QDateTime is written as NULL.

#include "db/BaseSqlite.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace orvdb {

// The equipment code at its stored width of 25, right-aligned.
QString codigoEquipo(int numero);
// A 4-wide catalogue code, right-aligned ("   7").
QString codigo4(int numero);
// A calendar date and time. Kept in UTC so that adding days and months is plain
// calendar arithmetic, with no time-zone lookup on every row.
inline QDateTime diaHora(const QDate& dia, const QTime& hora = QTime(0, 0)) { return QDateTime(dia, hora, Qt::UTC); }
// The stored text of a date-time, or a null QVariant for an invalid one.
QVariant fechaSql(const QDateTime& fecha);

struct Direccion {
    QString sucursal = QStringLiteral("0");
    QString calle;
    QString numero;  // empty: NULL
    QString codPostal;
    QString localidad;
    QString provincia;  // code of TA_ESTADOS
    QString contacto;
    QString telefono;
    QString observaciones;
    QString zona;
};

struct Cuenta {
    QString codigo;
    QString codigoOpcional;
    QString descripcion;
    QString tipoVista = QStringLiteral("CL");
    QDateTime fechaAlta;
};

struct Equipo {
    int numero = 0;
    QString descripcion;
    QString cuenta;
    QString matricula;
    QString modelo;
    QString serie;
    QString caracteristicas;
    QString ubicacion;
    QByteArray imagen;
    double hsActuales = 0;
    double hsDiario = 0;
    double hsMantenimiento = 250;
    double hsMantenimientoEsp = 1000;
    QDateTime fechaInicio;
    QDateTime ultimo;
    QString tipoUltimo;
    QDateTime proximo;
    QString tipoProximo;
    QString tipoProximo2;  // second and third next services, as the triggers keep them
    QDateTime proximo2;
    QDateTime proximo3;
    QDateTime ultimoEsp;
    QDateTime proximoEsp;
    std::optional<int> reparacion;
    QString otReparacion;
    QDateTime suspendido;
    QString clasificacion;
    QString aceite;
};

struct OrdenTrabajo {
    QString tc = QStringLiteral("OT");
    int sucursal = 1;
    int numero = 0;
    QString letra = QStringLiteral("A");
    QDateTime fecha;
    QString cuenta;
    QString nombre;
    std::optional<int> equipo;  // equipment number; none: NULL
    bool finalizada = false;
    bool anulada = false;
    QDateTime inicioEstimado;
    QString finalizacion;  // 'dd/mm/yy hh:mm' text
    QString comentarios;

    QString id() const;  // branch (4) + number (8) + letter
};

struct Novedad {
    QDateTime fechaHora;
    QString usuario;
    QString tarea;  // 4-wide code
    QString cuenta;
    QString detalle;
    QString inicio = QStringLiteral("00:00:00");
    QString fin = QStringLiteral("00:00:00");
    int prioridad = 2;
    QString para;
    QString tiempo = QStringLiteral("00:00:00");
    QString estado;  // 4-wide code
    int numero = 0;
    QString unidad = QStringLiteral("   1");
    std::optional<int> equipo;  // none: NULL
};

// Prepared inserts into the main tables of one open database.
class Insercion {
public:
    explicit Insercion(BaseSqlite& base);
    ~Insercion();

    void cuenta(const Cuenta& c);
    void direccion(const QString& cuenta, const Direccion& d);
    void equipo(const Equipo& e);
    void orden(const OrdenTrabajo& o);
    void novedad(const Novedad& n);

private:
    std::unique_ptr<Sentencia> cuenta_, direccion_, equipo_, orden_, novedad_;
};

}  // namespace orvdb
