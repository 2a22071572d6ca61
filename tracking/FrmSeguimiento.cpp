/*
 * Builds the main window's two tabs in code from positions in twips, then runs its start-up,
 * resizing, key routing and close-down. The constructor makes the pages and frames first, then the
 * filter boxes that live in them, and only then starts listening to the whole application's
 * events. Form_Load is a separate, later step that initialises the system, fills menus from the
 * database and shows the window. Key presses reach the window through the event filter, which
 * handles the window-level keys before passing filter-box keys to the box handlers. Closing the
 * window ends the program.
 */
#include "tracking/FrmSeguimiento.h"

#include "core/FhOcx.h"
#include "core/Globales.h"
#include "core/Inicio.h"
#include "core/InstanciaConsultas.h"
#include "core/MensajeError.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Programa.h"
#include "tracking/BarraTareas.h"
#include "tracking/EstiloSeguimiento.h"
#include "tracking/ImportacionUltimos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Twips per pixel, fixed at 15 whatever the screen's real resolution, so the layout keeps its
// design proportions in pixels.
constexpr int kTwips = 15;
// Rounds to the nearest pixel, so a trip through px and twips can shift a value: 17500 twips
// become 1167 pixels, which read back as 17505.
int px(int twips) { return qRound(twips / double(kTwips)); }
int twips(int pixeles) { return pixeles * kTwips; }

// The design's tab control counts its children's tops from its own top, tab
// strip included; a Qt page starts below the strip.
constexpr int kFranjaPestanas = 300;

// The design size in twips, 1180 by 640 pixels. Several controls take their first width or height
// from it, and Form_Resize then fits them to the real window.
constexpr int kAnchoDiseno = 17700, kAltoDiseno = 9600;

// Makes a named control that its parent owns and deletes, so callers keep plain pointers and never
// delete them.
template <class T>
T* hijo(QWidget* padre, const QString& nombre) {
    T* w = new T(padre);
    w->setObjectName(nombre);
    return w;
}

// Places a control by its design position and size in twips.
void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    w->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
}
// Takes a top measured as in the design and removes the strip: 360 becomes 60 twips, 4 pixels
// below the page's edge. Controls inside a frame use colocar instead, since their tops count from
// the frame.
void colocarEnPestana(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    colocar(w, izquierda, arriba - kFranjaPestanas, ancho, alto);
}

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto) {
    QLabel* l = hijo<QLabel>(padre, nombre);
    l->setText(texto);
    return l;
}

// A legend label on its colour, given as a Windows value (red in the low byte).
QLabel* leyenda(QWidget* padre, const QString& nombre, const QString& texto, quint32 colorWindows) {
    QLabel* l = etiqueta(padre, nombre, texto);
    // Windows keeps red in the lowest byte, so 0x0080FF is red 255, green 128, blue 0, an orange.
    // Reading the constant as ordinary RGB would swap red and blue.
    const QColor color(colorWindows & 0xFF, (colorWindows >> 8) & 0xFF, (colorWindows >> 16) & 0xFF);
    // A label does not paint its own background by default; without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* botonTexto(QWidget* padre, const QString& nombre, const QString& texto) {
    QPushButton* b = hijo<QPushButton>(padre, nombre);
    b->setText(texto);
    return b;
}

QTreeWidget* lista(QWidget* padre, const QString& nombre) {
    QTreeWidget* l = hijo<QTreeWidget>(padre, nombre);
    l->setRootIsDecorated(false);
    l->setAlternatingRowColors(true);
    // Lets Qt measure one row instead of every row, which holds only while all rows have the same
    // height.
    l->setUniformRowHeights(true);
    // One blank heading stands in until the list's real columns are built; otherwise Qt would show
    // its default heading "1".
    l->setHeaderLabels({QString()});
    return l;
}

}  // namespace

