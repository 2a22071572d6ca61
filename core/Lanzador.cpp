/*
 * Starts sibling programs, handing them this run's connection and user. ArmarComandoModulo splits
 * the module text into a program path and leading arguments and appends the launch string;
 * IniciarModulo checks that the file exists and creates the process. MenuExes joins the two for
 * menu options, adding the error box and the message for a start that gave no process.
 */
#include "core/Lanzador.h"

#include "core/Globales.h"
#include "core/Lanzamiento.h"
#include "core/MensajeError.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"

#include <QFileInfo>

namespace {
bool existePrograma(const QString& programa) {
    // The module may be named with or without its extension, so "Ventas" is accepted when
    // "Ventas.exe" is there.
    return QFileInfo(programa).isFile() || QFileInfo(programa + QStringLiteral(".exe")).isFile();
}
}  // namespace

ComandoModulo ArmarComandoModulo(const QString& modulo, const QString& parametro) {
    AccesoDatos& acceso = gAccesoDatos();
    // The braces fill DatosLanzamiento by position, so this order must follow the order of its
    // fields. Two users travel: the one the connection was opened with and the logged-in one.
    const QString cadena = ArmarCadenaLanzamiento({acceso.NombreServidor(), acceso.NombreBase(), acceso.NombreUsuario(),
                                                   acceso.ClaveUsuario(), parametro,
                                                   Ajustes::valor(QStringLiteral("TokenLanzamiento")), gUsuarioLogeado,
                                                   gCaja});

    // The module text without "shell:" (or any six characters before a path),
    // from the program's folder unless it names its own.
    const bool conRuta = modulo.contains(u'\\');
    const QString carpeta = conRuta ? QString() : gConversor().ConBarra(gSistema().CarpetaPrograma());
    // "shell:Ventas.exe" loses six characters and becomes "Ventas.exe" in the program's folder;
    // "shell:C:\Mod\Ventas.exe" becomes "C:\Mod\Ventas.exe" with no folder put before it.
    const QString texto = conRuta || modulo.contains(QStringLiteral("shell"), Qt::CaseInsensitive) ? modulo.mid(6)
                                                                                                   : modulo;
    // The program is the text up to its first blank; what follows it goes
    // ahead of the launch string, as on the module's command line.
    const qsizetype corte = texto.indexOf(u' ');
    // No separator is added, because the launch string already begins with a blank: "Ventas.exe
    // /x" gives the argument "/x ; @server=…".
    return {carpeta + (corte < 0 ? texto : texto.left(corte)), (corte < 0 ? QString() : texto.mid(corte + 1)) + cadena};
}

qint64 IniciarModulo(const ComandoModulo& comando) {
    if (!existePrograma(comando.programa)) throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo"));
    // The argument goes as one list element, so its blanks do not split it into several arguments.
    return gSistema().IniciarProceso(comando.programa, {comando.argumento});
}

void MenuExes(const QString& modulo, QString& parametro, qint32& idProceso) {
    const qsizetype blanco = parametro.indexOf(u' ');
    // "12 abril mayo" becomes "abril mayo"; a text without a blank stays whole.
    if (blanco >= 0) parametro = parametro.mid(blanco + 1);

    // Built once, outside the watched step, so a Retry repeats the start with the same command.
    const ComandoModulo comando = ArmarComandoModulo(modulo, parametro);
    const FinPaso fin =
        PasoVigilado(QStringLiteral("MenuExes"), [&] { idProceso = qint32(IniciarModulo(comando)); });
    if (fin == FinPaso::Salir) return;
    // When the start raised an error and the user chose Ignore, nothing was assigned, so this
    // tests the value the caller passed in.
    if (idProceso == 0) AvisarOpcionNoImplementada();
}

void AvisarOpcionNoImplementada() {
    Mensajes::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"),
                     Estilo::vbCritical, QStringLiteral("Atención"));
}
