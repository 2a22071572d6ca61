// generate <archivo> <N> [sucursales]: a new database with the schema, N equipment
// rows and one customer for every ten, consistent with the views, for the
// performance work; with "sucursales", customers of one to three branches.
// Prints the time it took. Never overwrites an existing file.

#include "db/CrearBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    bool esNumero = false;
    const bool sucursales = argumentos.size() == 4 && argumentos.at(3) == u"sucursales";
    const int equipos = argumentos.size() == 3 || sucursales ? argumentos.at(2).toInt(&esNumero) : 0;
    if (!esNumero || equipos < 1 || equipos > 10'000'000) {
        std::fprintf(stderr, "Uso: generate <archivo> <cantidad de equipos, 1 a 10000000> [sucursales]\n");
        return 2;
    }
    QElapsedTimer reloj;
    reloj.start();
    try {
        orvdb::CrearVolumen(argumentos.at(1), equipos, QDate::currentDate(), sucursales);
    } catch (const orvdb::ErrorBase& e) {
        std::fprintf(stderr, "generate: %s\n", e.what());
        return 1;
    }
    std::printf("%d equipos generados en %.1f s: %s\n", equipos, reloj.elapsed() / 1000.0,
                qPrintable(argumentos.at(1)));
    return 0;
}
