#pragma once
// File tests and the opening of a document with the desktop's program.

#include <QString>

// True when the file can be opened for reading (a folder, a missing or
// unreadable file and an empty path give False).
bool ExisteArchivo(const QString& ruta);
// The same test on the path without its double quotes.
bool ArchivoAccesible(const QString& ruta);

// Opens the file (double quotes around or inside the path are dropped) with
// the program the desktop associates with it; the desktop always shows it, so
// `mostrar` changes nothing. Nothing to open it with raises vb::ErrorVB(53).
void AbrirDocumento(const QString& ruta, bool mostrar = true);
