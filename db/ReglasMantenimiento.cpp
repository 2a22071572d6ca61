/*
 * Loads the maintenance rules once, when the object is built, and projects an equipment's next
 * three services from them. A rule is found by the last service type and the daily hours; it gives
 * the interval and the type that follows, which is the key for the next step.
 */
#include "db/ReglasMantenimiento.h"

#include "db/BaseSqlite.h"
#include "db/Filas.h"

namespace orvdb {

// Months follow the calendar: 31 January plus one month is the last day of February, so restar()
// does not always undo this.
QDateTime ReglaMantenimiento::sumar(const QDateTime& base) const {
    return enMeses ? base.addMonths(cantidad) : base.addDays(cantidad);
}

QDateTime ReglaMantenimiento::restar(const QDateTime& base) const {
    return enMeses ? base.addMonths(-cantidad) : base.addDays(-cantidad);
}

ReglasMantenimiento::ReglasMantenimiento(BaseSqlite& base) {
    Sentencia s(base.handle(), QStringLiteral("SELECT TipoUltimo, HsDesde, HsHasta, Cantidad, Unidad, TipoSiguiente "
                                              "FROM TA_REGLAS_MANTENIMIENTO"));
    s.enlazar({});
    while (s.siguiente()) {
        ReglaMantenimiento r;
        r.tipoUltimo = s.columna(0).toString();
        r.hsDesde = s.columna(1).toInt();
        r.hsHasta = s.columna(2).toInt();
        r.cantidad = s.columna(3).toInt();
        r.enMeses = s.columna(4).toString().compare(QStringLiteral("m"), Qt::CaseInsensitive) == 0;
        r.tipoSiguiente = s.columna(5).toString();
        porTipo_[r.tipoUltimo.toUpper()].append(r);
    }
}

std::optional<ReglaMantenimiento> ReglasMantenimiento::regla(const QString& tipoUltimo, double hsDiario) const {
    const auto tipo = porTipo_.constFind(tipoUltimo.trimmed().toUpper());
    if (tipo == porTipo_.constEnd()) return std::nullopt;
    // Both limits are included, and the first match wins. With bands 1 to 8 and 9 to 16, a use of
    // 8.5 would match neither.
    for (const ReglaMantenimiento& r : *tipo) {
        if (hsDiario >= r.hsDesde && hsDiario <= r.hsHasta) return r;
    }
    return std::nullopt;
}

void ReglasMantenimiento::proyectar(Equipo& e) const {
    e.proximo = QDateTime();
    e.tipoProximo.clear();
    if (const auto r = regla(e.tipoUltimo, e.hsDiario); r && e.ultimo.isValid()) {
        e.proximo = r->sumar(e.ultimo);
        e.tipoProximo = r->tipoSiguiente;
    }
    proyectarSiguientes(e);
}

void ReglasMantenimiento::proyectarSiguientes(Equipo& e) const {
    e.tipoProximo2.clear();
    e.proximo2 = e.proximo3 = QDateTime();
    const auto segunda = regla(e.tipoProximo, e.hsDiario);
    // Without a rule or a valid next date, the second and third services stay cleared.
    if (!segunda || !e.proximo.isValid()) return;
    e.tipoProximo2 = segunda->tipoSiguiente;
    e.proximo2 = segunda->sumar(e.proximo);
    if (const auto tercera = regla(e.tipoProximo2, e.hsDiario)) e.proximo3 = tercera->sumar(e.proximo2);
}

}  // namespace orvdb
