#include "tracking/FilaConsulta.h"

#include "core/Globales.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Conversor.h"
#include "tracking/ListasEquipos.h"

#include <algorithm>
#include <charconv>
#include <iterator>

FilaConsulta::FilaConsulta(const Recordset& rs, std::initializer_list<const char*> campos)
    // What QString::fromUtf8 makes of the same bytes, each text on its own
    // (a leading byte-order mark dropped).
    : rs_(rs), utf8_(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless) {
    for (const char* c : campos) {
        const QString nombre = QString::fromLatin1(c);
        const int i = rs.IndiceCampo(nombre);
        if (i < 0) rs.Fields(nombre);  // raises the missing field's error
        indices_ << i;
        deTexto_ << DeTexto(rs.columnas().at(i));
    }
}

QVariant FilaConsulta::valor(int campo) const { return rs_.valor(indices_.at(campo)); }

std::optional<QByteArrayView> FilaConsulta::bytes(int campo) const { return rs_.textoFuente(indices_.at(campo)); }

void FilaConsulta::agregar(int campo) {
    if (deTexto_.at(campo)) {
        if (const std::optional<QByteArrayView> utf8 = bytes(campo)) {
            // ASCII reads the same as Latin-1, which is widened without decoding.
            if (std::none_of(utf8->begin(), utf8->end(), [](char c) { return c & 0x80; })) {
                celda_.append(QLatin1StringView(utf8->data(), utf8->size()));
                return;
            }
            // The text never has more UTF-16 units than its UTF-8 bytes.
            const qsizetype base = celda_.size();
            celda_.resize(base + utf8->size());
            const QChar* fin = utf8_.appendToBuffer(celda_.data() + base, *utf8);
            celda_.truncate(fin - celda_.constData());
            return;
        }
    }
    const QVariant v = valor(campo);
    if (v.typeId() == QMetaType::LongLong) {
        char cifras[24];
        const std::to_chars_result r = std::to_chars(std::begin(cifras), std::end(cifras), v.toLongLong());
        celda_.append(QLatin1StringView(cifras, r.ptr - cifras));
        return;
    }
    celda_.append(gConversor().SinNulo(v));
}

QStringView FilaConsulta::texto(int campo) {
    celda_.resize(0);
    agregar(campo);
    return celda_;
}

QStringView FilaConsulta::unidos(int antes, int despues, bool recortarAntes) {
    celda_.resize(0);
    agregar(antes);
    if (recortarAntes) celda_ = std::move(celda_).trimmed();
    celda_.append(u' ');
    agregar(despues);
    return celda_;
}

QStringView FilaConsulta::enUnaLinea(int campo) {
    celda_.resize(0);
    agregar(campo);
    // Most texts are of one line: looked for as one character, which is fast.
    if (!celda_.contains(u'\r')) return celda_;
    static constexpr QChar salto[] = {u'\r', u'\n'}, blanco[] = {u' '};
    return celda_.replace(salto, 2, blanco, 1);
}
