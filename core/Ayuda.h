#pragma once
// The program's help file, opened with the desktop's program when the user
// presses F1 in any window.

#include <QString>

// Sets the file F1 opens (a file that does not exist opens nothing).
void FijarArchivoAyuda(const QString& ruta);
QString ArchivoAyuda();
