/*
 * Creates the lookup-definitions file with a built-in set of records when it does not exist yet.
 * All records are first built in memory and then written through QSaveFile, so the target name
 * appears only once the content is complete.
 */
#include "core/ConsultasDefault.h"

#include "core/InstanciaConsultas.h"
#include "core/Recorte.h"
#include "platform/ui/Consultas.h"
#include "platform/Texto1252.h"
#include "platform/vb.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// One record: the title, fields and extra text trimmed, the table as given,
// each padded with blanks to its width.
QByteArray registroConsulta(const QString& titulo, const QString& tabla, const QString& campos,
                            const QString& extra) {
    // The widths add up to 100 + 100 + 500 + 500 + 2 = 1202 bytes. Readers find fields by offset,
    // so changing a width or the order breaks existing files.
    return texto1252::registroFijo({{SinBlancos(titulo), 100},
                                    {tabla, 100},
                                    {SinBlancos(campos), 500},
                                    {SinBlancos(extra), 500},
                                    {QStringLiteral("\r\n"), 2}});
}
}  // namespace

void CrearConsultasDefault() {
    struct Defecto {
        const char* titulo;
        const char* tabla;
        const char* campos;
    };
    static const Defecto defectos[] = {
        {"ARTICULOS", "V_MA_PRODUCTOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
        {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
        {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
        {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
        {"TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea| "},
        {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
        {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
    };
    const QString ruta = gConsultas().ArchivoConsultas();
    if (QFileInfo::exists(ruta)) return;
    QByteArray todo;
    for (const Defecto& d : defectos) {
        // The extra text is empty for every default, which leaves its 500 bytes as blanks.
        todo += registroConsulta(QLatin1String(d.titulo), QLatin1String(d.tabla), QLatin1String(d.campos), QString());
    }
    QSaveFile archivo(ruta);
    // The order is needed: QSaveFile writes to a temporary file, and only commit puts it in place.
    // A failed open or a short write skips commit, so nothing appears under the final name. The
    // eleven records make 13222 bytes.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(todo) != todo.size() || !archivo.commit()) {
        throw vb::ErrorVB(75, QStringLiteral("Error de acceso a la ruta o al archivo: %1").arg(ruta));
    }
}