FrmSeguimiento::FrmSeguimiento(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmSeguimiento"));
    setWindowTitle(QStringLiteral("Orvalis"));
    resize(px(kAnchoDiseno), px(kAltoDiseno));

    // Only the position is set here; the size comes from Form_Resize at the end of the
    // constructor.
    SSTab1 = hijo<QTabWidget>(this, QStringLiteral("SSTab1"));
    SSTab1->move(px(100), px(50));
    // The pages are made without a parent because addTab hands them to the tab control, which then
    // owns them.
    auto* agenda = new QWidget;
    agenda->setObjectName(QStringLiteral("SSTab1_0"));
    auto* mantenimiento = new QWidget;
    mantenimiento->setObjectName(QStringLiteral("SSTab1_1"));
    SSTab1->addTab(agenda, QStringLiteral("&Agenda de Novedades"));
    SSTab1->addTab(mantenimiento, QStringLiteral("Mantenimiento"));
    crearPestanaAgenda(agenda);
    conectarAgenda();
    crearPestanaMantenimiento(mantenimiento);
    // Must follow both page builders: the boxes are created inside FrmNov and FrmMant, and
    // LblColorCla is moved next to one of them.
    crearCajas();
    SSTab1->setCurrentIndex(1);

    // Installed on the application, not on this window, so the filter sees events of every widget
    // in the program and has to pick out its own. It goes in last because eventFilter uses
    // controls made above.
    qApp->installEventFilter(this);
    // Called directly because Qt holds back the resize event of a window that is not yet shown.
    Form_Resize();
}

// The controls go with their Qt parent, and Qt drops the application event filter when the object
// dies, so nothing is released by hand.
FrmSeguimiento::~FrmSeguimiento() = default;

void FrmSeguimiento::crearPestanaMantenimiento(QWidget* pagina) {
    FrmMant = hijo<QFrame>(pagina, QStringLiteral("FrmMant"));
    FrmMant->setFrameShape(QFrame::StyledPanel);
    colocarEnPestana(FrmMant, 120, 360, kAnchoDiseno - 400, 1815);

    LblColorCla = hijo<QLabel>(FrmMant, QStringLiteral("LblColorCla"));
    LblColorCla->setAutoFillBackground(true);
    LblColorCla->setFrameShape(QFrame::Box);
    colocar(LblColorCla, 1920, 720, 300, 255);

    FhOcx1 = hijo<FhOcx>(FrmMant, QStringLiteral("FhOcx1"));
    FhOcx1->move(px(120), px(1320));

    colocar(etiqueta(FrmMant, QStringLiteral("Label12"), QStringLiteral("Tipo")), 5200, 1095, 900, 225);
    CmbTipMP = hijo<QComboBox>(FrmMant, QStringLiteral("CmbTipMP"));
    colocar(CmbTipMP, 5200, 1320, 2775, 315);

    TbTareas = CrearTbTareas(FrmMant);
    connect(TbTareas, &QToolBar::actionTriggered, this, [this](QAction* a) {
        // A drop-down's entries reach the toolbar's signal too; they have their own.
        if (TbTareas->actions().contains(a)) TbTareas_ButtonClick(a->objectName());
    });
    // Each drop-down reports its own key together with the chosen entry's key. The pair is needed
    // because "PR" and "PRV" hold entries with identical keys. The button's key is copied into the
    // handler, so it does not depend on the action later.
    for (QAction* a : TbTareas->actions()) {
        if (!a->menu()) continue;
        connect(a->menu(), &QMenu::triggered, this,
                [this, clave = a->objectName()](QAction* entrada) { TbTareas_ButtonMenuClick(clave, entrada->objectName()); });
    }
    colocar(TbTareas, 5520, 240, 11775, 840);

    LblReparacion = leyenda(FrmMant, QStringLiteral("Label17"), QStringLiteral("REPARACIÓN"), 0x0080FF);
    colocar(LblReparacion, 8160, 1200, 1560, 240);
    LblAbono = leyenda(FrmMant, QStringLiteral("Label18"), QStringLiteral("ABONO"), 0xFFFF00);
    colocar(LblAbono, 9760, 1200, 1500, 240);
    LblKtr = leyenda(FrmMant, QStringLiteral("Label19"), QStringLiteral("MATRICULA KTR"), 0xFF8080);
    colocar(LblKtr, 8160, 1470, 1560, 240);

    chkCalcular = hijo<QCheckBox>(FrmMant, QStringLiteral("chkCalcular"));
    chkCalcular->setText(QStringLiteral("Recalcular "));
    colocar(chkCalcular, 9840, 1520, 1380, 255);
    TxtRecalcularCodigo = hijo<QLineEdit>(FrmMant, QStringLiteral("TxtRecalcularCodigo"));
    colocar(TxtRecalcularCodigo, 11280, 1490, 1500, 300);

    CmdAvanzado = botonTexto(FrmMant, QStringLiteral("CmdAvanzado"), QStringLiteral("Avanzado"));
    colocar(CmdAvanzado, 15120, 1440, 1215, 345);
    connect(CmdAvanzado, &QPushButton::clicked, this, &FrmSeguimiento::CmdAvanzado_Click);

    CmdCargarMant = botonTexto(FrmMant, QStringLiteral("CmdCargarMant"), QStringLiteral("F9 &Ejecutar"));
    // F9 calls the handler directly, so the search works although this button is never seen.
    CmdCargarMant->hide();
    connect(CmdCargarMant, &QPushButton::clicked, this, &FrmSeguimiento::CmdCargarMant_Click);
    // Kept hidden, as the search button: the toolbar's "MAPA" reaches the map.
    cmdVerMapa = botonTexto(FrmMant, QStringLiteral("cmdVerMapa"), QStringLiteral("Ver Mapa"));
    cmdVerMapa->hide();
    connect(cmdVerMapa, &QPushButton::clicked, this, &FrmSeguimiento::cmdVerMapa_Click);

    QvDbGrid1 = hijo<QvDbGrid>(pagina, QStringLiteral("QvDbGrid1"));
    colocarEnPestana(QvDbGrid1, 120, 2280, kAnchoDiseno - 400, kAltoDiseno - 3100);
}

