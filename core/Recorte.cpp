/*
 * Cuts spaces from both ends of a text; one made of spaces alone gives "".
 */
#include "core/Recorte.h"

QString SinBlancos(const QString& texto) {
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ') ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ') --fin;
    return texto.mid(inicio, fin - inicio);
}
