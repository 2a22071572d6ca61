#pragma once
// Generated customers and equipment in an Argentine setting: firms with real
// street addresses that geocode, and equipment whose last and next services agree
// with the database's next-service rules. The same seed gives the same rows.

#include "db/Azar.h"
#include "db/Filas.h"
#include "db/ReglasMantenimiento.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace orvdb {

class GeneradorVolumen {
public:
    GeneradorVolumen(Insercion& insercion, const ReglasMantenimiento& reglas, const QDate& hoy,
                     std::uint64_t semilla);

    // Adds `cantidad` customers with codes from `primerCodigo` on; returns their codes.
    QStringList agregarCuentas(int primerCodigo, int cantidad);

    // An equipment of one of the accounts, its last service of type `tipoUltimo`
    // and its next one near `proximo`; nothing is written. `maquina` names the kind
    // of machine (its description); empty, or a kind the generator does not know,
    // takes one at random. The next service is the
    // one the rules give from the last, so it may move a day from `proximo`, and the
    // last service is never after today, so a `proximo` further than one interval
    // from today comes back to within that interval.
    Equipo equipo(int numero, const QString& cuenta, const QString& tipoUltimo, const QDate& proximo,
                  const QString& maquina = QString());
    // Adds `cantidad` equipment numbered from `primerNumero`, owned by the given
    // accounts, with next services from three months ago to a year ahead. One in
    // a hundred is in repair, with its open repair work order.
    void agregarEquipos(int primerNumero, int cantidad, const QStringList& cuentas);

    Azar& azar() { return azar_; }

private:
    Cuenta cuenta(int numero);
    Direccion direccion();  // a main address (branch '0')
    // The address text of the main address of an account added by this generator;
    // empty for any other account.
    QString ubicacion(const QString& cuenta) const;

    Insercion& insercion_;
    const ReglasMantenimiento& reglas_;
    QDate hoy_;
    Azar azar_;
    QHash<QString, QString> ubicaciones_;
    int ordenesReparacion_ = 0;
};

// The text "street number, locality, province" that the map pages geocode.
QString textoDireccion(const Direccion& d);

}  // namespace orvdb
