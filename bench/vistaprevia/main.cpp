// bench_vistaprevia [<runs>]
// The extended grid's print preview page of a 4000-row, 15-column grid
// (striped rows, a yellow totals row, markup in one row of twenty): building and writing the page against
// writing the same lines with the Windows-1252 writer alone, which is the
// least any page of that size costs. Prints the ratio (goal: at most 2, and
// the page under one second). Then, for 4000 and 20,000 rows, the time from
// the click to a preview the user can scroll and print (the page written,
// loaded into the browser stand-in, the preview shown with its first sheets
// painted) beside the page's writing alone (goals: 1 s and 3 s).

#include "bench/comun/Medicion.h"
#include "gridext/VistaPreviaGrid.h"
#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/ui/WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {
constexpr int kFilas = 4000;
constexpr int kColumnas = 15;

void llenar(ModeloFlexGrid& m, int filas) {
    m.setCols(kColumnas + 2);
    m.setRows(filas + 2);
    for (int c = 1; c <= kColumnas; ++c) m.setTextMatrix(0, c, QStringLiteral("Columna %1").arg(c));
    for (int f = 1; f <= filas; ++f) {
        // One row in twenty carries markup characters to escape.
        for (int c = 1; c <= kColumnas; ++c)
            m.setTextMatrix(f, c, QString::fromLatin1(f % 20 ? "Valor %1-%2" : "Valor %1 & <%2>").arg(f).arg(c));
        if (f % 2 == 0) {
            m.setRow(f);
            for (int c = 1; c <= kColumnas; ++c) m.setCol(c), m.setCellBackColor(0x8000000FL);
        }
    }
    m.setRow(filas + 1);
    for (int c = 1; c <= kColumnas; ++c) m.setCol(c), m.setTextMatrix(filas + 1, c, QStringLiteral("1.234,00")),
                                         m.setCellBackColor(65535);
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    ModeloFlexGrid grilla;
    llenar(grilla, kFilas);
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

    // The preview: the page written, loaded into the browser stand-in and its
    // preview shown with the sheets in sight painted.
    Mensajes::activarPrueba([](const Mensajes::Registro&) {});
    for (const int filas : {kFilas, 20000}) {
        ModeloFlexGrid g;
        llenar(g, filas);
        WebBrowser navegador;
        Tiempos escrita, vista;
        for (int i = 0; i < std::min(vueltas, 3); ++i) {
            Mensajes::encolarModal([](QWidget* w) {
                w->show();
                QApplication::processEvents();
                w->repaint();
                return 0;
            });
            QElapsedTimer reloj;
            reloj.start();
            texto1252::escribirLineas(ruta, LineasPrevia(g, cabecera), true);
            escrita.agregar(reloj.nsecsElapsed() / 1e6);
            navegador.Navigate(ruta);
            navegador.ExecWB(7, 0);
            vista.agregar(reloj.nsecsElapsed() / 1e6);
        }
        std::printf("%d filas x %d columnas: escribir la página   %s\n", filas, kColumnas, qPrintable(escrita.resumen()));
        std::printf("  del clic a la vista previa   %s (meta %d ms)\n", qPrintable(vista.resumen()),
                    filas == kFilas ? 1000 : 3000);
    }
    QFile::remove(ruta);
    return 0;
}
