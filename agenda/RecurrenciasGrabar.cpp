// The schedule window's save and delete: one transaction on the main
// connection; a refusal rolls everything back and leaves the window loaded
// with the user's input.

#include "agenda/FilaRecurrencia.h"
#include "agenda/FrmQz_Recurrencias.h"

#include "core/ErroresGrabacion.h"
#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QRadioButton>

namespace {
// Turns a failed command into an exception, so that one catch in GrabarRecurrencia can roll back.
// It carries the connection's first error or, when the list is empty, number 3246 with the SQL
// text as its description.
void comando(AccesoDatos& acceso, const QString& sql) {
    if (acceso.EjecutarComando(sql)) return;
    const Errores& errores = acceso.Conex().Errors();
    throw vb::ErrorVB(errores.Count() ? errores.Item(0).NativeError : 3246,
                      errores.Count() ? errores.Item(0).Description : sql);
}
}  // namespace

void FrmQz_Recurrencias::GrabarRecurrencia() {
    AccesoDatos& acceso = gAccesoDatos();
    // Starts true so that even a failed BEGIN reaches the message below. It turns false right
    // after each COMMIT, because from then on there is nothing to roll back.
    bool enTransaccion = true;
    try {
        comando(acceso, QStringLiteral("BEGIN TRANSACTION"));
        // Either of the other two modes wins over ModoBorrar, so a leftover delete flag cannot
        // turn a new or changed schedule into a delete.
        const bool borrar = !ModoNuevo && !ModoModificar && ModoBorrar;
        if (borrar) {
            BorrarRecurrencia(acceso, IdComprobanteActual);
            comando(acceso, QStringLiteral("COMMIT TRANSACTION"));
            enTransaccion = false;
            Inicializa();
            return;
        }
        AsignarCamposRecurrencia();
        comando(acceso, QStringLiteral("COMMIT TRANSACTION"));
        enTransaccion = false;
        if (!ModoNuevo && !ModoModificar) return;
        // The schedule is already committed here; only the recordset is left to close. An answer
        // of 4 tries again, and any other gives up without undoing the save.
        for (;;) {
            try {
                acceso.CerrarRecordset(rsComprobante);
                return;
            } catch (const vb::ErrorVB& e) {
                if (AnalizarErrorGrabacion(e, QString()) != 4) return;
            }
        }
    } catch (const vb::ErrorVB& e) {
        gConversor().PunteroMouse(0);
        ErrorValidacion = true;
        // An error after the COMMIT sets ErrorValidacion but shows no message here and rolls
        // nothing back.
        if (!enTransaccion) return;
        // Run directly and not through comando, which would throw out of this handler if the
        // rollback failed too.
        acceso.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
        // A failed delete must not turn the next GRABAR into another delete.
        ModoBorrar = false;
        Mensajes::MsgBox(e.Description, Estilo::vbInformation, QStringLiteral("Aviso al operador"));
    }
}

void FrmQz_Recurrencias::AsignarCamposRecurrencia() {
    const Conversor& conversor = gConversor();
    FilaRecurrencia f;
    // The account comes from the loaded order's recordset, not from a box, so rsComprobante must
    // still be open on that order; GrabarRecurrencia closes it only after this method.
    f.cuenta = conversor.SinNulo(rsComprobante.valor(QStringLiteral("CUENTA")));
    f.codigoMant = conversor.AjustarCodigo(caja(QStringLiteral("Codigo"))->text(), 25);
    f.idComprobante = IdComprobanteActual;
    // The yearly letter is also the fallback: A is written whenever none of the first three
    // options is checked.
    f.frecuencia = optDiaria->isChecked()    ? QStringLiteral("D")
                   : optSemanal->isChecked() ? QStringLiteral("S")
                   : optMensual->isChecked() ? QStringLiteral("M")
                                             : QStringLiteral("A");
    // Interval, date and repetitions travel as trimmed text, without conversion here. The interval
    // is empty when working days were chosen.
    f.cada = caja(QStringLiteral("Cada"))->text().trimmed();
    f.fechaInicio = caja(QStringLiteral("Fecha_Inicio"))->text().trimmed();
    f.soloDiasLaborables = optDiasLaborables->isChecked();
    f.totalRepeticiones = caja(QStringLiteral("Repeticiones"))->text().trimmed();
    f.usuariosNoFin = caja(QStringLiteral("Usuarios_No_Fin"))->text().trimmed();
    f.usuariosSiFin = caja(QStringLiteral("Usuarios_Si_Fin"))->text().trimmed();
    // Writes on the same connection on which GrabarRecurrencia opened the transaction, so these
    // changes are committed or rolled back with it.
    EscribirRecurrencia(gAccesoDatos(), f, SinRecurrencia);
}
