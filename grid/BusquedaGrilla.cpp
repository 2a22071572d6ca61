// The grid's search: the cells of the shown page coloured, or a condition
// added to the filter of every page.

#include "grid/CondicionesBusqueda.h"
#include "grid/MotorGrilla.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloFlexGrid.h"

namespace {

constexpr long kCeldaEncontrada = 0xE8E8C0L;  // RGB(192, 232, 232)
const QString kTodos = QStringLiteral("Todos");
const QString kAviso = QStringLiteral("Aviso al Usuario");

}  // namespace

// Turns a column heading into what a condition needs: the bracketed field name passed through
// EquiCampo, and whether the field is listed as a date, in any letter case.
ColumnaBuscada MotorGrilla::columnaBuscada(const QString& campo) const {
    const QString nombre = campoDeEncabezado(campo);
    return {EquiCampo(QStringLiteral("[") + nombre + QStringLiteral("]"), false),
            e_.CamposFecha.contains(nombre, Qt::CaseInsensitive)};
}

// Marks matches in the loaded rows only and leaves the filter alone. Row 0 holds the headings and
// column 0 is skipped, so both loops start at 1.
void MotorGrilla::colorearCoincidencias(const QString& texto, const QString& campo) {
    const bool todas = campo == kTodos;
    int unica = -1;
    if (!todas) {
        for (int c = 1; c < rejilla_.Cols() && unica < 0; ++c) {
            const QString encabezado = rejilla_.TextMatrix(0, c);
            // The chosen name may be the heading as shown or the field behind it, so both are
            // compared.
            if (encabezado.compare(campo, Qt::CaseInsensitive) == 0 ||
                campoDeEncabezado(encabezado).compare(campo, Qt::CaseInsensitive) == 0)
                unica = c;
        }
        // A name that matches no column colours nothing.
        if (unica < 0) return;
    }
    const int desde = todas ? 1 : unica, hasta = todas ? rejilla_.Cols() - 1 : unica;
    for (int r = 1; r < rejilla_.Rows(); ++r) {
        for (int c = desde; c <= hasta; ++c) {
            if (!rejilla_.TextMatrix(r, c).contains(texto, Qt::CaseInsensitive)) continue;
            // The colour is applied to the current cell, so the grid's position is moved to each
            // match first and ends on the last one.
            rejilla_.setRow(r);
            rejilla_.setCol(c);
            rejilla_.setCellBackColor(kCeldaEncontrada);
        }
    }
}

// Returns true when the search was carried out, on which QvDbGrid empties the search box; false
// keeps the typed text there.
bool MotorGrilla::BuscarEnGrilla(const QString& textoCaja, const QString& campo) {
    QString texto = textoCaja.trimmed();
    if (texto.isEmpty()) {
        texto = Mensajes::InputBox(QStringLiteral("Campo seleccionado: ") + campo +
                                   QStringLiteral("\r\nIngrese el texto que desea buscar para el campo seleccionado: "));
    }
    if (e_.Find == 1) {
        colorearCoincidencias(texto, campo);
        return true;
    }
    // Saved before anything changes, so that a cancelled count can put both back.
    const QString filtroAnterior = e_.FiltroBusqueda, consultaAnterior = e_.SqlConsulta;
    // A blank text adds no condition, but the pages are still loaded again with the filter already
    // in force.
    if (!texto.trimmed().isEmpty()) {
        std::optional<QString> condicion;
        if (campo == kTodos) {
            QList<ColumnaBuscada> columnas;
            for (int c = 1; c < rejilla_.Cols(); ++c) columnas << columnaBuscada(rejilla_.TextMatrix(0, c));
            condicion = CondicionTodas(columnas, texto, opciones_.comillasQuitadas);
            if (!condicion) {
                // Only date columns, and a text that is no date: nothing can match.
                Mensajes::MsgBox(QStringLiteral("Ninguna columna de la grilla puede contener el texto buscado; "
                                                "no hay registros que mostrar."),
                                 Estilo::vbInformation, kAviso);
                return false;
            }
        } else {
            const ColumnaBuscada columna = columnaBuscada(campo);
            condicion = CondicionColumna(columna, texto, opciones_.comillasQuitadas);
            if (!condicion) {
                Mensajes::MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), Estilo::vbInformation,
                                 kAviso);
                return false;
            }
        }
        // The condition is added to the current filter, so successive searches narrow the result.
        e_.FiltroBusqueda = FiltroConCondicion(e_.FiltroBusqueda, *condicion);
    }
    e_.TotalRegistros = 0;
    // Cleared before loading, so that the flag read afterwards tells about this load and not an
    // earlier one.
    e_.CancelarCarga = false;
    CargarPaginas();
    if (e_.CancelarCarga) {
        // The count was given up: the grid still shows the pages found before
        // this search, so the filter and the exported query stay those.
        e_.FiltroBusqueda = filtroAnterior;
        e_.SqlConsulta = consultaAnterior;
        return false;
    }
    return true;
}
