#include "tracking/TextosCompartidos.h"

#include "platform/db/Recordset.h"
#include "tracking/ListasEquipos.h"

#include <QDateTime>
#include <bit>
#include <cstring>

namespace {

// Values remembered per column at most: a column of values that never repeat
// stops growing its table there.
constexpr int kRecordados = 1 << 16;

TextosCompartidos::Fecha escrita(const QVariant& valor) { return {TextoDeCampo(valor), DiaDeCampo(valor).year()}; }

template <class Clave>
const Clave& guardable(const Clave& clave) { return clave; }
// A key looked up over the source's bytes, not copied, is kept as a copy.
QByteArray guardable(const QByteArray& clave) { return QByteArray(clave.constData(), clave.size()); }

}  // namespace

template <class Clave, class Hecho, class Hacer>
const Hecho& TextosCompartidos::hallado(QHash<Clave, Hecho>& hechos, Hecho& suelto, const Clave& clave, Hacer&& hacer) {
    const auto hecho = hechos.constFind(clave);
    if (hecho != hechos.cend()) return *hecho;
    Hecho nuevo = hacer();
    if (hechos.size() >= kRecordados) return suelto = std::move(nuevo);
    return *hechos.insert(guardable(clave), std::move(nuevo));
}

template <class Clave>
TextosCompartidos::Fecha TextosCompartidos::recordada(QHash<Clave, Fecha>& hechas, const Clave& clave,
                                                      const QVariant& valor) {
    Fecha suelta;
    return hallado(hechas, suelta, clave, [&] { return escrita(valor); });
}

QString TextosCompartidos::texto(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString) {
        // A text without blanks at its ends is shown as it comes: no table
        // needed (the data layer already shares a column's repeated texts).
        QString tal = valor.toString();
        if (tal.isEmpty() || (!tal.front().isSpace() && !tal.back().isSpace())) return tal;
        // Padded: trimmed once per text, in a table of its own (not read as a date).
        QString suelto;
        return hallado(textosSolos_, suelto, tal, [&] { return TextoDeCampo(valor); });
    }
    return fecha(valor).texto;
}

TextosCompartidos::Fecha TextosCompartidos::fecha(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dia = valor.toDateTime();
        if (!dia.isValid()) break;
        return recordada(numeros_,
                         {QMetaType::QDateTime,
                          quint64(dia.date().toJulianDay() * 86'400'000 + dia.time().msecsSinceStartOfDay())},
                         valor);
    }
    case QMetaType::Int:
    case QMetaType::LongLong: return recordada(numeros_, {QMetaType::LongLong, quint64(valor.toLongLong())}, valor);
    case QMetaType::Double:
        return recordada(numeros_, {QMetaType::Double, std::bit_cast<quint64>(valor.toDouble())}, valor);
    case QMetaType::QString: return recordada(textos_, valor.toString(), valor);
    default: break;
    }
    return escrita(valor);
}

template <class Hecho, class Hacer>
const Hecho& TextosCompartidos::porFuente(PorBytes<Hecho>& hechos, const Recordset& rs, int columna, Hacer&& hacer) {
    const std::optional<QByteArrayView> bytes = rs.textoFuente(columna);
    const auto hacerDelValor = [&] { return hacer(rs.valor(columna)); };
    if (!bytes) return hechos.suelto = hacerDelValor();
    if (bytes->size() < qsizetype(sizeof(Corta))) {
        Corta clave{};
        auto* destino = reinterpret_cast<char*>(clave.partes);
        std::memcpy(destino, bytes->data(), size_t(bytes->size()));
        destino[sizeof(Corta) - 1] = char(bytes->size());
        return hallado(hechos.cortos, hechos.suelto, clave, hacerDelValor);
    }
    return hallado(hechos.largos, hechos.suelto, QByteArray::fromRawData(bytes->data(), bytes->size()), hacerDelValor);
}

const QString& TextosCompartidos::texto(const Recordset& rs, int columna) {
    return porFuente(textosFuente_, rs, columna, [this](const QVariant& v) { return texto(v); });
}

const TextosCompartidos::Fecha& TextosCompartidos::fecha(const Recordset& rs, int columna) {
    return porFuente(fechasFuente_, rs, columna, [this](const QVariant& v) { return fecha(v); });
}