void FrmSeguimiento::crearPestanaAgenda(QWidget* pagina) {
    FrmNov = hijo<QFrame>(pagina, QStringLiteral("FrmNov"));
    FrmNov->setFrameShape(QFrame::StyledPanel);
    colocarEnPestana(FrmNov, 240, 360, 10590, 1695);

    cboAgendas = hijo<QComboBox>(FrmNov, QStringLiteral("cboAgendas"));
    colocar(cboAgendas, 5160, 150, 2400, 315);
    cmdCompartir = botonTexto(FrmNov, QStringLiteral("cmdCompartir"), QStringLiteral("Compartir Agenda"));
    colocar(cmdCompartir, 7680, 135, 1800, 345);
    cmdEjecutarNov = botonTexto(FrmNov, QStringLiteral("cmdEjecutarNov"), QStringLiteral("&Ejecutar"));
    colocar(cmdEjecutarNov, 9600, 135, 900, 345);

    const char* prioridades[] = {"Alta", "Intermedia", "Baja", "Finalizado"};
    const int izquierdas[] = {5160, 6000, 7320, 8280};
    const int anchos[] = {780, 1260, 900, 1260};
    // The three arrays above run in parallel and must stay aligned. Object names count from 1
    // while the array counts from 0, so chkPri[0] is "chkPri1".
    for (int i = 0; i < 4; ++i) {
        chkPri[i] = hijo<QCheckBox>(FrmNov, QStringLiteral("chkPri%1").arg(i + 1));
        chkPri[i]->setText(QString::fromLatin1(prioridades[i]));
        colocar(chkPri[i], izquierdas[i], 600, anchos[i], 255);
    }

    Toolbar3 = hijo<QToolBar>(FrmNov, QStringLiteral("Toolbar3"));
    Toolbar3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar3->setIconSize(QSize(16, 16));
    QAction* nuevo = Toolbar3->addAction(ImagenLista1(QStringLiteral("AGENDA")), QStringLiteral("Nueva Novedad"));
    nuevo->setObjectName(QStringLiteral("Nuevo"));
    QAction* editar = Toolbar3->addAction(ImagenLista1(QStringLiteral("OT")), QStringLiteral("Editar Novedad"));
    editar->setObjectName(QStringLiteral("Edit"));
    colocar(Toolbar3, 5160, 1020, 3900, 450);

    ImgMant = hijo<QLabel>(FrmNov, QStringLiteral("ImgMant"));
    ImgMant->setPixmap(ImagenLista1(QStringLiteral("MANTENIMIENTO")).pixmap(24, 24));
    ImgMant->setToolTip(QStringLiteral("Clic aqui para ver los datos del Mantenimiento"));
    ImgMant->setCursor(Qt::PointingHandCursor);
    colocar(ImgMant, 9840, 1080, 360, 360);

    LvwNov = lista(pagina, QStringLiteral("LvwNov"));
    colocarEnPestana(LvwNov, 240, 2085, kAnchoDiseno - 500, 3000);
    LvwNov2 = lista(pagina, QStringLiteral("LvwNov2"));
    colocarEnPestana(LvwNov2, 240, 5280, kAnchoDiseno - 500, 1605);
}

