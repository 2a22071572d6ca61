/*
 * Tests whether a file can be read and opens documents through the desktop, dropping double quotes
 * from the path where the caller may have quoted it.
 */
#include "core/RutinasArchivo.h"

#include "core/Globales.h"
#include "platform/Sistema.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>

bool ExisteArchivo(const QString& ruta) {
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return false;
    QFile archivo(ruta);
    // Existing is not enough: the file is really opened, and the QFile closes it on leaving.
    return archivo.open(QIODevice::ReadOnly);
}

bool ArchivoAccesible(const QString& ruta) { return ExisteArchivo(QString(ruta).remove(u'"')); }

void AbrirDocumento(const QString& ruta, bool) {
    const QString limpia = QString(ruta).remove(u'"');
    if (!gSistema().AbrirDocumento(limpia)) {
        throw vb::ErrorVB(53, QStringLiteral("No se pudo abrir «%1».").arg(limpia), QStringLiteral("AbrirDocumento"));
    }
}
