/*
 * Loads Qt's Spanish catalogue into a translator parented to the application object, so that
 * object must already exist; a failed load or install deletes the translator at once.
 */
#include "platform/ui/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* CargarTraduccionQt(const QString& carpeta) {
    const QString lugar = carpeta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : carpeta;
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (!traductor->load(QStringLiteral("qtbase_es"), lugar) || !QCoreApplication::installTranslator(traductor)) {
        delete traductor;
        return nullptr;
    }
    return traductor;
}
