// excel_bench [filas [vueltas]]: exports a query of `filas` records (100000 by
// default) × 8 columns to an .xlsx workbook through ModExportarExcel, and in
// the same run writes the same cells with libxlsxwriter directly from the rows
// read with the SQLite C API, the best plan for the same cells. Each runs
// `vueltas` times (3 by default), alternating. Prints the median (min–max) of
// each, their ratio (goal ≤ 1.3) and the largest private memory (RssAnon: the
// heap and the like, not the mapped database file) seen during each, goal
// < 200 MB. The direct writer leaves the column widths alone, which the
// export fits to the widest value of each column; a third run, the direct
// writer fitting them too, gives the ratio for the whole workbook the export
// writes. Processor times are printed too: on a shared machine they move
// less than the elapsed ones. For reference, once at the end and up to 200,000 records, the
// same cells written from the snapshot recordset of the data-access
// component, which holds every row.

#include "bench/comun/Medicion.h"
#include "bench/excel/DatosBanco.h"
#include "bench/excel/EscrituraDirecta.h"
#include "core/Globales.h"
#include "grid/ModExportarExcel.h"
#include "platform/db/AccesoDatos.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

// Up to this many records, the snapshot recordset is measured too.
constexpr int kFilasReferencia = 200000;

struct Medida {
    Tiempos tiempos;
    Tiempos cpu;  // processor time of this thread, less swayed by the load of a shared machine
    double picoMb = 0;
};

// Milliseconds of processor time this thread has used.
double cpuMs() {
    rusage uso{};
    getrusage(RUSAGE_THREAD, &uso);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

// Runs a step, adding its times and the private memory peak seen during it; false when it failed.
bool medir(Medida& m, const std::function<bool()>& paso) {
    PicoPrivado pico;
    bool ok = false;
    const double cpu = cpuMs();
    m.tiempos.agregar(cronometrar([&] { ok = paso(); }));
    m.cpu.agregar(cpuMs() - cpu);
    m.picoMb = std::max(m.picoMb, pico.mb());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool esNumero = true, vueltasNumero = true;
    const int filas = argc < 2 ? 100000 : QString::fromLocal8Bit(argv[1]).toInt(&esNumero);
    const int vueltas = argc < 3 ? 3 : QString::fromLocal8Bit(argv[2]).toInt(&vueltasNumero);
    if (!esNumero || !vueltasNumero || filas < 1 || vueltas < 1) {
        std::fprintf(stderr, "Uso: excel_bench [cantidad de registros [vueltas]]\n");
        return 2;
    }
    QTemporaryDir carpeta;
    const QString base = carpeta.filePath("banco.db");
    if (!crearDatosBanco(base, filas)) return 1;
    std::printf("%d registros x 8 columnas, %d vueltas; memoria privada al empezar: %.1f MB\n", filas, vueltas,
                memoriaPrivadaMb());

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
    const auto directo = [&] { return escribirDirecto(base, carpeta.filePath("directo.xlsx")); };
    const auto ajustado = [&] { return escribirDirecto(base, carpeta.filePath("ajustado.xlsx"), true); };

    Medida mDirecto, mAjustado, mExportado, mRecordset;
    for (int v = 0; v < vueltas; ++v) {
        if (!medir(mDirecto, directo) || !medir(mExportado, exportar) || !medir(mAjustado, ajustado)) {
            std::fprintf(stderr, "la escritura o la exportación no terminó bien\n");
            return 1;
        }
    }
    // The snapshot holds every row: on a large export it would take most of the machine's memory.
    const bool conReferencia = filas <= kFilasReferencia;
    if (conReferencia)
        medir(mRecordset, [&] {
            Recordset rs;
            gAccesoDatos().AbrirConsulta(kConsultaBanco, rs);
            return escribirDesdeRecordset(rs, carpeta.filePath("recordset.xlsx"));
        });
    liberarAccesoDatos();

    std::printf("SQLite + libxlsxwriter directo:        %-30s memoria privada pico %.1f MB\n",
                qPrintable(mDirecto.tiempos.resumen()), mDirecto.picoMb);
    std::printf("ExportarExcelPorRS:                    %-30s memoria privada pico %.1f MB (objetivo < 200)\n",
                qPrintable(mExportado.tiempos.resumen()), mExportado.picoMb);
    std::printf("relación exportación / directo: %.2f (objetivo <= 1.3)\n",
                mExportado.tiempos.mediana() / mDirecto.tiempos.mediana());
    std::printf("directo con anchos ajustados:          %-30s relación %.2f\n",
                qPrintable(mAjustado.tiempos.resumen()), mExportado.tiempos.mediana() / mAjustado.tiempos.mediana());
    std::printf("tiempo de CPU: directo %s, exportación %s, relación %.2f\n", qPrintable(mDirecto.cpu.resumen()),
                qPrintable(mExportado.cpu.resumen()), mExportado.cpu.mediana() / mDirecto.cpu.mediana());
    if (conReferencia)
        std::printf("referencia, AbrirConsulta (todas las filas) + libxlsxwriter: %s, memoria privada pico %.1f MB\n",
                    qPrintable(mRecordset.tiempos.resumen()), mRecordset.picoMb);
    return 0;
}
