/*
 * Turns a base's name into its SQLite file path; the statistics base sits beside the main one,
 * whose folder must be recorded first, or else the data folder is used.
 */
#include "platform/db/RutaBase.h"

#include "platform/Sistema.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString& carpetaPrincipal() {
    static QString c;
    return c;
}

QString carpetaDatos() { return QDir(Sistema().CarpetaPrograma()).filePath(QStringLiteral("data")); }

}  // namespace

bool esBaseEstadisticas(const QString& nombreBase) {
    return nombreBase.trimmed().compare(QStringLiteral("QV_ESTADISTICAS"), Qt::CaseInsensitive) == 0;
}

QString rutaBaseSqlite(const QString& nombreBase) {
    const QString nombre = nombreBase.trimmed();
    if (esBaseEstadisticas(nombre)) {
        const QString carpeta = carpetaPrincipal().isEmpty() ? carpetaDatos() : carpetaPrincipal();
        return QDir(carpeta).filePath(QStringLiteral("QV_ESTADISTICAS.db"));
    }
    QString ruta = QDir::isAbsolutePath(nombre) ? nombre : QDir(carpetaDatos()).filePath(nombre);
    // "ventas" becomes "ventas.db" unless a file named just "ventas" exists; "ventas.2024" already
    // has a suffix and stays as it is.
    if (QFileInfo(ruta).suffix().isEmpty() && !QFileInfo(ruta).isFile()) ruta += QStringLiteral(".db");
    return QDir::cleanPath(ruta);
}

void recordarBasePrincipal(const QString& ruta) { carpetaPrincipal() = QFileInfo(ruta).absolutePath(); }
