#pragma once
// What every benchmark shares: the raw side of each comparison and the median.

#include <QByteArray>
#include <vector>

struct sqlite3;
class AccesoDatos;
class QString;

// Reads every row and column of a statement with the raw sqlite3 API, the way
// a caller would; the number of rows, or -1 (with the engine's message on
// standard error) when the statement does not prepare.
long leerCrudo(sqlite3* db, const QByteArray& sql);

// Median of the measured times (the upper middle one for an even count).
double mediana(std::vector<double> tiempos);

// Resident memory of this process in MB (0 where the system does not say).
double residenteMb();

// Opens the database file with the raw API and our extensions; nullptr (with
// the reason on standard error) when it cannot be opened.
sqlite3* abrirCrudo(const QString& ruta);

// Connects the component to the database file and opens the same file with the
// raw API and our extensions; the raw handle, or nullptr (with the reason on
// standard error) when either side cannot open it.
sqlite3* abrirAmbos(AccesoDatos& ad, const QString& ruta);

// The volume database of the benchmarks over the equipment table: the file
// named by the first argument, else orv_grande.db in the temporary folder,
// generated with `equipos` equipment when missing; then opened as abrirAmbos.
sqlite3* abrirVolumen(AccesoDatos& ad, int argc, char** argv, int equipos);
