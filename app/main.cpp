// Orvalis: builds the application and opens the main window, whose load starts
// the run from the launch string (the suite hands it over as the command line)
// and ends the program itself when it cannot connect.

#include "platform/ui/Letra.h"
#include "tracking/FrmSeguimiento.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalis");
    QApplication::setApplicationVersion(ORV_VERSION);
    FijarLetraDelPrograma();
    FrmSeguimiento ventana;
    ventana.Form_Load();
    return app.exec();
}
