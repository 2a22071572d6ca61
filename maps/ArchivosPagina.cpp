#include "maps/ArchivosPagina.h"

#include "core/MensajeError.h"
#include "core/RutinasArchivo.h"
#include "platform/Texto1252.h"
#include "platform/vb.h"

#include <QFile>

namespace paginas {

void BorrarSiExiste(const QString& ruta) {
    if (ExisteArchivo(ruta) && !QFile::remove(ruta))
        throw vb::ErrorVB(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
}

void EscribirPagina(const QString& ruta, const QStringList& lineas) {
    if (!texto1252::escribirLineas(ruta, lineas))
        throw vb::ErrorVB(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
}

bool PasosVigilados(std::initializer_list<std::function<void()>> pasos) {
    for (const auto& paso : pasos) {
        if (PasoVigilado(QString(), paso) == FinPaso::Salir) return false;
    }
    return true;
}

}  // namespace paginas
