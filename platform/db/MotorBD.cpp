#include "platform/db/MotorBD.h"

#include "platform/db/ConteoSql.h"

namespace {

// A snapshot read as a forward-only source.
class FlujoDeInstantanea : public FlujoFilas {
public:
    explicit FlujoDeInstantanea(std::shared_ptr<DatosResultado> datos) : datos_(std::move(datos)) {}
    const QVector<Columna>& columnas() const override { return datos_->columnas; }
    bool siguiente(QVector<QVariant>& fila, int&, QString&) override {
        if (siguiente_ >= datos_->filas.size()) return false;
        fila = std::move(datos_->filas[siguiente_++]);
        return true;
    }

private:
    std::shared_ptr<DatosResultado> datos_;
    qsizetype siguiente_ = 0;
};

}  // namespace

std::unique_ptr<FlujoFilas> MotorBD::abrirFlujo(const QString& sql, Errores& errores) {
    auto datos = consultar(sql, {}, errores);
    if (!datos) return nullptr;
    return std::make_unique<FlujoDeInstantanea>(std::move(datos));
}

std::optional<long> MotorBD::contar(const QString& select, Errores& errores) {
    return contarCon(sentenciaDeConteo(select), errores);
}

std::optional<long> MotorBD::contarCon(const QString& conteo, Errores& errores) {
    const auto datos = consultar(conteo, {}, errores);
    if (!datos) return std::nullopt;
    return datos->filas.isEmpty() ? 0 : long(datos->filas.first().first().toLongLong());
}
