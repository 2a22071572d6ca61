#include "core/Globales.h"

#include "platform/ArchivoIni.h"
#include "platform/ComponenteRuta.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CamposForm.h"
#include "platform/db/ConexionFuente.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Planilla.h"

#include <functional>
#include <memory>

namespace {
// One shared instance, made when used while empty and then prepared by `preparar`.
template <class T>
class Compartido {
public:
    explicit Compartido(std::function<void(T&)> preparar = {}) : preparar_(std::move(preparar)) {}
    T& obtener() {
        if (!instancia_) {
            instancia_ = std::make_unique<T>();
            if (preparar_) preparar_(*instancia_);
        }
        return *instancia_;
    }
    void liberar() { instancia_.reset(); }

private:
    std::function<void(T&)> preparar_;
    std::unique_ptr<T> instancia_;
};

// Through the accessor every time: the main instance may be released and made anew.
AccesoDatos& conexionPrincipal() { return gAccesoDatos(); }

Compartido<AccesoDatos> accesoDatos;
Compartido<AccesoDatos> accesoEstadisticas;
Compartido<Conversor> conversor;
Compartido<Sistema> sistema;
Compartido<ArchivoIni> archivoIni;
Compartido<ComponenteRuta> componenteRuta;
Compartido<CamposForm> camposForm([](CamposForm& c) { c.fijarConexion(conexionPrincipal); });
Compartido<Planilla> planilla([](Planilla& p) { p.fijarConexion(conexionPrincipal); });
Compartido<ConexionFuente> cnnMapas;
}  // namespace

AccesoDatos& gAccesoDatos() { return accesoDatos.obtener(); }
AccesoDatos& gAccesoEstadisticas() { return accesoEstadisticas.obtener(); }
Conversor& gConversor() { return conversor.obtener(); }
Sistema& gSistema() { return sistema.obtener(); }
ArchivoIni& gArchivoIni() { return archivoIni.obtener(); }
ComponenteRuta& gComponenteRuta() { return componenteRuta.obtener(); }
CamposForm& gCamposForm() { return camposForm.obtener(); }
Planilla& gPlanilla() { return planilla.obtener(); }
ConexionFuente& gCnnMapas() { return cnnMapas.obtener(); }

void liberarAccesoDatos() { accesoDatos.liberar(); }
void liberarAccesoEstadisticas() { accesoEstadisticas.liberar(); }
void liberarConversor() { conversor.liberar(); }
void liberarSistema() { sistema.liberar(); }
void liberarArchivoIni() { archivoIni.liberar(); }
void liberarComponenteRuta() { componenteRuta.liberar(); }
void liberarCamposForm() { camposForm.liberar(); }
void liberarPlanilla() { planilla.liberar(); }
void liberarCnnMapas() { cnnMapas.liberar(); }

QString gUsuarioLogeado;
QString gParametroAdicional;
QString gMenu;
QString gCaja;
QString gSeccionIni;
int gEstiloBarra = 0;
qint16 gTimeOut = 90;
QString gTablaConfiguracion;
QString gCantidadDecimales;
bool gUtilizarFechaDia = false;
QString gUnidadNegocio;
long gIdAcceso = 0;
QString gFechaElegida;
