/*
 * Reports a trapped error in a modal box, appends a line about it to the error log and turns the
 * user's answer into a decision for the caller. The two step runners call their step in a loop,
 * hand a caught vb::ErrorVB to the report and then repeat the step or return how it ended.
 * Passwords are hidden in the message before it reaches the box or the log. Exceptions of other
 * types pass through the runners uncaught.
 */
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
    // An answer without a word here, such as OK, leaves the log line ending right after "Respondió
    // : ".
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
    // The dash belongs to the routine part, so the title shows none when no routine is given. The
    // log line trims this part: routine X is logged as "Rutina: - X".
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = SinClaves(origenDe(error)) + parteRutina + QStringLiteral(" Aviso al operador!!! - 2 ");

    const int respuesta = Mensajes::MsgBox(texto, botones, titulo);

    // Read after the modal box closes, so the stamp is the moment of the answer, not of the error.
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString linea = FormatearSello(ahora, QStringLiteral("mm-dd-yyyy")) + QLatin1Char(' ') +
                          FormatearSello(ahora, QStringLiteral("hh:mm:ss")) + QStringLiteral(" Rutina: ") +
                          parteRutina.trimmed() + QStringLiteral(" Mensaje ") + texto.trimmed() +
                          QStringLiteral(" Respondió : ") + palabraRespuesta(respuesta);
    // A log that cannot be written loses the line; the answer stands.
    texto1252::agregarLinea(RutaLogErrores(), linea);
    return respuesta;
}

FinPaso PasoVigilado(const QString& rutina, const std::function<void()>& paso) {
    for (;;) {
        try {
            paso();
            return FinPaso::Hecho;
        } catch (const vb::ErrorVB& e) {
            const int respuesta = MensajeError(e, kBotonesError, rutina);
            // Retry runs the whole step from its start, so a step must bear being repeated. The
            // answer 0, given for error number 0, ends as Salir.
            if (respuesta == Respuesta::vbRetry) continue;
            return respuesta == Respuesta::vbIgnore ? FinPaso::Ignorado : FinPaso::Salir;
        }
    }
}

FinPaso PasoAdo(const std::function<void()>& paso, const std::function<void()>& alAbierto) {
    for (;;) {
        try {
            paso();
            return FinPaso::Hecho;
        } catch (const vb::ErrorVB& e) {
            if (e.Number == errfuente::ObjetoCerrado) return FinPaso::Ignorado;
            if (e.Number == errfuente::ObjetoAbierto) {
                // Runs inside the handler, so an error raised by alAbierto leaves PasoAdo. The
                // step then repeats without asking the user for as long as 3705 comes back.
                alAbierto();
                continue;
            }
            const int respuesta = MensajeError(e, kBotonesError);
            if (respuesta == Respuesta::vbRetry) continue;
            return respuesta == Respuesta::vbIgnore ? FinPaso::Ignorado : FinPaso::Salir;
        }
    }
}
