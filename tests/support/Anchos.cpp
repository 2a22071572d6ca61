/*
 * Measures how many pixels each text in a window needs and how many of them can be seen, and
 * reports the shortfalls. TextosQueNoCaben brings the layouts up to date, then passes the window
 * and its visible descendants through medir, which fills a Medida. anchoVisible narrows that
 * Medida's rectangle to what siblings and ancestors leave uncovered, and the two widths are
 * compared. ComprobarAnchos turns each resulting line into a test failure.
 */
#include "tests/support/Anchos.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// Controls whose drawn geometry leaves less room than their text needs in any
// face, so the shortfall is how they look.
const QStringList kExcepcionesComunes = {
    "FhOcx/Label2",  // "Hasta" has 195 twips between its left edge and the to-box drawn over it
};

// What a control's text needs and where it may be drawn, in control coordinates.
struct Medida {
    QString texto;
    // In pixels. For a push button it includes the icon and the menu arrow, because they share
    // `lugar` with the text.
    int necesita = 0;
    QRect lugar;
};

// A doubled ampersand is a literal one, so it is parked as character 1 while the single ones are
// removed: "A && &B" becomes "A & B".
QString sinMnemonicos(QString texto) {
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove('&');
    return texto.replace(QChar(1), '&');
}

int anchoLineas(const QFontMetrics& fm, const QString& texto) {
    int ancho = 0;
    for (const QString& linea : texto.split('\n')) ancho = qMax(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// A wrapped label can break at any blank, so the narrowest width it can work with is that of its
// longest word.
int anchoPalabraMasLarga(const QFontMetrics& fm, const QString& texto) {
    int ancho = 0;
    for (const QString& palabra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        ancho = qMax(ancho, fm.horizontalAdvance(palabra));
    return ancho;
}

bool medirEtiqueta(const QLabel* l, Medida& m) {
    if (l->text().isEmpty()) return false;
    const QFontMetrics fm(l->font());
    const bool rico = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rico) {
        QTextDocument documento;
        documento.setDefaultFont(l->font());
        documento.setDocumentMargin(0);
        documento.setHtml(l->text());
        m.texto = documento.toPlainText();
        // idealWidth is fractional and is rounded up: 80.2 asks for 81 pixels.
        m.necesita = l->wordWrap() ? anchoPalabraMasLarga(fm, m.texto) : qCeil(documento.idealWidth());
    } else {
        // QLabel reads "&" as a mnemonic only when it has a buddy; without one the ampersand is
        // drawn and takes up width.
        m.texto = l->buddy() ? sinMnemonicos(l->text()) : l->text();
        m.necesita = l->wordWrap() ? anchoPalabraMasLarga(fm, m.texto) : anchoLineas(fm, m.texto);
    }
    int sangria = l->indent();
    // A negative indent tells QLabel to choose its own: half an "x" when there is a frame, none
    // otherwise. An "x" of 7 pixels gives 3.
    if (sangria < 0) sangria = l->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0;
    m.lugar = l->contentsRect().adjusted(l->margin() + sangria, l->margin(), -l->margin(), -l->margin());
    return true;
}

// Returns false when there is no text to draw: an empty caption or an icon-only tool button. Tool
// buttons get their room from fixed insets and return early; the other buttons ask the style for
// their contents rectangle.
bool medirBoton(const QAbstractButton* b, Medida& m) {
    if (b->text().isEmpty()) return false;
    m.texto = sinMnemonicos(b->text());
    m.necesita = anchoLineas(QFontMetrics(b->font()), m.texto);
    QStyleOptionButton opcion;
    opcion.initFrom(b);
    opcion.text = b->text();
    opcion.icon = b->icon();
    opcion.iconSize = b->iconSize();
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contenido = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contenido = QStyle::SE_RadioButtonContents;
    if (const auto* t = qobject_cast<const QToolButton*>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return false;
        // With a 16-pixel icon beside the text, a 60-pixel button leaves 60 - 6 - 20 = 34 pixels.
        m.lugar = t->rect().adjusted(3, 3, -3, -3);
        if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
            m.lugar.setLeft(m.lugar.left() + t->iconSize().width() + 4);
        return true;
    }
    // initFrom copies only the general widget state, so the flat flag, like the text and icon
    // above, must be set before the style is asked for the rectangle.
    if (const auto* p = qobject_cast<const QPushButton*>(b); p && p->isFlat()) opcion.features |= QStyleOptionButton::Flat;
    m.lugar = b->style()->subElementRect(contenido, &opcion, b);
    if (contenido == QStyle::SE_PushButtonContents) {
        if (!b->icon().isNull()) m.necesita += b->iconSize().width() + 4;
        if (const auto* p = qobject_cast<const QPushButton*>(b); p && p->menu())
            m.necesita += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opcion, b);
    }
    return true;
}

// The need is the width of the title rectangle the style computes, and the room runs from that
// rectangle's left edge to the box's right edge: a title starting at 10 in a 100-pixel box has 90.
bool medirGrupo(const QGroupBox* g, Medida& m) {
    if (g->title().isEmpty()) return false;
    QStyleOptionGroupBox opcion;
    opcion.initFrom(g);
    opcion.text = g->title();
    opcion.subControls = QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    opcion.textAlignment = g->alignment();
    const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, g);
    m.texto = sinMnemonicos(g->title());
    m.necesita = titulo.width();
    m.lugar = QRect(titulo.left(), titulo.top(), g->width() - titulo.left(), titulo.height());
    return true;
}

