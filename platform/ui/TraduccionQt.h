#pragma once
// Qt's own Spanish texts (standard buttons, file and print dialogs), loaded
// once at start. Without the catalogue the program still runs, in Qt's English.

#include <QString>

class QTranslator;

// Installs qtbase_es from `carpeta` (Qt's translations folder when empty) in
// the application; the translator it installed, owned by the application, or
// nullptr when the catalogue is missing or unreadable.
QTranslator* CargarTraduccionQt(const QString& carpeta = QString());
