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
