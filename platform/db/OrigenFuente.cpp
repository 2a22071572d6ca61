/*
 * Picks the reader for a source by its kind and holds the steps readers share: passing on a row of
 * variants, checking a folder and building errors. A row goes out column by column and is closed
 * by finFila, which reads texts through the pointers given earlier, so their bytes must outlive
 * that call.
 */
#include "platform/db/OrigenFuente.h"

#include "platform/db/ErroresSqlite.h"

#include <QDir>

// Each signature must match the definition in its reader's own source, or linking fails.
std::unique_ptr<OrigenFuente> crearOrigenTexto(const QString& carpeta);
std::unique_ptr<OrigenFuente> crearOrigenExcel(const QString& archivo);
std::unique_ptr<OrigenFuente> crearOrigenDbase(const QString& carpeta);
std::unique_ptr<OrigenFuente> crearOrigenAccess(const QString& archivo);

std::unique_ptr<OrigenFuente> crearOrigen(const CadenaFuente& cadena) {
    switch (cadena.tipo) {
        case TipoFuente::Texto: return crearOrigenTexto(cadena.ruta);
        case TipoFuente::Excel: return crearOrigenExcel(cadena.ruta);
        case TipoFuente::Dbase: return crearOrigenDbase(cadena.ruta);
        case TipoFuente::Access: return crearOrigenAccess(cadena.ruta);
        case TipoFuente::Sqlite:
        case TipoFuente::Ninguno: break;
    }
    return nullptr;
}

void DestinoTabla::fila(const QVector<QVariant>& valores) {
    convertidos_.resize(valores.size());
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        // Without this skip, a null of type LongLong would go out as 0.
        if (v.isNull()) continue;
        switch (v.typeId()) {
            case QMetaType::LongLong: entero(i, v.toLongLong()); break;
            case QMetaType::Double: real(i, v.toDouble()); break;
            case QMetaType::QByteArray: {
                // Points into the variant's own bytes, which `valores` keeps alive through
                // finFila.
                const QByteArray& t = *static_cast<const QByteArray*>(v.constData());
                texto(i, t.constData(), t.size());
                break;
            }
            // Even an int lands here: 7 goes out as the text "7".
            default:
                convertidos_[i] = v.toString().toUtf8();
                texto(i, convertidos_.at(i).constData(), convertidos_.at(i).size());
                break;
        }
    }
    finFila();
}

bool OrigenFuente::carpetaExiste(const QString& carpeta, Errores& errores) {
    // QDir takes an empty path as the current directory, which would pass.
    if (!carpeta.isEmpty() && QDir(carpeta).exists()) return true;
    errores.Agregar(errfuente::noEncontrado(carpeta));
    return false;
}

namespace errfuente {

ErrorAdo noEncontrado(const QString& ruta) {
    return errorPropio(NoEncontrado, QStringLiteral("No se encuentra el archivo o la carpeta '%1'.").arg(ruta));
}

ErrorAdo ilegible(const QString& ruta, const QString& motivo) {
    // Both arguments are replaced in one pass, so a "%2" inside the path stays as it is.
    return errorPropio(Ilegible, QStringLiteral("No se puede leer el archivo '%1': %2.").arg(ruta, motivo));
}

ErrorAdo aviso(const QString& descripcion) { return errorPropio(Aviso, descripcion, QStringLiteral("01000")); }

}  // namespace errfuente
