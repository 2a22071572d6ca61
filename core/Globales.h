#pragma once
// The shared component instances and the run values of the core. Each shared
// instance is made on its first use; releasing one drops only the current
// instance, and the next use makes a fresh one (a data-access instance made
// that way is not connected until something connects it). Callers reach an
// instance through its accessor every time and never keep the reference across
// a release.

#include <QString>

class AccesoDatos;
class ArchivoIni;
class ComponenteRuta;
class ConexionFuente;
class Conversor;
class Sistema;

AccesoDatos& gAccesoDatos();          // main database connection
AccesoDatos& gAccesoEstadisticas();   // statistics database connection
Conversor& gConversor();
Sistema& gSistema();
ArchivoIni& gArchivoIni();
ComponenteRuta& gComponenteRuta();
// The connection to the external address file of the map windows. Only the
// address source window opens, closes and releases it; the core never does.
ConexionFuente& gCnnMapas();

void liberarAccesoDatos();
void liberarAccesoEstadisticas();
void liberarConversor();
void liberarSistema();
void liberarArchivoIni();
void liberarComponenteRuta();
void liberarCnnMapas();

// ---- run values, living for the whole run ----
// Set by start-up.
extern QString gUsuarioLogeado;       // the connected database user
extern QString gParametroAdicional;   // "@ParametroAdicional" of the launch string
extern QString gMenu;                 // "@Menu" of the launch string (kept, never read)
extern QString gCaja;                 // "@Caja" of the launch string; "1" without the item
extern QString gSeccionIni;           // INI section of this workstation and user (≤ 50 characters)
extern int gEstiloBarra;              // toolbar style from "FlatToolbars"
extern qint16 gTimeOut;               // command time-out of the main connection, seconds
// Set by the configuration load.
extern QString gTablaConfiguracion;   // table name of the configuration store
extern QString gCantidadDecimales;    // "CantidadDecimales" exactly as read (one blank when missing)
extern bool gUtilizarFechaDia;        // the server date may fall back to "FECHAOPERHASTA"
extern QString gUnidadNegocio;        // the user's business unit; "   1" when the user has none
// Set by the access log.
extern long gIdAcceso;                // id of this run's access-log row
// Set by the date dialog, read right after it closes.
extern QString gFechaElegida;
