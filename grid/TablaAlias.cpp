/*
 * Collects the "expression as alias" pairs of a statement and uses them to translate names both
 * ways. Equias scans the text and fills the table, EquiCampo looks a name up in it, and
 * ExpandirAlias runs that lookup over a whole select list. Names are stored in brackets, so a
 * lookup matches only names that carry them too.
 */
#include "grid/TablaAlias.h"

#include "platform/db/PalabrasSql.h"

using namespace textoSql;

namespace {

QString entreCorchetes(QString nombre) {
    return nombre.contains('[') ? nombre : QStringLiteral("[") + nombre.trimmed() + QStringLiteral("]");
}

// The alias after " as ": a bracketed name, or the word up to a comma or blank.
QString aliasCrudo(const QString& t) {
    if (t.startsWith('[')) return t.left(t.indexOf(']') + 1);
    const qsizetype blanco = t.indexOf(' ');
    const qsizetype coma = t.indexOf(',');
    if (coma >= 0 && (blanco < 0 || coma < blanco)) return t.left(coma);
    return blanco < 0 ? t : t.left(blanco);
}

// The expression before " as ": a trailing bracketed name, or the last token.
QString expresionCruda(const QString& u) {
    // The qualifier before a bracketed name is dropped: «t.[Cod]» gives «[Cod]». Without brackets,
    // a text with neither comma nor blank comes back whole, as both positions are -1.
    if (u.endsWith(']')) return u.mid(u.lastIndexOf('['));
    const qsizetype coma = u.lastIndexOf(',');
    const qsizetype blanco = u.lastIndexOf(' ');
    return coma > blanco ? u.mid(coma + 1) : u.mid(blanco + 1);
}

QString sinBlancos(QString t) { return t.remove(' ').trimmed(); }

}  // namespace

TablaAlias::TablaAlias(bool ignorarBlancos) : pares_(1), ignorarBlancos_(ignorarBlancos) {}

TablaAlias TablaAlias::Equias(const QString& sql, bool ignorarBlancos) {
    TablaAlias tabla(ignorarBlancos);
    const QString as = QStringLiteral(" as ");
    QString s = sql;
    while (contiene(s, as)) {
        const qsizetype p = posicion(s, as);
        const QString alias = aliasCrudo(s.mid(p + as.size()).trimmed());
        const QString expresion = expresionCruda(s.left(p).trimmed());
        // The constructor's empty pair guarantees a last element. The reference must be filled
        // before the append below, which may move the elements.
        ParAlias& ultimo = tabla.pares_.last();
        ultimo.Alias = entreCorchetes(QString(alias).remove(','));
        ultimo.Columna = entreCorchetes(QString(expresion).remove(',').remove('(').remove(')'));
        tabla.pares_.append(ParAlias());
        const QString antes = s;
        // Erasing the pair lets the next turn find the following « as »; every turn shortens the
        // text.
        s = reemplazado(s, expresion + as + alias, QStringLiteral(" "));
        // A pair not written as «expression as alias» with single blanks is
        // not found again: go on after its " as ".
        if (s == antes) s = s.mid(p + as.size());
    }
    return tabla;
}

QString TablaAlias::EquiCampo(const QString& campo, bool equivalencia) const {
    for (const ParAlias& par : pares_) {
        if (equivalencia) {
            if (par.Columna.compare(campo, Qt::CaseInsensitive) == 0) return par.Alias;
        } else if (ignorarBlancos_) {
            if (sinBlancos(par.Alias).compare(sinBlancos(campo), Qt::CaseInsensitive) == 0) return par.Columna;
        } else if (par.Alias.compare(campo, Qt::CaseInsensitive) == 0) {
            return par.Columna;
        }
    }
    return campo;
}

QString TablaAlias::ExpandirAlias(QString& lista) const {
    // The scan runs over a copy, so text inserted into the list is not read as an entry. The
    // closing «|» ends the last entry too, so `barra` is always found.
    QString resto = QString(lista).replace(QStringLiteral(", "), QStringLiteral("|")) + QStringLiteral("|");
    while (!resto.trimmed().isEmpty()) {
        const qsizetype barra = resto.indexOf('|');
        const QString entrada = resto.left(barra);
        const QString columna = EquiCampo(entrada, false);
        if (columna.compare(entrada, Qt::CaseInsensitive) != 0) {
            // With the pair ([Codigo], [Cod]), «[Cod], [Nombre]» becomes «[Codigo] as [Cod],
            // [Nombre]».
            lista = reemplazado(lista, entrada, columna + QStringLiteral(" as ") + entrada);
        }
        resto = resto.mid(barra + 1);
    }
    return lista;
}
