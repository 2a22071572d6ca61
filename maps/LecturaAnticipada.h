#pragma once
// The rows of many keyed reads of one view, read ahead in a few statements
// and then handed out key by key: a loop that would read "… WHERE a = ? AND
// b = ?" once per key asks here first and reads by itself only the keys
// whose answer is not certain.
//
// A key's row is handed out only when exactly one row read ahead matches
// every key column as the embedded engine's text collation compares them
// (case and trailing blanks ignored), the comparison the keyed read makes on
// those columns. No row, several rows, a value that is not text, another
// engine (whose collation is its own) or a failed read ahead all leave the
// key to the caller's own read, so the answers never differ from it.

#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class LecturaAnticipada {
public:
    // `seleccion`: "SELECT … FROM view" without a condition; `campos`: the key
    // columns, as the keyed read names them in its condition.
    LecturaAnticipada(QString seleccion, QStringList campos);

    // Reads the rows of `claves` (one value per key column, as the keyed read
    // binds them): the stretch of the view between the least and the greatest
    // first key in one statement when it holds about as many rows as there
    // are keys (a page in the order of that key), else statements of at most
    // a few hundred keys. A failure is not reported: nothing is kept and
    // every key is left to the caller.
    void Leer(const QVector<QStringList>& claves);

    // The row of `clave` opened alone in `rs` (the same columns and values
    // the keyed read gives); false when the caller must read it itself.
    bool Buscar(const QStringList& clave, Recordset& rs) const;

private:
    // Appends to `datos` the rows of the selection whose first key column
    // meets `condicion`; false when the statement gave no rows to read.
    // Raises vb::ErrorVB as AbrirConsulta does.
    bool leerSentencia(const QString& condicion, const QVector<QVariant>& valores, DatosResultado& datos) const;
    // The rows whose first key lies between the least and the greatest of
    // `primeras`, read in one statement, into `datos`; false (and `datos`
    // untouched) when that stretch holds many more rows than the `claves`
    // keys. A failing statement raises, as leerSentencia does.
    bool leerTramo(const QStringList& primeras, qsizetype claves, DatosResultado& datos) const;
    // The first key column's text folded as the collation compares it.
    static QString plegar(const QString& texto);

    QString seleccion_;
    QStringList campos_;
    std::shared_ptr<DatosResultado> datos_;
    QVector<int> indices_;                 // of the key columns in datos_
    QHash<QString, QVector<int>> filas_;   // folded first key → rows of datos_
    mutable std::shared_ptr<DatosResultado> una_;  // the last row handed out
};
