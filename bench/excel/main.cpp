// excel_bench [filas]: exports a query of `filas` records (100000 by default)
// × 8 columns to an .xlsx workbook through ModExportarExcel, and in the same
// run writes the same cells with libxlsxwriter directly: from the rows read
// with the SQLite C API, and from the recordset of the data-access component.
// Each is run three times, alternating, and the best time counts. Prints the
// times, the export's ratio to each (goal ≤ 1.5) and the peak memory of the
// process (goal < 200 MB), first after the direct writing alone.

#include "bench/excel/DatosBanco.h"
#include "bench/excel/EscrituraDirecta.h"
#include "core/Globales.h"
#include "grid/ModExportarExcel.h"
#include "platform/db/AccesoDatos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int kVueltas = 3;

double memoriaPicoMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

// Seconds a step took; negative when it failed.
double cronometrar(const std::function<bool()>& paso) {
    QElapsedTimer reloj;
    reloj.start();
    return paso() ? reloj.elapsed() / 1000.0 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool esNumero = argc < 2;
    const int filas = argc < 2 ? 100000 : QString::fromLocal8Bit(argv[1]).toInt(&esNumero);
    if (!esNumero || filas < 1) {
        std::fprintf(stderr, "Uso: excel_bench [cantidad de registros]\n");
        return 2;
    }
    QTemporaryDir carpeta;
    const QString base = carpeta.filePath("banco.db");
    if (!crearDatosBanco(base, filas)) return 1;
    std::printf("%d registros x 8 columnas\n", filas);

    const double soloDirecto = cronometrar([&] { return escribirDirecto(base, carpeta.filePath("directo.xlsx")); });
    if (soloDirecto < 0) return 1;
    std::printf("memoria pico tras la escritura directa: %.1f MB\n", memoriaPicoMB());

    gAccesoDatos().setNombreServidor("SQLite");
    gAccesoDatos().setNombreBase(base);
    if (!gAccesoDatos().Conectar()) {
        std::fprintf(stderr, "no se pudo conectar a %s\n", qPrintable(base));
        return 1;
    }
    const auto exportar = [&] {
        return ModExportarExcel::ExportarExcelPorRS(kConsultaBanco, false, "", "", carpeta.filePath("exportado.xlsx"),
                                                    nullptr, "IMPORTE") == ModExportarExcel::Resultado::Hecha;
    };
    const auto desdeRecordset = [&] {
        Recordset rs;
        gAccesoDatos().AbrirConsulta(kConsultaBanco, rs);
        return escribirDesdeRecordset(rs, carpeta.filePath("recordset.xlsx"));
    };

    double directo = soloDirecto, exportado = 1e9, recordset = 1e9;
    for (int v = 0; v < kVueltas; ++v) {
        const double e = cronometrar(exportar);
        if (e < 0) {
            std::fprintf(stderr, "la exportación no terminó bien\n");
            return 1;
        }
        exportado = std::min(exportado, e);
        if (v == 0) std::printf("memoria pico tras la exportación: %.1f MB\n", memoriaPicoMB());
        recordset = std::min(recordset, cronometrar(desdeRecordset));
        if (v > 0) directo = std::min(directo, cronometrar([&] { return escribirDirecto(base, carpeta.filePath("directo.xlsx")); }));
    }
    liberarAccesoDatos();

    std::printf("SQLite + libxlsxwriter directo:        %.2f s\n", directo);
    std::printf("AbrirConsulta + libxlsxwriter directo: %.2f s\n", recordset);
    std::printf("ExportarExcelPorRS:                    %.2f s\n", exportado);
    std::printf("relación exportación / (SQLite + libxlsxwriter): %.2f (objetivo <= 1.5)\n", exportado / directo);
    std::printf("relación exportación / (AbrirConsulta + libxlsxwriter): %.2f\n", exportado / recordset);
    std::printf("memoria pico del proceso: %.1f MB (objetivo < 200)\n", memoriaPicoMB());
    return 0;
}
