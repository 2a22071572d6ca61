#pragma once
// One kind of address file as the source connection reads it: what tables it
// holds and, on demand, one table's names and rows. Every reader opens its
// file, reads what it needs and closes it at once, so nothing stays locked
// while the connection is open, and none ever writes.

#include "platform/db/AccesoDatos.h"
#include "platform/db/CadenaFuente.h"
#include "platform/db/TablaEnMemoria.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// Where a reader puts a table: either the table it keeps whole in memory
// (enMemoria), or the column names first, then each row value by value
// (columns from 0; a column not given is Null, one beyond the names is
// dropped), closed by finFila. Text is UTF-8 and is read when finFila runs,
// not before and not copied: it may point into the reader's buffer, which must
// stay as it is until then.
class DestinoTabla {
public:
    virtual ~DestinoTabla() = default;
    virtual void enMemoria(std::unique_ptr<TablaEnMemoria> tabla) = 0;
    virtual void columnas(const QStringList& nombres) = 0;
    virtual void entero(int columna, qint64 valor) = 0;
    virtual void real(int columna, double valor) = 0;
    virtual void texto(int columna, const char* utf8, qsizetype largo) = 0;
    virtual void finFila() = 0;
    // A whole row of variants: a null QVariant is Null, qlonglong and double
    // are numbers, a QByteArray is UTF-8 text, anything else its text.
    void fila(const QVector<QVariant>& valores);

private:
    QVector<QByteArray> convertidos_;  // fila's texts, kept until finFila has read them
};

// A table as listed, and a second name that also finds it ("" when none).
struct TablaFuente {
    QString nombre;
    QString corto;
};

class OrigenFuente {
public:
    virtual ~OrigenFuente() = default;
    // Checks that the source can be read and learns its tables. False, with a
    // Spanish description naming the file in `errores`, when it cannot; warnings
    // (native number 0) may be added on success.
    virtual bool abrir(Errores& errores) = 0;
    // What abrir learnt.
    const QVector<TablaFuente>& tablas() const { return tablas_; }
    // Reads one listed table into `destino`; false, with the reason, on failure.
    virtual bool cargar(const QString& tabla, DestinoTabla& destino, Errores& errores) = 0;

protected:
    // For the readers whose source is a folder: false, with the reason, when it is missing.
    static bool carpetaExiste(const QString& carpeta, Errores& errores);

    QVector<TablaFuente> tablas_;
};

// The reader for a file-based kind (text, Excel, dBase, Access); nullptr for
// the others.
std::unique_ptr<OrigenFuente> crearOrigen(const CadenaFuente& cadena);

// Native numbers and descriptions shared by the readers and the connection.
namespace errfuente {
constexpr long Aviso = 0;             // a warning: the operation went on
constexpr long NoEncontrado = 3024;   // missing file or folder
constexpr long Ilegible = 3343;       // not a file of the kind its name says
constexpr long SoloLectura = 3219;    // anything but one reading SELECT
constexpr long ObjetoCerrado = 3704;
constexpr long ObjetoAbierto = 3705;
constexpr long SinConexion = 3709;
constexpr long SinRegistro = 3021;
constexpr long SinCampo = 3265;
constexpr long CadenaInvalida = 3706;  // the string names no source

ErrorAdo noEncontrado(const QString& ruta);
ErrorAdo ilegible(const QString& ruta, const QString& motivo);
ErrorAdo aviso(const QString& descripcion);
}  // namespace errfuente
