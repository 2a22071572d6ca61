#include "platform/db/MotorBD.h"

#include "platform/db/ConteoSql.h"

std::optional<long> MotorBD::contar(const QString& select, Errores& errores) {
    return contarCon(sentenciaDeConteo(select), errores);
}

std::optional<long> MotorBD::contarCon(const QString& conteo, Errores& errores) {
    const auto datos = consultar(conteo, {}, errores);
    if (!datos) return std::nullopt;
    return datos->filas.isEmpty() ? 0 : long(datos->filas.first().first().toLongLong());
}
