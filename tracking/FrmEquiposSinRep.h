#pragma once
// The equipment list window: a heading, a grid laid out either as the short
// list (equipment without integral repair) or as the annual list (equipment
// with one maintenance date in the year), and "Salir". Closing it unloads it;
// the next use makes a new one.

#include <QHash>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class FlexGrid;
class QLabel;
class QPushButton;

class FrmEquiposSinRep : public QWidget {
    Q_OBJECT
public:
    explicit FrmEquiposSinRep(QWidget* padre = nullptr);

    // One equipment of a list (the dates only in the annual one, each with
    // whether it falls in the current year).
    struct FilaEquipo {
        QString Equipo, Desc, Cta, Hs, IdClas, FhUltMant, Prox1, Prox2, Prox3;
        std::array<bool, 4> enElAnio{};  // FhUltMant, Prox1, Prox2, Prox3
    };

    // Clears the grid's texts and leaves it with 2 rows and 1 column.
    void BorrarGrid();
    // Rows of the short list (code, description, account, hours); the
    // "Equipo" cell takes the classification's colour.
    void CargaListEquipos(const QVector<FilaEquipo>& filas);
    // The annual list loaded a row at a time, as its rows are read: a long
    // list keeps no second copy of its rows, and how many will come need not
    // be known first. Each date of the current year is orange and "Equipo"
    // takes the classification's colour (looked up as each row comes). The
    // rows go into the grid in one go when the load ends (the object goes,
    // also when leaving halfway); its current cell then ends on the last cell
    // coloured, as when each colour is set on the current cell.
    class CargaAnual {
    public:
        // `filas`: how many rows will come when the caller knows it (0 when
        // not): the texts' buffer is then made once at its size.
        explicit CargaAnual(FrmEquiposSinRep& ventana, int filas = 0);
        ~CargaAnual();
        CargaAnual(const CargaAnual&) = delete;
        CargaAnual& operator=(const CargaAnual&) = delete;
        // One row; its texts are taken (the row is left empty).
        void agregar(FilaEquipo& fila);
        int escritas() const { return escritas_; }

    private:
        struct Color {
            int fila, columna;
            long color;
        };
        FrmEquiposSinRep& ventana_;
        int primera_ = -1;  // the grid row of the first row given; -1 before it
        int escritas_ = 0;
        int esperadas_ = 0;
        QVector<QString> textos_;  // the grid's texts, row after row
        QVector<Color> colores_;   // in the order they are set
        // The classification's colour of the row being added, made once: a
        // step's closure built for every row costs its allocation.
        std::function<void()> colorear_;
        const QString* clase_ = nullptr;
    };
    // Rows of the annual list, loaded as above.
    void CargarAnual(const QVector<FilaEquipo>& filas);
    void CmdSalir_Click();
    void Form_Resize();

    QLabel* Label1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* CmdSalir = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The layout (column count, headers, widths) unless the grid has it; then
    // room for `cuantas` rows from the one returned: the last row after a new
    // layout, else new ones. The grid grows once for the whole list: growing
    // it row by row makes its view start over each time.
    int filasNuevas(int columnas, int anchoVentana, int cuantas);
    // The colour of a classification (none for an empty code, a code not
    // found, or a colour empty or 0).
    std::optional<long> colorClasificacion(const QString& IdClas);

    // The colour of each classification code met during one load (none: the
    // cell stays as it is); a list of many rows has few classifications.
    QHash<QString, std::optional<long>> colores_;
};

// The one list window of the run, made on first use and again after it closed.
FrmEquiposSinRep& frmEquiposSinRep();
// Destroys the window (a test that wants a new one).
void liberarFrmEquiposSinRep();
