/*
 * Scans a condition once, character by character, to tell whether an OR stands at its top level:
 * «a=1 or b=2» does, «(a=1 or b=2)» does not. Literals and bracketed names are skipped whole, so
 * their quotes, parentheses and words do not count.
 */
#include "grid/TextoSql.h"

namespace textoSql {

namespace {
bool esDeNombre(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$'; }
}  // namespace

bool tieneOrSuelto(const QString& condicion) {
    int nivel = 0;
    for (qsizetype i = 0; i < condicion.size(); ++i) {
        const QChar c = condicion[i];
        if (c == '\'') {
            // A literal ends at a quote that is not doubled.
            for (++i; i < condicion.size(); ++i) {
                if (condicion[i] == '\'') {
                    // A doubled quote is text: in 'D''or' the scan steps over both and goes on to
                    // the last one.
                    if (i + 1 < condicion.size() && condicion[i + 1] == '\'') ++i;
                    else break;
                }
            }
        } else if (c == '[') {
            while (i < condicion.size() && condicion[i] != ']') ++i;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            --nivel;
        } else if (nivel == 0 && (c == 'o' || c == 'O') && i + 1 < condicion.size() &&
                   (condicion[i + 1] == 'r' || condicion[i + 1] == 'R')) {
            // The neighbours must not be name characters, or the «or» in «color» or «orden» would
            // count.
            const bool solo = (i == 0 || !esDeNombre(condicion[i - 1])) &&
                              (i + 2 >= condicion.size() || !esDeNombre(condicion[i + 2]));
            if (solo) return true;
        }
    }
    return false;
}

}  // namespace textoSql
