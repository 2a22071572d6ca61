// The map window's route page between the origin and destination boxes.

#include "maps/FrmMapa.h"

#include "maps/ArchivosPagina.h"
#include "platform/ui/CajaTexto.h"
#include "maps/PaginaRuta.h"

#include <QCheckBox>

void FrmMapa::CmdGeneraRuta_Click() {
    // The route page traps nothing itself: its failure is the button's step.
    generarPagina(QStringLiteral("GMapsRecorrido.htm"), [this] { GenerarMapaRuta(); });
}

void FrmMapa::GenerarMapaRuta() {
    paginas::Ruta ruta;
    ruta.origen = TxtOrigen_->text();
    ruta.destino = TxtDestino_->text();
    ruta.recorrido = ChkRecorrido_->isChecked();
    ruta.anchoPantalla = AnchoPantalla;
    ruta.altoPantalla = AltoPantalla;
    paginas::EscribirPagina(ArchivoPagina, paginas::PaginaRuta(ruta, AgregarMarcaRegistrada()));
}

QStringList FrmMapa::AgregarMarcaRegistrada() const { return paginas::MarcaRegistrada(); }
