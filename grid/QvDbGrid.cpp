#include "grid/QvDbGrid.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>

namespace {

constexpr long kCeldaMarcada = 0xFFFF00L;  // red 0, green 255, blue 255
constexpr long kBlanco = 0xFFFFFFL;
constexpr long kErrIndiceBarra = 35600;    // the toolbar's "index out of bounds"

// The colour of a colour number on an edit box.
void colorear(QLineEdit* caja, long color, bool negrita) {
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, ModeloFlexGrid::colorQt(color));
    caja->setPalette(paleta);
    QFont letra = caja->font();
    letra.setBold(negrita);
    caja->setFont(letra);
}

}  // namespace

QvDbGrid::QvDbGrid(QWidget* padre)
    : QWidget(padre),
      MsFlexGrid(new FlexGrid(this)),
      TxtEdit(new QLineEdit(this)),
      motor_(*MsFlexGrid->modelo(), *this),
      pColorIntercalado(motor_.estado().pColorIntercalado),
      pPintaFilaSel(motor_.estado().pPintaFilaSel) {
    setObjectName(QStringLiteral("QvDbGrid"));
    crearBarraFiltros();
    crearBarraComandos();
    crearResto();

    connect(MsFlexGrid, &FlexGrid::Click, this, &QvDbGrid::MSFlexGrid1_Click);
    connect(MsFlexGrid, &FlexGrid::EnterCell, this, &QvDbGrid::MSFlexGrid1_EnterCell);
    connect(MsFlexGrid, &FlexGrid::LeaveCell, this, &QvDbGrid::MSFlexGrid1_LeaveCell);
    connect(MsFlexGrid, &FlexGrid::DblClick, this, &QvDbGrid::MsFlexGridDblClick);
    connect(MsFlexGrid, &FlexGrid::GotFocus, this, &QvDbGrid::MsFlexGridGotFocus);
    connect(MsFlexGrid, &FlexGrid::LostFocus, this, &QvDbGrid::MsFlexGridLostFocus);
    connect(MsFlexGrid, &FlexGrid::RowColChange, this, &QvDbGrid::MSFlexGridRowColChange);
    connect(MsFlexGrid, &FlexGrid::KeyDown, this, &QvDbGrid::MSFlexGrid1_KeyDown);
    connect(MsFlexGrid, &FlexGrid::KeyPress, this, &QvDbGrid::MSFlexGridKeyPress);
    connect(MsFlexGrid, &FlexGrid::KeyUp, this, &QvDbGrid::MSFlexGridKeyUp);
    connect(MsFlexGrid, &FlexGrid::MouseDown, this, &QvDbGrid::MSFlexGridMouseDown);
    connect(TxtEdit, &QLineEdit::textChanged, this, &QvDbGrid::txtEditChange);
    TxtEdit->installEventFilter(this);
    ImgOrdenAsc->installEventFilter(this);
    ImgOrdenDesc->installEventFilter(this);
    connect(cboPagSelect, &QComboBox::currentIndexChanged, this, &QvDbGrid::cboPagSelect_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QvDbGrid::CmdCancel_Click);
    conectarComandos();

    // UserControl_Initialize.
    e().PaginaActual = 1;
    e().CamposSel.clear();
    CboRegistros->setCurrentIndex(-1);
    CboRegistros->setEditText(QString());
    setEnabled(false);
}

QvDbGrid::~QvDbGrid() {
    // The children go after this object: none of their signals may reach it.
    for (QObject* o : findChildren<QObject*>()) o->disconnect(this);
    TxtEdit->removeEventFilter(this);
    ImgOrdenAsc->removeEventFilter(this);
    ImgOrdenDesc->removeEventFilter(this);
    desconectarComandos();
}

void QvDbGrid::llamar(const std::function<void()>& rutina) {
    try {
        rutina();
    } catch (const ControlDestruido&) {
    }
}

