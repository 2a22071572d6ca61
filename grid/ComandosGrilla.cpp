// What the user does with the paged grid beyond what it shares with the
// extended grid: the search, the filter bar's buttons, Left and Right over
// hidden columns, and the column choice in its own window.

#include "grid/FrmCampos.h"
#include "grid/ModExportarExcel.h"
#include "grid/QvDbGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kIzquierda = 37, kDerecha = 39;
constexpr int kAnchoOculta = 20;  // twips: a column this narrow or less is skipped by the arrows

}  // namespace

void QvDbGrid::conectarComandos() {
    connect(Toolbar1, &QToolBar::actionTriggered, this, &QvDbGrid::Toolbar1_ButtonClick);
    connect(cmdColumnas, &QPushButton::clicked, this, &QvDbGrid::cmdColumnas_Click);
    txtBuscar->installEventFilter(this);
}

// ---- filter bar ----

void QvDbGrid::BuscarEnGrilla() {
    const QPointer<QvDbGrid> vivo(this);
    bool vaciar = true;
    delUsuario([&] { vaciar = motor_.BuscarEnGrilla(txtBuscar->text(), CboFiltroCampo->currentText()); });
    if (vivo && vaciar) txtBuscar->clear();  // the window may have closed during the count
}

void QvDbGrid::Toolbar1_ButtonClick(QAction* boton) {
    const QString clave = boton->objectName().toUpper();
    if (clave == QLatin1String("BUSCAR")) {
        BuscarEnGrilla();
    } else if (clave == QLatin1String("ACTUALIZAR")) {
        Actualizar();
    } else if (clave == QLatin1String("AJUSTACOL")) {
        AjustarColumnas();
        emit ColumnasAjustadas();
    } else if (clave == QLatin1String("EXCEL")) {
        // The whole query with its search, not only the shown page.
        ModExportarExcel::ExportarExcelPorRS(e().SqlConsulta, true, QString(), QString(), QString(), nullptr, QString());
    }
}

// ---- the grid's keys ----

void QvDbGrid::MSFlexGrid1_KeyDown(int& KeyCode, int& Shift) {
    emit MSFlexGridKeyDown(KeyCode, Shift);
    teclaDePagina(KeyCode);
    if (KeyCode == kDerecha || KeyCode == kIzquierda) {
        const int paso = KeyCode == kDerecha ? 1 : -1, fin = KeyCode == kDerecha ? MsFlexGrid->Cols() : -1;
        for (int c = MsFlexGrid->Col(); c != fin; c += paso) {
            const int ancho = MsFlexGrid->ColWidth(c);
            if (ancho > kAnchoOculta || ancho < 0) {
                MsFlexGrid->setCol(c);
                break;
            }
        }
        MSFlexGrid1_EnterCell();
    }
}

// ---- column choice ----

void QvDbGrid::cmdColumnas_Click() {
    FrmCampos ventana;
    ventana.gCampos = QString(e().ListaCampos).replace(QStringLiteral(", "), QStringLiteral("|")).replace(',', '|') +
                      QStringLiteral("|");
    ventana.gOrdinalSel = e().OrdinalSel;
    ventana.gCamposSel = e().ListaCamposSel;
    Mensajes::MostrarModal(&ventana);
    if (ventana.cancelar) return;
    // Columns that cannot be probed are passed over: the grid stays as it was.
    delUsuario([&] {
        motor_.AplicarEleccion(ventana.gCamposSel, ventana.gOrdinalSel, ventana.gCamposOrden, !cmdColumnas->isHidden());
    });
}
