// Orvalis: builds the application and opens the main window, whose load starts
// the run from the launch string (the suite hands it over as the command line)
// and ends the program itself when it cannot connect. With the switch
// "--recurrencias" the run starts here and opens the recurrence schedule
// window of the work order its launch value names instead.

#include "agenda/FrmQz_Recurrencias.h"
#include "core/Inicio.h"
#include "platform/ui/Letra.h"
#include "platform/ui/LugarVentanas.h"
#include "platform/ui/TraduccionQt.h"
#include "tracking/FrmSeguimiento.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvalis");
    QApplication::setApplicationVersion(ORV_VERSION);
    FijarLetraDelPrograma();
    CargarTraduccionQt();
    MantenerVentanasEnPantalla();
    if (QApplication::arguments().mid(1).contains(QLatin1String(kInterruptorRecurrencias))) {
        InicializarSistema();
        FrmQz_Recurrencias recurrencias;
        recurrencias.show();
        return app.exec();
    }
    FrmSeguimiento ventana;
    ventana.Form_Load();
    return app.exec();
}
