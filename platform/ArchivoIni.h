#pragma once
// The suite's INI reader. Files are Windows-1252; sections and keys match in any
// letter case, as the Windows profile functions do.

#include <QString>

class ArchivoIni {
public:
    // The key's text from the named file, looked for in the program folder and
    // then in the user's configuration folder; the default when the file, the
    // section or the key is missing.
    QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                    const QString& defecto) const;
    // Full path of the file that LeerIni would read, or "" when there is none.
    QString UbicarArchivo(const QString& archivo) const;
};
