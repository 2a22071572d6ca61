#include "db/ReglasMantenimiento.h"

#include "db/BaseSqlite.h"

namespace orvdb {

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
        reglas_.append(r);
    }
}

std::optional<ReglaMantenimiento> ReglasMantenimiento::regla(const QString& tipoUltimo, double hsDiario) const {
    for (const ReglaMantenimiento& r : reglas_) {
        if (r.tipoUltimo.compare(tipoUltimo.trimmed(), Qt::CaseInsensitive) == 0 && hsDiario >= r.hsDesde &&
            hsDiario <= r.hsHasta)
            return r;
    }
    return std::nullopt;
}

}  // namespace orvdb
