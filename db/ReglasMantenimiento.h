#pragma once
// The next-service rules of the database (table TA_REGLAS_MANTENIMIENTO, the one
// the list view's triggers use), read once so that generated equipment carries a
// next service consistent with its last one.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

namespace orvdb {

class BaseSqlite;

struct ReglaMantenimiento {
    QString tipoUltimo;
    int hsDesde = 0;
    int hsHasta = 0;
    int cantidad = 0;
    bool enMeses = false;  // calendar months (the day clamped to the month's end) or days
    QString tipoSiguiente;

    QDateTime sumar(const QDateTime& base) const;
    QDateTime restar(const QDateTime& base) const;
};

struct Equipo;

class ReglasMantenimiento {
public:
    explicit ReglasMantenimiento(BaseSqlite& base);
    // The rule for a last service type (any letter case) and a daily use; none when the
    // type is not recognised or the use lies outside the bands.
    std::optional<ReglaMantenimiento> regla(const QString& tipoUltimo, double hsDiario) const;

    // Sets the equipment's next service from its last one, and the second and third
    // next services from the first, as the database's triggers do; a type or a daily
    // use the rules do not know leaves them empty.
    void proyectar(Equipo& e) const;
    // Only the second and third next services, from the stored first one.
    void proyectarSiguientes(Equipo& e) const;

private:
    QHash<QString, QVector<ReglaMantenimiento>> porTipo_;  // by last type in upper case
};

}  // namespace orvdb
