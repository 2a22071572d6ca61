#pragma once
// The pieces both grid controls build their children from: a child named as
// the control names it, labels, picture buttons and pictures with standard
// style icons, toolbar buttons by key and the two-item drop-down menus.

#include <QRect>
#include <QString>
#include <QStyle>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace hijosGrilla {

constexpr int kTwips = 15;  // twips to a pixel
inline int px(int twips) { return qRound(twips / double(kTwips)); }
inline QRect lugar(int x, int y, int ancho, int alto) { return QRect(px(x), px(y), px(ancho), px(alto)); }

template <class T>
T* hijo(QWidget* padre, const char* nombre) {
    T* w = new T(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar);
QToolButton* botonImagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap imagen, const QString& tip,
                         const QRect& lugar);
// A picture the user clicks (a pointing hand over it).
QLabel* imagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap cual, const QString& tip, const QRect& lugar);
// A toolbar button by key (its object name) and tooltip.
QAction* botonBarra(QToolBar* barra, const char* clave, const QString& tip, QStyle::StandardPixmap icono);
// A drop-down of two items on a toolbar button.
QMenu* menuDeDos(QToolBar* barra, QAction* boton, const QString& primero, const QString& segundo);

}  // namespace hijosGrilla
