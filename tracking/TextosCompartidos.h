#pragma once
// The texts of a column of a long list, each written once: a value repeats
// over many rows (dates, kinds of equipment), and its rows then share one
// text instead of holding a copy each; a date's year is worked out once too.

#include <QByteArray>
#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <QVariant>
#include <utility>

class Recordset;

class TextosCompartidos {
public:
    // The field's text as the lists show it (TextoDeCampo).
    QString texto(const QVariant& valor);

    // A date field's text (TextoDeCampo) and the year of the day it names
    // (DiaDeCampo; 0 when it names none).
    struct Fecha {
        QString texto;
        int anio = 0;
    };
    Fecha fecha(const QVariant& valor);

    // The same for column `columna` of the current row of `rs`, the table
    // serving that one column: a value the source gives as text is found by
    // its bytes, without the value being made. The answer stays valid until
    // the table's next call: a caller that drops the row copies nothing.
    const QString& texto(const Recordset& rs, int columna);
    const Fecha& fecha(const Recordset& rs, int columna);

private:
    // A short text's bytes and length as three numbers: a key compared without
    // a call to compare memory.
    struct Corta {
        quint64 partes[3];
        friend bool operator==(const Corta&, const Corta&) = default;
        // Mixed with a multiply per part, not hashed part by part: four of
        // these are looked up for every row of a long list.
        friend size_t qHash(const Corta& c, size_t semilla) {
            quint64 h = (semilla ^ c.partes[0]) * 0x9E3779B97F4A7C15ull;
            h = (h ^ (h >> 32) ^ c.partes[1]) * 0xBF58476D1CE4E5B9ull;
            h = (h ^ (h >> 29) ^ c.partes[2]) * 0x94D049BB133111EBull;
            return size_t(h ^ (h >> 31));
        }
    };
    // What was made of each text a source gave, by its bytes; the last one
    // made that found no room.
    template <class Hecho>
    struct PorBytes {
        QHash<Corta, Hecho> cortos;
        QHash<QByteArray, Hecho> largos;
        Hecho suelto;
    };

    // What `hechos` holds for `clave`, else what `hacer` makes, kept there
    // while the table has room, else in `suelto`.
    template <class Clave, class Hecho, class Hacer>
    static const Hecho& hallado(QHash<Clave, Hecho>& hechos, Hecho& suelto, const Clave& clave, Hacer&& hacer);
    template <class Clave>
    static Fecha recordada(QHash<Clave, Fecha>& hechas, const Clave& clave, const QVariant& valor);
    template <class Hecho, class Hacer>
    static const Hecho& porFuente(PorBytes<Hecho>& hechos, const Recordset& rs, int columna, Hacer&& hacer);

    QHash<std::pair<int, quint64>, Fecha> numeros_;
    QHash<QString, Fecha> textos_;
    QHash<QString, QString> textosSolos_;  // padded texts and their trimmed ones
    PorBytes<QString> textosFuente_;
    PorBytes<Fecha> fechasFuente_;
};
