// The child controls of QvDbGridM, with their names, places (in twips, 15 to
// a pixel), captions, tooltips, items and toolbar keys, and their layout
// whenever the control is resized.

#include "grid/HijosGrilla.h"
#include "gridext/QvDbGridM.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WebBrowser.h"
#include "platform/vb.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace hijosGrilla;

// Design values the layout relies on, in twips.
constexpr int kAnchoDiseno = 14805, kAltoDiseno = 6600;
// UserControl_Resize deducts these three from the control's height, 780 + 600 + 255 = 1635 twips,
// and gives the grid what is left.
constexpr int kFiltrosAlto = 780, kComandosAlto = 600, kEstadoAlto = 255;
// The grid starts where the filter frame ends: that frame sits at -60 and is 780 tall, so its
// lower edge is at 720. Changing one value alone opens a gap or an overlap.
constexpr int kGrillaLeft = 45, kGrillaTop = 720;
constexpr int kPbarAncho = 2880, kPbarAlto = 285, kPbarTop = 5880;
constexpr int kCancelAncho = 1395, kCancelAlto = 345;

// A toolbar whose buttons show their caption under the icon.
QToolBar* barra(QWidget* padre, const char* nombre, const QRect& lugar) {
    // The geometry set here is only a starting place for the toolbars that medirBarra measures
    // once their buttons exist. Margins and spacing are zeroed so that they add nothing to that
    // measured size.
    QToolBar* b = hijo<QToolBar>(padre, nombre);
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->layout()->setContentsMargins(0, 0, 0, 0);
    b->layout()->setSpacing(0);
    b->setGeometry(lugar);
    return b;
}

// Every button of a toolbar in view, captions whole: the toolbar takes the
// size its buttons ask for, from its left edge or, `desdeLaDerecha`, keeping
// its right edge where it was drawn.
void medirBarra(QToolBar* b, bool desdeLaDerecha) {
    // The size hint covers only the actions already added, so this has to run after the last
    // button of the toolbar.
    const QSize necesita = b->sizeHint();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. A bar at 648 px and
    // 307 px wide ends at 955; if its buttons need 400 px, its left edge moves to 555.
    const int izquierda = desdeLaDerecha ? b->geometry().right() + 1 - necesita.width() : b->x();
    // The width becomes exactly what the buttons need, larger or smaller than drawn, while the
    // height can only grow.
    b->setGeometry(izquierda, b->y(), necesita.width(), qMax(b->height(), necesita.height()));
}

QAction* boton(QToolBar* b, const char* clave, const QString& texto, const QString& tip, QStyle::StandardPixmap icono) {
    QAction* a = botonBarra(b, clave, tip, icono);
    a->setText(texto);
    // With an empty tip, as the "V. Prev." button has, QAction falls back to the button's text.
    a->setToolTip(tip);
    return a;
}

// A height or width the layout cannot give (the control smaller than its
// bars) fails its step, as the control's own property would.
int medida(int twips) {
    // Zero is accepted. With a control 100 px high the grid's height would be 1500 - 1635 = -135
    // twips: the throw comes before resize() is called, so the grid keeps its former height.
    if (twips < 0) throw vb::ErrorVB(380, QStringLiteral("Valor de propiedad no válido"));
    return px(twips);
}

// Each step of the layout on its own: a failing one is passed over.
template <class Paso>
void aparte(Paso&& paso) {
    // Only vb::ErrorVB is absorbed; another kind of exception still leaves the layout. Whatever
    // the step did before it threw stays done.
    try {
        paso();
    } catch (const vb::ErrorVB&) {
    }
}

}  // namespace

