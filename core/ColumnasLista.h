#pragma once
// Column lookups of a report-mode list view (a QTreeWidget) and the user's
// saved column settings of TA_CONFIG_FORM.

#include <QString>

class QTreeWidget;
class QWidget;

// 1-based index of the first column whose header, trimmed, equals `titulo`,
// trimmed, in any letter case; the column count plus one when none does.
int IndiceColumna(const QString& titulo, const QTreeWidget& lista);

// The saved width, in twips, of the column `campo` of the control named
// `control` (any letter case) of `ventana`, for the current user; `defecto`
// when there is none or it cannot be read. A saved width above the control's
// own is cut to a third of it (10 when that is below 1).
long LeerAnchoColumna(const QWidget& ventana, const QString& control, const QString& campo, long defecto);
// The saved position of that column; `defecto` when there is none or it is
// not a whole number.
long LeerPosicionColumna(const QWidget& ventana, const QString& control, const QString& campo, long defecto);
