#pragma once
// How the map window's page buttons touch their files: a page is written
// whole or not at all, with the map library and the service addresses beside
// it; a file in the way is deleted, and each step of a button is trapped
// without a routine name.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace paginas {

// Deletes the file when it is there; one that stays raises vb::ErrorVB(75).
void BorrarSiExiste(const QString& ruta);
// Replaces the file with the lines (Windows-1252, CR LF), after the folder
// "mapas" beside it; raises vb::ErrorVB(75) and leaves the old file as it was
// when it cannot.
void EscribirPagina(const QString& ruta, const QStringList& lineas);
// The same with lines already in bytes, each written as it stands.
void EscribirPagina(const QString& ruta, const QList<QByteArray>& lineas);
// The lines of a file as bytes, split at CR LF, LF or a lone CR; a final line
// end adds no empty line. False when it cannot be read.
bool LeerLineas(const QString& ruta, QList<QByteArray>& lineas);
// The folder "mapas" of the page folder: Leaflet and its marker clusters from
// the installed package, the pages' shared script and style, and
// "servicios.js" with the service addresses of the settings, written anew.
// Raises vb::ErrorVB(53) without the package, vb::ErrorVB(75) when a file
// cannot be written.
void PrepararBiblioteca(const QString& carpeta);
// Runs the steps through PasoVigilado without a routine name; false when the user chose to leave.
bool PasosVigilados(std::initializer_list<std::function<void()>> pasos);

}  // namespace paginas
