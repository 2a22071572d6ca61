#pragma once
// Column lookups of a report-mode list view (a QTreeWidget) and the user's
// saved column settings of TA_CONFIG_FORM.

#include <QString>
#include <QStringList>
#include <QVector>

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

// The saved widths and positions of several columns of one control, read
// together (one query per control of that name): the answers of
// LeerAnchoColumna and LeerPosicionColumna, for a list's columns at once.
class AjustesColumnas {
public:
    AjustesColumnas(const QWidget& ventana, const QString& control, const QStringList& campos);
    // For a column among `campos`; `defecto` for any other.
    long ancho(const QString& campo, long defecto) const;
    long posicion(const QString& campo, long defecto) const;

private:
    struct Guardado {
        bool numero = false;  // the saved text is a number (else the default stands)
        long valor = 0;
        const QWidget* control = nullptr;
    };
    const Guardado* buscar(const QString& campo, int clase) const;

    QStringList campos_;
    QVector<Guardado> ajustes_;  // two per column: width, then position
};
