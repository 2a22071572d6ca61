// fuente_bench: opens an address file through the source connection, lists
// its tables and reads the first 100 records of SELECT * FROM [t], for a
// 100,000-row CSV and a 65,000-row .xls sheet (a sheet holds at most 65,536
// rows). The raw side inserts the same rows, already in memory, into an
// in-memory SQLite database with the C API in one transaction. Each side runs
// `vueltas` times (first argument, 5 by default), alternating; the medians
// (fastest–slowest) and their ratio (goal ≤ 2) are printed. For the .xls, the
// library's own parse of the workbook (freexl_open, every cell read, closed)
// is timed too: the floor of any reader built on it.

#include "bench/comun/Medicion.h"
#include "platform/db/ConexionFuente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <freexl.h>
#include <functional>
#include <sqlite3.h>

namespace {

// Shared by the row generator, the insert's binds and both file writers: it must equal the fields
// pushed per row, the names in kCabecera and the placeholders of the INSERT.
constexpr int kColumnas = 6;

using Filas = std::vector<std::vector<QByteArray>>;

// Rows depend only on their number, so each run measures the same data. Row 501 gives Cliente 501,
// Calle 1, 501, Localidad 21, Provincia 1 and COMUN, as 501 divides by 3. No value holds a comma,
// quote or line break, which lets the writers in main join fields without quoting.
Filas generar(int n) {
    Filas f;
    f.reserve(n);
    for (int i = 1; i <= n; ++i)
        f.push_back({"Cliente " + QByteArray::number(i), "Calle " + QByteArray::number(i % 500), QByteArray::number(i % 9999),
                     "Localidad " + QByteArray::number(i % 120), "Provincia " + QByteArray::number(i % 50),
                     i % 3 ? QByteArray("COMPLETO") : QByteArray("COMUN")});
    return f;
}

const char* kCabecera = "Nombre,Direccion,CodPostal,Localidad,Provincia,Mantenimiento";

// The whole cost is timed, from opening the empty database to closing it, because comparar wraps
// the full call.
bool insertarCrudo(const Filas& filas) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "CREATE TABLE t(Nombre,Direccion,CodPostal,Localidad,Provincia,Mantenimiento)", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?,?,?)", -1, &st, nullptr);
    // One transaction around the loop spares a commit per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const auto& fila : filas) {
        // SQLite numbers parameters from 1, hence i + 1. SQLITE_STATIC makes it keep the pointer
        // without copying, which holds because filas outlives the statement.
        for (int i = 0; i < kColumnas; ++i)
            sqlite3_bind_text(st, i + 1, fila[i].constData(), int(fila[i].size()), SQLITE_STATIC);
        // After the first failed step the short circuit skips the remaining ones, and the result
        // stays false.
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Finalized before closing: sqlite3_close refuses while a statement is still alive.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// Succeeds only when 100 records were read, so a table with fewer counts as a failed pass.
bool leerFuente(const QString& cadena, const QString& tabla) {
    ConexionFuente cn;
    cn.Open(cadena);
    if (cn.State() != 1) {
        std::fprintf(stderr, "%s\n", qPrintable(cn.Errors().Item(0).Description));
        return false;
    }
    RecordsetFuente esquema = cn.OpenSchema(20);
    esquema.Close();
    RecordsetFuente rs;
    rs.Open(QStringLiteral("SELECT * FROM [") + tabla + u']', cn);
    int leidas = 0;
    // The values are discarded; asking for each one charges the connection for delivering it, not
    // just for moving along the rows.
    for (; !rs.EOF() && leidas < 100; rs.MoveNext(), ++leidas)
        for (int i = 0; i < rs.FieldCount(); ++i) rs.Fields(i).Value();
    rs.Close();
    cn.Close();
    return leidas == 100;
}

