/*
 * Builds SQL sentences from field and value pairs and runs them as one transaction. AgregarCampo
 * fills a list, ArmarSentencia turns it into an INSERT or UPDATE appended to the caller's
 * sentences, and GActualizarDatoScript joins these into a batch, runs it and then commits or rolls
 * back. The field list is a global shared by its users, so a new sentence must start a new list.
 */
#include "core/Sentencias.h"

#include "core/ErroresGrabacion.h"
#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Secretos.h"
#include "platform/Sistema.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/PalabrasSql.h"
#include "platform/ui/Mensajes.h"

QVector<CampoValor> gCamposValores;

namespace {
const QString kRutinaLote = QStringLiteral("GActualizarDatoScript");

QString rechazoDe(const QVector<CampoValor>& campos) {
    for (const CampoValor& c : campos) {
        if (!c.rechazo.isEmpty()) return c.rechazo;
    }
    return QString();
}

// The error texts of the collection: the only one, or every one but the last.
QString textoErrores(const Errores& errores) {
    QString texto;
    // With three errors the first two are written; with none the limit is -1 and the loop does not
    // run.
    const int hasta = errores.Count() == 1 ? 1 : errores.Count() - 1;
    for (int i = 0; i < hasta; ++i) {
        texto += QString::number(errores.Item(i).NativeError) + QStringLiteral(" : ") + errores.Item(i).Description +
                 QStringLiteral("\r\n");
    }
    return texto;
}

void deshacer(AccesoDatos& acceso) { acceso.EjecutarComando(QStringLiteral("ROLLBACK TRANSACTION")); }

// Rolls the batch back and leaves its trace: the error row and, when asked, the box.
void registrarFallo(AccesoDatos& acceso, const QString& lote, long numero, const QString& texto, bool mostrar) {
    // The rollback comes first, so an error row written on this same connection falls outside the
    // batch's transaction and is not undone with it.
    deshacer(acceso);
    GrabarErrorAux(lote, gSistema().NombrePrograma(), numero, texto);
    if (!texto.trimmed().isEmpty() && mostrar) {
        Mensajes::MsgBox(SinClaves(texto), Estilo::vbCritical + Estilo::vbOKOnly, QStringLiteral("Aviso al Operador!"));
    }
}
}  // namespace

void AgregarCampo(const QString& campo, const QString& valorDado, const QString& comilla, bool nuevaLista) {
    if (nuevaLista) gCamposValores.clear();
    // Single quotes are dropped, not doubled: "O'Brien" is stored as "OBrien".
    const QString valor = QString(valorDado).remove(QLatin1Char('\''));
    CampoValor par{campo, QString(), QString()};
    if (valor.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0) {
        // The word NULL in any letter case becomes the SQL Null without quotes, so that text
        // cannot be stored as a value.
        par.Valor = QStringLiteral("Null");
        gCamposValores.append(par);
        return;
    }
    try {
        par.Valor = gAccesoDatos().ValorSQL(valor, comilla);
    } catch (const vb::ErrorVB&) {
        par.rechazo = QStringLiteral("El campo %1 espera un número y recibió «%2»").arg(campo, valor);
        // The rejected field stays in the list with its reason, so ArmarSentencia refuses the
        // whole sentence even when the caller passed over the error raised here.
        gCamposValores.append(par);
        throw vb::ErrorVB(vb::ErrTiposIncompatibles, par.rechazo, QStringLiteral("AgregarCampo"));
    }
    gCamposValores.append(par);
}

