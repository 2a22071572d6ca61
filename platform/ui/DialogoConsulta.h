#pragma once
// The lookup dialog: a list of rows with a box above it that narrows the list
// as the user types. Enter or a double click chooses the current row, Esc
// closes without a choice. In multiple choice rows are checked with the space
// bar, a click on the box or a double click, and Enter confirms.

#include <QDialog>

class ModeloConsulta;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class DialogoConsulta : public QDialog {
    Q_OBJECT
public:
    DialogoConsulta(ModeloConsulta* modelo, const QString& titulo, QWidget* padre = nullptr);

    // Current row when the dialog was accepted (in multiple choice too); -1 otherwise.
    int filaElegida() const { return filaElegida_; }

    QLineEdit* txtBuscar() const { return txtBuscar_; }
    QTableView* lstConsulta() const { return lstConsulta_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void aceptar();
    void buscar(const QString& texto);
    void alElegirFila(const QModelIndex& indice);
    void irAPrimeraFila();
    void mostrarCantidad();

    ModeloConsulta* modelo_;
    QLineEdit* txtBuscar_;
    QTableView* lstConsulta_;
    QLabel* lblCantidad_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    int filaElegida_ = -1;
};
