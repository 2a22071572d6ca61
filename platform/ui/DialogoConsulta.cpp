/*
 * Turns typing, keys and clicks into calls on a ModeloConsulta, which does the filtering and the
 * checking of rows. A change in the search box filters the model, then puts the list on its first
 * row and refreshes the count. Enter, Aceptar and a double click in single choice end in aceptar,
 * which stores the current row before closing, so the caller reads filaElegida afterwards. An
 * event filter on the box and the list lets the keyboard work both without moving the focus by
 * hand.
 */
#include "platform/ui/DialogoConsulta.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The model is neither adopted nor deleted here: the dialog keeps a plain pointer, so the model
// must outlive it.
DialogoConsulta::DialogoConsulta(ModeloConsulta* modelo, const QString& titulo, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setObjectName("FrmConsulta");
    setWindowTitle(titulo);
    resize(640, 420);

    auto* etiqueta = new QLabel(QStringLiteral("Buscar:"), this);
    txtBuscar_ = new QLineEdit(this);
    txtBuscar_->setObjectName("txtBuscar");
    txtBuscar_->setClearButtonEnabled(true);
    etiqueta->setBuddy(txtBuscar_);

    lstConsulta_ = new QTableView(this);
    lstConsulta_->setObjectName("lstConsulta");
    lstConsulta_->setModel(modelo_);
    lstConsulta_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstConsulta_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstConsulta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstConsulta_->setAlternatingRowColors(true);
    lstConsulta_->setWordWrap(false);
    lstConsulta_->verticalHeader()->hide();
    lstConsulta_->verticalHeader()->setDefaultSectionSize(lstConsulta_->fontMetrics().height() + 6);
    lstConsulta_->horizontalHeader()->setStretchLastSection(true);
    lstConsulta_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lstConsulta_->horizontalHeader()->setDefaultSectionSize(180);

    lblCantidad_ = new QLabel(this);
    lblCantidad_->setObjectName("lblCantidad");
    cmdAceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar_->setObjectName("cmdAceptar");
    // Buttons of a QDialog are auto-default unless told otherwise; with that off, Enter is left to
    // eventFilter instead of pressing one of them.
    cmdAceptar_->setAutoDefault(false);
    cmdCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar_->setObjectName("cmdCancelar");
    cmdCancelar_->setAutoDefault(false);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta);
    arriba->addWidget(txtBuscar_, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(lblCantidad_, 1);
    abajo->addWidget(cmdAceptar_);
    abajo->addWidget(cmdCancelar_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(lstConsulta_, 1);
    todo->addLayout(abajo);

    connect(txtBuscar_, &QLineEdit::textChanged, this, &DialogoConsulta::buscar);
    connect(lstConsulta_, &QAbstractItemView::doubleClicked, this, &DialogoConsulta::alElegirFila);
    connect(cmdAceptar_, &QPushButton::clicked, this, &DialogoConsulta::aceptar);
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(modelo_, &ModeloConsulta::fallo, this, [this](const QString& descripcion) {
        Mensajes::MsgBox(descripcion, Estilo::vbCritical, windowTitle());
    });
    // Rows can arrive after the list is shown, when the view asks the model for more, and the
    // count has to follow.
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, &DialogoConsulta::mostrarCantidad);
    txtBuscar_->installEventFilter(this);
    lstConsulta_->installEventFilter(this);

    // The model may already hold rows, so the first row and the count are set here without waiting
    // for a signal.
    irAPrimeraFila();
    mostrarCantidad();
    txtBuscar_->setFocus();
}

void DialogoConsulta::buscar(const QString& texto) {
    // Filtering comes first, because the two calls after it read the new row count.
    modelo_->filtrar(texto);
    irAPrimeraFila();
    mostrarCantidad();
}

void DialogoConsulta::irAPrimeraFila() {
    if (modelo_->rowCount() > 0) lstConsulta_->setCurrentIndex(modelo_->index(0, 0));
}

void DialogoConsulta::mostrarCantidad() {
    const int n = modelo_->rowCount();
    // While more rows can be fetched the count is only a lower bound: "200 o más filas". The
    // singular is kept for exactly one row with nothing more to come.
    const QString mas = modelo_->canFetchMore(QModelIndex()) ? QStringLiteral(" o más") : QString();
    lblCantidad_->setText(n == 1 && mas.isEmpty() ? QStringLiteral("1 fila")
                                                  : QStringLiteral("%1%2 filas").arg(n).arg(mas));
}

// In single choice without a current row the dialog stays open and filaElegida_ is -1.
void DialogoConsulta::aceptar() {
    const QModelIndex actual = lstConsulta_->currentIndex();
    filaElegida_ = actual.isValid() ? actual.row() : -1;
    // A multiple choice is confirmed with or without a current row.
    if (!actual.isValid() && !modelo_->multiple()) return;
    accept();
}

void DialogoConsulta::alElegirFila(const QModelIndex& indice) {
    if (!indice.isValid()) return;
    if (modelo_->multiple()) {
        // In multiple choice a double click only switches the row's check, and the dialog stays
        // open.
        modelo_->alternar(indice.row());
        return;
    }
    // aceptar reads the list's current index, so the clicked row has to be made current before the
    // call.
    lstConsulta_->setCurrentIndex(indice);
    aceptar();
}

bool DialogoConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    // Taken before the two widgets are told apart, so Enter confirms from either and goes no
    // further.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        aceptar();
        return true;
    }
    if (objeto == txtBuscar_) {
        // The arrows and page keys move through the list while typing goes on.
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
            // sendEvent delivers at once, so a copy on the stack is enough. The copy passes
            // through this same filter as a list event and, having no text, goes on to the table.
            QKeyEvent copia(QEvent::KeyPress, k, tecla->modifiers());
            QCoreApplication::sendEvent(lstConsulta_, &copia);
            return true;
        }
        return false;
    }
    if (objeto == lstConsulta_) {
        // In single choice the space bar is not caught here and goes to the search box as typed
        // text.
        if (k == Qt::Key_Space && modelo_->multiple()) {
            modelo_->alternar(lstConsulta_->currentIndex().row());
            return true;
        }
        // Typing on the list goes on in the search box.
        const QString texto = tecla->text();
        // Backspace is named because its text is not printable. Ctrl and Alt combinations stay
        // with the list.
        if (k == Qt::Key_Backspace || (!texto.isEmpty() && texto.at(0).isPrint() &&
                                       !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            txtBuscar_->setFocus();
            QKeyEvent copia(QEvent::KeyPress, k, tecla->modifiers(), texto);
            QCoreApplication::sendEvent(txtBuscar_, &copia);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