void QvDbGrid::delUsuario(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const ControlDestruido&) {
    } catch (const vb::ErrorVB& error) {
        MensajeError(error, kBotonesError, motor_.opciones().rutinaCargarGrid);
    }
}

// ---- methods ----

void QvDbGrid::LoadQvDBGrid() { llamar([&] { motor_.LoadQvDBGrid(); }); }
QString QvDbGrid::EquiCampo(const QString& Campo, bool Equivalencia) const { return motor_.EquiCampo(Campo, Equivalencia); }

void QvDbGrid::Inicializa() {
    MsFlexGrid->Clear();
    setEnabled(false);
    TxtEdit->clear();
    TxtEdit->hide();
    e().OrdenSent = 3;
}

void QvDbGrid::LeerCampos() { motor_.LeerCampos(); }
void QvDbGrid::GrabaCampos() { motor_.GrabaCampos(); }

void QvDbGrid::ImgOrdenAsc_Click() {
    e().OrdenSent = 1;
    CargarGrid();
}

void QvDbGrid::ImgOrdenDesc_Click() {
    e().OrdenSent = 2;
    CargarGrid();
}

void QvDbGrid::CargarGrid() { llamar([&] { motor_.CargarGrid(); }); }
void QvDbGrid::AsignarOrdinal() { motor_.AsignarOrdinal(); }
void QvDbGrid::AjustarColumnas() { motor_.AjustarColumnas(); }
void QvDbGrid::CargarPagina(qint16 Cual) { llamar([&] { motor_.CargarPagina(Cual); }); }
void QvDbGrid::CargarPaginas() { llamar([&] { motor_.CargarPaginas(); }); }
void QvDbGrid::CargarCampos() { motor_.CargarCampos(); }

// ---- properties ----

template <class T, class V>
void QvDbGrid::asignar(T& campo, const V& valor, const char* nombre) {
    campo = valor;
    emit PropertyChanged(QString::fromLatin1(nombre));
}

void QvDbGrid::setConString(const QString& valor) {
    AccesoDatos& acceso = gAccesoDatos();
    if (!acceso.Conectado()) acceso.Conectar(false, 3, valor, true, true);
    emit PropertyChanged(QStringLiteral("ConString"));
}

void QvDbGrid::setSQL(const QString& valor) { asignar(e().SQL, valor + QStringLiteral(" "), "SQL"); }
void QvDbGrid::setPrimaryKey(const QString& valor) { asignar(e().PrimaryKey, valor, "PrimaryKey"); }

void QvDbGrid::marcarMenu(QMenu* menu, qint16 valor) {
    if (valor != 1 && valor != 2) throw vb::ErrorVB(kErrIndiceBarra, QStringLiteral("Índice fuera de los límites"));
    const QList<QAction*> items = menu->actions();
    const auto sinMarca = [](const QString& t) { return QString(t).remove(QStringLiteral("» "), Qt::CaseInsensitive).trimmed(); };
    QAction* elegido = items.at(valor - 1);
    QAction* otro = items.at(valor == 1 ? 1 : 0);
    elegido->setText(QStringLiteral("» ") + sinMarca(elegido->text()));
    otro->setText(sinMarca(otro->text()));
}

void QvDbGrid::setFind(qint16 valor) {
    e().Find = valor;  // stored before the menu, which may refuse the value
    marcarMenu(menuBuscar, valor);
    emit PropertyChanged(QStringLiteral("Find"));
}

void QvDbGrid::setOrder(qint16 valor) {
    e().Order = valor;  // stored before the menu, which may refuse the value
    marcarMenu(menuOrden, valor);
    emit PropertyChanged(QStringLiteral("Order"));
}

