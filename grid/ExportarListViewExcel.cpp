// Export of the visible columns of a report-mode list view.

#include "grid/ExportacionExcel.h"

#include "platform/Bombeo.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

namespace ModExportarExcel {

using namespace detalle;

namespace {

constexpr int kTwipsPorPixel = 15;

// A column header as the export reads it.
struct Cabecera {
    QString texto;
    qint32 ancho = 0;  // twips; 0 when hidden
    int posicion = 0;  // display position from 1
    bool visible() const { return ancho > 50; }
};

QVector<Cabecera> leerCabeceras(const QTreeWidget& lista) {
    const QHeaderView* h = lista.header();
    QVector<Cabecera> cabeceras;
    for (int c = 0; c < lista.columnCount(); ++c) {
        Cabecera cab;
        cab.texto = lista.headerItem()->text(c);
        cab.ancho = h->isSectionHidden(c) ? 0 : h->sectionSize(c) * kTwipsPorPixel;
        cab.posicion = h->visualIndex(c) + 1;
        cabeceras << cab;
    }
    return cabeceras;
}

}  // namespace

Resultado ExportarListViewExcel(const QTreeWidget& Lista, bool VistaPrevia, bool SoloMarcados,
                                qint16 ColumnaFecha1, qint16 ColumnaFecha2, qint16 ColumnaFecha3) {
    const ExportacionEnCurso guardia;
    if (guardia.ocupada()) return Resultado::Ocupada;
    TituloExcel.clear();
    SubtituloExcel.clear();

    // One slot past the visible columns, and room for every display position,
    // so that no visible column is left without its header.
    const QVector<Cabecera> cabeceras = leerCabeceras(Lista);
    int visibles = 0;
    int ultima = 0;
    for (const Cabecera& cab : cabeceras) {
        if (!cab.visible()) continue;
        ++visibles;
        ultima = std::max(ultima, cab.posicion);
    }
    ultima = std::max(ultima, visibles + 1);
    QStringList encabezados(ultima + 1);
    QVector<qint32> anchos(ultima + 1, 0);
    for (const Cabecera& cab : cabeceras) {
        if (!cab.visible()) continue;
        encabezados[cab.posicion] = cab.texto;
        anchos[cab.posicion] = cab.ancho;
    }

    LibroExcel* const abierto = iniciarLibro(encabezados, anchos);
    if (!abierto) return Resultado::Fallida;
    LibroExcel& libro = *abierto;
    for (const qint16 columna : {ColumnaFecha1, ColumnaFecha2, ColumnaFecha3}) {
        if (columna < 1) continue;
        libro.fijarFormatoColumna(columna, kFormatoFecha);
        libro.ajustarColumnas();
    }

    // Messages run during the export: the list may be emptied or its window
    // closed meanwhile, and the export then stops with what it has written.
    const QPointer<const QTreeWidget> fuente(&Lista);
    bool completa = true;
    {
        AvanceExportacion avance(false);
        long m = 1;
        for (int i = 0;; ++i) {
            platform::bombearSiToca();
            if (!fuente) {
                completa = false;
                break;
            }
            if (i >= fuente->topLevelItemCount()) break;
            const QTreeWidgetItem* item = fuente->topLevelItem(i);
            if (SoloMarcados && item->checkState(0) != Qt::Checked) continue;
            const long fila = ++m + 1;
            QStringList textos;
            for (int c = 0; c < cabeceras.size(); ++c) textos << item->text(c).trimmed();
            for (int c = 0; c < cabeceras.size(); ++c) {
                if (avance.toca()) avance.mostrar(textos.at(c));
                if (!cabeceras.at(c).visible()) continue;
                const int columna = cabeceras.at(c).posicion;
                if (c == 0) libro.escribirTexto(fila, columna, textos.at(c));
                else escribirTextoCelda(libro, fila, columna, textos.at(c), kFormatoImporte);
            }
        }
    }
    if (VistaPrevia) libro.apaisado();
    return entregarLibro(QString(), true, completa);
}

}  // namespace ModExportarExcel
