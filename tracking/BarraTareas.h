#pragma once
// The main window's toolbar TbTareas and the pictures of its image list
// ImageList1, drawn here rather than read from image files.

#include <QIcon>
#include <QString>

class QAction;
class QToolBar;
class QWidget;

// The picture of ImageList1 with that key ("OT", "MANTENIMIENTO", "AGENDA",
// "PR", "REP", "EJECUTAR", "SALIR", "MAPA"); a null icon for any other key.
QIcon ImagenLista1(const QString& clave);

// The thirteen buttons left to right, each action named by its key (the
// separators unnamed), with caption, tip and, for "PR", "PRV" and "OTROS", a
// drop-down menu ("OTROS" with its two fixed entries). No pictures yet.
QToolBar* CrearTbTareas(QWidget* padre);

// Gives each button the picture of its key (load step 7).
void AsignarImagenesTbTareas(QToolBar* barra);

// The button with that key, compared without case; nullptr when none.
QAction* BotonTbTareas(const QToolBar* barra, const QString& clave);

// Adds one entry to a drop-down button's menu, keyed `clave`; raises
// vb::ErrorVB(35602) when the menu already holds that key.
void AgregarEntradaMenu(QAction* boton, const QString& clave, const QString& texto);
