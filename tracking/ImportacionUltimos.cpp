/*
 * Walks a text file line by line and writes each line's last service into the equipment table.
 * Every line goes through the same chain of steps: split and normalise its fields, find the stored
 * code, update the row, then recompute the next service from the code and type. Nothing here
 * undoes earlier lines, so those already written stay when the user leaves halfway.
 */
#include "tracking/ImportacionUltimos.h"

#include "core/Globales.h"
#include "platform/Ajustes.h"
#include "platform/Texto1252.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/V_MA_MANT.h"

#include <QFile>
#include <functional>

namespace {

const QString kRutina = QStringLiteral("CmdAvanzado_Click");

// One step of the import under the error dialog; false when the user leaves.
bool paso(AvisoProgreso& aviso, const std::function<void()>& accion) {
    // An answer that skips a failed step also gives true, so callers can't read true as success;
    // they look at variables the step sets.
    return aviso.paso(kRutina, accion) != FinPaso::Salir;
}

void leerArchivo(const QString& ruta, QStringList& items) {
    // leerItems only tells that it failed, so the file's existence is checked afterwards to choose
    // between VB's error 53 (file not found) and 75 (file access).
    if (!texto1252::leerItems(ruta, items)) {
        if (!QFile::exists(ruta))
            throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo «%1».").arg(ruta), kRutina);
        throw vb::ErrorVB(75, QStringLiteral("No se pudo leer el archivo «%1».").arg(ruta), kRutina);
    }
}

// The stored code that answers to the file's code: as written, then with up
// to three zeros in front; "" when none does.
QString codigoEncontrado(const QString& codigo) {
    QString intento = codigo;
    // For "123" the attempts are "123", "0123", "00123" and "000123". The first match wins, so a
    // code stored exactly as written goes before a padded one.
    for (int ceros = 0; ceros <= 3; ++ceros, intento.prepend('0')) {
        if (gAccesoDatos().ExisteRegistro(QStringLiteral("V_MA_MANTENIMIENTOS"), intento, QStringLiteral("Codigo")))
            return intento;
    }
    return QString();
}

}  // namespace

void ImportarUltimosMantenimientos() {
    const QString clave = Mensajes::InputBox(QStringLiteral("Ingrese clave"), QStringLiteral("Clave"), QString(), true);
    // An empty answer is refused before the comparison, so an empty setting never matches. Case is
    // ignored.
    if (clave.isEmpty() || clave.compare(Ajustes::valor(QStringLiteral("ClaveImportacion")), Qt::CaseInsensitive) != 0)
        return;
    if (Mensajes::MsgBox(QStringLiteral("Seleccione el archivo. Este debe componerse por codigo, "
                                        "FhultimoMantenimiento y Tipo ult mantenimiento. Separado por tabulaciones"),
                         Estilo::vbYesNo + Estilo::vbInformation,
                         QStringLiteral("Aviso al Operador")) != Respuesta::vbYes)
        return;
    const QString ruta = Mensajes::AbrirArchivo(QString());
    if (ruta.isEmpty()) return;

    AvisoProgreso cartel(QStringLiteral("Cargando"));
    QStringList items;
    if (!paso(cartel, [&] {
            cartel.mostrar(QString(), QString(), QString());
            leerArchivo(ruta, items);
        }))
        return;

    for (const QString& item : items) {
        if (item.trimmed().isEmpty()) continue;
        // Short lines are filled up to three fields, because the step below indexes campos[0] to
        // campos[2] directly.
        QStringList campos = item.split('\t');
        while (campos.size() < 3) campos << QString();
        QString codigo, fecha, tipo;
        bool conFecha = false;
        if (!paso(cartel, [&] {
                cartel.mostrar(campos[0], campos[1], campos[2]);
                codigo = campos[0].trimmed();
                fecha = gConversor().NormalizarTexto(campos[1]);
                tipo = gConversor().NormalizarTexto(campos[2]).trimmed();
                // IsDate is asked before CDate converts, so a text that is no date skips the line
                // instead of raising. The rewritten date keeps only the day, without its time.
                conFecha = !fecha.trimmed().isEmpty() && vb::IsDate(fecha);
                if (conFecha) fecha = vb::CDate(fecha).toString(QStringLiteral("dd/MM/yyyy"));
                if (!codigo.isEmpty()) codigo = codigoEncontrado(codigo);
            }))
            return;
        // Lines without a known code or a valid date are passed over silently; a heading line
        // drops out here too.
        if (codigo.isEmpty() || !conFecha) continue;

        AccesoDatos& datos = gAccesoDatos();
        const QString sentencia = QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET FhUltimoMantenimiento=") +
                                  datos.ValorSQL(fecha, QStringLiteral("'")) + QStringLiteral(",TUltMantenimiento=") +
                                  datos.ValorSQL(tipo, QStringLiteral("'")) +
                                  QStringLiteral("  WHERE LTRIM(CODIGO)=") + datos.ValorSQL(codigo, QStringLiteral("'"));
        // Starts false so that a step that failed and was skipped doesn't lead to the
        // recomputation below.
        bool grabado = false;
        if (!paso(cartel, [&] {
                grabado = datos.ExisteRegistro(QStringLiteral("V_MA_MANTENIMIENTOS"), codigo, QStringLiteral("Codigo")) &&
                          datos.EjecutarComando(sentencia);
            }))
            return;
        if (grabado &&
            !paso(cartel, [&] { CalcularProximoMantenimiento(codigo, tipo, true, QString(), QString(), QString()); }))
            return;
    }

    cartel.cerrar();
    Mensajes::MsgBox(QStringLiteral("Finalizado!"), Estilo::vbOKOnly, QStringLiteral("Orvalis"));
}
