#pragma once
// The listing window: a read-only list of rows with their count so far and a
// button that closes it (Esc too).

#include <QDialog>

class ModeloConsulta;
class QLabel;
class QPushButton;
class QTableView;

class VentanaPlanilla : public QDialog {
    Q_OBJECT
public:
    VentanaPlanilla(ModeloConsulta* modelo, const QString& titulo, QWidget* padre = nullptr);

    QTableView* grdPlanilla() const { return lista_; }
    QLabel* lblFilas() const { return filas_; }

private:
    void mostrarFilas();

    ModeloConsulta* modelo_;
    QTableView* lista_;
    QLabel* filas_;
    QPushButton* cerrar_;
};
