// Orvalis: builds the application, starts the run from the launch string and
// says so until the main window takes over.

#include "core/Globales.h"
#include "core/Inicio.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Letra.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalis");
    QApplication::setApplicationVersion(ORV_VERSION);
    FijarLetraDelPrograma();
    // The suite hands the launch string over as the command line; start-up
    // reads it from there and ends the program itself when it cannot connect.
    InicializarSistema();
    Mensajes::MsgBox(QStringLiteral("Orvalis %1 se inició en la base «%2» como «%3».\n"
                                    "La ventana principal todavía no está disponible.")
                         .arg(QApplication::applicationVersion(), gAccesoDatos().NombreBase(), gUsuarioLogeado),
                     Estilo::vbInformation, QStringLiteral("Orvalis"));
    return 0;
}
