/*
 * Builds the main window's toolbar from a constant table and paints its icons in code.
 * CrearTbTareas turns each table row into an action that carries its key as object name and its
 * picture's key as data. AsignarImagenesTbTareas later reads that data and asks ImagenLista1 for
 * the icon, so the toolbar must exist first. Buttons and menu entries are both found by object
 * name, without regard to case.
 */
#include "tracking/BarraTareas.h"

#include "platform/vb.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {

// The coordinates in dibujar are written for a 24 by 24 square, so another size here needs the
// drawings changed too.
constexpr int kLado = 24;

// The texts titulo and tip are decoded as UTF-8, for their accents, while clave and imagen are
// read as Latin-1 and should stay plain ASCII.
struct Boton {
    const char* clave;  // nullptr for a separator
    const char* titulo;
    const char* tip;
    bool desplegable;
    const char* imagen;
};

// The order here is the order on the bar. Each imagen must be one of clavesImagenes(), or the
// button gets a null icon; two buttons may share one, as PR and PRV do.
const Boton kBotones[] = {
    {"EJECUTAR", "F9 Ejecutar", "Ejecutar Busqueda", false, "EJECUTAR"},
    {nullptr, nullptr, nullptr, false, nullptr},
    {"REPARACION", "Reparación", "Ver Equipos en Reparación", false, "REP"},
    {"NOVEDADES", "Novedades", "Carga de Novedades", false, "AGENDA"},
    {"MANTENIMIENTOS", "Mant.", "Ver Mantenimientos", false, "MANTENIMIENTO"},
    {"PR", "PR Costo", "Carga de Presupuesto por Costo", true, "PR"},
    {"PRV", "PR Venta", "Carga de Presupuestos de Ventas", true, "PR"},
    {"OT", "OT", "Carga de Ordenes de Trabajo", false, "OT"},
    {"OTROS", "Otros", "Equipos Sin reparacion Integral", true, "REP"},
    {nullptr, nullptr, nullptr, false, nullptr},
    {"MAPA", "Mapa", "Mapa", false, "MAPA"},
    {nullptr, nullptr, nullptr, false, nullptr},
    {"SALIR", "Salir", "Salir", false, "SALIR"},
};

// A sheet of paper with a folded corner, the base of the document pictures.
void hoja(QPainter& p, const QColor& color) {
    // The pen and brush set here stay on the painter, so a caller sets its own before drawing over
    // the sheet.
    QPainterPath h;
    h.moveTo(5, 2);
    h.lineTo(15, 2);
    h.lineTo(20, 7);
    h.lineTo(20, 22);
    h.lineTo(5, 22);
    h.closeSubpath();
    p.setPen(QPen(QColor(70, 90, 120), 1.2));
    p.setBrush(color);
    p.drawPath(h);
}

// Rules lines three pixels apart, with hasta as an inclusive limit: 8 to 18 draws at 8, 11, 14 and
// 17.
void lineas(QPainter& p, int desde, int hasta) {
    p.setPen(QPen(QColor(110, 130, 160), 1.2));
    for (int y = desde; y <= hasta; y += 3) p.drawLine(8, y, 17, y);
}

// Expects the key in upper case and paints nothing for one it does not know; ImagenLista1 takes
// care of both beforehand.
void dibujar(QPainter& p, const QString& clave) {
    p.setRenderHint(QPainter::Antialiasing);
    if (clave == "EJECUTAR") {
        p.setPen(QPen(QColor(20, 110, 40), 1.2));
        p.setBrush(QColor(60, 170, 80));
        p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(21, 12), QPointF(6, 21)}));
    } else if (clave == "REP") {
        // A wrench: a ring with its jaw and a handle.
        p.setPen(QPen(QColor(90, 100, 115), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 16, 18, 6);
        p.setPen(QPen(QColor(90, 100, 115), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6.5, 17.5), 4, 4);
    } else if (clave == "AGENDA") {
        p.setPen(QPen(QColor(70, 90, 120), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(3, 5, 18, 16);
        p.setBrush(QColor(200, 60, 50));
        p.drawRect(3, 5, 18, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 130, 160));
        // Two rows of four day marks, at x 5, 9, 13 and 17 and y 12 and 16, below the red heading
        // band.
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < 4; ++c) p.drawRect(5 + c * 4, 12 + f * 4, 2, 2);
    } else if (clave == "MANTENIMIENTO") {
        // A gear.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 110, 160));
        // With the origin at the centre, one tooth rectangle turned eight times by 45 degrees goes
        // all the way round.
        p.translate(12, 12);
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-2, -11, 4, 5));
            p.rotate(45);
        }
        // Drawn after the teeth: they reach inwards to 6 from the centre, so a body of radius 7.5
        // covers their inner ends and joins them.
        p.drawEllipse(QPointF(0, 0), 7.5, 7.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 3, 3);
        p.resetTransform();
    } else if (clave == "PR") {
        hoja(p, QColor(255, 250, 220));
        p.setPen(QPen(QColor(30, 120, 50), 1.6));
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(5, 6, 15, 14), Qt::AlignCenter, QStringLiteral("$"));
    } else if (clave == "OT") {
        hoja(p, Qt::white);
        lineas(p, 8, 18);
        p.setPen(QPen(QColor(70, 90, 120), 1.2));
        p.setBrush(QColor(150, 110, 60));
        p.drawRect(9, 1, 7, 3);
    } else if (clave == "MAPA") {
        // Two curves mirrored about x = 12 run from the tip at the bottom to the top and back.
        QPainterPath alfiler;
        alfiler.moveTo(12, 22);
        alfiler.cubicTo(4, 13, 4, 3, 12, 3);
        alfiler.cubicTo(20, 3, 20, 13, 12, 22);
        p.setPen(QPen(QColor(150, 30, 30), 1.2));
        p.setBrush(QColor(220, 60, 50));
        p.drawPath(alfiler);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 9.5), 2.5, 2.5);
    } else if (clave == "SALIR") {
        // A door with an arrow leaving through it.
        p.setPen(QPen(QColor(110, 70, 40), 1.2));
        p.setBrush(QColor(190, 140, 90));
        p.drawRect(4, 3, 10, 18);
        p.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(10, 12, 21, 12);
        p.drawPolyline(QPolygonF({QPointF(17, 8), QPointF(21, 12), QPointF(17, 16)}));
    }
}