bool parseFreexl(const QString& ruta) {
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(ruta).constData(), &h) != FREEXL_OK) return false;
    unsigned filas = 0;
    unsigned short cols = 0;
    // The sheet must be made active first, since dimensions and cell reads refer to the active
    // one.
    bool ok = freexl_select_active_worksheet(h, 0) == FREEXL_OK && freexl_worksheet_dimensions(h, &filas, &cols) == FREEXL_OK;
    FreeXL_CellValue v;
    for (unsigned f = 0; ok && f < filas; ++f)
        for (unsigned short c = 0; c < cols; ++c) ok = freexl_get_cell_value(h, f, c, &v) == FREEXL_OK;
    freexl_close(h);
    return ok;
}

// cronometrar hands back the time, so the step's own result comes out through the captured ok.
void medir(Tiempos& t, const std::function<bool()>& paso) {
    bool ok = true;
    t.agregar(cronometrar([&] { ok = paso(); }));
    if (!ok) std::fprintf(stderr, "falló una vuelta\n");
}

// Medians of 300 ms and 200 ms print as 1.50.
void linea(const char* nombre, size_t filas, const char* lado, const Tiempos& t, const Tiempos& crudo) {
    std::printf("%-4s %6zu filas: %s %s, inserción directa %s, proporción %.2f (meta ≤ 2)\n", nombre, filas, lado,
                qPrintable(t.resumen()), qPrintable(crudo.resumen()), t.mediana() / crudo.mediana());
}

// An empty libro, the default, leaves out the library parse, as for the CSV. Taking turns within
// each pass spreads changes in machine load over the sides.
void comparar(int vueltas, const char* nombre, const Filas& filas, const QString& cadena, const QString& tabla,
              const QString& libro = QString()) {
    Tiempos fuente, crudo, biblioteca;
    for (int v = 0; v < vueltas; ++v) {
        medir(fuente, [&] { return leerFuente(cadena, tabla); });
        medir(crudo, [&] { return insertarCrudo(filas); });
        if (!libro.isEmpty()) medir(biblioteca, [&] { return parseFreexl(libro); });
    }
    linea(nombre, filas.size(), "conexión", fuente, crudo);
    if (!libro.isEmpty()) linea(nombre, filas.size(), "freexl parse alone", biblioteca, crudo);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, and qMax lifts it, like any negative, to one run.
    const int vueltas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir dir;
    const Filas csv = generar(100000);
    {
        // The enclosing block destroys the file object, flushing and closing it before the
        // connection reads it.
        QFile f(dir.filePath(QStringLiteral("t.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(kCabecera) + "\r\n");
        for (const auto& fila : csv) {
            QByteArray linea;
            for (int i = 0; i < kColumnas; ++i) linea += (i ? "," : "") + fila[i];
            f.write(linea + "\r\n");
        }
    }
    // For text files the database is the folder and the table is the file name.
    comparar(vueltas, "csv", csv, QStringLiteral("DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + dir.path() + u';',
             QStringLiteral("t.csv"));

    // With the header the sheet takes 65,001 rows, within the format's limit.
    const Filas xls = generar(65000);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, xlwt\n"
                             "b = xlwt.Workbook(encoding='utf-8'); h = b.add_sheet('t')\n"
                             "for f, linea in enumerate(sys.stdin):\n"
                             "    for c, v in enumerate(linea.rstrip('\\n').split(',')): h.write(f, c, v)\n"
                             "b.save(sys.argv[1])\n"),
              dir.filePath(QStringLiteral("t.xls"))});
    py.waitForStarted();
    py.write(QByteArray(kCabecera) + '\n');
    for (const auto& fila : xls) {
        QByteArray linea;
        for (int i = 0; i < kColumnas; ++i) linea += (i ? "," : "") + fila[i];
        py.write(linea + '\n');
    }
    // End of input is what ends the script's loop; without it the workbook would never be saved.
    py.closeWriteChannel();
    if (!py.waitForFinished(300000) || py.exitCode() != 0) {
        std::fprintf(stderr, "no se pudo escribir el libro: %s\n", py.readAllStandardError().constData());
        return 1;
    }
    // Here the database is the workbook itself, and the table is its sheet t followed by a dollar
    // sign.
    comparar(vueltas, "xls", xls,
             QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=") + dir.filePath(QStringLiteral("t.xls")) + u';',
             QStringLiteral("t$"), dir.filePath(QStringLiteral("t.xls")));
    return 0;
}
