#pragma once
// The alias table of a grid's statement: for each "expression as alias" of the
// select list the pair (column, alias), both in square brackets, so that a
// name shown in the grid can be turned back into the column the database knows.

#include <QString>
#include <QVector>

struct ParAlias {
    QString Columna;
    QString Alias;
};

class TablaAlias {
public:
    // One empty pair. ignorarBlancos: the alias-to-column lookup compares
    // without any blank (the paged grid); otherwise blanks count.
    explicit TablaAlias(bool ignorarBlancos = true);

    // Equias: the table of every " as " pair of the statement, ending with one
    // empty pair. The expression is the last token before " as " («t.Codigo as
    // Cod» gives [t.Codigo]); a pair that cannot be found again in the text is
    // stepped over, so the scan always ends.
    static TablaAlias Equias(const QString& sql, bool ignorarBlancos = true);

    // EquiCampo: equivalencia true maps a column to its alias, false an alias to
    // its column; a name without a pair comes back unchanged.
    QString EquiCampo(const QString& campo, bool equivalencia) const;

    // ExpandirAlias: every entry of the list (cut at ", " and "|") that is an
    // alias becomes «column as alias» wherever it occurs. The list is rewritten
    // in place and returned.
    QString ExpandirAlias(QString& lista) const;

    const QVector<ParAlias>& pares() const { return pares_; }

private:
    QVector<ParAlias> pares_;
    bool ignorarBlancos_;
};
