#pragma once
// What every benchmark shares: the raw side of each comparison, the summary
// of repeated times (median with minimum and maximum) and the process's
// private memory.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>
#include <vector>

struct sqlite3;
class AccesoDatos;

// Reads every row and column of a statement with the raw sqlite3 API, the way
// a caller would; the number of rows, or -1 (with the engine's message on
// standard error) when the statement does not prepare.
long leerCrudo(sqlite3* db, const QByteArray& sql);

// The first column of the first row of a statement as a whole number; -1
// when it gives no row.
long leerNumero(sqlite3* db, const QByteArray& sql);

// Of statements that give the same result, the one whose `veces` reads with
// leerCrudo take the least median time.
QByteArray masRapida(sqlite3* db, const std::vector<QByteArray>& sentencias, int veces);

// Median of the measured times (the upper middle one for an even count).
double mediana(std::vector<double> tiempos);

// Resident memory of this process in MB (0 where the system does not say).
double residenteMb();

// Opens the database file with the raw API and our extensions, without the
// connection's own mutex as the program opens its own; nullptr (with the
// reason on standard error) when it cannot be opened.
sqlite3* abrirCrudo(const QString& ruta);

// Repeated times of one step, in milliseconds.
struct Tiempos {
    std::vector<double> ms;
    void agregar(double v) { ms.push_back(v); }
    double mediana() const { return ::mediana(ms); }
    // "123.4 ms (110.2–150.8)": the median, then the fastest and the slowest.
    QString resumen() const;
};

// One line of a comparison: the step's name in `ancho` letters, both
// summaries and the ratio of their medians.
void informarRazon(const char* paso, const Tiempos& programa, const Tiempos& mejor, int ancho);

// Milliseconds the call took.
template <class Accion>
double cronometrar(Accion&& accion);

// Connects the component to the database file and opens the same file with the
// raw API, our extensions and the program's own connection settings; the raw
// handle, or nullptr (with the reason on standard error) when either side
// cannot open it.
sqlite3* abrirAmbos(AccesoDatos& ad, const QString& ruta);

// The volume database of the benchmarks over the equipment table: the file
// named by the first argument, else `archivo` in the temporary folder,
// generated with `equipos` equipment when missing; then opened as abrirAmbos.
sqlite3* abrirVolumen(AccesoDatos& ad, int argc, char** argv, int equipos,
                      const QString& archivo = QStringLiteral("orv_grande.db"));

// How many times each step runs: the second argument, at least 1; `porDefecto` without it.
int vueltasPedidas(int argc, char** argv, int porDefecto = 3);

// The process's private memory (RssAnon) in MB: the heap and the like,
// without the pages of memory-mapped files such as the database.
double memoriaPrivadaMb();

// The largest private memory seen while it lives, sampled every few
// milliseconds by a thread of its own.
class PicoPrivado {
public:
    PicoPrivado();
    ~PicoPrivado();
    PicoPrivado(const PicoPrivado&) = delete;
    PicoPrivado& operator=(const PicoPrivado&) = delete;
    double mb() const { return pico_.load(); }

private:
    std::atomic<double> pico_{0};
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};

#include <QElapsedTimer>

template <class Accion>
double cronometrar(Accion&& accion) {
    QElapsedTimer reloj;
    reloj.start();
    accion();
    return reloj.nsecsElapsed() / 1e6;
}