void QvDbGrid::setAlignCommandBar(qint32 valor) { asignar(e().AlignCommandBar, valor, "AlignCommandBar"); }
void QvDbGrid::setAlignFilterBar(qint32 valor) { asignar(e().AlignFilterBar, valor, "AlignFilterBar"); }
void QvDbGrid::setPageSize(qint32 valor) { asignar(e().PageSize, valor, "PageSize"); }
void QvDbGrid::setAnchoColFijo(bool valor) { asignar(e().AnchoColFijo, valor, "AnchoColFijo"); }
void QvDbGrid::setCamposSel(const QString& valor) { asignar(e().CamposSel, valor, "CamposSel"); }
void QvDbGrid::setCampos(const QString& valor) { asignar(e().Campos, valor, "Campos"); }
void QvDbGrid::setOrdinalSel(const QString& valor) { asignar(e().OrdinalSel, valor, "OrdinalSel"); }
void QvDbGrid::setColumnas(bool valor) { asignar(e().Columnas, valor, "Columnas"); }
void QvDbGrid::setOcultarOrdenar(bool valor) { asignar(e().OcultarOrdenar, valor, "OcultarOrdenar"); }
void QvDbGrid::setOrderBy(const QString& valor) { asignar(e().OrderBy, valor, "OrderBy"); }
void QvDbGrid::setOrdenSent(qint16 valor) { asignar(e().OrdenSent, valor, "OrdenSent"); }
void QvDbGrid::setFormatDate(qint16 valor) { asignar(e().FormatDate, valor, "FormatDate"); }

// ---- the container's notices ----

void QvDbGrid::UserControl_InitProperties() {
    EstadoGrilla& s = e();
    s.SQL.clear();
    s.PrimaryKey = QStringLiteral("ID");
    s.Find = 2;
    s.Order = 1;
    s.AlignCommandBar = 2;
    s.AlignFilterBar = 1;
    s.PageSize = 4000;
    s.FormatDate = 103;
}

void QvDbGrid::UserControl_ReadProperties(const BolsaPropiedades& bolsa) {
    const auto paso = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::ErrorVB&) {
        }
    };
    const auto leer = [&](const char* nombre, const QVariant& defecto) {
        return bolsa.ReadProperty(QString::fromLatin1(nombre), defecto);
    };
    EstadoGrilla& s = e();
    paso([&] { s.SQL = leer("SQL", QString()).toString(); });
    paso([&] { s.PrimaryKey = leer("PrimaryKey", QStringLiteral("ID")).toString(); });
    paso([&] { setFind(qint16(leer("Find", 2).toInt())); });
    paso([&] { setOrder(qint16(leer("Order", 1).toInt())); });
    paso([&] { s.AlignCommandBar = leer("AlignCommandBar", 2).toInt(); });
    paso([&] { s.AlignFilterBar = leer("AlignFilterBar", 1).toInt(); });
    paso([&] { s.PageSize = leer("PageSize", 5).toInt(); });
    paso([&] { s.AnchoColFijo = leer("AnchoColFijo", true).toBool(); });
    paso([&] { s.CamposSel = leer("CamposSel", QString()).toString(); });
    paso([&] { s.Campos = leer("Campos", QString()).toString(); });
    paso([&] { s.OrdinalSel = leer("OrdinalSel", QString()).toString(); });
    if (bolsa.contiene(QStringLiteral("Columnas"))) setColumnas(leer("Columnas", false).toBool());
    paso([&] { setOrderBy(leer("OrderBy", QString()).toString()); });
    paso([&] { setOrdenSent(qint16(leer("OrdenSent", 0).toInt())); });
    paso([&] { setFormatDate(qint16(leer("FormatDate", 103).toInt())); });
}

