/*
 * Builds the child widgets of a grid control: labels, picture buttons, clickable pictures, toolbar
 * actions and two-item menus. The widgets go through hijo, which sets parent and object name, and
 * are placed in the rectangle the caller gives. menuDeDos derives the menu's name from its
 * action's, so botonBarra must have named the action first.
 */
#include "grid/HijosGrilla.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace hijosGrilla {

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar) {
    QLabel* l = hijo<QLabel>(padre, nombre);
    l->setText(texto);
    l->setGeometry(lugar);
    return l;
}

QToolButton* botonImagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap imagen, const QString& tip,
                         const QRect& lugar) {
    QToolButton* b = hijo<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(imagen));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setGeometry(lugar);
    return b;
}

QLabel* imagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap cual, const QString& tip, const QRect& lugar) {
    QLabel* l = hijo<QLabel>(padre, nombre);
    // Rendered at the label's own size, since a QLabel does not scale a pixmap by default.
    l->setPixmap(padre->style()->standardIcon(cual).pixmap(lugar.size()));
    l->setToolTip(tip);
    l->setGeometry(lugar);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QAction* botonBarra(QToolBar* barra, const char* clave, const QString& tip, QStyle::StandardPixmap icono) {
    QAction* a = barra->addAction(barra->style()->standardIcon(icono), QString());
    a->setObjectName(QString::fromLatin1(clave));
    a->setToolTip(tip);
    return a;
}

QMenu* menuDeDos(QToolBar* barra, QAction* boton, const QString& primero, const QString& segundo) {
    // QAction::setMenu does not take ownership, so the bar is the parent that deletes the menu.
    QMenu* menu = new QMenu(barra);
    menu->setObjectName(boton->objectName() + QStringLiteral("_menu"));
    menu->addAction(primero)->setObjectName(QStringLiteral("ActualPage"));
    menu->addAction(segundo)->setObjectName(QStringLiteral("AllPage"));
    boton->setMenu(menu);
    // In this mode the arrow opens the menu while the button itself still triggers its action.
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(boton))) b->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

}  // namespace hijosGrilla