void FrmSeguimiento::crearCajas() {
    // Index, bound field, lookup tag, maximum length, container (agenda frame or
    // maintenance frame), caption and its place, the box's place, in twips.
    struct Caja {
        const char* campo;
        const char* tag;
        int largo;
        bool agenda;
        const char* titulo;
        int izquierdaTitulo, izquierda, arriba, ancho;
    };
    // A row's position is the box's index, which the event handlers, the description labels and
    // the tab order below use as a bare number. Inserting or moving a row shifts them all. The
    // first five rows belong to the agenda frame, the other eight to the maintenance frame.
    const Caja cajas[13] = {
        {"FechaDesde", "fecha", 10, true, "Fecha Desde", 120, 1380, 150, 1200},
        {"FechaHasta", "fecha", 10, true, "Hasta", 2700, 3300, 150, 1200},
        {"Cuenta", "Cuentas", 15, true, "Cuenta", 120, 1380, 480, 1500},
        {"IdTarea", "tareas", 4, true, "Tarea", 120, 1380, 810, 900},
        {"Mantenimiento", "v_ma_mantenimientos", 25, true, "Mantenimiento", 120, 1380, 1140, 1800},
        {"Mantenimienton", "v_ma_mantenimientos", 25, false, "Cod. Mant.", 120, 1080, 470, 1095},
        {"FechaDesden", "fecha", 10, false, nullptr, 0, 0, 0, 1095},
        {"FechaHastan", "fecha", 10, false, nullptr, 0, 0, 0, 1095},
        {"Cuentasn", "Cuentas", 15, false, "Cuenta", 120, 1080, 195, 1095},
        {"FechaHastanu", "fecha", 10, false, nullptr, 0, 0, 0, 1095},
        {"FechaDesdenu", "fecha", 10, false, nullptr, 0, 0, 0, 1095},
        {"IdClasificacion", "TA_CLASIFICACIONES", 25, false, "Clasif.", 120, 1080, 720, 780},
        {"IDAceite", "V_TA_TIPOACEITES", 25, false, "Aceite", 120, 1080, 960, 1095},
    };
    for (int i = 0; i < 13; ++i) {
        const Caja& c = cajas[i];
        QWidget* marco = c.agenda ? static_cast<QWidget*>(FrmNov) : FrmMant;
        auto* caja = hijo<CajaTexto>(marco, QStringLiteral("txtFieldsNov_%1").arg(i));
        caja->setDataField(QString::fromLatin1(c.campo));
        caja->setTag(QString::fromLatin1(c.tag));
        caja->setMaxLength(c.largo);
        colocar(caja, c.izquierda, c.arriba, c.ancho, 285);
        if (c.titulo) {
            // The caption sits 2 pixels lower than its box and stops 60 twips short of it: for box
            // 0, 1380 - 120 - 60 leaves 1200 twips, 80 pixels.
            colocar(etiqueta(marco, QStringLiteral("lblCampo_%1").arg(i), QString::fromUtf8(c.titulo)),
                    c.izquierdaTitulo, c.arriba + 30, c.izquierda - c.izquierdaTitulo - 60, 225);
        } else {
            // Boxes 6, 7, 9 and 10 have no caption and no real place; they stay hidden but still
            // hold their text and keep their index.
            caja->hide();
        }
        connect(caja, &CajaTexto::GotFocus, this, [this, i] { txtFieldsNov_GotFocus(i); });
        txtFieldsNov.append(caja);
    }
    QPalette blanco = txtFieldsNov[8]->palette();
    blanco.setColor(QPalette::Base, Qt::white);
    txtFieldsNov[8]->setPalette(blanco);

    // Puts a description label in the same frame as its box and on the same line, showing "..." at
    // first. The box's top is read back in pixels, hence the conversion to twips before the small
    // offset.
    const auto descripcion = [&](const char* nombre, int caja, int izquierda, int ancho) {
        QLabel* l = etiqueta(txtFieldsNov[caja]->parentWidget(), QString::fromLatin1(nombre), QStringLiteral("..."));
        colocar(l, izquierda, twips(txtFieldsNov[caja]->y()) + 30, ancho, 225);
        return l;
    };
    LblCuenta = descripcion("LblCuenta", 2, 2940, 2100);
    lblTarea = descripcion("lblTarea", 3, 2340, 2700);
    Label10 = descripcion("Label10", 5, 2280, 3100);
    Label11 = descripcion("Label11", 8, 2280, 3100);
    Label15 = descripcion("Label15", 11, 2280, 3100);
    Label16 = descripcion("Label16", 12, 2280, 3100);
    // The colour swatch fills the gap on box 11's line: the box ends at 1860 twips, the swatch
    // runs from 1920 to 2220 and the description starts at 2280. Its height now follows the box,
    // replacing the one given at creation.
    LblColorCla->move(px(1920), txtFieldsNov[11]->y());
    LblColorCla->resize(px(300), txtFieldsNov[11]->height());

    // Two chains, 8-5-11-12 and 3-4-2-1-0. Each call places the second box right after the first,
    // so the pairs of a chain must run from its start to its end.
    for (const auto& [de, a] : {std::pair{8, 5}, {5, 11}, {11, 12}, {3, 4}, {4, 2}, {2, 1}, {1, 0}})
        setTabOrder(txtFieldsNov[de], txtFieldsNov[a]);
}

