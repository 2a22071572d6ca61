// What the user does with the grid control apart from its cells: the page
// buttons and keys, the page size, the search, refreshing, fitting the
// columns, the Excel export, the two drop-down menus, the order images and
// the column choice.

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

constexpr int kTeclaEnter = 13, kRePag = 33, kAvPag = 34, kIzquierda = 37, kArriba = 38, kDerecha = 39, kAbajo = 40;
constexpr int kAnchoOculta = 20;  // twips: a column this narrow or less is skipped by the arrows
const QString kAviso = QStringLiteral("Aviso al Usuario");

bool esEnter(const QKeyEvent* tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

}  // namespace

void QvDbGrid::conectarComandos() {
    connect(cmdPrimero, &QToolButton::clicked, this, &QvDbGrid::cmdPrimero_Click);
    connect(cmdAnterior, &QToolButton::clicked, this, &QvDbGrid::cmdAnterior_Click);
    connect(cmdSiguiente, &QToolButton::clicked, this, &QvDbGrid::cmdSiguiente_Click);
    connect(cmdUltimo, &QToolButton::clicked, this, &QvDbGrid::cmdUltimo_Click);
    connect(CboRegistros, &QComboBox::activated, this, &QvDbGrid::CboRegistros_Click);
    connect(Toolbar1, &QToolBar::actionTriggered, this, &QvDbGrid::Toolbar1_ButtonClick);
    connect(menuBuscar, &QMenu::triggered, this, &QvDbGrid::Toolbar1_ButtonMenuClick);
    connect(menuOrden, &QMenu::triggered, this, &QvDbGrid::Toolbar2_ButtonMenuClick);
    connect(cmdColumnas, &QPushButton::clicked, this, &QvDbGrid::cmdColumnas_Click);
    CboRegistros->setInsertPolicy(QComboBox::NoInsert);
    CboRegistros->lineEdit()->installEventFilter(this);
    txtBuscar->installEventFilter(this);
    ImgOrdenN->installEventFilter(this);
}

void QvDbGrid::desconectarComandos() {
    CboRegistros->lineEdit()->removeEventFilter(this);
    txtBuscar->removeEventFilter(this);
    ImgOrdenN->removeEventFilter(this);
}

bool QvDbGrid::filtroComandos(QObject* objeto, QEvent* evento) {
    if (objeto == ImgOrdenN && evento->type() == QEvent::MouseButtonRelease) {
        ImgOrdenN_Click();
        return true;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == txtBuscar && esEnter(tecla)) {
        BuscarEnGrilla();
        return true;
    }
    if (objeto != CboRegistros->lineEdit()) return false;
    if (esEnter(tecla)) {
        CboRegistros_KeyDown();
        return true;
    }
    // Only digits reach the page-size box; Backspace is a character too.
    const QString texto = tecla->text();
    if (tecla->key() == Qt::Key_Backspace) return true;
    return texto.size() == 1 && texto.at(0).unicode() < 256 && !texto.at(0).isDigit();
}

// ---- pages ----

void QvDbGrid::mostrarPagina() {
    delUsuario([&] { motor_.MostrarPagina(); });
}

void QvDbGrid::cmdPrimero_Click() {
    if (e().PaginaActual < 2) return;
    e().PaginaActual = 1;
    mostrarPagina();
}

void QvDbGrid::cmdAnterior_Click() {
    if (e().PaginaActual < 2) return;
    --e().PaginaActual;
    mostrarPagina();
}

void QvDbGrid::cmdSiguiente_Click() {
    if (e().PaginaActual >= e().UltimaPagina) return;
    ++e().PaginaActual;
    mostrarPagina();
}

void QvDbGrid::cmdUltimo_Click() {
    if (e().PaginaActual >= e().UltimaPagina) return;
    e().PaginaActual = e().UltimaPagina;
    mostrarPagina();
}

// ---- page size ----

