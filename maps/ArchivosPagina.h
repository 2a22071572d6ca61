#pragma once
// How the map window's page buttons touch their files: a page is written
// whole or not at all, a file in the way is deleted, and each step of a
// button is trapped without a routine name.

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace paginas {

// Deletes the file when it is there; one that stays raises vb::ErrorVB(75).
void BorrarSiExiste(const QString& ruta);
// Replaces the file with the lines (Windows-1252, CR LF); raises vb::ErrorVB(75)
// and leaves the old file as it was when it cannot.
void EscribirPagina(const QString& ruta, const QStringList& lineas);
// Runs the steps through PasoVigilado without a routine name; false when the user chose to leave.
bool PasosVigilados(std::initializer_list<std::function<void()>> pasos);

}  // namespace paginas