// Must list the same keys as the branches of dibujar: a key missing here is never drawn, and one
// without a branch gives a fully transparent icon.
const QStringList& clavesImagenes() {
    static const QStringList c = {"OT", "MANTENIMIENTO", "AGENDA", "PR", "REP", "EJECUTAR", "SALIR", "MAPA"};
    return c;
}

}  // namespace

QIcon ImagenLista1(const QString& clave) {
    const QString k = clave.toUpper();
    if (!clavesImagenes().contains(k)) return QIcon();
    QPixmap imagen(kLado, kLado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    dibujar(p, k);
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(imagen);
}

QToolBar* CrearTbTareas(QWidget* padre) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("TbTareas"));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(kLado, kLado));
    for (const Boton& b : kBotones) {
        if (!b.clave) {
            barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(QString::fromUtf8(b.titulo));
        // This name is what BotonTbTareas searches for.
        a->setObjectName(QString::fromLatin1(b.clave));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setData(QString::fromLatin1(b.imagen));
        if (b.desplegable) {
            // QAction::setMenu does not take ownership, so the bar is made the menu's parent and
            // deletes it.
            auto* menu = new QMenu(barra);
            menu->setObjectName(a->objectName() + QStringLiteral("_menu"));
            a->setMenu(menu);
            // MenuButtonPopup gives the menu its own arrow, leaving the button's face to trigger
            // the action.
            if (auto* t = qobject_cast<QToolButton*>(barra->widgetForAction(a)))
                t->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    // The table holds OTROS as a drop-down, so both the button and its menu exist by now. The two
    // keys are the ones TbTareas_ButtonMenuClick compares against.
    QAction* otros = BotonTbTareas(barra, QStringLiteral("OTROS"));
    AgregarEntradaMenu(otros, QStringLiteral("SINREPIN"), QStringLiteral("Sin Rep. integral"));
    AgregarEntradaMenu(otros, QStringLiteral("1MPANUAL"), QStringLiteral("Menos de 1 Mp Anual"));
    return barra;
}

void AsignarImagenesTbTareas(QToolBar* barra) {
    for (QAction* a : barra->actions()) {
        // Separators carry no picture key and are passed over.
        if (!a->isSeparator()) a->setIcon(ImagenLista1(a->data().toString()));
    }
}

QAction* BotonTbTareas(const QToolBar* barra, const QString& clave) {
    for (QAction* a : barra->actions()) {
        if (!a->isSeparator() && a->objectName().compare(clave, Qt::CaseInsensitive) == 0) return a;
    }
    return nullptr;
}

// The button must be a drop-down one, since its menu is used without a null check.
void AgregarEntradaMenu(QAction* boton, const QString& clave, const QString& texto) {
    QMenu* menu = boton->menu();
    // The search comes before the insertion, so a duplicate leaves the menu as it was. Keys
    // differing only in case clash: "r12" is refused when "R12" is there.
    for (const QAction* e : menu->actions()) {
        if (e->objectName().compare(clave, Qt::CaseInsensitive) == 0)
            throw vb::ErrorVB(35602, QStringLiteral("La clave «%1» ya existe en el menú de «%2».")
                                         .arg(clave, boton->objectName()));
    }
    menu->addAction(texto)->setObjectName(clave);
}
