/*
 * Builds the agenda's two SELECTs as text with "?" marks, next to the list of values for them. The
 * marks are positional, so each value must be appended in the order in which its mark appears in
 * the statement. Both queries get their date bounds from agregarRango and differ in the column
 * tested and in what a blank to-date means. Nothing is executed here.
 */
#include "tracking/ConsultasAgenda.h"

#include "core/Globales.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

namespace {

// A bound's day: blank is `vacio`, a text that is no date gives none.
std::optional<QDate> dia(const QString& texto, const QDate& vacio) {
    if (texto.trimmed().isEmpty()) return vacio;
    const QDateTime f = vb::LeerFecha(texto.trimmed());
    // An unreadable date differs from a blank one: it yields no day, and the caller then leaves
    // that bound out.
    if (!f.isValid()) return std::nullopt;
    return f.date();
}

// Adds up to two terms, each with its value. The to-date ends at 23:59:59 so that its whole day
// counts: with both bounds equal to today, the range runs from 00:00:00 to 23:59:59 of today.
void agregarRango(ConsultaAgenda& c, QStringList& terminos, const QString& columna, const FiltrosAgenda& f,
                  const QDate& hoy, const QDate& hastaVacio) {
    if (const auto d = dia(f.desde, hoy)) {
        terminos << columna + QStringLiteral(" >= ?");
        c.parametros << QDateTime(*d, QTime(0, 0));
    }
    if (const auto h = dia(f.hasta, hastaVacio)) {
        terminos << columna + QStringLiteral(" <= ?");
        c.parametros << QDateTime(*h, QTime(23, 59, 59));
    }
}

}  // namespace

ConsultaAgenda ConsultaNovedades(const FiltrosAgenda& f, const QDate& hoy) {
    ConsultaAgenda c;
    QStringList personas;
    // Each person takes two marks and so two values: for A and B the values are A, A, B, B.
    for (const QString& p : f.personas) {
        personas << QStringLiteral("n.PARA = ? OR n.USUARIO = ?");
        c.parametros << p << p;
    }
    // The parentheses are needed because AND binds tighter than OR; without them the later terms
    // would restrict only the last person's USUARIO test. This term stands first, as its values
    // were appended first.
    QStringList terminos = {QStringLiteral("(") + personas.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
                            QStringLiteral("n.CodigoMant IS NOT NULL"), QStringLiteral("n.CodigoMant <> ''")};
    agregarRango(c, terminos, QStringLiteral("n.FECHAHORA"), f, hoy, hoy);
    if (!f.cuenta.trimmed().isEmpty()) {
        terminos << QStringLiteral("n.CUENTA = ?");
        c.parametros << f.cuenta.trimmed();
    }
    if (!f.tarea.trimmed().isEmpty()) {
        terminos << QStringLiteral("n.IDTAREA = ?");
        c.parametros << gConversor().AjustarCodigo(f.tarea.trimmed(), 4);
    }
    if (!f.equipo.trimmed().isEmpty()) {
        terminos << QStringLiteral("n.CodigoMant = ?");
        c.parametros << gConversor().AjustarCodigo(f.equipo.trimmed(), 25);
    }
    // One mark per priority: 1 and 3 give "IN (?, ?)". An empty list adds no term, since "IN ()"
    // is not valid SQL.
    if (!f.prioridades.isEmpty()) {
        QStringList marcas;
        for (int p : f.prioridades) {
            marcas << QStringLiteral("?");
            c.parametros << p;
        }
        terminos << QStringLiteral("n.PRIORIDAD IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // The outer joins keep an event whose equipment, account, task or status has no matching
    // record.
    c.sql = QStringLiteral("SELECT n.ID, n.FECHAHORA, n.USUARIO, n.DETALLE, n.PRIORIDAD, n.CodigoEstado, n.Numero, "
                           "n.CodigoMant, m.Descripcion, c.DESCRIPCION AS NombreCuenta, t.DESCRIPCION AS NombreTarea, "
                           "s.DESCRIPCION AS NombreEstado FROM MV_AGENDANOVEDADES n LEFT OUTER JOIN V_MA_MANTENIMIENTOS m "
                           "ON n.CodigoMant = m.CODIGO LEFT OUTER JOIN MA_CUENTAS c ON c.CODIGO = n.CUENTA LEFT OUTER "
                           "JOIN V_TA_TAREAS t ON t.IDTAREA = n.IDTAREA LEFT OUTER JOIN V_TA_STATUS s ON "
                           "s.CODIGOESTADO = n.CodigoEstado WHERE ") +
            terminos.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY n.FECHAHORA");
    return c;
}

ConsultaAgenda ConsultaVencimientos(const FiltrosAgenda& f, const QDate& hoy) {
    ConsultaAgenda c;
    QStringList terminos = {QStringLiteral("m.fhsuspendido IS NULL")};
    // A blank to-date reaches to the end of 2050 here, so services still to come are listed and
    // not just today's.
    agregarRango(c, terminos, QStringLiteral("m.FhProximoMantenimiento"), f, hoy, QDate(2050, 12, 31));
    if (!f.cuenta.trimmed().isEmpty()) {
        terminos << QStringLiteral("m.CUENTA = ?");
        c.parametros << f.cuenta.trimmed();
    }
    c.sql = QStringLiteral("SELECT m.CODIGO, m.Descripcion, m.FhProximoMantenimiento, c.DESCRIPCION AS NombreCuenta "
                           "FROM V_MA_MANTENIMIENTOS m LEFT OUTER JOIN MA_CUENTAS c ON c.CODIGO = m.CUENTA WHERE ") +
            terminos.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY m.FhProximoMantenimiento");
    return c;
}
