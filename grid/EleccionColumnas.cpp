// The user's column choice made the grid's select list.

#include "core/Globales.h"
#include "grid/DescubrirCampos.h"
#include "grid/MotorGrilla.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/Recordset.h"
#include "platform/vb.h"

std::optional<vb::ErrorVB> MotorGrilla::AplicarEleccion(const QString& elegidos, const QString& ordinales,
                                                        const QString& ordenados, bool guardar) {
    // Nothing ticked is no choice: every column of the grid's query, as before
    // any choice, and so saved for the next load.
    ListasElegidas l;
    if (!elegidos.trimmed().isEmpty()) {
        QString lista = elegidos;
        QVector<Columna> campos;
        Recordset rs;
        try {
            e_.Equivalencias.ExpandirAlias(lista);
            acceso().AbrirConsulta(QStringLiteral("SELECT TOP 1 ") + lista + QStringLiteral(" FROM ") + e_.TablaOrigen, rs,
                                   0, 1);
            if (!rs.Abierto()) throw vb::ErrorVB(3704, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
            campos = rs.columnas();
        } catch (const vb::ErrorVB& error) {
            // Columns that cannot be probed would leave the grid with the key alone.
            return error;
        }
        try {
            acceso().CerrarRecordset(rs);
        } catch (const vb::ErrorVB&) {
        }
        l = ListasDeEleccion(campos, e_.PrimaryKey, e_.FormatDate);
    }
    e_.CamposSel = l.CamposSel;
    e_.ListaCamposSel = l.ListaCamposSel;
    e_.OrdinalSel = ordinales;
    e_.Campos = ordenados;
    const auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::ErrorVB&) {
        }
    };
    paso([&] { CargarCampos(); });
    if (guardar) paso([&] { GrabaCampos(); });
    e_.OrdenSent = 0;
    CargarGrid();
    return std::nullopt;
}
