/*
 * Reads a user's saved column widths and positions from TA_CONFIG_FORM and finds list columns by
 * their header. The constructor of AjustesColumnas does all the querying and fills a flat array
 * with two slots per column; the getters then answer from that array through buscar. The
 * single-column functions build such an object for one field and discard it, so each call queries
 * again. Widths are compared with the control at the time they are asked for, so the controls must
 * outlive the object.
 */
#include "core/ColumnasLista.h"

#include "core/Globales.h"
#include "core/Recorte.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <QTreeWidget>

namespace {
// 1440 twips to the inch at 96 pixels to the inch gives 15.
constexpr int kTwipsPorPixel = 15;

// The control's type as the settings table names it.
QString tipoControl(const QWidget& control) {
    if (qobject_cast<const QTreeWidget*>(&control)) return QStringLiteral("ListView");
    return QString::fromLatin1(control.metaObject()->className());
}

QString nombreVentana(const QWidget& ventana) {
    return ventana.objectName().isEmpty() ? QString::fromLatin1(ventana.metaObject()->className())
                                          : ventana.objectName();
}

// The order matters: the index here is the class number in the query and the slot offset in
// ajustes_, 0 for width and 1 for position.
const QString kPropiedades[] = {QStringLiteral("ColWidth"), QStringLiteral("ColPosition")};

}  // namespace

// Every control named `control` (any letter case), in turn, until each
// column has a saved row: one query per control for all the columns and both
// settings, each column's and setting's first row by id deciding. The text
// comparisons are the table's own (CASE in the query), as the one-by-one
// reads had them.
AjustesColumnas::AjustesColumnas(const QWidget& ventana, const QString& control, const QStringList& campos)
    : campos_(campos), ajustes_(campos.size() * 2) {
    QVector<bool> decidido(ajustes_.size(), false);
    for (const QWidget* c : ventana.findChildren<const QWidget*>()) {
        if (c->objectName().compare(control, Qt::CaseInsensitive) != 0) continue;
        // Stops as soon as every slot is settled; with no fields at all the array is empty and no
        // query is run.
        if (!decidido.contains(false)) break;
        try {
            AccesoDatos& acceso = gAccesoDatos();
            Conversor& conv = gConversor();
            const auto literal = [&](const QString& v) { return acceso.ValorSQL(conv.Recortar(v, 50), "'"); };
            QString sql = QStringLiteral("SELECT Valor, CASE WHEN PROPIEDAD = ") + literal(kPropiedades[0]) +
                          QStringLiteral(" THEN 0 WHEN PROPIEDAD = ") + literal(kPropiedades[1]) +
                          QStringLiteral(" THEN 1 ELSE 2 END AS CLASE");
            // Result column 0 is the value, 1 the class, and 2 + i tells whether the row belongs
            // to campos[i]. The reading loop below relies on these positions.
            for (int i = 0; i < campos.size(); ++i)
                sql += QStringLiteral(", CASE WHEN DATAFIELD = %1 THEN 1 ELSE 0 END AS C%2").arg(literal(campos.at(i))).arg(i);
            sql += QStringLiteral(" FROM TA_CONFIG_FORM with(nolock) WHERE FORMULARIO = ") + literal(nombreVentana(ventana)) +
                   QStringLiteral(" AND USUARIO = ") + literal(gUsuarioLogeado) + QStringLiteral(" AND TIPOOBJETO = ") +
                   literal(tipoControl(*c)) + QStringLiteral(" AND NOMBRE = ") + literal(c->objectName()) +
                   QStringLiteral(" ORDER BY id");
            Recordset rs;
            acceso.AbrirConsulta(sql, rs, 0, 1);
            for (; !rs.EOF(); rs.MoveNext()) {
                const int clase = int(conv.ANumero(conv.SinNulo(rs.valor(1))));
                // Class 2 marks a row for some other property of the control.
                if (clase < 0 || clase > 1) continue;
                for (int i = 0; i < campos.size(); ++i) {
                    // The position (class 1) of the third field (i = 2) lands in slot 5.
                    const int k = i * 2 + clase;
                    if (decidido.at(k) || conv.ANumero(conv.SinNulo(rs.valor(2 + i))) != 1) continue;
                    // Settled before the text is parsed, so a first row that is not a number still
                    // wins over later rows and leaves the default in force.
                    decidido[k] = true;
                    bool esNumero = false;
                    const double numero = SinBlancos(conv.SinNulo(rs.valor(0))).toDouble(&esNumero);
                    ajustes_[k] = {esNumero, esNumero ? long(vb::CLng(numero)) : 0L, c};
                }
            }
            acceso.CerrarRecordset(rs);
        } catch (const vb::ErrorVB&) {
            // A failed query only gives up this control; slots settled so far are kept and the
            // next control of that name is tried.
            continue;
        }
    }
}

const AjustesColumnas::Guardado* AjustesColumnas::buscar(const QString& campo, int clase) const {
    const qsizetype i = campos_.indexOf(campo);
    if (i < 0) return nullptr;
    const Guardado& g = ajustes_.at(i * 2 + clase);
    // A slot never filled and one whose text was not a number look the same here, and both give
    // the caller's default.
    return g.numero ? &g : nullptr;
}

long AjustesColumnas::ancho(const QString& campo, long defecto) const {
    const Guardado* g = buscar(campo, 0);
    if (!g) return defecto;
    // A width that does not fit the control would hide the others.
    long ancho = g->valor;
    // A control 300 pixels wide has 4500 twips: a saved 4000 is returned as it is, a saved 6000
    // becomes 1500.
    const long propio = long(g->control->width()) * kTwipsPorPixel;
    if (ancho > propio) {
        ancho = vb::CLng(propio / 3.0);
        if (ancho < 1) ancho = 10;
    }
    return ancho;
}

long AjustesColumnas::posicion(const QString& campo, long defecto) const {
    const Guardado* g = buscar(campo, 1);
    return g ? g->valor : defecto;
}

int IndiceColumna(const QString& titulo, const QTreeWidget& lista) {
    const QString buscado = SinBlancos(titulo);
    const int columnas = lista.columnCount();
    for (int i = 0; i < columnas; ++i) {
        // With three columns, a match on the second returns 2 and no match returns 4.
        if (SinBlancos(lista.headerItem()->text(i)).compare(buscado, Qt::CaseInsensitive) == 0) return i + 1;
    }
    return columnas + 1;
}

long LeerAnchoColumna(const QWidget& ventana, const QString& control, const QString& campo, long defecto) {
    return AjustesColumnas(ventana, control, {campo}).ancho(campo, defecto);
}

long LeerPosicionColumna(const QWidget& ventana, const QString& control, const QString& campo, long defecto) {
    return AjustesColumnas(ventana, control, {campo}).posicion(campo, defecto);
}
