#include "platform/ui/Letra.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {

const QString kFamilia = QStringLiteral("Tahoma");
constexpr double kPuntos = 8;

// Where Debian's package of metric-compatible Windows faces puts Tahoma; the
// folder is not one fontconfig reads, so the files are handed to Qt directly.
const char* const kArchivos[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

bool registrarFamilia() {
    if (QFontDatabase::hasFamily(kFamilia)) return true;
    bool alguno = false;
    for (const char* archivo : kArchivos) {
        const QString ruta = QString::fromLatin1(archivo);
        if (QFile::exists(ruta)) alguno |= QFontDatabase::addApplicationFont(ruta) >= 0;
    }
    return alguno;
}

}  // namespace

QFont LetraDelPrograma() {
    static const bool registrada = registrarFamilia();
    QFont letra = registrada ? QFont(kFamilia) : QFont();
    letra.setPointSizeF(kPuntos);
    letra.setStyleHint(QFont::SansSerif);
    return letra;
}

void FijarLetraDelPrograma() { QApplication::setFont(LetraDelPrograma()); }
