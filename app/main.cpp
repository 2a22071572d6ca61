// Orvalis: builds the application and hands the launch string to the run.

#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalis");
    QApplication::setApplicationVersion(ORV_VERSION);
    // The suite passes the launch string as the command line; on Linux it
    // arrives split into arguments, which are joined back with blanks.
    const QString lanzamiento = QApplication::arguments().mid(1).join(' ');
    Mensajes::MsgBox(QStringLiteral("Orvalis %1 se inició.\nLa ventana principal todavía no está disponible.\n\n%2")
                         .arg(QApplication::applicationVersion(), lanzamiento),
                     Estilo::vbInformation, QStringLiteral("Orvalis"));
    return 0;
}
