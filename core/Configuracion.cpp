/*
 * Reads and writes key/value settings, with one shared reader and one shared writer that receive
 * the connection to use. The public functions choose the main or the statistics connection and the
 * trimming rules. Reading runs as three guarded steps (open, fetch, close), each of which can show
 * an error box, whereas writing reports failure only through its result. Both get the table name
 * from tablaConfiguracion, which fills in the global when it is blank.
 */
#include "core/Configuracion.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"

namespace {
constexpr long kObjetoCerrado = 3704;  // ADO: operation not allowed on a closed object

QString tablaConfiguracion() {
    if (gTablaConfiguracion.trimmed().isEmpty()) gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    return gTablaConfiguracion;
}

QString leerClave(AccesoDatos& acceso, const QString& clave, QString& valorAux, const QString& rutina) {
    QString resultado;
    Recordset rs;
    // Used when the user has already chosen to give up; a second error while closing is swallowed
    // so that no further box appears.
    const auto cerrar = [&] {
        try {
            acceso.CerrarRecordset(rs);
        } catch (const vb::ErrorVB&) {
        }
    };
    const QString sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + tablaConfiguracion() +
                        QStringLiteral(" with(nolock)  WHERE CLAVE = ") + acceso.ValorSQL(clave.trimmed(), "'");

    // Retry and Ignore are handled inside PasoVigilado; only Salir ends the read here.
    if (PasoVigilado(rutina, [&] { acceso.AbrirConsulta(sql, rs); }) == FinPaso::Salir) {
        cerrar();
        return QString();
    }
    const FinPaso lectura = PasoVigilado(rutina, [&] {
        // After an ignored failure to open, the recordset may still be closed. Throwing inside the
        // step sends that case through the same error box instead of reading from it.
        if (!rs.Abierto()) throw vb::ErrorVB(kObjetoCerrado, QStringLiteral("La consulta no está abierta"));
        // Right after opening, BOF holds only when the query gave no rows.
        if (rs.BOF()) {
            resultado = QStringLiteral(" ");
            valorAux.clear();
        } else {
            resultado = gConversor().SinNulo(rs.valor(QStringLiteral("Valor")));
            valorAux = gConversor().SinNulo(rs.valor(QStringLiteral("ValorAux")));
        }
    });
    if (lectura == FinPaso::Salir) {
        cerrar();
        return QString();
    }
    // Giving up at this step discards a value that was already read, though valorAux has been set
    // by then.
    if (PasoVigilado(rutina, [&] { acceso.CerrarRecordset(rs); }) == FinPaso::Salir) return QString();
    return resultado;
}

bool grabarClave(AccesoDatos& acceso, const QString& clave, const QVariant& valor, const QString& valorAux,
                 bool politicaNegocio, const QString& grupo, bool recortarValor, bool recortarAux) {
    try {
        const QString tabla = tablaConfiguracion();
        QString texto = gConversor().SinNulo(valor);
        if (recortarValor) texto = texto.trimmed();
        struct Par { QString columna, literal; };
        // One list of column and literal pairs feeds both the UPDATE and the INSERT, so a column
        // added here reaches both statements in matching order.
        QList<Par> pares{
            {QStringLiteral("Grupo"), acceso.ValorSQL(grupo, "'")},
            {QStringLiteral("Clave"), acceso.ValorSQL(clave.trimmed().toUpper(), "'")},
            {QStringLiteral("Valor"), acceso.ValorSQL(texto, "'")},
            {QStringLiteral("PoliticaNegocio"), acceso.ValorSQL(politicaNegocio ? 1 : 0, "@")},
        };
        // Leaving the pair out keeps the stored text on an UPDATE, so an auxiliary value cannot be
        // cleared by passing an empty one.
        if (!valorAux.isEmpty()) {
            pares.append({QStringLiteral("ValorAux"), acceso.ValorSQL(recortarAux ? valorAux.trimmed() : valorAux, "'")});
        }
        QStringList asignaciones, columnas, literales;
        for (const Par& p : pares) {
            asignaciones << p.columna + QStringLiteral(" = ") + p.literal;
            columnas << p.columna;
            literales << p.literal;
        }
        // The row is looked for by the key as given; it is stored trimmed and in upper case.
        long filas = 0;
        if (!acceso.EjecutarComando(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") +
                                        asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CLAVE = ") +
                                        acceso.ValorSQL(clave, "'"),
                                    &filas)) {
            return false;
        }
        // The row count decides between the statements: one or more rows changed means done, zero
        // means the key has no row yet and the INSERT follows.
        if (filas > 0) return true;
        return acceso.EjecutarComando(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                      columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                      literales.join(QStringLiteral(", ")) + QStringLiteral(")"));
    } catch (const vb::ErrorVB&) {
        // Errors raised while building or running the statements become a plain false, like a
        // command that reports failure itself.
        return false;
    }
}
}  // namespace

QString Cfg(const QString& clave, QString& valorAux) {
    if (!gAccesoDatos().Conectado()) return QString();
    return leerClave(gAccesoDatos(), clave, valorAux, QStringLiteral("Cfg"));
}

QString CfgQV(const QString& clave, QString& valorAux) {
    return leerClave(gAccesoEstadisticas(), clave, valorAux, QStringLiteral("CfgQV"));
}

bool GrabaDfg(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
              const QString& grupo, bool recortar) {
    // Here `recortar` governs both values; the statistics variant below applies it to `valor`
    // alone.
    return grabarClave(gAccesoDatos(), clave, valor, valorAux, politicaNegocio, grupo, recortar, recortar);
}

bool GrabaCfgQV(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
                const QString& grupo, bool recortar) {
    return grabarClave(gAccesoEstadisticas(), clave, valor, valorAux, politicaNegocio, grupo, recortar, true);
}
