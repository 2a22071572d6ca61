// bench_vistaprevia [<runs>]
// The extended grid's print preview page of a 4000-row, 15-column grid
// (striped rows, a yellow totals row, markup in one row of twenty): building and writing the page against
// writing the same lines with the Windows-1252 writer alone, which is the
// least any page of that size costs. Prints the ratio (goal: at most 2, and
// the page under one second), then the time the browser stand-in takes to
// load the page and lay out its print preview.

#include "bench/comun/Medicion.h"
#include "gridext/VistaPreviaGrid.h"
#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/ui/WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <cstdio>

namespace {
constexpr int kFilas = 4000;
constexpr int kColumnas = 15;

void llenar(ModeloFlexGrid& m) {
    m.setCols(kColumnas + 2);
    m.setRows(kFilas + 2);
    for (int c = 1; c <= kColumnas; ++c) m.setTextMatrix(0, c, QStringLiteral("Columna %1").arg(c));
    for (int f = 1; f <= kFilas; ++f) {
        // One row in twenty carries markup characters to escape.
        for (int c = 1; c <= kColumnas; ++c)
            m.setTextMatrix(f, c, QString::fromLatin1(f % 20 ? "Valor %1-%2" : "Valor %1 & <%2>").arg(f).arg(c));
        if (f % 2 == 0) {
            m.setRow(f);
            for (int c = 1; c <= kColumnas; ++c) m.setCol(c), m.setCellBackColor(0x8000000FL);
        }
    }
    m.setRow(kFilas + 1);
    for (int c = 1; c <= kColumnas; ++c) m.setCol(c), m.setTextMatrix(kFilas + 1, c, QStringLiteral("1.234,00")),
                                         m.setCellBackColor(65535);
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    ModeloFlexGrid grilla;
    llenar(grilla);
    const QString cabecera = CabeceraHTML(QStringLiteral("Detalle"), false, QStringLiteral("Orvalis"), QDate::currentDate());
    const QString ruta = QDir::temp().filePath(QStringLiteral("bench_vistaprevia.htm"));
    const QStringList lineas = LineasPrevia(grilla, cabecera);

    Tiempos pagina, escritor;
    for (int i = 0; i < vueltas; ++i) {
        pagina.agregar(cronometrar([&] { texto1252::escribirLineas(ruta, LineasPrevia(grilla, cabecera), true); }));
        escritor.agregar(cronometrar([&] { texto1252::escribirLineas(ruta, lineas); }));
    }
    std::printf("página de %d filas x %d columnas (%lld líneas)\n", kFilas, kColumnas, static_cast<long long>(lineas.size()));
    std::printf("  página completa   %s\n", qPrintable(pagina.resumen()));
    std::printf("  sólo escribirla   %s\n", qPrintable(escritor.resumen()));
    std::printf("  razón %.2f\n", pagina.mediana() / escritor.mediana());

    // The preview: the page loaded into the browser stand-in and its preview
    // dialog shown with its first page laid out.
    Mensajes::activarPrueba([](const Mensajes::Registro&) {});
    WebBrowser navegador;
    Tiempos vista;
    for (int i = 0; i < std::min(vueltas, 3); ++i) {
        Mensajes::encolarModal([](QWidget* w) {
            w->show();
            QApplication::processEvents();
            return 0;
        });
        vista.agregar(cronometrar([&] {
            navegador.Navigate(ruta);
            navegador.ExecWB(7, 0);
        }));
    }
    std::printf("  cargar y abrir la vista previa   %s\n", qPrintable(vista.resumen()));
    QFile::remove(ruta);
    return 0;
}
