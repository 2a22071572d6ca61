// makedemo <archivo>: creates the demo database at that path, dated from today, and
// QV_ESTADISTICAS.db beside it when missing. Never overwrites an existing file.

#include "db/CrearBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "Uso: makedemo <archivo>\n");
        return 2;
    }
    const QString ruta = QFileInfo(argumentos.at(1)).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) {
        std::fprintf(stderr, "makedemo: no se puede crear la carpeta de %s\n", qPrintable(ruta));
        return 1;
    }
    try {
        orvdb::CrearDemo(ruta);
    } catch (const orvdb::ErrorBase& e) {
        std::fprintf(stderr, "makedemo: %s\n", e.what());
        return 1;
    }
    std::printf("Base de demostración creada: %s\n", qPrintable(ruta));
    return 0;
}
