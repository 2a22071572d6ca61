/*
 * Brings a run up and takes it down. InicializarSistema shows the notice, reads the workstation's
 * INI values, opens the main connection from the launch string, opens the statistics connection
 * beside it, loads the configuration and writes the access log. The order matters, because each
 * stage uses the run values and the connection that earlier ones left in the shared instances.
 * Most stages run inside paso, which decides whether an error ends start-up, while the statistics
 * stages run inside PasoOpcional, so a run can do without them. FinalizarSistema writes the exit
 * record and then drops the shared instances.
 */
#include "core/Inicio.h"

#include "core/Ayuda.h"
#include "core/Configuracion.h"
#include "core/ConsultasDefault.h"
#include "core/DialogoIngreso.h"
#include "core/Dll_Display.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "core/Lanzamiento.h"
#include "core/LeerConfiguracion.h"
#include "core/PasoOpcional.h"
#include "core/Recorte.h"
#include "core/RegistroAcceso.h"
#include "core/Secretos.h"
#include "platform/Ajustes.h"
#include "platform/ArchivoIni.h"
#include "platform/ComponenteRuta.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace {
constexpr int kLeerSinConfirmar = 256;  // ADO's read-uncommitted isolation level

// One step of start-up under its trap: the notice closes on any error; an
// invalid-call error (5) lets start-up go on with the next step, any other
// error ends it. Returns whether to go on.
bool paso(const std::function<void()>& accion) {
    try {
        accion();
        return true;
    } catch (const vb::ErrorVB& e) {
        // The notice also closes when start-up goes on after error 5, so the remaining steps then
        // run without it on screen.
        gCartel().CartelCerrar();
        return e.Number == vb::ErrLlamadaInvalida;
    }
}

// Whether the user closed the login prompt: then they know why the run ends.
bool ingresoCancelado = false;

// Handed to AccesoDatos as its login prompt. It notes a cancelled prompt on the way, so that
// avisarSinConexion can stay silent when the user gave up on purpose.
bool pedirIngreso(DatosLogin& datos) {
    ingresoCancelado = !PedirIngreso(datos);
    return !ingresoCancelado;
}

// The run is about to end for want of a database: the user learns why, in a
// box and on standard error, with any password hidden.
void avisarSinConexion(AccesoDatos& acceso) {
    gCartel().CartelCerrar();
    if (ingresoCancelado) return;
    const Errores& errores = acceso.Conex().Errors();
    // The connection's first error is preferred, and the fixed sentence stands in when the list is
    // empty. SinClaves runs over the text before it reaches either output, since a driver message
    // can quote connection details.
    const QString descripcion =
        SinClaves(errores.Count() > 0 ? errores.Item(0).Description : QStringLiteral("No se pudo conectar a la base de datos."));
    std::fprintf(stderr, "Orvalis: %s\n", descripcion.toLocal8Bit().constData());
    std::fflush(stderr);
    Mensajes::MsgBox(descripcion, Estilo::vbCritical, QStringLiteral("Orvalis"));
}

// The folder ends in a separator, so callers append file names to it directly.
QString carpetaAplicacion() { return gConversor().ConBarra(gSistema().CarpetaPrograma()); }

// The eight launch values into the connection and the run values; true when
// the server or the user read is blank, so the login has to be asked for.
bool leerLanzamiento(const QString& parametros) {
    const QString cadena = parametros.isEmpty() ? LineaDeComandos() : parametros;
    ParametrosLanzamiento p;
    // These four fields start from the current run values because a key without its ";" falls back
    // to the field's previous content. Server, base, user and password start empty, so for them
    // the same failure gives an empty value.
    p.parametroAdicional = gParametroAdicional;
    p.menu = gMenu;
    p.usuarioLogeado = gUsuarioLogeado;
    p.caja = gCaja;
    // A key without its ";" is an invalid call: the notice closes and start-up goes on.
    if (!LeerParametrosLanzamiento(cadena, p)) gCartel().CartelCerrar();
    gParametroAdicional = p.parametroAdicional;
    gMenu = p.menu;
    gUsuarioLogeado = p.usuarioLogeado;
    gCaja = p.caja;
    AccesoDatos& acceso = gAccesoDatos();
    acceso.setNombreUsuario(p.usuario);
    acceso.setNombreBase(p.base);
    acceso.setClaveUsuario(p.clave);
    acceso.setNombreServidor(ExtraerServidor(p.servidor));
    // The test looks at the values as read, trimmed. For example, "@Server=SRV01; @Usuario=;"
    // gives a server but a blank user, so the login is asked for.
    return SinBlancos(p.servidor).isEmpty() || SinBlancos(p.usuario).isEmpty();
}

void prepararConsultas(const QString& carpeta) {
    AccesoDatos& acceso = gAccesoDatos();
    gComponenteRuta().FijarRutaAplicacion(carpeta);
    // The base name comes from the connection itself, and InicializarSistema calls this function
    // only when that name is not empty.
    acceso.Conex().setDefaultDatabase(acceso.NombreBase());
    Consultas& consultas = gConsultas();
    consultas.setCadenaConexionConsultas(acceso.CadenaConexion());
    consultas.setOpcionConsultas(true);
    consultas.setArchivoConsultas(carpeta + QStringLiteral("consultas.qvx"));
    // Any file already there, hidden ones included, is left as it is.
    if (!QFileInfo::exists(consultas.ArchivoConsultas())) CrearConsultasDefault();
    // Comes last, and an error here travels up to the paso around this function, which decides
    // whether start-up goes on.
    LeerConfiguracion(carpeta);
}
}  // namespace

