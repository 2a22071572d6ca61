#include "platform/Ajustes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QHash<QString, QString>& defectos() {
    static const QHash<QString, QString> d = {
        {"UsuarioEstadisticas", "VA_ZOZIDURUZAZO"},
        {"ClaveEstadisticas", "VA_ZOZIDURUZAZO"},
        {"TokenLanzamiento", "pino@"},
        {"ClaveImportacion", "pino@"},
        // The map services the generated pages reach: XYZ tiles with their
        // attribution, a Nominatim-style geocoder and an OSRM-style router.
        // A provider's key goes in the address (a query after "?").
        {"MapaTeselas", "https://tile.openstreetmap.org/{z}/{x}/{y}.png"},
        {"MapaAtribucion", "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors"},
        {"MapaGeocodificador", "https://nominatim.openstreetmap.org"},
        {"MapaRutas", "https://router.project-osrm.org"},
        // The link in the footer of the map pages.
        {"EnlacePiePagina", "https://orvalis.example/"},
        {"TextoEnlacePiePagina", "Orvalis"},
#ifdef Q_OS_WIN
        {"DriverOdbc", "SQL Server"},
#else
        {"DriverOdbc", "FreeTDS"},
#endif
    };
    return d;
}
}  // namespace

QString Ajustes::archivo() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("orvalis.ini");
}

QString Ajustes::defecto(const QString& clave) { return defectos().value(clave); }

QString Ajustes::valor(const QString& clave) {
    QSettings s(archivo(), QSettings::IniFormat);
    return s.value("Ajustes/" + clave, defecto(clave)).toString();
}

void Ajustes::fijar(const QString& clave, const QString& valor) {
    QDir().mkpath(QFileInfo(archivo()).absolutePath());
    QSettings s(archivo(), QSettings::IniFormat);
    s.setValue("Ajustes/" + clave, valor);
}