void QvDbGridM::crearBarraFiltros() {
    FrmFiltros = hijo<QFrame>(this, "FrmFiltros");
    FrmFiltros->setGeometry(lugar(0, -60, 14685, kFiltrosAlto));
    CboRegistros = hijo<QComboBox>(FrmFiltros, "CboRegistros");
    // Editable, so the user can type a page size that the list does not offer.
    CboRegistros->setEditable(true);
    CboRegistros->addItems({"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"});
    CboRegistros->setToolTip(QStringLiteral("Registros por pagina"));
    CboRegistros->setGeometry(lugar(120, 150, 1095, 315));
    Image1 = hijo<QLabel>(FrmFiltros, "Image1");
    Image1->setGeometry(lugar(1200, 120, 675, 375));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(QSize(20, 20)));
    txtBuscar = hijo<QLineEdit>(FrmFiltros, "txtBuscar");
    txtBuscar->setGeometry(lugar(1800, 120, 2505, 400));
    CboFiltroCampo = hijo<QComboBox>(FrmFiltros, "CboFiltroCampo");
    CboFiltroCampo->setGeometry(lugar(4320, 165, 1530, 315));

    Toolbar1 = barra(FrmFiltros, "Toolbar1", lugar(5880, 120, 3765, 540));
    QAction* buscar = boton(Toolbar1, "BUSCAR", QStringLiteral("Buscar"), QStringLiteral("Buscar"), QStyle::SP_FileDialogContentsView);
    boton(Toolbar1, "ACTUALIZAR", QStringLiteral("F9-Act"), QStringLiteral("Actualizar [F9]"), QStyle::SP_BrowserReload);
    boton(Toolbar1, "AJUSTACOL", QStringLiteral("Col"), QStringLiteral("Ajustar Columnas"), QStyle::SP_ToolBarHorizontalExtensionButton);
    boton(Toolbar1, "Excel", QStringLiteral("Excel"), QStringLiteral("Exportar a Excel"), QStyle::SP_DialogSaveButton);
    boton(Toolbar1, "ViSTAPREVIA", QStringLiteral("V. Prev."), QString(), QStyle::SP_FileDialogInfoView);
    menuBuscar = menuDeDos(Toolbar1, buscar, QStringLiteral("  Buscar en Página Actual"),
                           QStringLiteral("  Buscar en todas las Páginas"));
    medirBarra(Toolbar1, false);

    Toolbar3 = barra(FrmFiltros, "Toolbar3", lugar(9720, 120, 4605, 540));
    // The slots follow the Boton enum, not the order in the toolbar, so a new button needs its own
    // enumerator. Salir comes after the six buttons that have a flag: banderas_ is sized by it and
    // holds no entry for it.
    botones_[Nuevo] = boton(Toolbar3, "NUEVO", QStringLiteral("Nuevo"), QStringLiteral("Altas"), QStyle::SP_FileIcon);
    botones_[Mapa] = boton(Toolbar3, "MAPA", QStringLiteral("Agregar al Mapa"), QStringLiteral("Agregar al Mapa"), QStyle::SP_DirHomeIcon);
    botones_[Mail] = boton(Toolbar3, "MAIL", QStringLiteral("Mail"), QStringLiteral("Enviar Email"), QStyle::SP_MessageBoxInformation);
    botones_[Guia] = boton(Toolbar3, "HOJARUTA", QStringLiteral("Guia"), QStringLiteral("Imprimir Guia de Transporte"), QStyle::SP_FileDialogDetailedView);
    botones_[Sobre] = boton(Toolbar3, "SOBRE", QStringLiteral("Sobre"), QStringLiteral("Imprimir Sobre"), QStyle::SP_FileDialogStart);
    botones_[Config] = boton(Toolbar3, "Configurar", QStringLiteral("Config"), QStringLiteral("Configurar consulta"), QStyle::SP_ComputerIcon);
    botones_[Salir] = boton(Toolbar3, "SALIR", QStringLiteral("Salir"), QStringLiteral("Salir"), QStyle::SP_DialogCloseButton);
    // Measured from the right, so wide captions push the toolbar's left edge leftwards and its
    // right edge stays at 9720 + 4605 = 14325 twips.
    medirBarra(Toolbar3, true);
}

