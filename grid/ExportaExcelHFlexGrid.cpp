// Export of the visible columns of a FlexGrid.

#include "grid/ExportacionExcel.h"

#include "platform/Bombeo.h"
#include "platform/ui/FlexGrid.h"

#include <QPointer>

namespace ModExportarExcel {

using namespace detalle;

namespace {
const QString kFormatoColumnaFecha = QStringLiteral("d/m/yyyy;@");

// A column is exported when it is wider than 50 twips or of the default width.
bool columnaVisible(const FlexGrid& grilla, int columna) {
    const int ancho = grilla.ColWidth(columna);
    return ancho > 50 || ancho == -1;
}
}  // namespace

Resultado ExportaExcelHFlexGrid(const FlexGrid& Grilla, const QString& TituloHoja, const QString& SubtituloHoja,
                                qint16 ColumnaFecha1, qint16 ColumnaFecha2, qint16 ColumnaFecha3) {
    const ExportacionEnCurso guardia;
    if (guardia.ocupada()) return Resultado::Ocupada;
    TituloExcel = TituloHoja;
    SubtituloExcel = SubtituloHoja;
    FilaEncabezado = 1;

    QVector<int> visibles;
    QStringList encabezados{QString()};
    QVector<qint32> anchos{0};
    for (int c = 0; c < Grilla.Cols(); ++c) {
        if (!columnaVisible(Grilla, c)) continue;
        visibles << c;
        encabezados << Grilla.TextArray(c);
        anchos << Grilla.ColWidth(c);
    }
    LibroExcel* const abierto = iniciarLibro(encabezados, anchos);
    if (!abierto) return Resultado::Fallida;
    LibroExcel& libro = *abierto;
    for (const qint16 columna : {ColumnaFecha1, ColumnaFecha2, ColumnaFecha3}) {
        if (columna >= 0) libro.fijarFormatoColumna(columna, kFormatoColumnaFecha);
    }

    // Messages run during the export: the grid may be emptied or its window
    // closed meanwhile, and the export then stops with what it has written.
    const QPointer<const FlexGrid> fuente(&Grilla);
    bool completa = true;
    {
        AvanceExportacion avance(false);
        const int filas = Grilla.Rows() - 1;
        for (int r = 1; r <= filas; ++r) {
            platform::bombearSiToca();
            if (!fuente || r >= fuente->Rows() || (!visibles.isEmpty() && visibles.last() >= fuente->Cols())) {
                completa = false;
                break;
            }
            QStringList textos;
            for (const int c : visibles) textos << fuente->TextMatrix(r, c);
            for (int j = 0; j < textos.size(); ++j) {
                if (avance.toca()) avance.mostrar(QStringLiteral("%1 de %2").arg(r).arg(filas));
                escribirTextoCelda(libro, FilaEncabezado + r, j + 1, textos.at(j), QString());
            }
        }
    }
    return entregarLibro(QString(), true, completa);
}

}  // namespace ModExportarExcel
