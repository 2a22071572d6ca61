// Export of the records of a query.

#include "grid/ExportacionExcel.h"

#include "core/Globales.h"
#include "core/Recorte.h"
#include "platform/Bombeo.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

namespace ModExportarExcel {

using namespace detalle;

namespace {

const QString kCampoExcluido = QStringLiteral("ID");
// A date-time field always written as a date.
const QString kCampoSoloFecha = QStringLiteral("FhUltimoCosto");
const QString kTextoCancelada = QStringLiteral(
    "Exportación cancelada: el libro contiene solo los registros exportados hasta ese momento.");

// One exported field and the looks of its cells, by row parity (0 even rows,
// 1 odd rows, which are grey).
struct ColumnaConsulta {
    int indice = 0;    // field index in the recordset
    int tipo = 0;      // ADO type
    QString nombre;
    bool soloFecha = false;  // its dates are written without their time
    const QString* formatoColumna = nullptr;  // the date or time format its column was given last
    lxw_format* dato[2] = {};   // the field type's number format
    lxw_format* texto[2] = {};  // no number format: a text that holds no number
    lxw_format* fecha[2] = {};
    lxw_format* fechaHora[2] = {};
    lxw_format* hora[2] = {};
    double suma = 0;   // of the numbers written, the cached result of a total
};

QString formatoDeTipo(int tipo) {
    switch (tipo) {
    case TipoAdo::adNumeric:
    case TipoAdo::adCurrency: return kFormatoImporte;
    case TipoAdo::adInteger: return QString();
    default: return kFormatoTexto;
    }
}

void prepararEstilos(LibroExcel& libro, ColumnaConsulta& c) {
    for (int impar = 0; impar < 2; ++impar) {
        const long relleno = impar ? kGris : EstiloCelda::kSinColor;
        c.dato[impar] = libro.estilo(estiloDato(formatoDeTipo(c.tipo), relleno));
        c.texto[impar] = libro.estilo(estiloDato(QString(), relleno));
        c.fecha[impar] = libro.estilo(estiloDato(kFormatoFecha, relleno));
        c.fechaHora[impar] = libro.estilo(estiloDato(kFormatoFechaHora, relleno));
        c.hora[impar] = libro.estilo(estiloDato(kFormatoHora, relleno));
    }
}

bool esNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// A date or time lays out its column in the date format and has the columns
// fitted at the end.
void marcarColumnaFecha(LibroExcel& libro, int columna, const QString& formato, ColumnaConsulta& c) {
    // The formats are the shared constants: the same one is the same object.
    if (c.formatoColumna == &formato) return;
    c.formatoColumna = &formato;
    libro.fijarFormatoColumna(columna, formato);
    libro.ajustarColumnas();
}

void escribirCampo(LibroExcel& libro, long fila, int columna, const QVariant& v, ColumnaConsulta& c) {
    const int impar = int(fila % 2);
    if (v.isNull()) {
        libro.escribirVacia(fila, columna, c.dato[impar]);
    } else if (esNumero(v)) {
        const double numero = v.toDouble();
        libro.escribirNumero(fila, columna, numero, c.dato[impar]);
        c.suma += numero;
    } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        QDateTime fecha = v.toDateTime();
        if (c.soloFecha) fecha.setTime(QTime(0, 0));
        const QString& formato = formatoFecha(fecha);
        libro.escribirFecha(fila, columna, fecha, formato == kFormatoFechaHora ? c.fechaHora[impar] : c.fecha[impar]);
        marcarColumnaFecha(libro, columna, formato, c);
    } else if (v.typeId() == QMetaType::QTime) {
        libro.escribirHora(fila, columna, v.toTime(), c.hora[impar]);
        marcarColumnaFecha(libro, columna, kFormatoHora, c);
    } else {
        // A text holding a number (a code such as "007" or "   1") keeps every
        // character under its field's format; any other text is plain text,
        // trimmed.
        const QString texto = gConversor().SinNulo(v);
        if (textoConNumero(texto)) libro.escribirTexto(fila, columna, texto, c.dato[impar]);
        else libro.escribirTexto(fila, columna, SinBlancos(texto), c.texto[impar]);
    }
}

void escribirTotales(LibroExcel& libro, const QVector<ColumnaConsulta>& columnas, const QString& ColumnasSuma,
                     long primera, long ultima) {
    EstiloCelda negrita;
    negrita.negrita = true;
    for (const QString& nombre : ColumnasSuma.split(',')) {
        for (int j = 0; j < columnas.size(); ++j) {
            if (columnas.at(j).nombre != nombre) continue;
            const int columna = j + 1;
            QString letra = LetraColumnaExcel(qint16(columna - 1));
            if (letra.isEmpty()) letra = LibroExcel::letras(columna);
            const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(letra).arg(primera).arg(ultima);
            libro.escribirFormula(ultima + 1, columna, formula, columnas.at(j).suma, libro.estilo(negrita));
        }
    }
}

}  // namespace

