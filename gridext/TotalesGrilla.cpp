/*
 * Adds totals rows to a grid model whose row 0 holds the headers, and widens its columns to use
 * spare width. SumarTotales formats and sums the chosen columns into a new last row, then, if
 * gTotalFinal is set, hands over to TotalizadorFinal, which combines values of the last row into
 * one cell of a further row. That makes the order matter: the second reads what the first has just
 * written. Both take their settings from VariablesTotales, and TotalizadorFinal stores its
 * defaults there. Sums and widths pass over failing steps silently, while the final total runs
 * each step through PasoVigilado and stops when told to.
 */
#include "gridext/TotalesGrilla.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/Moneda.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/vb.h"

#include <QStringList>
#include <QVector>
#include <cmath>

namespace {

// Colour numbers keep red in the lowest byte, then green, then blue: 0x0000FFFF is red plus green.
constexpr long kAmarillo = 0x0000FFFFL;
constexpr long kCian = 0x00FFFF00L;
// Sums are kept as whole ten-thousandths in 64 bits, so 12.34 counts as 123400 and adding brings
// no binary rounding.
constexpr double kDiezMil = 10000.0;
constexpr double kTopeMoneda = 922337203685477.5807;  // the currency range

// Each step on its own: a failing one is passed over.
template <class Paso>
void aparte(Paso&& paso) {
    try {
        paso();
    } catch (const vb::ErrorVB&) {
    }
}

bool mismoTitulo(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A number as text that ANumero reads back whole: plain decimals, no exponent.
QString textoNumero(double valor) {
    // The zeros are cut only as far as the point, so 100 gives "100.0000000000", then "100." and
    // then "100". A tiny negative such as -1e-12 ends as "-0", which becomes "0".
    QString t = QString::number(valor, 'f', 10);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString importe(const QString& texto) { return FmtMoneda(texto, Decimales::kConfigurados, false); }

// The cell made current and painted (the grid colours its current cell).
void pintar(ModeloFlexGrid& rejilla, int fila, int columna, long color) {
    // The current cell stays on the painted one afterwards.
    rejilla.moverA(fila, columna);
    rejilla.setCellBackColor(color);
}

// The last of columns 1.. whose header equals the caption (blanks count); -1 for none.
int columnaDe(const ModeloFlexGrid& rejilla, const QString& leyenda) {
    // Column 0 is not searched and a later duplicate header wins. Since blanks count, the list
    // "Neto, Total" looks for " Total" and does not find a header "Total".
    int columna = -1;
    for (int c = 1; c < rejilla.Cols(); ++c) {
        if (mismoTitulo(rejilla.TextMatrix(0, c), leyenda)) columna = c;
    }
    return columna;
}

// The running result of the final total and the next value, by the operation.
double combinar(const QString& operacion, double actual, double valor) {
    // An unknown operation leaves the running result unchanged.
    double r = actual;
    if (operacion == QLatin1String("+")) r = actual + valor;
    else if (operacion == QLatin1String("-")) r = actual - valor;
    else if (operacion == QLatin1String("*")) r = actual * valor;
    else if (operacion == QLatin1String("/")) {
        if (valor == 0) throw vb::ErrorVB(11, QStringLiteral("División por cero"));
        r = actual / valor;
    }
    if (std::fabs(r) > kTopeMoneda) throw vb::ErrorVB(vb::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    return r;
}

}  // namespace

// Every row below the header is summed, including a totals row left by an earlier run, so the rows
// should be filled afresh before each call.
void SumarTotales(ModeloFlexGrid& rejilla, VariablesTotales& v) {
    if (!v.pCamposTotalizar.trimmed().isEmpty()) {
        QVector<int> columnas;
        for (const QString& leyenda : v.pCamposTotalizar.split(QLatin1Char(','))) {
            int c = -1;
            aparte([&] { c = columnaDe(rejilla, leyenda); });
            if (c >= 0) columnas << c;  // a caption without a column of its own is skipped
        }
        QVector<qint64> sumas(columnas.size(), 0);
        for (int r = 1; r < rejilla.Rows(); ++r) {
            for (int i = 0; i < columnas.size(); ++i) {
                aparte([&] {
                    const QString texto = importe(rejilla.TextMatrix(r, columnas[i]));
                    rejilla.setTextMatrix(r, columnas[i], texto);
                    // The value is read back from the formatted text, so the total agrees with the
                    // amounts shown rather than with hidden decimals.
                    const qint64 valor = std::llround(gConversor().ANumero(texto) * kDiezMil);
                    qint64 suma = 0;
                    // A value that would overflow the sum is left out, and the sum keeps its
                    // previous content.
                    if (!__builtin_add_overflow(sumas[i], valor, &suma)) sumas[i] = suma;
                });
            }
        }
        // The row is appended even when none of the captions matched a column.
        aparte([&] {
            rejilla.setRows(rejilla.Rows() + 1);
            rejilla.setRow(rejilla.Rows() - 1);
        });
        for (int i = 0; i < columnas.size(); ++i) {
            aparte([&] {
                const int fila = rejilla.Rows() - 1;
                rejilla.setTextMatrix(fila, columnas[i], importe(textoNumero(sumas[i] / kDiezMil)));
                pintar(rejilla, fila, columnas[i], kAmarillo);
            });
        }
    }
    // Also runs when no columns were summed; the last row it reads is then the grid's own.
    if (v.gTotalFinal) TotalizadorFinal(rejilla, v);
}

void TotalizadorFinal(ModeloFlexGrid& rejilla, VariablesTotales& v) {
    const auto paso = [](const std::function<void()>& f) { return PasoVigilado(QString(), f) != FinPaso::Salir; };
    QStringList leyendas;
    QVector<double> valores;
    int destino = 0, fila = 0;
    if (!paso([&] {
            const QString lista = !v.gCamposSum.isEmpty() ? v.gCamposSum : v.pCamposTotalizar;
            leyendas = lista.isEmpty() ? QStringList{QStringLiteral("Importe")} : lista.split(QLatin1Char(','));
        }))
        return;
    if (!paso([&] {
            // Cleared inside the step, so running the step again cannot collect the values twice.
            valores.clear();
            // Taken before the new row is appended. Values are gathered in column order, not
            // caption order, which decides the result of "-" and "/": with Debe 100 in column 2
            // and Haber 30 in column 3, "Haber,Debe" still gives 100 - 30 = 70.
            const int ultima = rejilla.Rows() - 1;
            for (int c = 0; c < rejilla.Cols(); ++c) {
                for (const QString& leyenda : leyendas) {
                    if (mismoTitulo(rejilla.TextMatrix(0, c), leyenda)) valores << gConversor().ANumero(rejilla.TextMatrix(ultima, c));
                }
            }
        }))
        return;
    if (!paso([&] {
            // These defaults are written into the shared variables and remain for later calls.
            // Colour 0 counts as not set, so black cannot be chosen.
            if (v.gColorTot == 0) v.gColorTot = kCian;
            if (v.gOperacion.isEmpty()) v.gOperacion = QStringLiteral("+");
            if (v.gColumnaTotalF.isEmpty()) v.gColumnaTotalF = rejilla.TextMatrix(0, 2);
        }))
        return;
    // Without a matching header destino equals Cols(), one past the last column.
    if (!paso([&] { destino = IndexColGrid(v.gColumnaTotalF, rejilla); })) return;
    if (!paso([&] {
            rejilla.setRows(rejilla.Rows() + 1);
            fila = rejilla.Rows() - 1;
            rejilla.setRow(fila);
            pintar(rejilla, fila, destino, v.gColorTot);
        }))
        return;
    // Checked after the row is appended, so stopping here leaves that row in the grid.
    if (valores.isEmpty() && !paso([] {
            // No header matched a caption: nothing to combine.
            throw vb::ErrorVB(9, QStringLiteral("Subíndice fuera del intervalo"));
        }))
        return;
    for (const double valor : valores) {
        if (!paso([&] {
                const QString celda = rejilla.TextMatrix(fila, destino);
                // The cell itself holds the running result: the first value finds it empty and is
                // stored as it is, the next ones are combined with it.
                const double resultado =
                    celda.isEmpty() ? valor : combinar(v.gOperacion, gConversor().ANumero(celda), valor);
                rejilla.setTextMatrix(fila, destino, textoNumero(resultado));
            }))
            return;
    }
    // Formatted only at the end, so intermediate results are not cut to the configured decimals.
    if (!paso([&] { rejilla.setTextMatrix(fila, destino, importe(rejilla.TextMatrix(fila, destino))); })) return;
    if (!paso([&] {
            if (v.gLeyendaTot.isEmpty()) v.gLeyendaTot = QStringLiteral("Saldo");
            // The caption goes to the left of the total, or to its right when the total is in
            // column 0 or 1: 5 gives 4, 1 gives 2.
            const int columna = destino <= 1 ? destino + 1 : destino - 1;
            rejilla.setTextMatrix(fila, columna, v.gLeyendaTot);
            pintar(rejilla, fila, columna, v.gColorTot);
        }))
        return;
    paso([&] {
        if (!v.gPintarFila) return;
        for (int c = 0; c < rejilla.Cols(); ++c) pintar(rejilla, fila, c, v.gColorTot);
    });
}

qint16 IndexColGrid(const QString& titulo, const ModeloFlexGrid& rejilla) {
    // Unlike columnaDe, the first match wins, column 0 is included and outer blanks are ignored.
    for (int c = 0; c < rejilla.Cols(); ++c) {
        if (mismoTitulo(rejilla.TextMatrix(0, c).trimmed(), titulo.trimmed())) return qint16(c);
    }
    return qint16(rejilla.Cols());
}

void OcultarIdYAjustar(ModeloFlexGrid& rejilla, int anchoGrilla) {
    for (int c = 1; c < rejilla.Cols(); ++c) {
        aparte([&] {
            if (rejilla.TextMatrix(0, c).trimmed().toUpper() == QLatin1String("ID")) rejilla.setColWidth(c, 0);
        });
    }
    // Comes after the hiding, because columns of width 0 take no part in the stretching.
    AjustarGrid(rejilla, anchoGrilla);
}

void AjustarGrid(ModeloFlexGrid& rejilla, int anchoGrilla) {
    double total = 0;
    for (int c = 0; c < rejilla.Cols(); ++c) {
        aparte([&] {
            if (rejilla.ColWidth(c) > 0) total += rejilla.ColWidth(c);
        });
    }
    // Columns already as wide as the grid are left alone, and a total of zero never reaches the
    // arithmetic below.
    if (!(float(anchoGrilla) > float(total) && float(total) > 0)) return;
    // The free share is a percentage of the grid's width but is applied to each column's own
    // width, so the grid is not quite filled: 300 and 500 in 1000 leave 20 %, giving 360 and 600,
    // or 960.
    const float libre = float(100 - total * 100 / anchoGrilla);
    for (int c = 0; c < rejilla.Cols(); ++c) {
        aparte([&] {
            const int ancho = rejilla.ColWidth(c);
            if (ancho > 0) rejilla.setColWidth(c, int(std::nearbyint(ancho + double(libre) * ancho / 100)));
        });
    }
}
