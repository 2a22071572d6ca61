/*
 * Keeps the objects and values that the rest of the program shares for a whole run. Each accessor
 * forwards to the obtener of its own file-local holder, which builds the object if it is empty,
 * and the matching release function empties that same holder. The two data-access holders are
 * separate objects, so releasing the main one leaves the statistics one alone. The variables at
 * the end are plain storage, written by start-up, the configuration load and the dialogs.
 */
#include "core/Globales.h"

#include "platform/ArchivoIni.h"
#include "platform/ComponenteRuta.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ConexionFuente.h"
#include "platform/ui/Conversor.h"

#include <memory>

namespace {
// One shared instance, made when used while empty.
template <class T>
class Compartido {
public:
    T& obtener() {
        // T is built here with its default constructor, so its full definition must be included
        // above; the header's forward declarations are not enough.
        if (!instancia_) instancia_ = std::make_unique<T>();
        return *instancia_;
    }
    void liberar() { instancia_.reset(); }

private:
    std::unique_ptr<T> instancia_;
};

Compartido<AccesoDatos> accesoDatos;
Compartido<AccesoDatos> accesoEstadisticas;
Compartido<Conversor> conversor;
Compartido<Sistema> sistema;
Compartido<ArchivoIni> archivoIni;
Compartido<ComponenteRuta> componenteRuta;
Compartido<ConexionFuente> cnnMapas;
}  // namespace

AccesoDatos& gAccesoDatos() { return accesoDatos.obtener(); }
AccesoDatos& gAccesoEstadisticas() { return accesoEstadisticas.obtener(); }
Conversor& gConversor() { return conversor.obtener(); }
Sistema& gSistema() { return sistema.obtener(); }
ArchivoIni& gArchivoIni() { return archivoIni.obtener(); }
ComponenteRuta& gComponenteRuta() { return componenteRuta.obtener(); }
ConexionFuente& gCnnMapas() { return cnnMapas.obtener(); }

void liberarAccesoDatos() { accesoDatos.liberar(); }
void liberarAccesoEstadisticas() { accesoEstadisticas.liberar(); }
void liberarConversor() { conversor.liberar(); }
void liberarSistema() { sistema.liberar(); }
void liberarArchivoIni() { archivoIni.liberar(); }
void liberarComponenteRuta() { componenteRuta.liberar(); }
void liberarCnnMapas() { cnnMapas.liberar(); }

QString gUsuarioLogeado;
QString gParametroAdicional;
QString gMenu;
QString gCaja;
QString gSeccionIni;
int gEstiloBarra = 0;
// Holds 90 until ConectarEstadisticas sets it; as a qint16 it cannot exceed 32767.
qint16 gTimeOut = 90;
QString gTablaConfiguracion;
QString gCantidadDecimales;
bool gUtilizarFechaDia = false;
QString gUnidadNegocio;
long gIdAcceso = 0;
QString gFechaElegida;
