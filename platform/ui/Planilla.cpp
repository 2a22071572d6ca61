/*
 * Checks the view's name and the connection, then shows a paged SELECT over the view in a modal
 * window.
 */
#include "platform/ui/Planilla.h"

#include "platform/db/NombreSql.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/OrigenSql.h"
#include "platform/ui/VentanaPlanilla.h"
#include "platform/vb.h"

void Planilla::MostrarVista(const QString& vista, const QString&, const QString& titulo, const QString& filtro) {
    const QString nombre = vista.trimmed();
    // The name is joined into the SQL text, where no bound parameter can stand, so it must pass as
    // a name first.
    if (!esNombreSql(nombre))
        throw vb::ErrorVB(50000, QStringLiteral("Nombre de vista no válido: «%1».").arg(vista), QStringLiteral("Planilla"));
    if (!conexion_) throw vb::ErrorVB(91, QStringLiteral("La planilla no tiene conexión."), QStringLiteral("Planilla"));
    ModeloConsulta modelo(std::make_unique<OrigenSql>(conexion_(), QStringLiteral("SELECT * FROM ") + nombre, filtro));
    VentanaPlanilla ventana(&modelo, titulo.isEmpty() ? nombre : titulo);
    Mensajes::MostrarModal(&ventana);
}