void QvDbGrid::recargarPaginas() {
    e().CancelarCarga = false;
    delUsuario([&] { motor_.CargarPaginas(); });
}

void QvDbGrid::CboRegistros_Click(int indice) {
    if (indice < 0) return;
    e().PageSize = CboRegistros->itemText(indice).toInt();
    recargarPaginas();
}

void QvDbGrid::CboRegistros_KeyDown() {
    // Typed sizes are held between 1 and 2000; the box keeps what was typed
    // until the next load shows the size in force.
    const double v = vb::Val(CboRegistros->currentText());
    if (v < 1) {
        Mensajes::MsgBox(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."),
                         Estilo::vbInformation, kAviso);
        e().PageSize = 1;
    } else if (v > 2000) {
        Mensajes::MsgBox(QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."),
                         Estilo::vbInformation, kAviso);
        e().PageSize = 2000;
    } else {
        e().PageSize = qint32(v);
    }
    const QPointer<QvDbGrid> vivo(this);
    recargarPaginas();
    if (vivo) MsFlexGrid->SetFocus();  // the window may have closed while the page loaded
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
        e().FiltroBusqueda.clear();
        e().TotalRegistros = 0;
        recargarPaginas();
    } else if (clave == QLatin1String("AJUSTACOL")) {
        AjustarColumnas();
        emit ColumnasAjustadas();
    } else if (clave == QLatin1String("EXCEL")) {
        // The whole query with its search, not only the shown page.
        ModExportarExcel::ExportarExcelPorRS(e().SqlConsulta, true, QString(), QString(), QString(), nullptr, QString());
    }
}

// The chosen item takes the mark "» " and the other loses it; the first item
// is worth 1, the second 2.
qint16 QvDbGrid::marcarElegido(QMenu* menu, QAction* elegido) {
    if (elegido->text().contains(QStringLiteral("»"))) return 0;
    elegido->setText(QStringLiteral("» ") + elegido->text().trimmed());
    for (QAction* otro : menu->actions()) {
        if (otro != elegido) otro->setText(otro->text().replace(QStringLiteral("» "), QStringLiteral("  "), Qt::CaseInsensitive));
    }
    return qint16(menu->actions().indexOf(elegido) + 1);
}

void QvDbGrid::Toolbar1_ButtonMenuClick(QAction* item) {
    if (const qint16 valor = marcarElegido(menuBuscar, item)) e().Find = valor;
}

void QvDbGrid::Toolbar2_ButtonMenuClick(QAction* item) {
    if (const qint16 valor = marcarElegido(menuOrden, item)) e().Order = valor;
}

void QvDbGrid::ImgOrdenN_Click() {
    e().OrdenSent = 0;
    delUsuario([&] { motor_.CargarGrid(); });
}

// ---- the grid's keys ----

void QvDbGrid::MSFlexGrid1_KeyDown(int& KeyCode, int& Shift) {
    emit MSFlexGridKeyDown(KeyCode, Shift);
    const int ultimaFila = MsFlexGrid->Rows() - 1;
    if (KeyCode == kAvPag) {
        cmdSiguiente_Click();
    } else if (KeyCode == kRePag) {
        cmdAnterior_Click();
    } else if (KeyCode == kAbajo) {
        subidas_ = 0;
        if (MsFlexGrid->Row() == ultimaFila) {
            if (bajadas_ == 1) {
                cmdSiguiente_Click();
                bajadas_ = 0;
            } else {
                ++bajadas_;
            }
        }
    } else if (KeyCode == kArriba) {
        bajadas_ = 0;
        if (MsFlexGrid->Row() == 1) {
            if (subidas_ == 1) {
                cmdAnterior_Click();
                subidas_ = 0;
            } else {
                ++subidas_;
            }
        }
    }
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
    delUsuario([&] {
        motor_.AplicarEleccion(ventana.gCamposSel, ventana.gOrdinalSel, ventana.gCamposOrden, !cmdColumnas->isHidden());
    });
}
