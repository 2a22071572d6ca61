// The maintenance search of the main window (F9, "EJECUTAR") and the map of
// the equipment it listed.

#include "core/FhOcx.h"
#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "maps/FrmMapa.h"
#include "maps/InstanciaMapa.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/BusquedaMantenimiento.h"
#include "tracking/FrmSeguimiento.h"
#include "tracking/MapaEquipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

int FrmSeguimiento::BuscarColumnaGrilla(const QString& campo) const {
    return ColumnaPorEncabezado(*QvDbGrid1->MsFlexGrid, campo);
}

// Each box is found by its field name among txtFieldsNov, and a negative index reads as a blank
// filter.
FiltrosMantenimiento FrmSeguimiento::filtrosMantenimiento() {
    const auto caja = [this](const char* campo) {
        const int i = gCamposForm().BuscarIndiceCampo(QString::fromLatin1(campo), txtFieldsNov);
        return i < 0 ? QString() : txtFieldsNov[i]->text().trimmed();
    };
    FiltrosMantenimiento f;
    f.cuenta = caja("CUENTASN");
    f.codigo = caja("MantenimientoN");
    f.clasificacion = caja("idClasificacion");
    f.aceite = caja("IdAceite");
    f.tipo = CmbTipMP->currentText().trimmed();
    f.desde = FhOcx1->Fh_Desde.trimmed();
    f.hasta = FhOcx1->Fh_Hasta.trimmed();
    if (f.desde.isEmpty() && f.hasta.isEmpty()) {
        FhOcx1->CargarPeriodo(QStringLiteral("Todo"), kDesdeDefecto, kHastaDefecto);
        f.desde = kDesdeDefecto;
        f.hasta = kHastaDefecto;
    } else if (f.desde.isEmpty()) {
        f.desde = kDesdeDefecto;
    } else if (f.hasta.isEmpty()) {
        f.hasta = kHastaDefecto;
    }
    return f;
}

void FrmSeguimiento::CmdCargarMant_Click() {
    // The notice lets events through: a second F9 meanwhile is ignored.
    if (buscando_) return;
    buscando_ = true;
    // Set up after the test above, so an ignored second call cannot clear the flag of the search
    // still running. It clears the flag on each return below.
    const auto fin = qScopeGuard([this] { buscando_ = false; });

    // The recalculation comes before the load, so that the rows listed are read after it. A blank
    // code recalculates every equipment.
    if (chkCalcular->isChecked() && RecalcularMantenimientos(TxtRecalcularCodigo->text().trimmed()) == FinPaso::Salir)
        return;

    AvisoProgreso aviso(QStringLiteral("Cargando.."));
    // Runs one stage under the notice's error handling. Only Salir gives false and ends the
    // search; after any other ending the next stage runs.
    const auto paso = [&aviso](const std::function<void()>& accion) {
        return aviso.paso(QString(), accion) != FinPaso::Salir;
    };
    // Kept outside the stages because one builds it and a later one loads the grid with it.
    QString sql;
    if (!paso([&] { aviso.mostrar(QStringLiteral("Buscando Equipos"), QStringLiteral("Espere por favor"), QStringLiteral("...")); }))
        return;
    if (!paso([&] { sql = SentenciaMantenimientos(filtrosMantenimiento()); })) return;
    if (!paso([&] {
            aviso.mostrar(QStringLiteral("Cargando Equipos"), QStringLiteral("Espere por favor"), QStringLiteral("..."));
            CargarEquipos(*QvDbGrid1, sql);
        }))
        return;
    if (!paso([&] { aviso.mostrar(QStringLiteral("Buscando en Reparacion"), QStringLiteral("Matricula KTR"), QStringLiteral("Abonos")); }))
        return;
    ColorearMantenimientos(*QvDbGrid1->MsFlexGrid, aviso);
}

void FrmSeguimiento::cmdVerMapa_Click() {
    AvisoProgreso aviso(QStringLiteral("Generando Mapa"));
    FrmMapa& mapa = frmMapa();
    if (AgregarEquiposAlMapa(*QvDbGrid1->MsFlexGrid, mapa, aviso) == FinPaso::Salir) return;
    // The notice is closed before the modal call, as it would otherwise live until the map window
    // returned.
    aviso.cerrar();
    Mensajes::MostrarModal(&mapa);
}
