/*
 * Finds one value by reading the whole file anew at each call, with nothing cached. UbicarArchivo
 * settles the path, then LeerIni tracks the current section line by line and returns the first
 * matching key.
 */
#include "platform/ArchivoIni.h"

#include "platform/Sistema.h"
#include "platform/Texto1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ArchivoIni::UbicarArchivo(const QString& archivo) const {
    // An absolute path is never looked for in the two folders.
    if (QFileInfo(archivo).isAbsolute()) return QFileInfo::exists(archivo) ? archivo : QString();
    const QStringList carpetas = {
        Sistema().CarpetaPrograma(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
    };
    for (const QString& c : carpetas) {
        const QString ruta = QDir(c).filePath(archivo);
        if (QFileInfo(ruta).isFile()) return ruta;
    }
    return QString();
}

QString ArchivoIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                            const QString& defecto) const {
    const QString ruta = UbicarArchivo(archivo);
    QStringList lineas;
    if (ruta.isEmpty() || !texto1252::leerLineas(ruta, lineas)) return defecto;
    bool enSeccion = false;
    for (const QString& cruda : lineas) {
        const QString l = cruda.trimmed();
        if (l.isEmpty() || l.startsWith(';')) continue;
        if (l.startsWith('[')) {
            const int fin = l.lastIndexOf(']');
            // "[ Datos ]" gives Datos; without a closing bracket the rest of the line is the name.
            const QString nombre = l.mid(1, fin > 0 ? fin - 1 : -1).trimmed();
            enSeccion = nombre.compare(seccion.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion) continue;
        // Only the first = splits the line, so a=b=c gives the value b=c.
        const int igual = l.indexOf('=');
        if (igual < 0) continue;
        if (l.left(igual).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) != 0) continue;
        QString valor = l.mid(igual + 1).trimmed();
        // One outer pair of quotes is removed after trimming, which keeps blanks inside them. The
        // length test leaves a lone quote as it is.
        if (valor.size() >= 2 && valor.startsWith('"') && valor.endsWith('"')) valor = valor.mid(1, valor.size() - 2);
        return valor;
    }
    return defecto;
}
