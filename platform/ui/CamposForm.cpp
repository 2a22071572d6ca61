/*
 * Links text boxes to table columns by their DataField. AsociarTabla stores the column type and
 * size on the boxes, and that stored type later decides which boxes InicializarCampos clears in
 * mode 1 and which characters FiltrarTecla lets through. It therefore has to run before those two
 * when column rules matter. The binder itself holds only the connection function; what it learns
 * about a column stays on the box.
 */
#include "platform/ui/CamposForm.h"

#include "platform/db/AccesoDatos.h"
#include "platform/db/NombreSql.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <QRegularExpression>
#include <QApplication>
#include <QWidget>

namespace {
constexpr int kEnter = 13;

enum class Numero { No, Entero, ConDecimales };

// Type 0, which marks a box without a column, falls in the default and so gets no numeric filter.
Numero clase(int tipo) {
    using namespace TipoAdo;
    switch (tipo) {
    case adSmallInt: case adInteger: case adTinyInt: case adUnsignedTinyInt: case adBigInt: return Numero::Entero;
    case adSingle: case adDouble: case adCurrency: case adDecimal: case adNumeric: return Numero::ConDecimales;
    default: return Numero::No;
    }
}

// The box's text once the typed character replaces the selection or enters at the cursor.
QString textoResultante(const QLineEdit* caja, QChar c) {
    QString t = caja->text();
    // With "12" selected in "12,5", typing 3 gives "3,5".
    if (caja->hasSelectedText()) return t.replace(caja->selectionStart(), caja->selectedText().size(), c);
    return t.insert(caja->cursorPosition(), c);
}

bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

int CamposForm::BuscarIndiceCampo(const QString& campo, const ArregloCajas& cajas) const {
    for (int i = 0; i < cajas.size(); ++i) {
        // Null entries are skipped, and the first match wins when two boxes share a field.
        if (cajas[i] && cajas[i]->DataField().compare(campo, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void CamposForm::InicializarCampos(QWidget* ventana, int modo) const {
    if (!ventana) return;
    for (CajaTexto* caja : ventana->findChildren<CajaTexto*>()) {
        if (caja->DataField().isEmpty()) continue;
        // A box never associated also has type 0, so mode 1 clears it as a detail box.
        if (modo == 1 && caja->tipoColumna() != 0) continue;
        caja->clear();
    }
    // A multi-line box is bound to no column, so both modes clear it.
    for (CajaMemo* memo : ventana->findChildren<CajaMemo*>()) {
        if (!memo->DataField().isEmpty()) memo->clear();
    }
}

void CamposForm::AsociarTabla(const ArregloCajas& cajas, const QString& tabla, const QString&) const {
    // The table name is joined into the SQL text as it stands, so it must pass as a plain name
    // first.
    if (!esNombreSql(tabla))
        throw vb::ErrorVB(50000, QStringLiteral("Nombre de tabla no válido: «%1».").arg(tabla), QStringLiteral("CamposForm"));
    if (!conexion_) throw vb::ErrorVB(91, QStringLiteral("El enlace de campos no tiene conexión."), QStringLiteral("CamposForm"));
    Recordset rs;
    // TOP 0 brings the column descriptions without reading a row.
    conexion_().AbrirConsulta(QStringLiteral("SELECT TOP 0 * FROM ") + tabla, rs);
    for (CajaTexto* caja : cajas) {
        if (!caja) continue;
        const int i = caja->DataField().isEmpty() ? -1 : rs.IndiceCampo(caja->DataField());
        if (i < 0) {
            // Drops the type and size left by an earlier association with another table.
            caja->fijarColumna(0, 0);
            continue;
        }
        const Columna& c = rs.columnas().at(i);
        caja->fijarColumna(c.tipo, c.tamano);
        // The size is a count of characters only for text: an NVARCHAR(50) column limits its box
        // to 50, while numeric and timestamp columns set no limit.
        if (clase(c.tipo) == Numero::No && c.tamano > 0 && c.tipo != TipoAdo::adDBTimeStamp) caja->setMaxLength(c.tamano);
    }
}

void CamposForm::CargarControles(const ArregloCajas& cajas, const Recordset& rs) const {
    if (rs.BOF() || rs.EOF()) return;
    const Conversor conversor;
    for (CajaTexto* caja : cajas) {
        if (!caja || caja->DataField().isEmpty()) continue;
        const int i = rs.IndiceCampo(caja->DataField());
        // The textChanged signal of this call is what carries the value on to the editor of a
        // CajaVariasLineas.
        if (i >= 0) caja->setText(conversor.SinNulo(rs.valor(i)));
    }
}

bool CamposForm::TeclaValida(int KeyCode) const { return KeyCode == kEnter; }

void CamposForm::NavegarCampos(int KeyCode, QWidget* desde) const {
    if (!TeclaValida(KeyCode)) return;
    if (!desde) desde = QApplication::focusWidget();
    if (!desde) return;
    QWidget* ventana = desde->window();
    // The focus chain is a ring, so coming back to the starting widget means that no other control
    // qualifies. From the editor of a multi-line box, its own box must be skipped, or its focus
    // proxy would return the focus to the same editor.
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain()) {
        // The parts of a box (the editor of one of several lines) are the box.
        if (w->window() != ventana || !w->isEnabled() || !w->isVisibleTo(ventana) ||
            !(w->focusPolicy() & Qt::TabFocus) || desde->isAncestorOf(w) || w->isAncestorOf(desde))
            continue;
        // With the Tab reason a line edit selects its whole text, as it does when the user presses
        // Tab.
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void CamposForm::FiltrarTecla(const QLineEdit* caja, int& KeyAscii) const {
    if (!caja || KeyAscii < 32) return;
    const QChar c(KeyAscii);
    // Read as a property because the box may be a plain QLineEdit; without a Tag the text is empty
    // and the column type decides. A recognised Tag returns before that type is looked at.
    const QString tag = caja->property("Tag").toString().trimmed();
    if (tag.compare(QStringLiteral("fecha"), Qt::CaseInsensitive) == 0) {
        if (!esDigito(c) && c != u'/') KeyAscii = 0;
        return;
    }
    if (tag.compare(QStringLiteral("FMTHORA"), Qt::CaseInsensitive) == 0) {
        if (!esDigito(c) && c != u':') KeyAscii = 0;
        return;
    }
    const auto* enlazada = qobject_cast<const CajaTexto*>(caja);
    const Numero numero = enlazada ? clase(enlazada->tipoColumna()) : Numero::No;
    if (numero == Numero::No) return;
    // Both patterns accept unfinished input such as "-" or "12,", since the text is judged at each
    // key.
    static const QRegularExpression entero(QStringLiteral(R"(^[+-]?\d*$)"));
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?\d*([.,]\d*)?$)"));
    if (!esDigito(c) && c != u'+' && c != u'-' && c != u'.' && c != u',') {
        KeyAscii = 0;
        return;
    }
    const QRegularExpression& patron = numero == Numero::Entero ? entero : decimal;
    // In a decimal box holding "12,5", a second separator gives "12,5." and is dropped. A "-"
    // typed before "12" passes, but after it gives "12-" and is dropped.
    if (!patron.match(textoResultante(caja, c)).hasMatch()) KeyAscii = 0;
}
