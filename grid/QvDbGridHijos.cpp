// The child controls of QvDbGrid, with their names, captions, tooltips and
// toolbar keys, and their layout whenever the control is resized (sizes in
// twips, 15 to a pixel).

#include "grid/HijosGrilla.h"
#include "grid/QvDbGrid.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace hijosGrilla;

// Design values the layout relies on, in twips.
constexpr int kAnchoDiseno = 9030, kAltoDiseno = 5370;
// The bar starts 4 pixels above the control's edge and is 36 pixels high, so it ends at pixel 32,
// exactly where kGrillaTop (480 twips) puts the grid.
constexpr int kFiltrosTop = -60, kFiltrosAlto = 540, kFiltrosLeft = 45;
constexpr int kComandosAlto = 600, kComandosLeft = 60;
constexpr int kGrillaTop = 480;
constexpr int kEstadoAlto = 255;
constexpr int kPbarAncho = 1320, kPbarAlto = 165;
constexpr int kCancelAncho = 1395, kCancelAlto = 225;

// Takes pixels, not twips, relative to the command bar. Buttons are 24 wide, so neighbours at 4
// and 30 leave a gap of 2.
QRect botonPagina(int x) { return QRect(x, 8, 24, 24); }

}  // namespace

// The frame is placed in twips through px, while its children use plain pixels inside it.
void QvDbGrid::crearBarraFiltros() {
    FrmFiltros = hijo<QFrame>(this, "FrmFiltros");
    FrmFiltros->setGeometry(px(kFiltrosLeft), px(kFiltrosTop), px(kAnchoDiseno - 100), px(kFiltrosAlto));
    Label1 = etiqueta(FrmFiltros, "Label1", QStringLiteral("Registros:"), QRect(4, 12, 60, 16));
    CboRegistros = hijo<QComboBox>(FrmFiltros, "CboRegistros");
    // Editable, so a page size that is not in the list can be typed as well.
    CboRegistros->setEditable(true);
    CboRegistros->addItems({"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"});
    CboRegistros->setGeometry(64, 8, 64, 22);
    Label2 = etiqueta(FrmFiltros, "Label2", QStringLiteral("Buscar por:"), QRect(134, 12, 72, 16));
    CboFiltroCampo = hijo<QComboBox>(FrmFiltros, "CboFiltroCampo");
    CboFiltroCampo->setGeometry(208, 8, 128, 22);
    Toolbar1 = hijo<QToolBar>(FrmFiltros, "Toolbar1");
    Toolbar1->setIconSize(QSize(16, 16));
    QAction* buscar = botonBarra(Toolbar1, "BUSCAR", QStringLiteral("Buscar"), QStyle::SP_FileDialogContentsView);
    botonBarra(Toolbar1, "ACTUALIZAR", QStringLiteral("Actualizar"), QStyle::SP_BrowserReload);
    botonBarra(Toolbar1, "AJUSTACOL", QStringLiteral("Ajustar Columnas"), QStyle::SP_ToolBarHorizontalExtensionButton);
    botonBarra(Toolbar1, "Excel", QStringLiteral("Exportar a Excel"), QStyle::SP_DialogSaveButton);
    menuBuscar = menuDeDos(Toolbar1, buscar, QStringLiteral("  Buscar en Página Actual"),
                           QStringLiteral("  Buscar en todas las Páginas"));
    Toolbar1->setGeometry(338, 5, 120, 28);
    txtBuscar = hijo<QLineEdit>(FrmFiltros, "txtBuscar");
    // The width of 120 is only a start value; UserControl_Resize stretches the box to the bar's
    // right end.
    txtBuscar->setGeometry(462, 8, 120, 22);
}

