/*
 * Builds the list of equipment in repair and closes a repair out against the database. The calls
 * depend on order: OtDelEquipo has to read the work order before SacarDeReparacion blanks it, and
 * RecalcularReparado finds the equipment only once its Reparacion mark is 0 or Null. Statements
 * assembled as text pass their values through literal, while the recalculation's query binds its
 * code.
 */
#include "tracking/CierreReparacion.h"

#include "core/FechaServidor.h"
#include "core/Globales.h"
#include "core/Sellos.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"
#include "tracking/V_MA_MANT.h"

namespace {

QString literal(const QString& texto) { return gAccesoDatos().ValorSQL(texto, QStringLiteral("'")); }

// Trimmed before fitting, so blanks typed around a code do not count towards the 25 characters.
QString codigo25(const QString& codigo) { return gConversor().AjustarCodigo(codigo.trimmed(), 25); }

}  // namespace

// The repair condition is always present and the filters only narrow it: two blank filters leave
// just "Reparacion = 1".
QString SentenciaReparaciones(const QString& equipo, const QString& ot) {
    QString condicion = QStringLiteral("Reparacion = 1");
    if (!equipo.trimmed().isEmpty()) condicion += QStringLiteral(" AND Codigo = ") + literal(codigo25(equipo));
    if (!ot.trimmed().isEmpty()) condicion += QStringLiteral(" AND OtReparacion = ") + literal(ot.trimmed());
    return QStringLiteral("SELECT NombreCuenta, Localidad, Codigo AS NroEquipo, Modelo, TipoAceite, HsActuales, "
                          "FhUltimoMantenimiento, OTReparacion FROM VT_MANTENIMIENTOS_PRO WHERE ") +
           condicion;
}

QString SacarDeReparacion(const QString& codigo, const QString& ot) {
    AccesoDatos& ad = gAccesoDatos();
    // The four values go into one arg call, which replaces the markers in a single pass; chained
    // calls would also replace a "%2" that came inside a value.
    const QString lote =
        QStringLiteral("BEGIN TRANSACTION\r\n"
                       "UPDATE V_MA_MANTENIMIENTOS SET Reparacion = 0, OTReparacion = '', FhUltimoMantenimiento = %1 "
                       "WHERE Codigo = %2\r\n"
                       "UPDATE V_MV_CPTE SET FINALIZADA = 1, FechaFinalizacion = %3 WHERE TC = 'OT' AND "
                       "IDCOMPROBANTE = %4")
            .arg(literal(vb::TextoFecha(FechaServidor())), literal(codigo25(codigo)), literal(SelloAhora()),
                 literal(ot.trimmed()));
    // The commit is sent only when the batch succeeded. A failed batch and a failed commit both
    // fall through to the rollback, which has to run on the connection that opened the
    // transaction.
    if (ad.EjecutarComando(lote)) {
        if (ad.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) return QString();
    }
    // The description is kept before the rollback clears the error list.
    const QString error = ad.Conex().Errors().Count() > 0 ? ad.Conex().Errors().Item(0).Description : QString();
    ad.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION"));
    // The fallback text matters because the caller takes an empty result as success.
    return error.isEmpty() ? QStringLiteral("No se pudo sacar el equipo de reparación.") : error;
}

QString OtDelEquipo(const QString& codigo) {
    return gAccesoDatos()
        .ObtenerCampo(QStringLiteral("V_MA_MANTENIMIENTOS"), codigo25(codigo), QStringLiteral("OTReparacion"),
                      QStringLiteral("Codigo"))
        .trimmed();
}

bool RecalcularReparado(const QString& codigo) {
    Recordset rs;
    gAccesoDatos().AbrirConsulta(
        QStringLiteral("SELECT Codigo, HsActuales, TUltMantenimiento FROM V_MA_MANTENIMIENTOS WHERE "
                       "(Reparacion = 0 OR Reparacion IS NULL) AND LTRIM(Codigo) = ?"),
        {codigo.trimmed()}, rs);
    if (rs.EOF()) return false;
    const QString codigoFila = gConversor().SinNulo(rs.valor("Codigo")).trimmed();
    // Without a code or with a counter of 0 or less nothing is calculated, and false tells the
    // caller so.
    if (codigoFila.isEmpty() || gConversor().ANumero(gConversor().SinNulo(rs.valor("HsActuales"))) <= 0) return false;
    CalcularProximoMantenimiento(codigoFila, gConversor().SinNulo(rs.valor("TUltMantenimiento")).trimmed(), true,
                                 QString(), QString(), QString());
    return true;
}
