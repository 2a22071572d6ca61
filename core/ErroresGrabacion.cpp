/*
 * Turns a failed save into a message for the user, and logs failed batches. AnalizarErrorGrabacion
 * sorts the failure in three steps: the raised error's own number, then the first native error on
 * the connection, then the general MensajeError box. A result of 0 means there is no abort, retry
 * or ignore answer to act on. GrabarErrorAux works independently of it and absorbs vb::ErrorVB, so
 * a failed log entry does not interrupt the caller with one.
 */
#include "core/ErroresGrabacion.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Secretos.h"
#include "core/Sellos.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"

namespace {
constexpr long kErrorConversionAdo = 3421;
constexpr int kCajaError = Estilo::vbCritical + Estilo::vbOKOnly;

QString mensajeConversion(const QString& campo) {
    return QStringLiteral("Verifique las siguientes opciones: \r\n\r\n"
                          "1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
                          "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\n"
                          "En el campo: ") +
           campo;
}

// Native error 515 with the description X reads «Descripcion del Error: 515 - X».
QString descripcionError(const ErrorAdo& e) {
    return QStringLiteral("Descripcion del Error: ") + QString::number(e.NativeError) + QStringLiteral(" - ") +
           e.Description;
}
}  // namespace

int AnalizarErrorGrabacion(const vb::ErrorVB& error, const QString& campo) {
    // Tested before the connection's list, so this case is decided by the raised error alone and
    // leaves that list untouched.
    if (error.Number == kErrorConversionAdo) {
        Mensajes::MsgBox(mensajeConversion(campo), kCajaError, QStringLiteral("Error en conversion de datos"));
        return 0;
    }
    Errores& errores = gAccesoDatos().Conex().Errors();
    if (errores.Count() > 0) {
        // The first entry decides; later ones are not looked at.
        const ErrorAdo primero = errores.Item(0);
        switch (primero.NativeError) {
        case 1010:
            Mensajes::MsgBox(mensajeConversion(campo), kCajaError, QStringLiteral("Error en conversion de datos "));
            // Emptied once explained, so that a later failure is not judged by this entry.
            errores.Clear();
            return 0;
        case 515:
            Mensajes::MsgBox(SinClaves(descripcionError(primero)), kCajaError,
                             QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            errores.Clear();
            return 0;
        case 2627:
            Mensajes::MsgBox(SinClaves(descripcionError(primero)) +
                                 QStringLiteral("\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal "
                                                "e intente grabar nuevamente"),
                             kCajaError, QStringLiteral("Clave Duplicada"));
            errores.Clear();
            return 0;
        // An unlisted native error keeps its entry and goes on to the general box.
        default:
            break;
        }
    }
    const int respuesta = MensajeError(error, kBotonesError, QStringLiteral("Actualizar Datos"));
    switch (respuesta) {
    case Respuesta::vbAbort:
    case Respuesta::vbRetry:
    case Respuesta::vbIgnore: return respuesta;
    default: return 0;
    }
}

void GrabarErrorAux(const QString& sql, const QString& proceso, long nativo, const QString& descripcion) {
    // Getting the connection and building the values are inside the try as well, so a vb::ErrorVB
    // from either ends in the same silent catch.
    try {
        AccesoDatos& acceso = gAccesoDatos();
        const QString nombre = proceso.isEmpty() ? gSistema().NombrePrograma() : proceso;
        // Same order as the column list of the INSERT below; the two must change together. The
        // description passes through SinClaves before the cut, so the 250 characters are counted
        // on its result.
        const QStringList valores{
            acceso.ValorSQL(nombre, "'"),
            acceso.ValorSQL(SelloAhora(), "'"),
            acceso.ValorSQL(QVariant(qlonglong(nativo)), "@"),
            acceso.ValorSQL(gConversor().Recortar(SinClaves(descripcion), 250), "'"),
            acceso.ValorSQL(SinClaves(sql), "'"),
            acceso.ValorSQL(gSistema().NombrePC(), "'"),
            acceso.ValorSQL(acceso.NombreUsuario(), "'"),
        };
        acceso.EjecutarComando(QStringLiteral("INSERT INTO AUX_ERR (Proceso,fecha,Error,Descripcion,SQL,PC,Usuario) "
                                              "VALUES (") +
                               valores.join(',') + QLatin1Char(')'));
    } catch (const vb::ErrorVB&) {
        // The row is lost; the batch's failure has already been reported.
    }
}