bool medir(const QWidget* w, Medida& m) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return medirEtiqueta(l, m);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return medirBoton(b, m);
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) return medirGrupo(g, m);
    return false;
}

// Cuts `zona` (in `w`'s parent's coordinates) by the visible siblings drawn
// after `w` that cross the zone's middle line: the text lies there.
void recortarPorHermanos(const QWidget* w, const QWidget* ventana, QRect& zona) {
    // Qt keeps children in stacking order with the topmost last, so only those after `w` can cover
    // it.
    const QObjectList& hermanos = w->parentWidget()->children();
    for (qsizetype i = hermanos.indexOf(const_cast<QWidget*>(w)) + 1; i < hermanos.size() && !zona.isEmpty(); ++i) {
        const auto* h = qobject_cast<const QWidget*>(hermanos.at(i));
        if (!h || h->isWindow() || !h->isVisibleTo(ventana)) continue;
        const QRect encima = h->geometry();
        const int medio = zona.center().y();
        if (medio < encima.top() || medio > encima.bottom()) continue;
        if (encima.right() < zona.left() || encima.left() > zona.right()) continue;
        // For a zone from 10 to 100, a sibling at 80-120 leaves 10-79, one at 0-30 leaves 31-100
        // and one at 0-120 leaves nothing. One in the middle, at 40-60, keeps only the left piece,
        // 10-39.
        if (encima.left() > zona.left()) zona.setRight(encima.left() - 1);
        else if (encima.right() < zona.right()) zona.setLeft(encima.right() + 1);
        else zona = QRect();
    }
}

// The part of `lugar` (in `w`'s coordinates) the user can see in the window.
int anchoVisible(const QWidget* w, const QWidget* ventana, QRect lugar) {
    QRect zona = lugar;
    // Each turn moves the zone into the parent's coordinates first, because sibling geometry and
    // the parent's size are expressed there. For the window itself the loop does not run and the
    // whole of `lugar` counts.
    for (const QWidget* actual = w; actual != ventana && !zona.isEmpty(); actual = actual->parentWidget()) {
        zona.translate(actual->pos());
        recortarPorHermanos(actual, ventana, zona);
        zona &= QRect(QPoint(0, 0), actual->parentWidget()->size());
    }
    return zona.isEmpty() ? 0 : zona.width();
}

QString camino(const QWidget* w, const QWidget* ventana) {
    QStringList partes;
    // `ventana` must be `w` or one of its ancestors, as the climb ends only on reaching it.
    for (const QWidget* actual = w;; actual = actual->parentWidget()) {
        partes.prepend(actual->objectName().isEmpty() ? QString::fromLatin1(actual->metaObject()->className())
                                                      : actual->objectName());
        if (actual == ventana) break;
    }
    return partes.join('/');
}

// "Control" or "Ancestro/Control": the control's own name, then each earlier
// name found among its parents, nearest first.
bool exceptuado(const QWidget* w, const QStringList& excepciones) {
    for (const QString& excepcion : excepciones) {
        QStringList nombres = excepcion.split('/');
        if (nombres.takeLast() != w->objectName()) continue;
        const QWidget* padre = w->parentWidget();
        // Names are used up from the nearest outwards, and levels with other names are skipped.
        // The climb may go on above the window being checked.
        while (!nombres.isEmpty() && padre) {
            if (padre->objectName() == nombres.last()) nombres.removeLast();
            padre = padre->parentWidget();
        }
        if (nombres.isEmpty()) return true;
    }
    return false;
}

void disponer(QWidget* w) {
    // Qt leaves a pending layout to the event loop; activating it here keeps the measures from
    // using old geometry.
    if (w->layout()) w->layout()->activate();
}

}  // namespace

QStringList TextosQueNoCaben(QWidget* ventana, const QStringList& excepciones) {
    ventana->ensurePolished();
    disponer(ventana);
    const QList<QWidget*> controles = ventana->findChildren<QWidget*>();
    // findChildren lists a parent before its descendants, so each layout works with the size its
    // parent has already given it.
    for (QWidget* w : controles) disponer(w);

    const QStringList todas = kExcepcionesComunes + excepciones;
    QStringList faltas;
    QList<QWidget*> revisar{ventana};
    revisar += controles;
    for (const QWidget* w : revisar) {
        // isVisibleTo also holds for children of a window that has not been shown, unless
        // something on the way was hidden. The window itself is exempted because isWindow would
        // discard it.
        if (w != ventana && (w->isWindow() || !w->isVisibleTo(ventana))) continue;
        Medida m;
        if (!medir(w, m) || exceptuado(w, todas)) continue;
        const int visible = anchoVisible(w, ventana, m.lugar);
        // A text exactly as wide as its room fits; a control wholly covered has a room of 0.
        if (m.necesita > visible)
            faltas << QStringLiteral("«%1» en %2: necesita %3 px y tiene %4")
                          .arg(m.texto, camino(w, ventana))
                          .arg(m.necesita)
                          .arg(visible);
    }
    return faltas;
}

void ComprobarAnchos(QWidget* ventana, const QStringList& excepciones) {
    // ADD_FAILURE does not stop the test, so one run reports every text that does not fit.
    for (const QString& falta : TextosQueNoCaben(ventana, excepciones)) ADD_FAILURE() << falta.toStdString();
}
