#include "core/MensajeError.h"

#include "core/Globales.h"
#include "core/Secretos.h"
#include "core/Sellos.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/db/OrigenFuente.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"

#include <QDateTime>

namespace {
QString palabraRespuesta(int respuesta) {
    switch (respuesta) {
    case Respuesta::vbCancel: return QStringLiteral("Cancelar");
    case Respuesta::vbAbort: return QStringLiteral("Abortar");
    case Respuesta::vbRetry: return QStringLiteral("Reintentar");
    case Respuesta::vbIgnore: return QStringLiteral("Ignorar");
    case Respuesta::vbYes: return QStringLiteral("Sí");
    case Respuesta::vbNo: return QStringLiteral("No");
    default: return QString();
    }
}

// A runtime error names the program as its source when nothing else did.
QString origenDe(const vb::ErrorVB& error) {
    return error.Source.isEmpty() ? gSistema().NombrePrograma() : error.Source;
}
}  // namespace

QString RutaLogErrores() {
    QString carpeta = qEnvironmentVariable("TEMP").trimmed();
    if (carpeta.isEmpty()) carpeta = gSistema().CarpetaTemporal();
    return gConversor().ConBarra(carpeta) + QStringLiteral("QVERR.LOG");
}

int MensajeError(const vb::ErrorVB& error, int botones, const QString& rutina) {
    if (error.Number == 0) return 0;
    const QString texto = SinClaves(QStringLiteral("Ha ocurrido el Siguiente Error (") +
                                    QString::number(error.Number).trimmed() + QStringLiteral(") ") +
                                    error.Description.trimmed());
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = SinClaves(origenDe(error)) + parteRutina + QStringLiteral(" Aviso al operador!!! - 2 ");

    const int respuesta = Mensajes::MsgBox(texto, botones, titulo);

    const QDateTime ahora = QDateTime::currentDateTime();
    const QString linea = FormatearSello(ahora, QStringLiteral("mm-dd-yyyy")) + QLatin1Char(' ') +
                          FormatearSello(ahora, QStringLiteral("hh:mm:ss")) + QStringLiteral(" Rutina: ") +
                          parteRutina.trimmed() + QStringLiteral(" Mensaje ") + texto.trimmed() +
                          QStringLiteral(" Respondió : ") + palabraRespuesta(respuesta);
    // A log that cannot be written loses the line; the answer stands.
    texto1252::agregarLinea(RutaLogErrores(), linea);
    return respuesta;
}

namespace {
// Runs the step until it passes or the answer of `caja` to its error says otherwise.
FinPaso correrPaso(const std::function<void()>& paso, const std::function<int(const vb::ErrorVB&)>& caja) {
    for (;;) {
        try {
            paso();
            return FinPaso::Hecho;
        } catch (const vb::ErrorVB& e) {
            const int respuesta = caja(e);
            if (respuesta == Respuesta::vbRetry) continue;
            return respuesta == Respuesta::vbIgnore ? FinPaso::Ignorado : FinPaso::Salir;
        }
    }
}
}  // namespace

FinPaso PasoVigilado(const QString& rutina, const std::function<void()>& paso) {
    return correrPaso(paso, [&rutina](const vb::ErrorVB& e) { return MensajeError(e, kBotonesError, rutina); });
}

FinPaso PasoMostrarError(const QString& rutina, const std::function<void()>& paso) {
    return correrPaso(paso, [&rutina](const vb::ErrorVB& e) { return gConversor().MostrarError(e, rutina); });
}

FinPaso PasoAdo(const std::function<void()>& paso, const std::function<void()>& alAbierto) {
    return correrPaso(paso, [&alAbierto](const vb::ErrorVB& e) {
        if (e.Number == errfuente::ObjetoCerrado) return int(Respuesta::vbIgnore);
        if (e.Number == errfuente::ObjetoAbierto) {
            alAbierto();
            return int(Respuesta::vbRetry);
        }
        return MensajeError(e, kBotonesError);
    });
}
