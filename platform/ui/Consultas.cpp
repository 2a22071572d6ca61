#include "platform/ui/Consultas.h"

#include "platform/Texto1252.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/OrigenSql.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int kLargoRegistro = 1202;  // Titulo 100, Tabla 100, Campos 500, Extra 500, CR LF

// A record of the definitions file: its title and its columns.
struct Definicion {
    QString titulo;
    QStringList campos;
};

QStringList camposDe(const QString& lista) {
    QStringList campos;
    for (const QString& c : lista.split(u'|')) {
        if (!c.trimmed().isEmpty()) campos << c.trimmed();
    }
    return campos;
}

// The file as named or, when no file has that exact name, the one of its folder
// whose name differs only in letter case (the suite writes "consultas.qvx" and
// also asks for "CONSULTAS.QVX").
QString rutaSinMayusculas(const QString& archivo) {
    const QFileInfo info(archivo);
    if (info.exists()) return archivo;
    const QDir carpeta = info.dir();
    for (const QString& nombre : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0) return carpeta.filePath(nombre);
    }
    return archivo;
}

bool buscarDefinicion(const QString& archivo, const QString& tabla, Definicion& d) {
    if (archivo.isEmpty()) return false;
    QFile f(rutaSinMayusculas(archivo));
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& r : texto1252::partirRegistros(f.readAll(), kLargoRegistro)) {
        const QString registro = texto1252::decodificar(r);
        if (registro.mid(100, 100).trimmed().compare(tabla.trimmed(), Qt::CaseInsensitive) != 0) continue;
        d.titulo = registro.left(100).trimmed();
        d.campos = camposDe(registro.mid(200, 500));
        return true;
    }
    return false;
}

bool esSelect(const QString& origen) {
    static const QRegularExpression select(QStringLiteral(R"(^\s*\(?\s*SELECT\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(origen).hasMatch();
}

void agregarSiFalta(QStringList& campos, const QString& campo) {
    if (!campo.isEmpty() && !campos.contains(campo, Qt::CaseInsensitive)) campos << campo;
}

QStringList partirEleccion(const QString& eleccion) {
    QStringList valores;
    for (const QString& v : eleccion.split(u';')) {
        if (!v.trimmed().isEmpty()) valores << v;
    }
    return valores;
}
}  // namespace

void Consultas::MostrarConsulta(const QString& origen, QStringList* coleccion, const QString& titulo,
                                const QString& campos, const QString& filtro, const QString& orden, int multiple,
                                const QString& eleccion) {
    const bool variasFilas = multiple_ || multiple != 0;
    const QString campoValor = variasFilas && !campoSeleccion_.isEmpty() ? campoSeleccion_ : campoRetorno_;
    if (!conexion_) throw vb::ErrorVB(91, QStringLiteral("La consulta no tiene conexión."), QStringLiteral("Consultas"));

    QString select = origen.trimmed();
    QString tituloVentana = titulo;
    if (!esSelect(origen)) {
        Definicion d;
        const bool definida = opcion_ && buscarDefinicion(archivo_, origen, d);
        QStringList columnas = camposDe(campos);
        if (columnas.isEmpty() && definida) columnas = d.campos;
        if (!columnas.isEmpty()) {
            agregarSiFalta(columnas, campoValor);
            agregarSiFalta(columnas, campoRetorno_);
        }
        for (QString& c : columnas) c = u'[' + c + u']';
        select = QStringLiteral("SELECT %1 FROM %2").arg(columnas.isEmpty() ? QStringLiteral("*") : columnas.join(u','),
                                                         origen.trimmed());
        // The condition may name columns the list does not show.
        // The line break closes a "--" remark that may end the caller's condition.
        if (!filtro.trimmed().isEmpty()) select += QStringLiteral(" WHERE (") + filtro.trimmed() + QStringLiteral("\n)");
        if (!orden.trimmed().isEmpty()) select += QStringLiteral(" ORDER BY ") + orden.trimmed();
        if (tituloVentana.isEmpty()) tituloVentana = definida && !d.titulo.isEmpty() ? d.titulo : origen.trimmed();
    }
    if (tituloVentana.isEmpty()) tituloVentana = QStringLiteral("Consulta");

    const QStringList previos = partirEleccion(eleccion);
    valorElegido_.clear();
    filasElegidas_ = variasFilas ? previos : QStringList();

    ModeloConsulta modelo(std::make_unique<OrigenSql>(conexion_(), select, esSelect(origen) ? filtro : QString()));
    const int columnaValor = campoValor.isEmpty() ? 0 : modelo.columna(campoValor);
    const int columnaRetorno = campoRetorno_.isEmpty() ? 0 : modelo.columna(campoRetorno_);
    if (variasFilas) modelo.fijarEleccionMultiple(qMax(columnaValor, 0), previos);
    DialogoConsulta dialogo(&modelo, tituloVentana);
    const bool aceptado = Mensajes::MostrarModal(&dialogo) == QDialog::Accepted;
    if (aceptado && variasFilas) filasElegidas_ = modelo.elegidos();
    // A confirmed multiple choice also returns its current row, so a caller
    // asking for one value while the sticky setting is still on gets one.
    if (aceptado && dialogo.filaElegida() >= 0 && columnaRetorno >= 0)
        valorElegido_ = modelo.texto(dialogo.filaElegida(), columnaRetorno);
    if (coleccion) *coleccion = filasElegidas_;
}