Resultado ExportarExcelPorRS(const QString& Consulta, bool VistaPrevia, const QString& TituloHoja,
                             const QString& SubtituloHoja, const QString& ArchivoDestino, QLabel* ControlAvance,
                             const QString& ColumnasSuma) {
    const ExportacionEnCurso guardia;
    if (guardia.ocupada()) return Resultado::Ocupada;
    TituloExcel = TituloHoja;
    SubtituloExcel = SubtituloHoja;

    Recordset rs;
    try {
        // Read as it is written, so that memory does not grow with the rows.
        gAccesoDatos().AbrirConsultaAdelante(Consulta, rs);
    } catch (const vb::ErrorVB&) {
        return Resultado::Fallida;
    }
    if (rs.BOF()) return Resultado::SinDatos;

    QVector<ColumnaConsulta> columnas;
    QStringList encabezados{QString()};
    QVector<qint32> anchos{0};
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const Campo campo = rs.Fields(i);
        if (campo.Name() == kCampoExcluido) continue;
        ColumnaConsulta c;
        c.indice = i;
        c.tipo = campo.Type();
        c.nombre = campo.Name();
        c.soloFecha = c.nombre == kCampoSoloFecha;
        columnas << c;
        encabezados << campo.Name();
        anchos << std::max(campo.DefinedSize(), 500);
    }

    FilaEncabezado = 1;
    LibroExcel* const abierto = iniciarLibro(encabezados, anchos);
    if (!abierto) return Resultado::Fallida;
    LibroExcel& libro = *abierto;
    for (ColumnaConsulta& c : columnas) prepararEstilos(libro, c);

    bool cancelada = false;
    long f = FilaEncabezado;
    {
        AvanceExportacion avance(true, ControlAvance);
        const long total = rs.RecordCount();
        const auto siguiente = [&] {
            try {
                rs.MoveNext();
                return true;
            } catch (const vb::ErrorVB&) {
                return false;
            }
        };
        for (; !rs.EOF() && !cancelada; ) {
            platform::bombearSiToca();
            for (int j = 0; j < columnas.size(); ++j) {
                if (avance.toca()) {
                    const long leidos = rs.AbsolutePosition();
                    if (ControlAvance) {
                        avance.dibujar(leidos * 100.0 / total,
                                       QStringLiteral("%1 Leidos: %2 DE %3 Avance: ")
                                           .arg(TituloHoja, QString::number(leidos), QString::number(total)));
                    } else if (avance.mostrar(QStringLiteral("%1 de %2").arg(leidos).arg(total))) {
                        cancelada = true;
                        break;
                    }
                }
                escribirCampo(libro, f + 1, j + 1, rs.valor(columnas.at(j).indice), columnas[j]);
            }
            if (cancelada) break;
            ++f;
            if (!siguiente()) {
                // A row that cannot be read: no workbook with part of the rows passes for the whole.
                AplicacionExcel.reset();
                return Resultado::Fallida;
            }
        }
    }
    if (cancelada) {
        Mensajes::MsgBox(kTextoCancelada, Estilo::vbInformation, kTituloAvance);
    } else {
        escribirTotales(libro, columnas, ColumnasSuma, FilaEncabezado + 1, f);
    }

    const QString destino = QString(ArchivoDestino).remove(QLatin1Char('"'));
    return entregarLibro(destino, VistaPrevia || destino.isEmpty(), !cancelada);
}

}  // namespace ModExportarExcel
