/*
 * Writes and deletes a work order's schedule row with parameterised statements.
 * EscribirRecurrencia builds one list of fifteen column values and puts the order's id where the
 * INSERT or UPDATE text expects it; BorrarRecurrencia needs just the id. Both go through ejecutar,
 * which turns a refused command into a vb::ErrorVB. Neither opens a transaction.
 */
#include "agenda/FilaRecurrencia.h"

#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"

#include <QVector>

namespace {
// A blank box stores Null, never an empty text.
QVariant nuloSiVacio(const QString& texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed()); }

// The start date as the box shows it: a day-first date goes in as a date, so
// every engine stores it as one; any other text goes in unchanged and the
// database decides.
QVariant fecha(const QString& texto) {
    const QString t = texto.trimmed();
    if (vb::IsDate(t)) return vb::CDate(t);
    return t;
}

[[noreturn]] void levantarPrimerError(AccesoDatos& acceso, const QString& porDefecto) {
    // The connection's first error is raised with its native number; 3021 and porDefecto serve
    // when the command failed but left no error there.
    const Errores& errores = acceso.Conex().Errors();
    if (errores.Count() > 0) throw vb::ErrorVB(errores.Item(0).NativeError, errores.Item(0).Description, QStringLiteral("v_qz_recurrencias"));
    throw vb::ErrorVB(3021, porDefecto, QStringLiteral("v_qz_recurrencias"));
}

void ejecutar(AccesoDatos& acceso, const QString& sql, const QVector<QVariant>& valores, long* filas = nullptr) {
    // The count comes back through filas, which the UPDATE alone asks for.
    if (!acceso.EjecutarComando(sql, valores, filas))
        levantarPrimerError(acceso, QStringLiteral("No se pudo grabar la recurrencia."));
}
}  // namespace

void EscribirRecurrencia(AccesoDatos& acceso, const FilaRecurrencia& f, bool nueva) {
    // The values are bound by position, so this order must match both column lists below; a new
    // column needs a place here and a question mark in each statement.
    const QVector<QVariant> columnas = {f.cuenta,
                                        f.codigoMant,
                                        QStringLiteral("F"),
                                        f.frecuencia,
                                        nuloSiVacio(f.cada),
                                        fecha(f.fechaInicio),
                                        0,
                                        f.soloDiasLaborables,
                                        0,
                                        nuloSiVacio(f.totalRepeticiones),
                                        QVariant(),
                                        false,
                                        QVariant(),
                                        nuloSiVacio(f.usuariosNoFin),
                                        nuloSiVacio(f.usuariosSiFin)};
    if (nueva) {
        QVector<QVariant> valores = columnas;
        // The INSERT names IdComprobante third, so the id goes in at index 2 and moves "F" to 3:
        // fifteen values become sixteen for sixteen marks.
        valores.insert(2, f.idComprobante);
        ejecutar(acceso,
                 QStringLiteral("INSERT INTO v_qz_recurrencias (cuenta, CodigoMant, IdComprobante, Medidas, frecuencia, "
                                "cada, fecha_inicio, km_inicial, solodiaslaborables, repeticiones, total_repeticiones, "
                                "total_kilometros, finalizado, actualizado, usuarios_no_fin, usuarios_si_fin) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
        return;
    }
    QVector<QVariant> valores = columnas;
    // In the UPDATE the id belongs to the WHERE, the last mark.
    valores.append(f.idComprobante);
    long filas = 0;
    ejecutar(acceso,
             QStringLiteral("UPDATE v_qz_recurrencias SET cuenta = ?, CodigoMant = ?, Medidas = ?, frecuencia = ?, "
                            "cada = ?, fecha_inicio = ?, km_inicial = ?, solodiaslaborables = ?, repeticiones = ?, "
                            "total_repeticiones = ?, total_kilometros = ?, finalizado = ?, actualizado = ?, "
                            "usuarios_no_fin = ?, usuarios_si_fin = ? WHERE idcomprobante = ?"),
             valores, &filas);
    if (filas == 0)
        throw vb::ErrorVB(3021, QStringLiteral("La recurrencia de la orden de trabajo %1 ya no existe: otro usuario la borró.")
                                    .arg(f.idComprobante),
                          QStringLiteral("v_qz_recurrencias"));
}

void BorrarRecurrencia(AccesoDatos& acceso, const QString& idComprobante) {
    // No row count is asked for, so deleting a schedule that does not exist passes as success.
    ejecutar(acceso, QStringLiteral("DELETE FROM v_qz_recurrencias WHERE idcomprobante = ?"), {idComprobante});
}
