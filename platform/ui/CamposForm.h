#pragma once
// The suite's form binder: finds a window's text boxes by their bound field,
// prepares them from a table's columns, fills them from a row, clears them,
// filters the characters typed into them and moves the focus on after Enter.
// Key codes are the suite's (13 Enter, 27 Esc …; teclasVB::codigo of a key event).

#include <QString>
#include <QVector>
#include <functional>

class AccesoDatos;
class CajaTexto;
class QLineEdit;
class QWidget;
class Recordset;

using ArregloCajas = QVector<CajaTexto*>;

class CamposForm {
public:
    // Index of the box whose DataField equals `campo` in any letter case; -1 when none.
    int BuscarIndiceCampo(const QString& campo, const ArregloCajas& cajas) const;

    // Clears the window's bound boxes (those with a DataField). Mode 1 clears
    // only the detail boxes: those whose field is no column of the table they
    // were last associated with (AsociarTabla). Multi-line boxes (CajaMemo)
    // are cleared in both modes.
    void InicializarCampos(QWidget* ventana, int modo = 0) const;

    // Notes on each box the type and size of the table's column named as its
    // field (none when the table has no such column) and limits a text column's
    // box to the column's size. The table is read through the binder's
    // connection; `cadenaConexion` names it, as the callers hand it over.
    // Raises vb::ErrorVB, boxes untouched, when `tabla` is no name or cannot be read.
    void AsociarTabla(const ArregloCajas& cajas, const QString& tabla, const QString& cadenaConexion = QString()) const;

    // Fills each box whose field is a column of the current row (Null as "");
    // the other boxes keep their text. Nothing without a current row.
    void CargarControles(const ArregloCajas& cajas, const Recordset& rs) const;

    // True for a key that validates the box: Enter.
    bool TeclaValida(int KeyCode) const;

    // After a validating key, moves the focus from `desde` (the focused widget
    // when null) to the next enabled, visible control of its window that takes
    // the focus by Tab, in tab order. Other keys do nothing.
    void NavegarCampos(int KeyCode, QWidget* desde = nullptr) const;

    // Filters a character typed into `caja` (0 drops it). Control characters
    // always pass. Tag "fecha": digits and "/". Tag "FMTHORA": digits and ":".
    // A box associated with a numeric column: digits, one leading sign and, for
    // a column with decimals, one separator ("." or ","), judged on the text the
    // key would leave. Any other box takes every character.
    void FiltrarTecla(const QLineEdit* caja, int& KeyAscii) const;

    // The connection tables are read through (the program's main one).
    using Conexion = std::function<AccesoDatos&()>;
    void fijarConexion(Conexion conexion) { conexion_ = std::move(conexion); }

private:
    Conexion conexion_;
};
