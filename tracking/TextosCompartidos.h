#pragma once
// The texts of a column of a long list, each written once: a value repeats
// over many rows (dates, kinds of equipment), and its rows then share one
// text instead of holding a copy each; a date's year is worked out once too.

#include <QHash>
#include <QString>
#include <QVariant>
#include <utility>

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

private:
    template <class Clave>
    static Fecha recordada(QHash<Clave, Fecha>& hechas, const Clave& clave, const QVariant& valor);

    QHash<std::pair<int, quint64>, Fecha> numeros_;
    QHash<QString, Fecha> textos_;
    QHash<QString, QString> textosSolos_;  // padded texts and their trimmed ones
};