void QvDbGrid::crearBarraComandos() {
    FrmComandos = hijo<QFrame>(this, "FrmComandos");
    FrmComandos->setGeometry(px(kComandosLeft), 0, px(kAnchoDiseno - 100), px(kComandosAlto));
    cmdPrimero = botonImagen(FrmComandos, "cmdPrimero", QStyle::SP_MediaSkipBackward, QStringLiteral("Primer Página"), botonPagina(4));
    cmdAnterior = botonImagen(FrmComandos, "cmdAnterior", QStyle::SP_MediaSeekBackward, QStringLiteral("Página Anterior"), botonPagina(30));
    Shape1 = hijo<QFrame>(FrmComandos, "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    // The box spans 58 to 238, which leaves 4 pixels to the buttons on either side (the left one
    // ends at 54, the right one starts at 242). The label is a child of the box, so its position
    // counts from the box's corner.
    Shape1->setGeometry(58, 8, 180, 24);
    lblPaginas = hijo<QLabel>(Shape1, "lblPaginas");
    lblPaginas->setText(QStringLiteral("        Página        1 de 2"));
    lblPaginas->setGeometry(2, 2, 176, 20);
    cmdSiguiente = botonImagen(FrmComandos, "cmdSiguiente", QStyle::SP_MediaSeekForward, QStringLiteral("Página Siguiente"), botonPagina(242));
    cmdUltimo = botonImagen(FrmComandos, "cmdUltimo", QStyle::SP_MediaSkipForward, QStringLiteral("Última Página"), botonPagina(268));
    lblPagSelect = etiqueta(FrmComandos, "lblPagSelect", QStringLiteral("Página:"), QRect(300, 12, 46, 16));
    cboPagSelect = hijo<QComboBox>(FrmComandos, "cboPagSelect");
    cboPagSelect->setGeometry(348, 8, 64, 22);
    Toolbar2 = hijo<QToolBar>(FrmComandos, "Toolbar2");
    Toolbar2->setIconSize(QSize(16, 16));
    QAction* orden = botonBarra(Toolbar2, "Orden", QStringLiteral("Opciones de Ordenamiento"), QStyle::SP_FileDialogListView);
    menuOrden = menuDeDos(Toolbar2, orden, QStringLiteral("  Ordemaniento Individual"), QStringLiteral("  Ordenamiento Múltiple"));
    Toolbar2->setGeometry(416, 5, 40, 28);
    // The two arrows are stacked in one column, 14 pixels high each with 1 pixel between them; the
    // natural-order image stands to their right.
    ImgOrdenAsc = imagen(FrmComandos, "ImgOrdenAsc", QStyle::SP_ArrowUp, QStringLiteral("Orden Ascendente"), QRect(460, 6, 14, 14));
    ImgOrdenDesc = imagen(FrmComandos, "ImgOrdenDesc", QStyle::SP_ArrowDown, QStringLiteral("Orden Descendente"), QRect(460, 21, 14, 14));
    ImgOrdenN = imagen(FrmComandos, "ImgOrdenN", QStyle::SP_DialogResetButton, QStringLiteral("Orden Natural"), QRect(478, 10, 20, 20));
    cmdColumnas = hijo<QPushButton>(FrmComandos, "cmdColumnas");
    cmdColumnas->setText(QStringLiteral("Columnas"));
    cmdColumnas->setGeometry(504, 8, 84, 24);
    cmdColumnas->hide();
}

// The grid must exist before this runs, since it is only moved here. The resize comes last because
// the resize handler uses both bars, the search box, the status bar, the progress bar and the
// cancel button without null checks.
void QvDbGrid::crearResto() {
    MsFlexGrid->move(0, px(kGrillaTop));
    crearEstadoYProgreso();
    Pbar->resize(px(kPbarAncho), px(kPbarAlto));
    CmdCancel->resize(px(kCancelAncho), px(kCancelAlto));
    resize(px(kAnchoDiseno), px(kAltoDiseno));
}

void QvDbGrid::UserControl_Resize() {
    // Works in twips and converts at each call. The grid's height is what remains after 1000 twips
    // for the bars and 255 for the status bar: at the design height of 5370 that is 4115 twips,
    // about 274 pixels.
    const int w = width() * kTwips, h = height() * kTwips, s = kEstadoAlto;
    const int altoGrilla = h - 1000 - s, anchoGrilla = w - 100;
    // A control less than about 84 pixels high gives a negative grid height; qMax turns it into 0.
    const auto medirGrilla = [&] { MsFlexGrid->resize(qMax(0, px(anchoGrilla)), qMax(0, px(altoGrilla))); };
    switch (e().AlignCommandBar) {
    // Command bar on top: the grid moves down to start right below it. No other case changes the
    // grid's position.
    case 1:
        medirGrilla();
        FrmComandos->setGeometry(FrmComandos->x(), 0, px(anchoGrilla), FrmComandos->height());
        MsFlexGrid->move(MsFlexGrid->x(), FrmComandos->height());
        break;
    case 0: case 2: case 3: case 4:
        medirGrilla();
        // At the design height the bar starts at 4515 twips, pixel 301, and with its 40 pixels
        // ends at 341, where the status bar begins.
        FrmComandos->setGeometry(FrmComandos->x(), px(altoGrilla + 400), px(anchoGrilla), FrmComandos->height());
        break;
    default: break;
    }
    // Runs after the command bar's switch and uses the same grid size. A value outside 0 to 4
    // leaves the filter bar as it was.
    switch (e().AlignFilterBar) {
    case 2:
        medirGrilla();
        FrmFiltros->setGeometry(FrmFiltros->x(), px(altoGrilla + 600), px(anchoGrilla), FrmFiltros->height());
        break;
    case 0: case 1: case 3: case 4:
        medirGrilla();
        // Only the width changes, so the bar keeps the top set in crearBarraFiltros.
        FrmFiltros->resize(px(anchoGrilla), FrmFiltros->height());
        break;
    default: break;
    }
    // Must follow the switch, which sets the bar's width. A bar of 595 pixels gives 595 - 462 - 4
    // = 129; in a narrow one the box stays at 60.
    txtBuscar->resize(qMax(60, FrmFiltros->width() - txtBuscar->x() - 4), txtBuscar->height());
    StatusBar1->setGeometry(0, height() - px(s), width(), px(s));
    Pbar->move(px(w - kPbarAncho - 100), StatusBar1->y() + px(60));
    // The step left of 1420 twips is slightly more than the button's own 1395, so it ends just
    // before the progress bar.
    CmdCancel->move(Pbar->x() - px(kPbarAncho + 100), Pbar->y());
    // Both lie over the status bar's area, so they are raised to stay visible on top of it.
    Pbar->raise();
    CmdCancel->raise();
}
