#pragma once
// The benchmark's data: a table T1 of a million rows shaped like the grid's
// worked example (25-character right-aligned codes, a description, a
// decimal, a date and an active flag, every tenth row inactive).

#include <QString>

constexpr int kFilasTablaGrande = 1000000;

// Creates the file with its rows unless it already holds them.
bool prepararTablaGrande(const QString& ruta);
