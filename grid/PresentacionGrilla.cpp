// The display routines of the grid's engine: row numbers and stripes, column
// widths, the bars brought into line with a loaded page, the order clause and
// the page label.

#include "grid/MotorGrilla.h"
#include "grid/SentenciasGrilla.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/vb.h"

namespace {

constexpr long kCaraDeBoton = 0x8000000FL;
constexpr long kOrdenAscendente = 0xD2F6D9L;   // RGB(217, 246, 210)
constexpr long kOrdenDescendente = 0xEED6EEL;  // RGB(238, 214, 238)

// Each statement on its own: a failing one is passed over. (A template: it
// runs for every cell of a page.)
template <class Sentencia>
void aparte(Sentencia&& sentencia) {
    try {
        sentencia();
    } catch (const vb::ErrorVB&) {
    }
}

QString equis(qsizetype n) { return QString(qMax<qsizetype>(0, n), QLatin1Char('X')); }

// Row number of the first row of the page plus `fila`, in 32 bits.
qint32 numeroDeFila(qint16 pagina, qint32 tamano, qint64 fila) {
    const qint64 n = (qint64(pagina) - 1) * tamano + fila;
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) {
        throw vb::ErrorVB(vb::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    }
    return qint32(n);
}

}  // namespace

void MotorGrilla::AsignarOrdinal() {
    const int filaAntes = rejilla_.Row(), columnaAntes = rejilla_.Col();
    // A stripe is painted by walking the current cell over it, each cell
    // raising its events; when nobody hears them, in one step per row, which
    // leaves the same colours.
    const bool celdaPorCelda = e_.pColorIntercalado && controles_.celdasObservadas();
    bool franja = false, rayada = false;
    for (int r = 1; r < rejilla_.Rows(); ++r) {
        aparte([&] { rejilla_.setTextMatrix(r, 0, QString::number(numeroDeFila(e_.PaginaActual, e_.PageSize, r))); });
        if (!e_.pColorIntercalado) continue;
        if (franja) {
            if (!celdaPorCelda && rejilla_.Cols() > 1) {
                aparte([&] { rejilla_.colorearFondo(r, 1, r, rejilla_.Cols() - 1, kCaraDeBoton); });
            }
            for (int c = 1; celdaPorCelda && c < rejilla_.Cols(); ++c) {
                aparte([&] {
                    rejilla_.setRow(r);
                    rejilla_.setCol(c);
                    rejilla_.setCellBackColor(kCaraDeBoton);
                });
            }
            franja = false;
            rayada = true;
        } else {
            franja = true;
        }
    }
    aparte([&] {
        const int filas = rejilla_.Rows() > 1 ? rejilla_.Rows() : 1;
        const qsizetype cifras = QString::number(numeroDeFila(e_.PaginaActual, e_.PageSize, filas)).size();
        rejilla_.setColWidth(0, controles_.anchoTexto(equis(cifras + 1)));
    });
    // Striping walks the current cell over the page; it goes back where the
    // load left it, so the column the user sorts on stays the current one.
    if (rayada) aparte([&] { rejilla_.moverA(filaAntes, columnaAntes); });
    aparte([&] {
        if (rejilla_.Row() == 0) rejilla_.setRow(1);
    });
    aparte([&] {
        if (rejilla_.Col() < rejilla_.FixedCols() && rejilla_.FixedCols() < rejilla_.Cols()) {
            rejilla_.setCol(rejilla_.FixedCols());
        }
    });
    aparte([&] { controles_.focoGrilla(); });
    controles_.trasNumerarFilas();
}

void MotorGrilla::AjustarColumnas() {
    for (int c = 1; c < rejilla_.Cols(); ++c) {
        // Only the longest text is measured: every text of a column is
        // measured as that many letters X.
        qsizetype largo = 0;
        aparte([&] { largo = rejilla_.largoMaximo(c); });
        aparte([&] {
            const int ancho = controles_.anchoTexto(equis(largo));
            rejilla_.setColWidth(c, largo >= 20 ? ancho - 600 : ancho + 500);
        });
    }
    controles_.trasAjustarColumnas();
}

void MotorGrilla::SincronizarBarras() {
    if (controles_.registrosTexto().isEmpty() && e_.PageSize == 0) {
        e_.CargandoCombo = true;
        controles_.registrosSeleccionar(0);
        e_.CargandoCombo = false;
    } else {
        controles_.registrosFijarTexto(QString::number(e_.PageSize));
    }
    if (controles_.paginaTexto().isEmpty()) {
        controles_.paginaSeleccionar(e_.PaginaActual > e_.UltimaPagina ? e_.UltimaPagina - 1 : e_.PaginaActual - 1);
    }
    if (controles_.filtroTexto().isEmpty()) controles_.filtroSeleccionar(0);
    if (e_.ColumnaActual < rejilla_.Cols()) {
        rejilla_.setRow(0);
        rejilla_.setCol(e_.ColumnaActual);
        if (e_.OrdenSent == 1) rejilla_.setCellBackColor(kOrdenAscendente);
        else if (e_.OrdenSent == 2) rejilla_.setCellBackColor(kOrdenDescendente);
    }
    for (int c = 0; c < rejilla_.Cols(); ++c) {
        if (rejilla_.ColWidth(c) == 0) {
            rejilla_.setColWidth(c, controles_.anchoTexto(equis(2 * rejilla_.TextMatrix(0, c).size())));
        }
    }
}

void MotorGrilla::ArmarOrden() {
    QString columna;
    aparte([&] {
        e_.ColumnaActual = qint16(rejilla_.Col());
        columna = EquiCampo(
            QStringLiteral("[") + campoDeEncabezado(rejilla_.TextMatrix(0, e_.ColumnaActual)) + QStringLiteral("]"), false);
    });
    aparte([&] { e_.OrderBy = ::ArmarOrden(e_, columna); });
    aparte([&] { controles_.panelOrden(QStringLiteral(" Orden: ") + e_.OrderBy); });
}

void MotorGrilla::MostrarPagina() {
    if (e_.PaginaActual == 0) e_.PaginaActual = 1;
    if (e_.UltimaPagina == 0) e_.UltimaPagina = 1;
    aparte([&] { controles_.etiquetaPaginas(TextoEtiquetaPagina(e_.PaginaActual, e_.UltimaPagina)); });
    aparte([&] { controles_.paginaSeleccionar(e_.PaginaActual - 1); });
}
