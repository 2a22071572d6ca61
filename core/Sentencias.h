#pragma once
// The statement builder and the batch runner. A statement is built from field
// and value pairs in the one shared list gCamposValores (from the AgregarCampo
// that starts it to the ArmarSentencia that turns it into text, with no message
// pumping in between), appended to a statement list that the caller owns, and
// the whole list runs as one transaction.

#include <QString>
#include <QStringList>
#include <QVector>

struct CampoValor {
    QString Campo;  // column name
    QString Valor;  // the value as an SQL literal, or the bare word Null
    QString rechazo;  // why the value was refused ("" for a good pair)
};

extern QVector<CampoValor> gCamposValores;

// Adds one pair to gCamposValores; nuevaLista True starts a new list with it.
// Every apostrophe is removed from the value written (never from the
// caller's variable: the run's user and unit pass through here); a
// value equal to "NULL" in any case becomes Null; otherwise the literal of
// ValorSQL with the marker ("'" text or date, "@" number). A value that the
// number marker refuses raises vb::ErrorVB(13) naming the field and the value,
// and leaves the list refused, so no statement is built from it.
void AgregarCampo(const QString& campo, const QString& valor, const QString& comilla, bool nuevaLista);

// Appends one statement built from `campos` to `sentencias`:
//   UPDATE T SET A = 1,B = 'x'  WHERE ID = 5   (" WHERE " put before a condition without the word)
//   INSERT INTO T (A,B) VALUES (1,'x')          (`condicion` unused)
// and then empties `campos` unless conservarCampos. A list holding a refused
// value raises its vb::ErrorVB(13) again and appends nothing.
void ArmarSentencia(QVector<CampoValor>& campos, QStringList& sentencias, const QString& tabla, bool esUpdate,
                    const QString& condicion, bool conservarCampos);

// Runs the entries of `sentencias` that are not blank as one transaction:
// "BEGIN TRANSACTION ", CR, CR, then CR and each entry, then CR, in one call,
// followed by "COMMIT TRANSACTION", or "ROLLBACK TRANSACTION" when the
// connection reported errors. With no entry left nothing runs and the out values
// stay as they were. Out: hayError (the batch failed), nativo (first native
// error, 0 after success), script (the batch text), mensaje (the error texts of a
// failed batch). A failed batch leaves nothing behind, writes one "AUX_ERR" row
// and, with `mostrar`, shows the error texts. A COMMIT that fails goes to the
// central error box (routine "GActualizarDatoScript"): Retry sends it again;
// any other answer rolls the batch back and reports it failed.
void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, long& nativo, bool avisarDup,
                           bool avisarFK, QString& script, QString& mensaje, bool mostrar);
