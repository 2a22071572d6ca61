/*
 * Scans the header row from left to right, so of two columns with equal headers the leftmost wins.
 */
#include "tracking/ColumnaGrilla.h"

#include "platform/ui/FlexGrid.h"

int ColumnaPorEncabezado(const FlexGrid& grilla, const QString& campo) {
    const QString buscado = campo.trimmed();
    if (grilla.Rows() < 1) return 0;
    for (int c = 1; c < grilla.Cols(); ++c) {
        if (grilla.TextMatrix(0, c).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return c;
    }
    return 0;
}