QString LineaDeComandos() {
    // The first argument is the program itself and is dropped. The switch is removed only where a
    // whole argument equals it, so "--recurrencias @Server=A; @Caja=2;" gives "@Server=A;
    // @Caja=2;".
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    argumentos.removeAll(QLatin1String(kInterruptorRecurrencias));
    return argumentos.join(u' ');
}

void InicializarSistema(bool, const QString& parametros, const QString& cadenaConexion, int modoConexion) {
    // Start-up can run more than once in a process, and a prompt cancelled in an earlier attempt
    // must not silence this one's failure message.
    ingresoCancelado = false;
    // Must be registered before Conectar below, which may need to ask for the login.
    AccesoDatos::fijarPedirLogin(pedirIngreso);
    const QString carpeta = carpetaAplicacion();
    if (!paso([] {
            gCartel().CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
            bool cancelado = false;
            gCartel().CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), gSistema().NombrePrograma(),
                                    QStringLiteral("Espere por favor"));
        }))
        return;
    FijarArchivoAyuda(carpeta + QStringLiteral("htmlhelp") + QDir::separator() + QStringLiteral("dadozovozivuz.chm"));
    if (!paso([] {
            QString seccion = gSistema().NombrePC().toUpper() + u'|' + gSistema().UsuarioWindows().toUpper();
            // The section name is cut to 50 characters: a 30-character computer name, the bar and
            // a 25-character user make 56, of which the last six are lost. The INI lookup below
            // uses the cut name.
            if (SinBlancos(seccion).size() > 50) seccion.truncate(50);
            gSeccionIni = seccion;
            gEstiloBarra = vb::CInt(vb::Val(
                gArchivoIni().LeerIni(QStringLiteral("TQ512HZ.INI"), gSeccionIni, QStringLiteral("FlatToolbars"),
                                      QStringLiteral("1"))));
        }))
        return;

    // On a renewal this whole block is skipped, so gUsuarioLogeado, the time-out and the isolation
    // level stay as the first start set them.
    if (!gAccesoDatos().Conectado()) {
        bool pedir = false;
        if (!paso([&] { pedir = leerLanzamiento(parametros); })) return;
        AccesoDatos& acceso = gAccesoDatos();
        // The result is judged by Conectado() afterwards. `pedir` is true when the launch string
        // lacked a server or a user.
        acceso.Conectar(pedir, modoConexion, cadenaConexion, true, true);
        if (!acceso.Conectado()) {
            avisarSinConexion(acceso);
            Programa::terminar(1);
        }
        // Has to come before the next step, because it sets the gTimeOut that is applied to the
        // main connection there.
        ConectarEstadisticas();
        if (!paso([] {
                AccesoDatos& a = gAccesoDatos();
                // Replaces the value read from "@UsuarioLogeado" with the user the connection
                // really holds, which may have been typed in the login prompt.
                gUsuarioLogeado = a.NombreUsuario();
                a.Conex().setCommandTimeout(gTimeOut);
                a.Conex().setIsolationLevel(kLeerSinConfirmar);
            }))
            return;
    }

    // Without a base name the lookup component and the configuration are left unprepared, but the
    // access is still logged.
    if (!gAccesoDatos().NombreBase().isEmpty() && !paso([&] { prepararConsultas(carpeta); })) return;
    if (!paso([] { RegistrarAcceso(QString()); })) return;
    gCartel().CartelCerrar();
}

void ConectarEstadisticas() {
    // Set first, so that the default holds whenever the statistics connection or its "TimeOut"
    // value cannot be had.
    gTimeOut = 90;
    AccesoDatos& estadisticas = gAccesoEstadisticas();
    // An open connection is closed before its server, base and user are changed below.
    PasoOpcional([&] {
        if (estadisticas.Conectado()) estadisticas.Conex().Close();
    });
    PasoOpcional([&] {
        AccesoDatos& principal = gAccesoDatos();
        // Engine and server are copied from the main connection, so that one must be set up first.
        // The base name is fixed, and the user and password come from the settings.
        estadisticas.setMotor(principal.MotorActual());
        estadisticas.setNombreServidor(principal.NombreServidor());
        estadisticas.setNombreBase(QStringLiteral("QV_ESTADISTICAS"));
        estadisticas.setNombreUsuario(Ajustes::valor(QStringLiteral("UsuarioEstadisticas")));
        estadisticas.setClaveUsuario(Ajustes::valor(QStringLiteral("ClaveEstadisticas")));
    });
    PasoOpcional([&] { estadisticas.Conectar(false, 3, QString(), true, false); });
    if (estadisticas.Conectado()) {
        PasoOpcional([&] { estadisticas.Conex().setDefaultDatabase(QStringLiteral("QV_ESTADISTICAS")); });
        PasoOpcional([] {
            QString aux;
            // When the conversion fails, the assignment never happens and 90 stays. Text without a
            // leading number gives 0.
            gTimeOut = vb::CInt(vb::Val(CfgQV(QStringLiteral("TimeOut"), aux)));
        });
        // A zero, whether stored or read from a blank value, is written back as 0, while the run
        // itself works with 90 through the last line of this function. With "120" stored, nothing
        // is written and the time-out is 120 seconds.
        PasoOpcional([] {
            if (gTimeOut == 0)
                GrabaCfgQV(QStringLiteral("TimeOut"), 0, QString(), false, QStringLiteral("BaseDeDatos"), true);
        });
    }
    if (gTimeOut == 0) gTimeOut = 90;
}

void FinalizarSistema() {
    // Goes before the releases: a data-access instance made after liberarAccesoDatos would be a
    // new, unconnected one.
    RegistrarEgreso();
    liberarArchivoIni();
    liberarConversor();
    liberarCartel();
    liberarAccesoDatos();
    liberarSistema();
    liberarComponenteRuta();
    liberarCamposForm();
    liberarPlanilla();
}
