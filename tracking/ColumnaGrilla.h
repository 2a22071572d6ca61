#pragma once
// Finding a grid column by its header, so that a window reads the field it
// means whatever columns the user's saved column choice shows, and in
// whatever order.

#include <QString>

class FlexGrid;

// The first of columns 1 to Cols - 1 whose header (row 0), trimmed, equals
// `campo` trimmed, in any letter case; 0 (the row-number column) when none does.
int ColumnaPorEncabezado(const FlexGrid& grilla, const QString& campo);
