#include "platform/db/ConteoSql.h"

#include "platform/db/LexicoSql.h"

using namespace sqlts;

QString sentenciaDeConteo(const QString& select) {
    const Fichas f = dividir(select);
    int nivel = 0, orden = -1, fin = int(f.size());
    bool conTop = false;
    for (int i = 0; i < f.size(); ++i) {
        const Ficha& t = f.at(i);
        if (t.esSimbolo('(')) ++nivel;
        else if (t.esSimbolo(')')) --nivel;
        else if (nivel == 0 && t.es("TOP")) conTop = true;
        else if (nivel == 0 && t.es("ORDER") && en(f, siguiente(f, i)).es("BY")) orden = i;
        else if (nivel == 0 && t.esSimbolo(';')) {
            fin = i;
            break;
        }
    }
    if (orden >= 0 && !conTop) fin = orden;
    // The line break ends a closing "--" remark of the statement before the parenthesis.
    return QStringLiteral("SELECT COUNT(*) FROM (") + unir(f, 0, fin) + QStringLiteral("\n) AS Cuenta");
}
