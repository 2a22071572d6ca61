#pragma once
// The texts of a column chooser's list, without widgets, as both choosers
// (the paged grid's window and the extended grid's frame) fill the list from
// the grid's lists and build the grid's lists back from the ticked items.
//
// gCampos: every column as "[a]|[b]|KEY|" (the key bare, appended by field
// discovery). gCamposSel (in): the last choice, "[a],[d], KEY", or "".
// gOrdinalSel: the ticked positions "0|2|" (the values are not read on filling).

#include <QList>
#include <QString>

struct ItemEleccion {
    QString texto;
    bool marcado = false;
};

// Where the two choosers differ.
struct ReglasEleccion {
    int primerOrdinal = 1;                                // list position of the first item
    Qt::CaseSensitivity mayusculas = Qt::CaseSensitive;  // finding an entry in the last choice
    // The last entry of gCampos is the key only when it is bare (no "["): a
    // query with a field ID gets no key appended, and then no entry is set aside.
    bool claveSoloSuelta = false;
};

// The list: the chosen columns first, ticked, in the choice's order (as many
// as gOrdinalSel has entries), then the other columns unticked; the key's
// entry set aside into `clave` (true returned), or nothing set aside (false,
// `clave` untouched). A choice without ordinals (nothing was ticked) lists
// every column unticked.
bool ItemsDeEleccion(const QString& gCampos, const QString& gCamposSel, const QString& gOrdinalSel,
                     const ReglasEleccion& reglas, QList<ItemEleccion>& items, QString& clave);

// The lists the grid applies: the ticked items "[a], [d], [KEY]" ("" when
// none is ticked), their positions "0|1|" ("" when none), and every item in
// list order then the key, "[a], [b], [d], [KEY]".
struct EleccionAplicada {
    QString gCamposSel;
    QString gOrdinalSel;
    QString gCamposOrden;
};
EleccionAplicada AplicarItems(const QList<ItemEleccion>& items, const QString& clave, const ReglasEleccion& reglas);
