/*
 * Turns a grid's column lists into chooser items and the items back into lists. ItemsDeEleccion
 * combines the last choice with the full field list and sets the key apart; AplicarItems takes
 * that key again to close the lists it builds. Neither keeps state between calls.
 */
#include "grid/ListasEleccion.h"

namespace {

QString sinCorchetes(QString texto) { return texto.remove('[').remove(']'); }

// Appends "[texto]" to a list joined by ", ".
void anexar(QString& lista, const QString& texto) {
    lista += (lista.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + texto + QStringLiteral("]");
}

}  // namespace

bool ItemsDeEleccion(const QString& gCampos, const QString& gCamposSel, const QString& gOrdinalSel,
                     const ReglasEleccion& reglas, QList<ItemEleccion>& items, QString& clave) {
    items.clear();
    QString parteClave;
    const bool hayEleccion = !gCamposSel.trimmed().isEmpty() && !gOrdinalSel.isEmpty();
    if (hayEleccion) {
        QString copia = gCamposSel;
        // Each bar stands for one ticked column, so that many entries are cut from the choice and
        // the rest is the key: "[a],[d], KEY" with "0|2|" gives a and d, then "KEY".
        const int ordinales = int(gOrdinalSel.count('|'));
        for (int k = 0; k < ordinales; ++k) {
            const qsizetype coma = copia.indexOf(',');
            const QString entrada = coma < 0 ? copia : copia.left(coma);
            copia = coma < 0 ? QString() : copia.mid(coma + 1);
            items << ItemEleccion{sinCorchetes(entrada).trimmed(), true};
        }
        parteClave = copia.trimmed();
    }
    QString resto = gCampos, ultima;
    while (resto.contains('|')) {
        const qsizetype barra = resto.indexOf('|');
        const QString entrada = resto.left(barra);
        resto = resto.mid(barra + 1);
        ultima = entrada;
        // The key is in the choice too, but is let through so that takeLast can set it aside at
        // the end.
        if (!hayEleccion || !gCamposSel.contains(entrada, reglas.mayusculas) || entrada.trimmed() == parteClave) {
            items << ItemEleccion{sinCorchetes(entrada), false};
        }
    }
    if (items.isEmpty() || (reglas.claveSoloSuelta && ultima.contains('['))) return false;
    clave = items.takeLast().texto;
    return true;
}

EleccionAplicada AplicarItems(const QList<ItemEleccion>& items, const QString& clave, const ReglasEleccion& reglas) {
    EleccionAplicada a;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).marcado) {
            anexar(a.gCamposSel, items.at(i).texto);
            a.gOrdinalSel += (a.gOrdinalSel.isEmpty() ? QString() : QStringLiteral("|")) +
                             QString::number(i + reglas.primerOrdinal);
        }
        anexar(a.gCamposOrden, items.at(i).texto);
    }
    if (!a.gCamposSel.trimmed().isEmpty()) a.gCamposSel += QStringLiteral(", [") + clave + QStringLiteral("]");
    anexar(a.gCamposOrden, clave);
    // The closing bar makes the bars equal the ticked items, which is what ItemsDeEleccion counts:
    // positions 0 and 1 give "0|1|".
    if (!a.gOrdinalSel.isEmpty()) a.gOrdinalSel += QStringLiteral("|");
    return a;
}