void QvDbGridM::crearBarraComandos() {
    FrmComandos = hijo<QFrame>(this, "FrmComandos");
    FrmComandos->setGeometry(lugar(0, 5760, 13665, kComandosAlto));
    // The tips are plain char literals with accented letters, so they have to be decoded as UTF-8.
    const auto pagina = [&](const char* nombre, QStyle::StandardPixmap icono, const char* tip, int x) {
        return botonImagen(FrmComandos, nombre, icono, QString::fromUtf8(tip), lugar(x, 75, 525, 510));
    };
    cmdPrimero = pagina("cmdPrimero", QStyle::SP_MediaSkipBackward, "Primer Página", 0);
    cmdAnterior = pagina("cmdAnterior", QStyle::SP_MediaSeekBackward, "Página Anterior", 510);
    cmdSiguiente = pagina("cmdSiguiente", QStyle::SP_MediaSeekForward, "Página Siguiente", 2790);
    cmdUltimo = pagina("cmdUltimo", QStyle::SP_MediaSkipForward, "Última Página", 3300);
    // The box fills the space between the page buttons, ending at 1065 + 1725 = 2790, where
    // cmdSiguiente begins. It is created before lblPaginas so that the label is stacked above it.
    Shape1 = hijo<QFrame>(FrmComandos, "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(lugar(1065, 105, 1725, 465));
    lblPaginas = etiqueta(FrmComandos, "lblPaginas", QString(), lugar(1080, 135, 1650, 375));
    lblPagSelect = etiqueta(FrmComandos, "lblPagSelect", QStringLiteral("Página:"), lugar(3900, 240, 570, 285));
    cboPagSelect = hijo<QComboBox>(FrmComandos, "cboPagSelect");
    cboPagSelect->setGeometry(lugar(4500, 180, 1080, 315));
    // Built without barra() and medirBarra(): it shows no caption under its icon and keeps the
    // fixed size given below.
    Toolbar2 = hijo<QToolBar>(FrmComandos, "Toolbar2");
    Toolbar2->setIconSize(QSize(16, 16));
    QAction* orden = botonBarra(Toolbar2, "Orden", QStringLiteral("Opciones de Ordenamiento"), QStyle::SP_FileDialogListView);
    menuOrden = menuDeDos(Toolbar2, orden, QStringLiteral("  Ordemaniento Individual"), QStringLiteral("  Ordenamiento Múltiple"));
    Toolbar2->setGeometry(lugar(5655, 180, 555, 660));
    ImgOrdenAsc = imagen(FrmComandos, "ImgOrdenAsc", QStyle::SP_ArrowUp, QStringLiteral("Orden Ascendente"), lugar(6285, 150, 300, 300));
    ImgOrdenDesc = imagen(FrmComandos, "ImgOrdenDesc", QStyle::SP_ArrowDown, QStringLiteral("Orden Descendente"), lugar(6720, 150, 300, 300));
    ImgOrdenN = imagen(FrmComandos, "ImgOrdenN", QStyle::SP_DialogResetButton, QStringLiteral("Orden Natural"), lugar(7200, 150, 300, 300));
    cmdColumnas = hijo<QPushButton>(FrmComandos, "cmdColumnas");
    cmdColumnas->setText(QStringLiteral("Columnas"));
    cmdColumnas->setGeometry(lugar(7800, 120, 1260, 390));
    // The explicit hidden state is also data: cmdAplicar_Click passes !isHidden() to the engine,
    // so showing or hiding this button changes what applying a choice sends.
    cmdColumnas->hide();
}

// Runs after crearBarraComandos, because crearSelector connects cmdColumnas, which is created
// there.
void QvDbGridM::crearResto() {
    MsFlexGrid->setGeometry(lugar(kGrillaLeft, kGrillaTop, 14655, 4965));
    crearEstadoYProgreso();
    Pbar->setGeometry(lugar(10680, kPbarTop, kPbarAncho, kPbarAlto));
    CmdCancel->setGeometry(lugar(9240, kPbarTop, kCancelAncho, kCancelAlto));
    TxtEdit->setGeometry(lugar(2190, 1215, 885, 285));
    crearSelector();
    WebBrowser1 = hijo<WebBrowser>(this, "WebBrowser1");
    // Placed beyond the design width of 14805 twips, so the browser stays out of view at the
    // design size.
    WebBrowser1->setGeometry(lugar(19560, 6240, 135, 135));
    // Kept last: a resize leads to UserControl_Resize, which uses the grid, the command frame, the
    // status bar, the progress bar and the cancel button without checking for null.
    resize(px(kAnchoDiseno), px(kAltoDiseno));
}

// Works in twips and converts back to pixels at each placement. At the design size of 987 x 440 px
// the grid gets 6600 - 1635 = 4965 twips, or 331 px, the height crearResto gives it.
void QvDbGridM::UserControl_Resize() {
    const int ancho = width() * kTwips, alto = height() * kTwips;
    // The status bar is docked along the bottom edge.
    StatusBar1->setGeometry(0, height() - px(kEstadoAlto), width(), px(kEstadoAlto));
    // Height and width are set in separate steps, so a control too low for its bars can still have
    // its width followed, and the other way round.
    aparte([&] { MsFlexGrid->resize(MsFlexGrid->width(), medida(alto - (kFiltrosAlto + kComandosAlto + kEstadoAlto))); });
    aparte([&] { MsFlexGrid->resize(medida(ancho - 100), MsFlexGrid->height()); });
    aparte([&] {
        // Reads the grid's actual size, so it must follow both steps above. If one of them failed,
        // the command bar still lines up with the grid as it stands.
        FrmComandos->setGeometry(FrmComandos->x(), MsFlexGrid->height() + MsFlexGrid->y() + px(50), MsFlexGrid->width(),
                                 FrmComandos->height());
    });
    // The progress bar's right edge stays 100 twips from the control's, and its top 4 px below the
    // status bar's.
    Pbar->move(px(ancho - kPbarAncho - 100), StatusBar1->y() + px(60));
    CmdCancel->move(Pbar->x() - px(kPbarAncho + 100), Pbar->y());
    // Both overlap the status bar's strip and have to be raised to stay visible over it.
    Pbar->raise();
    CmdCancel->raise();
}
