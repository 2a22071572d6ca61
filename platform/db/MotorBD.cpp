/*
 * Supplies the fallback forms of streaming and counting, both built on the engine's own consultar.
 * abrirFlujo reads the complete result first and then hands it out row by row through
 * FlujoDeInstantanea, while contar turns a select into a counting statement and passes it to
 * contarCon. When consultar fails they return null or an empty optional, and the reason stays in
 * the caller's error collection.
 */
#include "platform/db/MotorBD.h"

#include "platform/db/ConteoSql.h"

namespace {

// A snapshot read as a forward-only source.
class FlujoDeInstantanea : public FlujoFilas {
public:
    explicit FlujoDeInstantanea(std::shared_ptr<DatosResultado> datos) : datos_(std::move(datos)) {}
    const QVector<Columna>& columnas() const override { return datos_->columnas; }
    bool avanzar(int&, QString&) override {
        // A row passed is never read again: its memory goes at once.
        if (actual_ >= 0 && actual_ < datos_->filas.size()) datos_->filas[actual_] = {};
        return ++actual_ < datos_->filas.size();
    }
    QVariant valor(int indice) override { return datos_->filas.at(actual_).at(indice); }
    // Still the full total midway through: avanzar empties the rows passed but leaves their places
    // in the list.
    std::optional<long> filasConocidas() const override { return long(datos_->filas.size()); }

private:
    std::shared_ptr<DatosResultado> datos_;
    // Starts before the first row, so avanzar must have returned true before valor is called.
    qsizetype actual_ = -1;
};

}  // namespace

std::unique_ptr<FlujoFilas> MotorBD::abrirFlujo(const QString& sql, const QVector<QVariant>& parametros,
                                                Errores& errores) {
    auto datos = consultar(sql, parametros, errores);
    if (!datos) return nullptr;
    return std::make_unique<FlujoDeInstantanea>(std::move(datos));
}

std::optional<long> MotorBD::contar(const QString& select, const QVector<QVariant>& parametros, Errores& errores) {
    QVector<QVariant> propios = parametros;
    const QString conteo = sentenciaDeConteo(select, &propios);
    return contarCon(conteo, propios, errores);
}

std::optional<long> MotorBD::contarCon(const QString& conteo, const QVector<QVariant>& parametros, Errores& errores) {
    const auto datos = consultar(conteo, parametros, errores);
    if (!datos) return std::nullopt;
    return datos->filas.isEmpty() ? 0 : long(datos->filas.first().first().toLongLong());
}
