/*
 * Switches the application to the Fusion style and gives it one fixed palette, which is then set
 * on the window passed in as well. The window must not be null.
 */
#include "tracking/EstiloSeguimiento.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

void AplicarEstiloSeguimiento(QWidget* ventana) {
    // QApplication takes ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    const QColor fondo(221, 232, 245);    // pale blue of frames and tabs
    const QColor boton(234, 241, 250);
    const QColor texto(21, 36, 66);       // dark navy text
    const QColor seleccion(61, 123, 197);
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(240, 245, 252));
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Button, boton);
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::Highlight, seleccion);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, texto);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(200, 215, 235));
    p.setColor(QPalette::Mid, QColor(150, 172, 204));
    p.setColor(QPalette::Dark, QColor(110, 135, 175));
    // The disabled greys must follow the calls above: setColor without a group writes the active,
    // inactive and disabled groups alike, and would overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 140, 160));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 140, 160));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 140, 160));
    QApplication::setPalette(p);
    // Set on the window itself, its child widgets inherit it.
    ventana->setPalette(p);
}
