// The main window's toolbar, its drop-down entries and the picture beside the
// agenda filters: the search, the map, the repairs window, a new agenda event,
// the lists, the end of the program and the sibling modules started for the
// equipment selected in the grid.

#include "core/Globales.h"
#include "core/Lanzador.h"
#include "core/PasoOpcional.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/FrmEquiposSinRep.h"
#include "tracking/FrmReparaciones.h"
#include "tracking/FrmSeguimiento.h"

namespace {

// The process id stays local: callers start a module and do not follow it afterwards.
void lanzar(const QString& modulo, QString parametro) {
    qint32 idProceso = 0;
    MenuExes(modulo, parametro, idProceso);
}

QString cuentaDelEquipo(const QString& codigo) {
    return gAccesoDatos().ObtenerCampo(QStringLiteral("V_MA_MANTENIMIENTOS"), codigo, QStringLiteral("CUENTA"),
                                       QStringLiteral("Codigo"));
}

}  // namespace

// Takes a grid of fewer than three columns as having no list in it, which stops the actions that
// need a selected equipment.
bool FrmSeguimiento::grillaCargada() const { return QvDbGrid1->MsFlexGrid->Cols() >= 3; }

QString FrmSeguimiento::equipoSeleccionado() const {
    // Column 0 means the heading was not found. That case and a blank cell both give an empty
    // string, so callers need a single check.
    const int columna = BuscarColumnaGrilla(QStringLiteral("NroEquipo"));
    if (columna == 0) return QString();
    const FlexGrid& g = *QvDbGrid1->MsFlexGrid;
    return g.TextMatrix(g.Row(), columna);
}

// PR, PRV and OTROS have no branch here, so their keys do nothing; their menu entries go to
// TbTareas_ButtonMenuClick.
void FrmSeguimiento::TbTareas_ButtonClick(const QString& Key) {
    const QString clave = Key.toUpper();
    if (clave == QLatin1String("MAPA")) {
        cmdVerMapa_Click();
    } else if (clave == QLatin1String("EJECUTAR")) {
        CmdCargarMant_Click();
    } else if (clave == QLatin1String("REPARACION")) {
        FrmReparaciones::MostrarInstancia();
    } else if (clave == QLatin1String("NOVEDADES")) {
        NuevaNov();
    } else if (clave == QLatin1String("SALIR")) {
        Form_Unload();
    } else if (clave == QLatin1String("MANTENIMIENTOS")) {
        if (!grillaCargada()) return;
        QString codigo;
        // codigo is declared outside the step, so if the step does not complete it is still empty
        // and the next check leaves.
        PasoOpcional([&] { codigo = equipoSeleccionado(); });
        if (codigo.isEmpty()) return;
        PasoOpcional([&] { lanzar(QStringLiteral("shell:v_ma_maquinas @ParametroAdicional=") + codigo, QString()); });
    } else if (clave == QLatin1String("OT")) {
        if (!grillaCargada()) return;
        const QString codigo = equipoSeleccionado();
        if (codigo.isEmpty()) return;
        // The technician is looked up through the logged-in user, matched on UsuarioAsociado.
        const QString tecnico = gAccesoDatos().ObtenerCampo(QStringLiteral("V_TA_TECNICOS"), gUsuarioLogeado,
                                                            QStringLiteral("IdTecnico"), QStringLiteral("UsuarioAsociado"));
        // With equipment A1, technician 7 and account 100 the parameter reads
        // "@Opcion:FrmMvOrdenes| Equipo:A1|Tecnico:7| Cliente:100|".
        lanzar(QStringLiteral("shell:V_MV_ORDENES"), QStringLiteral("@Opcion:FrmMvOrdenes| Equipo:") + codigo +
                                                         QStringLiteral("|Tecnico:") + tecnico +
                                                         QStringLiteral("| Cliente:") + cuentaDelEquipo(codigo) +
                                                         QStringLiteral("|"));
    }
}

void FrmSeguimiento::TbTareas_ButtonMenuClick(const QString& Boton, const QString& Key) {
    const QString padre = Boton.toUpper();
    const QString clave = Key.toUpper();
    // Handled before the grid checks because these entries do not use the selected row; they work
    // even with no list loaded.
    if (padre == QLatin1String("OTROS")) {
        if (clave == QLatin1String("SINREPIN")) {
            // The grid is cleared before the search, and the window is shown only when lista comes
            // back with something in it.
            frmEquiposSinRep().BorrarGrid();
            QString lista;
            EquiposSinRepInt(lista);
            if (!lista.isEmpty()) mostrarSinRepIntegral();
        } else if (clave == QLatin1String("1MPANUAL")) {
            VerEquiposAnual();
        }
        return;
    }
    if (!grillaCargada()) return;
    const QString codigo = equipoSeleccionado();
    if (codigo.isEmpty()) return;
    const QString cuenta = cuentaDelEquipo(codigo);
    // The number sent as TIPICO is the entry's key without its letter R: "R12" gives "12". Every R
    // in the key is removed, in either case.
    const QString numero = QString(Key).remove(QLatin1Char('R'), Qt::CaseInsensitive);
    if (padre == QLatin1String("PR")) {
        // PR and PRV start the same module; the "/costos" suffix in the option is what sets the
        // cost quotation apart.
        lanzar(QStringLiteral("SHELL:V_MV_COTIZA"), QStringLiteral("@Opcion:FrmMvCotiza/costos| TIPICO:") + numero +
                                                        QStringLiteral(" | CLIENTE:") + cuenta + QStringLiteral("|"));
    } else if (padre == QLatin1String("PRV")) {
        lanzar(QStringLiteral("SHELL:V_MV_COTIZA"), QStringLiteral("@Opcion:FrmMvCotiza| TIPICO:") + numero +
                                                        QStringLiteral(" |CLIENTE:") + cuenta + QStringLiteral("|"));
    }
}

void FrmSeguimiento::ImgMant_Click() { lanzar(QStringLiteral("shell:v_ma_maquinas "), QString()); }