void QvDbGrid::UserControl_WriteProperties(BolsaPropiedades& bolsa) const {
    const EstadoGrilla& s = e();
    bolsa.WriteProperty(QStringLiteral("SQL"), s.SQL);
    bolsa.WriteProperty(QStringLiteral("PrimaryKey"), s.PrimaryKey);
    bolsa.WriteProperty(QStringLiteral("Find"), int(s.Find), 2);
    bolsa.WriteProperty(QStringLiteral("Order"), int(s.Order), 1);
    bolsa.WriteProperty(QStringLiteral("AlignCommandBar"), s.AlignCommandBar, 2);
    bolsa.WriteProperty(QStringLiteral("AlignFilterBar"), s.AlignFilterBar, 1);
    bolsa.WriteProperty(QStringLiteral("PageSize"), s.PageSize);
    bolsa.WriteProperty(QStringLiteral("AnchoColFijo"), s.AnchoColFijo);
    bolsa.WriteProperty(QStringLiteral("CamposSel"), s.CamposSel);
    bolsa.WriteProperty(QStringLiteral("Campos"), s.Campos);
    bolsa.WriteProperty(QStringLiteral("OrdinalSel"), s.OrdinalSel);
    bolsa.WriteProperty(QStringLiteral("Columnas"), s.Columnas);
    bolsa.WriteProperty(QStringLiteral("OcultarOrdenar"), s.OcultarOrdenar);
    bolsa.WriteProperty(QStringLiteral("OrderBy"), s.OrderBy);
    bolsa.WriteProperty(QStringLiteral("OrdenSent"), int(s.OrdenSent));
    bolsa.WriteProperty(QStringLiteral("FormatDate"), int(s.FormatDate));
}

void QvDbGrid::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    UserControl_Resize();
}

// ---- inner handlers ----

void QvDbGrid::pintarCeldaActual(long color, bool negrita) {
    try {
        MsFlexGrid->setCellBackColor(color);
        MsFlexGrid->setCellFontBold(negrita);
    } catch (const vb::ErrorVB&) {
        // A grid without cells has no current cell to paint.
    }
}

void QvDbGrid::MSFlexGrid1_Click() {
    if (pPintaFilaSel) pintarCeldaActual(kCeldaMarcada, true);
    emit MsFlexGridClick();
}

void QvDbGrid::MSFlexGrid1_EnterCell() {
    if (pPintaFilaSel) pintarCeldaActual(kCeldaMarcada, true);
    emit MsFlexGridEnterCell();
}

void QvDbGrid::MSFlexGrid1_LeaveCell() {
    if (pPintaFilaSel) pintarCeldaActual(kBlanco, false);
    emit MSFlexGridLeaveCell();
}

void QvDbGrid::txtEdit1_GotFocus() {
    pintarCeldaActual(kBlanco, false);
    colorear(TxtEdit, kCeldaMarcada, true);
    emit txtEditGotFocus();
}

void QvDbGrid::txtEdit1_LostFocus() {
    colorear(TxtEdit, kBlanco, false);
    emit txtEditLostFocus();
}

bool QvDbGrid::eventFilter(QObject* objeto, QEvent* evento) {
    if (filtroComandos(objeto, evento)) return true;
    if (objeto == ImgOrdenAsc || objeto == ImgOrdenDesc) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            delUsuario([&] {
                if (objeto == ImgOrdenAsc) ImgOrdenAsc_Click();
                else ImgOrdenDesc_Click();
            });
            return true;
        }
        return false;
    }
    if (objeto != TxtEdit) return false;
    switch (evento->type()) {
    case QEvent::FocusIn: txtEdit1_GotFocus(); break;
    case QEvent::FocusOut: txtEdit1_LostFocus(); break;
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = teclasVB::codigo(tecla), mayus = teclasVB::mayusculas(tecla->modifiers());
        emit txtEditKeyDown(codigo, mayus);
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto[0].unicode() >= 32 && texto[0].unicode() < 256) {
            int ascii = texto[0].unicode();
            emit txtEditKeyPress(ascii);
            if (ascii == 0) return true;  // the character is dropped
        }
        break;
    }
    case QEvent::MouseButtonRelease: emit txtEditClick(); break;
    case QEvent::MouseButtonDblClick: emit txtEditDblClick(); break;
    case QEvent::MouseMove: {
        // Raised on every movement over the box, as the control always did.
        auto* raton = static_cast<QMouseEvent*>(evento);
        int boton = teclasVB::boton(raton->buttons()), mayus = teclasVB::mayusculas(raton->modifiers());
        float x = float(raton->position().x() * 15), y = float(raton->position().y() * 15);
        emit txtEditMouseDown(boton, mayus, x, y);
        break;
    }
    default: break;
    }
    return false;
}