void ArmarSentencia(QVector<CampoValor>& campos, QStringList& sentencias, const QString& tabla, bool esUpdate,
                    const QString& condicion, bool conservarCampos) {
    const QString rechazo = rechazoDe(campos);
    if (!rechazo.isEmpty()) {
        // The list is emptied before raising too, unless the caller keeps it, so a rejected field
        // does not spoil the next sentence.
        if (!conservarCampos) campos.clear();
        throw vb::ErrorVB(vb::ErrTiposIncompatibles, rechazo, QStringLiteral("ArmarSentencia"));
    }
    QString sentencia;
    if (esUpdate) {
        QStringList asignaciones;
        for (const CampoValor& c : campos) asignaciones << c.Campo + QStringLiteral(" = ") + c.Valor;
        QString donde = condicion;
        // The condition may come with or without its WHERE: "ID = 7" becomes " WHERE ID = 7".
        if (!textoSql::contiene(donde, QStringLiteral("WHERE"))) donde = QStringLiteral(" WHERE ") + donde;
        sentencia = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones.join(',') +
                    QLatin1Char(' ') + donde;
    } else {
        QStringList nombres, valores;
        for (const CampoValor& c : campos) {
            nombres << c.Campo;
            valores << c.Valor;
        }
        sentencia = QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' ') + QLatin1Char('(') + nombres.join(',') +
                    QLatin1Char(')') + QStringLiteral(" VALUES (") + valores.join(',') + QLatin1Char(')');
    }
    // The sentence is only queued here; nothing reaches the database until the list is run.
    sentencias.append(sentencia);
    if (!conservarCampos) campos.clear();
}

void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, long& nativo, bool avisarDup,
                           bool avisarFK, QString& script, QString& mensaje, bool mostrar) {
    hayError = false;
    QString cuerpo;
    for (const QString& s : sentencias) {
        if (!s.trimmed().isEmpty()) cuerpo += QLatin1Char('\r') + s;
    }
    // With nothing to run, hayError is false and the other output parameters keep the caller's
    // values.
    if (cuerpo.isEmpty()) return;
    // The batch opens a transaction and does not close it; the commit or the rollback is sent
    // afterwards as a separate command.
    const QString lote = QStringLiteral("BEGIN TRANSACTION \r\r") + cuerpo + QLatin1Char('\r');
    script = lote;

    AccesoDatos& acceso = gAccesoDatos();
    // Only this batch's errors decide its outcome, judged from the collection alone.
    acceso.Conex().Errors().Clear();
    // The returned result is not consulted: the connection's error collection, emptied just
    // before, tells whether the batch failed.
    acceso.EjecutarComando(lote);

    Errores& errores = acceso.Conex().Errors();
    long numero = 0;
    QString texto;
    if (errores.Count() > 0) {
        numero = errores.Item(0).NativeError;
        hayError = true;
        texto = textoErrores(errores);
        mensaje = texto;
        // In SQL Server 2627 is a duplicate key and 547 a constraint conflict. When the caller
        // asked to be told of them, mensaje gets the first error's plain description and texto is
        // emptied, which suppresses the box; the batch is still rolled back and its error row
        // written.
        if ((avisarDup && numero == 2627) || (avisarFK && numero == 547)) {
            mensaje = errores.Item(0).Description;
            texto.clear();
        }
        // Number and texts were copied above, so the collection can be emptied before the next
        // command.
        errores.Clear();
    }

    if (hayError) {
        registrarFallo(acceso, lote, numero, texto, mostrar);
    } else {
        // Retry sends only the COMMIT again, not the batch.
        const FinPaso cierre = PasoVigilado(kRutinaLote, [&] {
            if (acceso.EjecutarComando(QStringLiteral("COMMIT TRANSACTION"))) return;
            const ErrorAdo e = errores.Count() > 0 ? errores.Item(0) : ErrorAdo{};
            numero = e.NativeError;
            texto = textoErrores(errores);
            // Raising hands the failure to PasoVigilado, which asks the user; numero and texto are
            // set first because they are needed after the step ends.
            throw vb::ErrorVB(e.NativeError, e.Description);
        });
        if (cierre != FinPaso::Hecho) {
            // The batch was not committed: it must not stay open, and the caller must know.
            hayError = true;
            mensaje = texto;
            registrarFallo(acceso, lote, numero, texto, false);  // the box was the commit's own
        }
    }
    nativo = numero;
}
