/*
 * Turns the row structs into the stored forms of the main tables and inserts them. The free
 * functions fix the text form of codes and dates, and the constructor of Insercion prepares one
 * statement per table, which the insert methods then run again for each row. Values are bound by
 * position, so each method's list must follow the question marks of its statement.
 */
#include "db/Filas.h"

#include "platform/db/DecimalSql.h"

#include <cstdio>

namespace orvdb {

namespace {

// For optional columns: empty text is stored as NULL. Columns bound without this function get
// their text as it is.
QVariant textoONulo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

}  // namespace

// Pads twice: 245 becomes "00245", then 20 spaces go in front to reach 25. Equipment, orders and
// agenda rows must all use this function, or their codes would not match when compared as text.
QString codigoEquipo(int numero) {
    return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')).rightJustified(25, QLatin1Char(' '));
}

// Pads only: 12 becomes two spaces and "12", while a number of more than four digits keeps them
// all.
QString codigo4(int numero) { return QString::number(numero).rightJustified(4, QLatin1Char(' ')); }

// With four-digit years the text has 19 characters and sorts in date order. Fractions of a second
// are dropped and no time zone is written.
QVariant fechaSql(const QDateTime& fecha) {
    if (!fecha.isValid()) return QVariant();
    // Formatted by hand: the bulk generator writes millions of these.
    const QDate d = fecha.date();
    const QTime h = fecha.time();
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), h.hour(),
                  h.minute(), h.second());
    return QVariant(QString::fromLatin1(texto));
}

// Branch 1, number 101 and letter A give "000100000101A". The zero padding keeps the parts at
// fixed positions as long as the branch fits in 4 digits and the number in 8.
QString OrdenTrabajo::id() const {
    return QStringLiteral("%1%2%3")
        .arg(sucursal, 4, 10, QLatin1Char('0'))
        .arg(numero, 8, 10, QLatin1Char('0'))
        .arg(letra);
}

// The statements belong to the connection of `base`, so it must stay open for as long as this
// object exists.
Insercion::Insercion(BaseSqlite& base) {
    sqlite3* db = base.handle();
    cuenta_ = std::make_unique<Sentencia>(
        db, QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TIPOVISTA, FechaAlta) "
                           "VALUES (?, ?, ?, ?, ?)"));
    direccion_ = std::make_unique<Sentencia>(
        db, QStringLiteral("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle, Numero, CodPostal, Localidad, "
                           "Provincia, Pais, Contacto, Telefono, Observaciones, Zona) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'Argentina', ?, ?, ?, ?)"));
    // UltimaSecuencia is a literal 0 in the middle of the list: 30 columns but only 29 bound
    // values, which shifts the positions after it by one.
    equipo_ = std::make_unique<Sentencia>(
        db, QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, CUENTA, matricula, modelo, serie, "
                           "Caracteristicas, Ubicacion, Imagen, HsActuales, HsDiario, HsSemanales, HsMantenimiento, "
                           "HsMantenimientoEsp, fecha_inicio, FhUltimoMantenimiento, TUltMantenimiento, "
                           "FhProximoMantenimiento, TProxMantenimiento1, FhUltimoMantenimientoEsp, "
                           "FhProximoMantenimientoEsp, UltimaSecuencia, Reparacion, OTReparacion, fhsuspendido, "
                           "IdClasificacion, IdAceite, TProxMantenimiento2, FhProximoMantenimiento2, "
                           "FhProximoMantenimiento3) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"));
    orden_ = std::make_unique<Sentencia>(
        db, QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, Fecha, CUENTA, "
                           "Nombre, CODIGOMANT, FINALIZADA, ANULADA, FECHAESTINICIO, FechaFinalizacion, "
                           "Comentarios) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    novedad_ = std::make_unique<Sentencia>(
        db, QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, ADJUNTO, "
                           "INICIO, FIN, PRIORIDAD, PARA, TIEMPO, CodigoEstado, Numero, Unegocio, CodigoMant) "
                           "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

Insercion::~Insercion() = default;

void Insercion::cuenta(const Cuenta& c) {
    cuenta_->ejecutar({c.codigo, textoONulo(c.codigoOpcional), c.descripcion, c.tipoVista, fechaSql(c.fechaAlta)});
}

void Insercion::direccion(const QString& cuenta, const Direccion& d) {
    direccion_->ejecutar({cuenta, d.sucursal, d.calle, textoONulo(d.numero), d.codPostal, d.localidad, d.provincia,
                          d.contacto, d.telefono, textoONulo(d.observaciones), d.zona});
}

void Insercion::equipo(const Equipo& e) {
    // The hour columns are DECIMAL(p,2): they hold what the server would, two decimals.
    auto horas = [](double h) { return redondearDecimal(h, 2); };
    // The weekly hours are six times the unrounded daily ones, rounded afterwards: 3.333 a day is
    // stored as 3.33, but the week as 20.00 and not 19.98. An unset `reparacion` becomes NULL,
    // which is distinct from a stored 0.
    equipo_->ejecutar({codigoEquipo(e.numero), e.descripcion, e.cuenta, e.matricula, e.modelo, e.serie,
                       textoONulo(e.caracteristicas), e.ubicacion,
                       e.imagen.isEmpty() ? QVariant() : QVariant(e.imagen), horas(e.hsActuales), horas(e.hsDiario),
                       horas(e.hsDiario * 6), horas(e.hsMantenimiento), horas(e.hsMantenimientoEsp),
                       fechaSql(e.fechaInicio), fechaSql(e.ultimo),
                       e.tipoUltimo, fechaSql(e.proximo), e.tipoProximo, fechaSql(e.ultimoEsp),
                       fechaSql(e.proximoEsp), e.reparacion ? QVariant(*e.reparacion) : QVariant(),
                       e.otReparacion, fechaSql(e.suspendido), textoONulo(e.clasificacion), textoONulo(e.aceite),
                       textoONulo(e.tipoProximo2), fechaSql(e.proximo2), fechaSql(e.proximo3)});
}

void Insercion::orden(const OrdenTrabajo& o) {
    // Branch and number are also stored on their own, with the same padding as in id(), so a
    // change to one form needs the other.
    orden_->ejecutar({o.tc, o.id(), QStringLiteral("%1").arg(o.sucursal, 4, 10, QLatin1Char('0')),
                      QStringLiteral("%1").arg(o.numero, 8, 10, QLatin1Char('0')), o.letra, fechaSql(o.fecha),
                      o.cuenta, o.nombre, o.equipo ? QVariant(codigoEquipo(*o.equipo)) : QVariant(),
                      int(o.finalizada), int(o.anulada), fechaSql(o.inicioEstimado), textoONulo(o.finalizacion),
                      textoONulo(o.comentarios)});
}

void Insercion::novedad(const Novedad& n) {
    // ADJUNTO is a literal in the SQL and has no value here; the list goes from the detail
    // straight to the start time.
    novedad_->ejecutar({fechaSql(n.fechaHora), n.usuario, n.tarea, n.cuenta, n.detalle, n.inicio, n.fin, n.prioridad,
                        n.para, n.tiempo, n.estado, n.numero, n.unidad,
                        n.equipo ? QVariant(codigoEquipo(*n.equipo)) : QVariant()});
}

}  // namespace orvdb