void QvDbGrid::cboPagSelect_Click() {
    delUsuario([&] { motor_.cboPagSelect_Click(); });
}

void QvDbGrid::CmdCancel_Click() { e().CancelarCarga = true; }

// ---- ControlesGrilla ----

void QvDbGrid::paginasVaciar() {
    const QSignalBlocker bloqueo(cboPagSelect);
    cboPagSelect->clear();
}

void QvDbGrid::paginasAgregar(const QStringList& paginas) {
    // Adding entries selects none, whatever the box does by itself.
    const QSignalBlocker bloqueo(cboPagSelect);
    const int antes = cboPagSelect->currentIndex();
    cboPagSelect->addItems(paginas);
    if (antes < 0) cboPagSelect->setCurrentIndex(-1);
}

int QvDbGrid::paginasCantidad() const { return cboPagSelect->count(); }
QString QvDbGrid::paginaTexto() const { return cboPagSelect->currentText(); }

void QvDbGrid::paginaSeleccionar(int indice) {
    if (indice < -1 || indice >= cboPagSelect->count()) {
        throw vb::ErrorVB(380, QStringLiteral("Valor de propiedad no válido"));
    }
    if (indice == cboPagSelect->currentIndex()) return;
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    // The page is loaded here rather than from the box's signal: its failures
    // reach the engine directly, and a handler of the loaded page may close
    // the window without the box still being in the middle of its signal.
    motor_.cboPagSelect_Click();
}

void QvDbGrid::etiquetaPaginas(const QString& texto) { lblPaginas->setText(texto); }
QString QvDbGrid::registrosTexto() const { return CboRegistros->currentText(); }
void QvDbGrid::registrosFijarTexto(const QString& texto) { CboRegistros->setEditText(texto); }
void QvDbGrid::registrosSeleccionar(int indice) { CboRegistros->setCurrentIndex(indice); }

void QvDbGrid::filtroVaciar() {
    const QSignalBlocker bloqueo(CboFiltroCampo);
    CboFiltroCampo->clear();
}

void QvDbGrid::filtroAgregar(const QString& campo) {
    const QSignalBlocker bloqueo(CboFiltroCampo);
    const int antes = CboFiltroCampo->currentIndex();
    CboFiltroCampo->addItem(campo);
    if (antes < 0) CboFiltroCampo->setCurrentIndex(-1);
}

QString QvDbGrid::filtroTexto() const { return CboFiltroCampo->currentText(); }
void QvDbGrid::filtroSeleccionar(int indice) { CboFiltroCampo->setCurrentIndex(indice); }
void QvDbGrid::progreso(int valor) { Pbar->setValue(valor); }
void QvDbGrid::cancelarVisible(bool visible) { CmdCancel->setVisible(visible); }

void QvDbGrid::relojDeArena(bool activo) {
    if (activo) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

void QvDbGrid::panelOrden(const QString& texto) { panelEstado->setText(texto); }
void QvDbGrid::habilitar(bool habilitado) { setEnabled(habilitado); }
void QvDbGrid::columnasVisible(bool visible) { cmdColumnas->setVisible(visible); }

void QvDbGrid::ordenVisible(bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(ImgOrdenN), static_cast<QWidget*>(ImgOrdenDesc),
                       static_cast<QWidget*>(ImgOrdenAsc), static_cast<QWidget*>(Toolbar2)}) {
        w->setVisible(visible);
    }
}

int QvDbGrid::anchoTexto(const QString& texto) const {
    return qRound(QFontMetricsF(font()).horizontalAdvance(texto) * 15);
}

void QvDbGrid::focoGrilla() { MsFlexGrid->SetFocus(); }
void QvDbGrid::paginaCargada(qint16& pagina) { emit PaginaCargada(pagina); }