QAction* FrmSeguimiento::boton(const QString& clave) const { return BotonTbTareas(TbTareas, clave); }

void FrmSeguimiento::Form_Load() {
    // Runs first because the steps below read the connection string and the tables through
    // gAccesoDatos().
    InicializarSistema(false, QString(), QString(), 3);
    AplicarEstiloSeguimiento(this);
    gConsultas().setCadenaConexionConsultas(gAccesoDatos().CadenaConexion());
    // A template table that cannot be read leaves the menus as far as they got;
    // the window still opens.
    PasoMostrarError(QStringLiteral("Form_Load"), [this] { CargarAgendas(); });
    // A step of its own, so its errors are handled apart from those of loading the agendas.
    PasoMostrarError(QStringLiteral("Form_Load"), [this] { CargarMenusPresupuesto(); });
    AsignarImagenesTbTareas(TbTareas);
    // The blank first entry becomes the current one, so no type is chosen at the start. Entries
    // are appended, so running the load twice would list them twice.
    CmbTipMP->addItems({QStringLiteral(" "), QStringLiteral("Mp Comun"), QStringLiteral("Mp Completo")});
    // Shown before the warning, so that the question appears over a visible window.
    show();
    AvisoInicial();
}

// Expects the toolbar to have the buttons "PR" and "PRV", each with a menu, because the results of
// boton are used without a check.
void FrmSeguimiento::CargarMenusPresupuesto() {
    // Emptied first, so that a retried load does not meet its own entries.
    boton(QStringLiteral("PR"))->menu()->clear();
    boton(QStringLiteral("PRV"))->menu()->clear();
    Recordset rs;
    gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT * FROM TA_TIPICOS"), rs, 0, 1);
    for (; !rs.EOF(); rs.MoveNext()) {
        // The key is "R" plus the code as a number, so code 7 gives "R7". Both menus get the same
        // key and text.
        const QString clave =
            QStringLiteral("R") + QString::number(gConversor().ANumero(gConversor().SinNulo(rs.valor("Codigo"))));
        const QString texto = gConversor().SinNulo(rs.valor("Descripcion"));
        AgregarEntradaMenu(boton(QStringLiteral("PR")), clave, texto);
        AgregarEntradaMenu(boton(QStringLiteral("PRV")), clave, texto);
    }
}

