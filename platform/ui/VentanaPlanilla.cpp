/*
 * Builds the listing dialog over a model it neither creates nor deletes, so the model must outlive
 * the window. The view asks the model for further rows as it scrolls; each rowsInserted or
 * modelReset then refreshes the count label, and an error reported through fallo appears in a
 * message box while the window stays open.
 */
#include "platform/ui/VentanaPlanilla.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

VentanaPlanilla::VentanaPlanilla(ModeloConsulta* modelo, const QString& titulo, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setObjectName("FrmPlanilla");
    setWindowTitle(titulo);
    resize(760, 460);

    lista_ = new QTableView(this);
    lista_->setObjectName("grdPlanilla");
    lista_->setModel(modelo_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setAlternatingRowColors(true);
    lista_->setWordWrap(false);
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 6);
    lista_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lista_->horizontalHeader()->setDefaultSectionSize(140);

    filas_ = new QLabel(this);
    filas_->setObjectName("lblFilas");
    cerrar_ = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar_->setObjectName("cmdCerrar");
    // Without this, Enter pressed in the list could close the window, since a QDialog makes its
    // buttons auto-default.
    cerrar_->setAutoDefault(false);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(filas_, 1);
    abajo->addWidget(cerrar_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lista_, 1);
    todo->addLayout(abajo);

    connect(cerrar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, &VentanaPlanilla::mostrarFilas);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &VentanaPlanilla::mostrarFilas);
    connect(modelo_, &ModeloConsulta::fallo, this, [this](const QString& descripcion) {
        Mensajes::MsgBox(descripcion, Estilo::vbCritical, windowTitle());
    });
    if (modelo_->rowCount() > 0) lista_->selectRow(0);
    // Rows the model already holds sent no signal to this window, so the label needs this first
    // call.
    mostrarFilas();
    lista_->setFocus();
}

// The count says whether more rows remain to be read as the list scrolls.
void VentanaPlanilla::mostrarFilas() {
    const int n = modelo_->rowCount();
    // With 200 rows read and more to fetch the label is "200 filas leídas, hay más"; once nothing
    // remains it is the plain total.
    filas_->setText(modelo_->canFetchMore(QModelIndex()) ? QStringLiteral("%1 filas leídas, hay más").arg(n)
                                                         : QStringLiteral("%1 filas").arg(n));
}