void FrmSeguimiento::Form_Resize() {
    // Each assignment on its own: one that would be negative is skipped and the
    // others still run.
    const auto ancho = [](QWidget* w, int t) {
        if (t >= 0) w->resize(px(t), w->height());
    };
    const auto alto = [](QWidget* w, int t) {
        if (t >= 0) w->resize(w->width(), px(t));
    };
    // The tab control is sized first because every measure below derives from it. Its size is then
    // read back from the widget, so a skipped step leaves the others working from its real size.
    ancho(SSTab1, twips(width()) - 200);
    alto(SSTab1, twips(height()) - 100);
    const int anchoPestana = twips(SSTab1->width());
    const int altoPestana = twips(SSTab1->height());
    ancho(LvwNov, anchoPestana - 300);
    // The upper list takes what the lower one leaves. With the window at its design height the tab
    // is 9495 twips high, and 9495 - 2400 - 1605 gives 5490, or 366 pixels. Below 4005 twips the
    // result is negative and the list keeps its former height.
    alto(LvwNov, altoPestana - 2400 - twips(LvwNov2->height()));
    // Follows the upper list's new height, so it must come after it; the gap is 7 pixels.
    LvwNov2->move(LvwNov2->x(), LvwNov->y() + LvwNov->height() + px(100));
    ancho(LvwNov2, twips(LvwNov->width()));
    ancho(QvDbGrid1, anchoPestana - 100);
    alto(QvDbGrid1, altoPestana - 2900);
    ancho(FrmMant, anchoPestana - 100);
}

void FrmSeguimiento::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Form_Resize();
}

void FrmSeguimiento::Form_KeyDown(int KeyCode, int) {
    // Windows virtual-key codes, not Qt's; the caller converts the key before passing it.
    constexpr int kF5 = 116, kF9 = 120;
    if (KeyCode == kF5) ConsultarCampoSeguimiento();
    else if (KeyCode == kF9) CmdCargarMant_Click();
}

bool FrmSeguimiento::eventFilter(QObject* objeto, QEvent* evento) {
    // A key travels up from the focused control to its parents; the window acts
    // on it once, when the focused control receives it, and lets it go on.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objeto);
        // The filter sees the whole application, so keys typed in other windows are left out here,
        // as are the repeats that reach a parent of the focused control.
        if (w->window() == this && w == QApplication::focusWidget()) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            // The key's action may open dialogs or close the window. If the window was destroyed
            // meanwhile, the filter must return without touching any member.
            const QPointer<FrmSeguimiento> vivo(this);
            Form_KeyDown(teclasVB::codigo(tecla), teclasVB::mayusculas(tecla->modifiers()));
            if (!vivo) return true;
        }
    }
    // A label has no click signal, so the release of the left button over the picture serves as
    // one.
    if (objeto == ImgMant && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        ImgMant_Click();
        return true;
    }
    const int indice = objeto->isWidgetType() ? indiceCaja(static_cast<QWidget*>(objeto)) : -1;
    // Reached after the window-level keys, so a single key press in a box can go through both
    // handlers.
    if (indice >= 0 && eventoCaja(indice, evento)) return true;
    return QWidget::eventFilter(objeto, evento);
}

// Splits a key press as a form with separate key-down and key-press handlers expects. Enter goes
// to the first and is always consumed; other keys that carry text go to the second; keys without
// text, such as the arrows, are left to the box.
bool FrmSeguimiento::eventoCaja(int indice, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        txtFieldsNov_KeyDown(indice, teclasVB::codigo(tecla), teclasVB::mayusculas(tecla->modifiers()));
        return true;
    }
    if (tecla->text().isEmpty()) return false;
    int KeyAscii = tecla->text().at(0).unicode();
    const int tecleado = KeyAscii;
    txtFieldsNov_KeyPress(indice, KeyAscii);
    // The handler answers through KeyAscii. Unchanged means the box processes the key itself; 0
    // means it is swallowed; any other value is typed in its place. If 97 ("a") came back as 65,
    // "A" would be inserted and the original key dropped.
    if (KeyAscii == tecleado) return false;
    if (KeyAscii != 0) txtFieldsNov[indice]->insert(QString(QChar(KeyAscii)));
    return true;
}

void FrmSeguimiento::CmdAvanzado_Click() { ImportarUltimosMantenimientos(); }

void FrmSeguimiento::Form_Unload() {
    // The system is closed down before the program ends, since nothing after the call to terminar
    // can be counted on to run.
    FinalizarSistema();
    Programa::terminar(0);
}

void FrmSeguimiento::closeEvent(QCloseEvent* evento) {
    // Accepted first because Form_Unload ends the program; there is no question that could keep
    // the window open.
    evento->accept();
    Form_Unload();
}
