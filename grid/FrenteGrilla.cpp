/*
 * Links a paged database grid on screen to its engine motor_: user input becomes changes to the
 * state behind e(), and the engine then loads or shows what that state asks for. The engine works
 * back on the widgets through the small methods at the end, which fill the page and filter boxes,
 * move the progress bar and hold the painting. The constructor makes just the grid, the edit box
 * and the engine, so the remaining buttons, boxes and menus must exist before iniciarFrente wires
 * them. Engine calls that may outlive the control run inside llamar, which leaves errors to the
 * calling code, or delUsuario, which shows them to the user.
 */
#include "grid/FrenteGrilla.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr long kErrIndiceBarra = 35600;  // the toolbar's "index out of bounds"
// Windows virtual-key codes for Page Up, Page Down, Up and Down, the values teclaDePagina compares
// with.
constexpr int kRePag = 33, kAvPag = 34, kArriba = 38, kAbajo = 40;
const QString kAviso = QStringLiteral("Aviso al Usuario");

// Qt gives the main Enter key and the one on the numeric pad different codes; both count here.
bool esEnter(const QKeyEvent* tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

}  // namespace

// The engine is built on the grid's model and the colour comes from the engine's state, so the
// grid must be initialised before motor_ and motor_ before pColorIntercalado. C++ follows the
// order of the declarations in the class for this, not the order of this list.
FrenteGrilla::FrenteGrilla(const OpcionesGrilla& opciones, QWidget* padre)
    : QWidget(padre),
      MsFlexGrid(new FlexGrid(this)),
      TxtEdit(new QLineEdit(this)),
      motor_(*MsFlexGrid->modelo(), *this, opciones),
      pColorIntercalado(motor_.estado().pColorIntercalado) {
    MsFlexGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
}

// Must run before iniciarFrente, which connects CmdCancel. The widgets belong to their Qt parents,
// so nothing here is deleted by hand.
void FrenteGrilla::crearEstadoYProgreso() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    panelEstado = new QLabel(StatusBar1);
    // Stretch 1 gives the label all the free width of the bar; panelOrden writes its text.
    StatusBar1->addWidget(panelEstado, 1);
    Pbar = new QProgressBar(this);
    Pbar->setObjectName(QStringLiteral("Pbar"));
    Pbar->setRange(0, 100);
    Pbar->setValue(0);
    Pbar->setTextVisible(false);
    CmdCancel = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    // Stays hidden until the engine asks for it through cancelarVisible.
    CmdCancel->hide();
}

FrenteGrilla::~FrenteGrilla() {
    // The children go after this object: none of their signals or events may reach it.
    for (QObject* o : findChildren<QObject*>()) {
        // The search covers all descendants, including the line edits inside the combo boxes,
        // which carry event filters of their own. Both calls do nothing on an object that was
        // never connected or filtered, so no list of the wired ones is needed.
        o->disconnect(this);
        o->removeEventFilter(this);
    }
}

// Call once, after every inner control has been made: each pointer used below is dereferenced or
// connected without a test.
void FrenteGrilla::iniciarFrente() {
    connect(MsFlexGrid, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(MsFlexGrid, &FlexGrid::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(MsFlexGrid, &FlexGrid::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    // The key code and shift state travel by reference, so a change made by the handler is seen by
    // the grid that raised the signal.
    connect(MsFlexGrid, &FlexGrid::KeyDown, this, [this](int& codigo, int& mayus) { MSFlexGrid1_KeyDown(codigo, mayus); });
    connect(MsFlexGrid, &FlexGrid::DblClick, this, &FrenteGrilla::MsFlexGridDblClick);
    connect(MsFlexGrid, &FlexGrid::GotFocus, this, &FrenteGrilla::MsFlexGridGotFocus);
    connect(MsFlexGrid, &FlexGrid::LostFocus, this, &FrenteGrilla::MsFlexGridLostFocus);
    connect(MsFlexGrid, &FlexGrid::RowColChange, this, &FrenteGrilla::MSFlexGridRowColChange);
    connect(MsFlexGrid, &FlexGrid::KeyPress, this, &FrenteGrilla::MSFlexGridKeyPress);
    connect(MsFlexGrid, &FlexGrid::KeyUp, this, &FrenteGrilla::MSFlexGridKeyUp);
    connect(MsFlexGrid, &FlexGrid::MouseDown, this, &FrenteGrilla::MSFlexGridMouseDown);
    connect(TxtEdit, &QLineEdit::textChanged, this, &FrenteGrilla::txtEditChange);
    TxtEdit->setObjectName(QStringLiteral("txtEdit1"));
    // Without tracking, Qt sends movements only while a button is held, and filtroEdicion would
    // not see the others.
    TxtEdit->setMouseTracking(true);
    TxtEdit->hide();
    TxtEdit->installEventFilter(this);

    connect(cmdPrimero, &QToolButton::clicked, this, &FrenteGrilla::cmdPrimero_Click);
    connect(cmdAnterior, &QToolButton::clicked, this, &FrenteGrilla::cmdAnterior_Click);
    connect(cmdSiguiente, &QToolButton::clicked, this, &FrenteGrilla::cmdSiguiente_Click);
    connect(cmdUltimo, &QToolButton::clicked, this, &FrenteGrilla::cmdUltimo_Click);
    // This signal also fires when code changes the selection, which is why the methods that fill
    // or move the page box block its signals first.
    connect(cboPagSelect, &QComboBox::currentIndexChanged, this, &FrenteGrilla::cboPagSelect_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrenteGrilla::CmdCancel_Click);
    // activated fires only on a choice by the user, so registrosSeleccionar can move this box
    // without starting a reload.
    connect(CboRegistros, &QComboBox::activated, this, &FrenteGrilla::CboRegistros_Click);
    connect(menuBuscar, &QMenu::triggered, this, &FrenteGrilla::Toolbar1_ButtonMenuClick);
    connect(menuOrden, &QMenu::triggered, this, &FrenteGrilla::Toolbar2_ButtonMenuClick);
    // Otherwise Enter in the editable box would add the typed size to its list.
    CboRegistros->setInsertPolicy(QComboBox::NoInsert);
    // Keys typed in an editable combo box go to its inner line edit, so the filter sits there. The
    // box must be editable, or lineEdit() is null.
    CboRegistros->lineEdit()->installEventFilter(this);
    // A QLabel has no click signal; eventFilter makes one from the release of the mouse button.
    for (QLabel* imagen : {ImgOrdenAsc, ImgOrdenDesc, ImgOrdenN}) imagen->installEventFilter(this);

    // UserControl_Initialize.
    e().PaginaActual = 1;
    e().CamposSel.clear();
    CboRegistros->setCurrentIndex(-1);
    CboRegistros->setEditText(QString());
    // The control starts disabled and takes input once habilitar(true) is called.
    setEnabled(false);
    // Taken after the connections above, so that the count covers this object's own listeners.
    // Counted earlier, they would look like outside observers to celdasObservadas.
    oyentesPropios_ = MsFlexGrid->oyentesDeCelda();
}

// Tells whether anyone besides this object listens to cell movements: either the grid has more
// listeners than iniciarFrente counted, or one of this control's own cell signals is connected.
// With 3 listeners of its own, a fourth on the grid makes it true.
bool FrenteGrilla::celdasObservadas() const {
    const auto oida = [this](auto senal) { return isSignalConnected(QMetaMethod::fromSignal(senal)); };
    return MsFlexGrid->oyentesDeCelda() > oyentesPropios_ || oida(&FrenteGrilla::MsFlexGridEnterCell) ||
           oida(&FrenteGrilla::MSFlexGridLeaveCell) || oida(&FrenteGrilla::MSFlexGridRowColChange);
}

// For calls made by the host's code. ControlDestruido ends the routine quietly, and nothing of
// this object is touched after the catch; a vb::ErrorVB passes on to the caller, who is expected
// to handle it.
void FrenteGrilla::llamar(const std::function<void()>& rutina) {
    try {
        rutina();
    } catch (const ControlDestruido&) {
    }
}

// For actions that start in a Qt event or signal, where no caller could take the error: a
// vb::ErrorVB becomes a message to the user instead of escaping into Qt's event loop.
void FrenteGrilla::delUsuario(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const ControlDestruido&) {
    } catch (const vb::ErrorVB& error) {
        MensajeError(error, kBotonesError, motor_.opciones().rutinaCargarGrid);
    }
}

// ---- methods ----

void FrenteGrilla::LoadQvDBGrid() { llamar([&] { motor_.LoadQvDBGrid(); }); }
QString FrenteGrilla::EquiCampo(const QString& Campo, bool Equivalencia) const { return motor_.EquiCampo(Campo, Equivalencia); }

void FrenteGrilla::Inicializa() {
    MsFlexGrid->Clear();
    setEnabled(false);
    // Clearing a box that holds text raises txtEditChange, so listeners hear of it before the box
    // is hidden.
    TxtEdit->clear();
    TxtEdit->hide();
    // A value that none of the three order images sets; they use 0, 1 and 2.
    e().OrdenSent = 3;
}

void FrenteGrilla::LeerCampos() { motor_.LeerCampos(); }
void FrenteGrilla::GrabaCampos() { motor_.GrabaCampos(); }

// CargarGrid lets database errors through, so eventFilter wraps this call and the descending one
// in delUsuario.
void FrenteGrilla::ImgOrdenAsc_Click() {
    e().OrdenSent = 1;
    CargarGrid();
}

void FrenteGrilla::ImgOrdenDesc_Click() {
    e().OrdenSent = 2;
    CargarGrid();
}

void FrenteGrilla::CargarGrid() { llamar([&] { motor_.CargarGrid(); }); }
void FrenteGrilla::AsignarOrdinal() { motor_.AsignarOrdinal(); }
void FrenteGrilla::AjustarColumnas() { motor_.AjustarColumnas(); }
void FrenteGrilla::CargarPagina(qint16 Cual) { llamar([&] { motor_.CargarPagina(Cual); }); }
void FrenteGrilla::CargarPaginas() { llamar([&] { motor_.CargarPaginas(); }); }
void FrenteGrilla::CargarCampos() { motor_.CargarCampos(); }

// ---- properties ----

template <class T, class V>
void FrenteGrilla::asignar(T& campo, const V& valor, const char* nombre) {
    // Stores and notifies, even when the value is the same as before. Nothing is reloaded: the new
    // value counts from the next load.
    campo = valor;
    emit PropertyChanged(QString::fromLatin1(nombre));
}

void FrenteGrilla::setConString(const QString& valor) {
    AccesoDatos& acceso = gAccesoDatos();
    // The connection is shared through gAccesoDatos(), so the string is used only when none is
    // open; with one open it is ignored. The notice goes out in both cases, and the string is not
    // kept in the state.
    if (!acceso.Conectado()) acceso.Conectar(false, 3, valor, true, true);
    emit PropertyChanged(QStringLiteral("ConString"));
}

// The added blank keeps a clause appended later from running into the last word: "SELECT A FROM T"
// is stored as "SELECT A FROM T ".
void FrenteGrilla::setSQL(const QString& valor) { asignar(e().SQL, valor + QStringLiteral(" "), "SQL"); }
void FrenteGrilla::setPrimaryKey(const QString& valor) { asignar(e().PrimaryKey, valor, "PrimaryKey"); }

void FrenteGrilla::marcarMenu(QMenu* menu, qint16 valor) {
    // Checked before any text changes, so a refused value leaves the menu as it was. The menu must
    // hold at least two actions.
    if (valor != 1 && valor != 2) throw vb::ErrorVB(kErrIndiceBarra, QStringLiteral("Índice fuera de los límites"));
    const QList<QAction*> items = menu->actions();
    // Takes off an earlier mark, so that marking the same item twice does not double it. With
    // items "» A" and "B", the value 2 gives "A" and "» B".
    const auto sinMarca = [](const QString& t) { return QString(t).remove(QStringLiteral("» "), Qt::CaseInsensitive).trimmed(); };
    QAction* elegido = items.at(valor - 1);
    QAction* otro = items.at(valor == 1 ? 1 : 0);
    elegido->setText(QStringLiteral("» ") + sinMarca(elegido->text()));
    otro->setText(sinMarca(otro->text()));
}

// With a value such as 3, Find keeps the 3, marcarMenu throws and PropertyChanged is not raised.
void FrenteGrilla::setFind(qint16 valor) {
    e().Find = valor;  // stored before the menu, which may refuse the value
    marcarMenu(menuBuscar, valor);
    emit PropertyChanged(QStringLiteral("Find"));
}

void FrenteGrilla::setOrder(qint16 valor) {
    e().Order = valor;  // stored before the menu, which may refuse the value
    marcarMenu(menuOrden, valor);
    emit PropertyChanged(QStringLiteral("Order"));
}

void FrenteGrilla::setAlignCommandBar(qint32 valor) { asignar(e().AlignCommandBar, valor, "AlignCommandBar"); }
void FrenteGrilla::setAlignFilterBar(qint32 valor) { asignar(e().AlignFilterBar, valor, "AlignFilterBar"); }
void FrenteGrilla::setPageSize(qint32 valor) { asignar(e().PageSize, valor, "PageSize"); }
void FrenteGrilla::setAnchoColFijo(bool valor) { asignar(e().AnchoColFijo, valor, "AnchoColFijo"); }
void FrenteGrilla::setCamposSel(const QString& valor) { asignar(e().CamposSel, valor, "CamposSel"); }
void FrenteGrilla::setCampos(const QString& valor) { asignar(e().Campos, valor, "Campos"); }
void FrenteGrilla::setOrdinalSel(const QString& valor) { asignar(e().OrdinalSel, valor, "OrdinalSel"); }
void FrenteGrilla::setColumnas(bool valor) { asignar(e().Columnas, valor, "Columnas"); }
void FrenteGrilla::setOcultarOrdenar(bool valor) { asignar(e().OcultarOrdenar, valor, "OcultarOrdenar"); }
void FrenteGrilla::setOrderBy(const QString& valor) { asignar(e().OrderBy, valor, "OrderBy"); }
void FrenteGrilla::setOrdenSent(qint16 valor) { asignar(e().OrdenSent, valor, "OrdenSent"); }
void FrenteGrilla::setFormatDate(qint16 valor) { asignar(e().FormatDate, valor, "FormatDate"); }

// ---- the container's notices ----

void FrenteGrilla::UserControl_InitProperties() {
    // Written straight into the state: no notice is raised and the menus are not marked, unlike
    // with the setters.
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

void FrenteGrilla::UserControl_ReadProperties(const BolsaPropiedades& bolsa) {
    // Runs each property by itself, so one that raises vb::ErrorVB does not keep the following
    // ones from being read.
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
    // Goes through the setter so that the menu shows the mark too. A stored value other than 1 or
    // 2 stays in the state, and the menu's refusal ends in paso.
    paso([&] { setFind(qint16(leer("Find", 2).toInt())); });
    paso([&] { setOrder(qint16(leer("Order", 1).toInt())); });
    paso([&] { s.AlignCommandBar = leer("AlignCommandBar", 2).toInt(); });
    paso([&] { s.AlignFilterBar = leer("AlignFilterBar", 1).toInt(); });
    paso([&] { s.PageSize = leer("PageSize", 5).toInt(); });
    paso([&] { s.AnchoColFijo = leer("AnchoColFijo", true).toBool(); });
    paso([&] { s.CamposSel = leer("CamposSel", QString()).toString(); });
    paso([&] { s.Campos = leer("Campos", QString()).toString(); });
    paso([&] { s.OrdinalSel = leer("OrdinalSel", QString()).toString(); });
    // Without an entry in the bag the current value stays, instead of falling back to false.
    if (bolsa.contiene(QStringLiteral("Columnas"))) setColumnas(leer("Columnas", false).toBool());
    paso([&] { setOrderBy(leer("OrderBy", QString()).toString()); });
    paso([&] { setOrdenSent(qint16(leer("OrdenSent", 0).toInt())); });
    paso([&] { setFormatDate(qint16(leer("FormatDate", 103).toInt())); });
}

void FrenteGrilla::UserControl_WriteProperties(BolsaPropiedades& bolsa) const {
    const EstadoGrilla& s = e();
    const bool sinDefectos = motor_.opciones().bolsaSinDefectos;
    // The defaults given here must match those in UserControl_ReadProperties: a property left out
    // for being equal to its default is read back as the default named there.
    const auto escribir = [&](const char* nombre, const QVariant& valor, const QVariant& defecto) {
        if (sinDefectos) bolsa.WriteProperty(QString::fromLatin1(nombre), valor, defecto);
        else bolsa.WriteProperty(QString::fromLatin1(nombre), valor);
    };
    escribir("SQL", s.SQL, QString());
    escribir("PrimaryKey", s.PrimaryKey, QStringLiteral("ID"));
    // These four hand over their default whatever bolsaSinDefectos says.
    bolsa.WriteProperty(QStringLiteral("Find"), int(s.Find), 2);
    bolsa.WriteProperty(QStringLiteral("Order"), int(s.Order), 1);
    bolsa.WriteProperty(QStringLiteral("AlignCommandBar"), s.AlignCommandBar, 2);
    bolsa.WriteProperty(QStringLiteral("AlignFilterBar"), s.AlignFilterBar, 1);
    escribir("PageSize", s.PageSize, 5);
    escribir("AnchoColFijo", s.AnchoColFijo, true);
    escribir("CamposSel", s.CamposSel, QString());
    escribir("Campos", s.Campos, QString());
    escribir("OrdinalSel", s.OrdinalSel, QString());
    escribir("Columnas", s.Columnas, false);
    escribir("OcultarOrdenar", s.OcultarOrdenar, false);
    escribir("OrderBy", s.OrderBy, QString());
    escribir("OrdenSent", int(s.OrdenSent), 0);
    escribir("FormatDate", int(s.FormatDate), 103);
}

// ---- events of the inner controls ----

bool FrenteGrilla::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ImgOrdenAsc || objeto == ImgOrdenDesc || objeto == ImgOrdenN) {
        if (evento->type() != QEvent::MouseButtonRelease) return false;
        // Called bare because it goes through delUsuario itself.
        if (objeto == ImgOrdenN) ImgOrdenN_Click();
        else delUsuario([&] { objeto == ImgOrdenAsc ? ImgOrdenAsc_Click() : ImgOrdenDesc_Click(); });
        return true;
    }
    if (objeto == TxtEdit) return filtroEdicion(evento);
    if (objeto != CboRegistros->lineEdit() || evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Enter applies the typed size and stops here, so neither the combo box nor a dialog's default
    // button acts on it.
    if (esEnter(tecla)) {
        CboRegistros_KeyDown();
        return true;
    }
    // Only digits reach the page-size box; Backspace is a character too.
    const QString texto = tecla->text();
    if (tecla->key() == Qt::Key_Backspace) return true;
    // True swallows the key. "7" passes and "a" is dropped; arrow keys carry no text and pass, so
    // the cursor can still move.
    return texto.size() == 1 && texto.at(0).unicode() < 256 && !texto.at(0).isDigit();
}

// Events are only announced here: returning false lets the box handle them as usual. The one
// exception is a character that a txtEditKeyPress handler sets to 0.
bool FrenteGrilla::filtroEdicion(QEvent* evento) {
    switch (evento->type()) {
    case QEvent::FocusIn: txtEdit1_GotFocus(); break;
    case QEvent::FocusOut: txtEdit1_LostFocus(); break;
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = teclasVB::codigo(tecla), mayus = teclasVB::mayusculas(tecla->modifiers());
        emit txtEditKeyDown(codigo, mayus);
        const QString texto = tecla->text();
        // Only a printable character from 32 to 255 raises the key press. Tab, Enter and Backspace
        // lie below 32, so for them only txtEditKeyDown is raised.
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
        // A move event names no single button, so the set of buttons held down is read instead.
        int boton = teclasVB::boton(raton->buttons()), mayus = teclasVB::mayusculas(raton->modifiers());
        // Pixels to twips at 15 per pixel: a pointer at pixel 10 is reported as 150.
        float x = float(raton->position().x() * 15), y = float(raton->position().y() * 15);
        emit txtEditMouseDown(boton, mayus, x, y);
        break;
    }
    default: break;
    }
    return false;
}

void FrenteGrilla::cboPagSelect_Click() {
    delUsuario([&] { motor_.cboPagSelect_Click(); });
}

// Only raises a flag; ending the load is left to the code that reads it. recargarPaginas lowers it
// again before the next load.
void FrenteGrilla::CmdCancel_Click() { e().CancelarCarga = true; }

// ---- pages ----

void FrenteGrilla::mostrarPagina() {
    // The engine shows the page in e().PaginaActual, so the buttons change that number before
    // calling this.
    delUsuario([&] { motor_.MostrarPagina(); });
}

void FrenteGrilla::cmdPrimero_Click() {
    // On page 1 there is nothing before, and the page is not loaded again.
    if (e().PaginaActual < 2) return;
    e().PaginaActual = 1;
    mostrarPagina();
}

void FrenteGrilla::cmdAnterior_Click() {
    if (e().PaginaActual < 2) return;
    --e().PaginaActual;
    mostrarPagina();
}

void FrenteGrilla::cmdSiguiente_Click() {
    // Also covers an empty result: with UltimaPagina at 0 no page is asked for.
    if (e().PaginaActual >= e().UltimaPagina) return;
    ++e().PaginaActual;
    mostrarPagina();
}

void FrenteGrilla::cmdUltimo_Click() {
    if (e().PaginaActual >= e().UltimaPagina) return;
    e().PaginaActual = e().UltimaPagina;
    mostrarPagina();
}

// Page Up and Page Down turn the page at once, while an arrow must be pressed twice at the edge.
// On the last row the first Down raises bajadas_ from 0 to 1, and the second turns the page and
// sets it back to 0.
void FrenteGrilla::teclaDePagina(int KeyCode) {
    const int ultimaFila = MsFlexGrid->Rows() - 1;
    if (KeyCode == kAvPag) {
        cmdSiguiente_Click();
    } else if (KeyCode == kRePag) {
        cmdAnterior_Click();
    } else if (KeyCode == kAbajo) {
        // Each arrow clears the other's count, so a Down and an Up at the edges never add up to a
        // page turn.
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
        // Row 0 is the header, so row 1 is the upper edge.
        if (MsFlexGrid->Row() == 1) {
            if (subidas_ == 1) {
                cmdAnterior_Click();
                subidas_ = 0;
            } else {
                ++subidas_;
            }
        }
    }
}

// ---- page size ----

void FrenteGrilla::recargarPaginas() {
    // A cancel left over from an earlier load would otherwise still be set when this one begins.
    e().CancelarCarga = false;
    delUsuario([&] { motor_.CargarPaginas(); });
}

void FrenteGrilla::CboRegistros_Click(int indice) {
    if (indice < 0) return;
    // The entries must be plain whole numbers, since toInt gives 0 for anything else.
    e().PageSize = CboRegistros->itemText(indice).toInt();
    recargarPaginas();
}

void FrenteGrilla::CboRegistros_KeyDown() {
    // Typed sizes are held between 1 and 2000; the box keeps what was typed
    // until the next load shows the size in force.
    const double v = vb::Val(CboRegistros->currentText());
    // Val gives 0 for an empty box, so clearing it and pressing Enter sets a size of 1. "50" gives
    // 50 and "2500" gives 2000.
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
    const QPointer<FrenteGrilla> vivo(this);
    recargarPaginas();
    if (vivo) MsFlexGrid->SetFocus();  // the window may have closed while the page loaded
}

// Drops the search filter and the known record total before loading; the page size and the order
// stay as they are.
void FrenteGrilla::Actualizar() {
    e().FiltroBusqueda.clear();
    e().TotalRegistros = 0;
    recargarPaginas();
}

// ---- menus and order images ----

// The chosen item takes the mark "» " and the other loses it; the first item
// is worth 1, the second 2.
qint16 FrenteGrilla::marcarElegido(QMenu* menu, QAction* elegido) {
    // 0 means the item was already chosen, and the callers then leave the state alone.
    if (elegido->text().contains(QStringLiteral("»"))) return 0;
    elegido->setText(QStringLiteral("» ") + elegido->text().trimmed());
    for (QAction* otro : menu->actions()) {
        // Two blanks take the place of the two characters of the mark, so the text keeps its
        // position. From "» A" and "  B", choosing the second gives "  A" and "» B", and returns
        // 2.
        if (otro != elegido) otro->setText(otro->text().replace(QStringLiteral("» "), QStringLiteral("  "), Qt::CaseInsensitive));
    }
    return qint16(menu->actions().indexOf(elegido) + 1);
}

void FrenteGrilla::Toolbar1_ButtonMenuClick(QAction* item) {
    // Only the state changes: unlike setFind, this raises no PropertyChanged, and nothing is
    // reloaded until the next load.
    if (const qint16 valor = marcarElegido(menuBuscar, item)) e().Find = valor;
}

void FrenteGrilla::Toolbar2_ButtonMenuClick(QAction* item) {
    if (const qint16 valor = marcarElegido(menuOrden, item)) e().Order = valor;
}

void FrenteGrilla::ImgOrdenN_Click() {
    // 0 asks for no order, next to 1 for ascending and 2 for descending.
    e().OrdenSent = 0;
    delUsuario([&] { motor_.CargarGrid(); });
}

// ---- ControlesGrilla ----

void FrenteGrilla::paginasVaciar() {
    // Clearing moves the selection to none, which would otherwise run cboPagSelect_Click and ask
    // the engine for a page while the list is being rebuilt.
    const QSignalBlocker bloqueo(cboPagSelect);
    cboPagSelect->clear();
}

void FrenteGrilla::paginasAgregar(const QStringList& paginas) {
    // Adding entries selects none, whatever the box does by itself.
    const QSignalBlocker bloqueo(cboPagSelect);
    // Qt selects the first entry when items are added to an empty box. The old index tells that
    // case from a box with a selection, which keeps it.
    const int antes = cboPagSelect->currentIndex();
    cboPagSelect->addItems(paginas);
    if (antes < 0) cboPagSelect->setCurrentIndex(-1);
}

int FrenteGrilla::paginasCantidad() const { return cboPagSelect->count(); }
QString FrenteGrilla::paginaTexto() const { return cboPagSelect->currentText(); }

void FrenteGrilla::paginaSeleccionar(int indice) {
    // -1 selects none and is allowed: with 5 pages the valid range is -1 to 4. The check comes
    // before any change.
    if (indice < -1 || indice >= cboPagSelect->count()) {
        throw vb::ErrorVB(380, QStringLiteral("Valor de propiedad no válido"));
    }
    // The same page again loads nothing, just as the box raises no signal when its index stays.
    if (indice == cboPagSelect->currentIndex()) return;
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    // The page is loaded here rather than from the box's signal: a handler of
    // the loaded page may close the window without the box still being in the
    // middle of its signal. A page that fails to load is the box's click
    // failing: the user is told, the grid keeps what it showed.
    try {
        // ControlDestruido is not caught here: it must also unwind the engine routine that asked
        // for the page, up to the llamar or delUsuario around it.
        motor_.cboPagSelect_Click();
    } catch (const vb::ErrorVB& error) {
        MensajeError(error, kBotonesError, motor_.opciones().rutinaCargarGrid);
    }
}

void FrenteGrilla::etiquetaPaginas(const QString& texto) { lblPaginas->setText(texto); }
QString FrenteGrilla::registrosTexto() const { return CboRegistros->currentText(); }
void FrenteGrilla::registrosFijarTexto(const QString& texto) { CboRegistros->setEditText(texto); }
void FrenteGrilla::registrosSeleccionar(int indice) { CboRegistros->setCurrentIndex(indice); }

void FrenteGrilla::filtroVaciar() {
    const QSignalBlocker bloqueo(CboFiltroCampo);
    CboFiltroCampo->clear();
}

void FrenteGrilla::filtroAgregar(const QString& campo) {
    const QSignalBlocker bloqueo(CboFiltroCampo);
    const int antes = CboFiltroCampo->currentIndex();
    CboFiltroCampo->addItem(campo);
    if (antes < 0) CboFiltroCampo->setCurrentIndex(-1);
}

QString FrenteGrilla::filtroTexto() const { return CboFiltroCampo->currentText(); }
void FrenteGrilla::filtroSeleccionar(int indice) { CboFiltroCampo->setCurrentIndex(indice); }
void FrenteGrilla::progreso(int valor) { Pbar->setValue(valor); }
void FrenteGrilla::cancelarVisible(bool visible) { CmdCancel->setVisible(visible); }

void FrenteGrilla::relojDeArena(bool activo) {
    // Set on this control alone; unsetCursor returns it to the cursor of its parent.
    if (activo) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

void FrenteGrilla::panelOrden(const QString& texto) { panelEstado->setText(texto); }
void FrenteGrilla::habilitar(bool habilitado) { setEnabled(habilitado); }
void FrenteGrilla::columnasVisible(bool visible) { cmdColumnas->setVisible(visible); }

void FrenteGrilla::ordenVisible(bool visible) {
    // The casts give the list a single element type, which the compiler cannot deduce from labels
    // and a toolbar.
    for (QWidget* w : {static_cast<QWidget*>(ImgOrdenN), static_cast<QWidget*>(ImgOrdenDesc),
                       static_cast<QWidget*>(ImgOrdenAsc), static_cast<QWidget*>(Toolbar2)}) {
        w->setVisible(visible);
    }
}

int FrenteGrilla::anchoTexto(const QString& texto) const {
    // Width in twips, measured with this control's own font. Rounding comes after the
    // multiplication, so parts of a pixel count: 40.2 pixels give 603, not 600.
    return qRound(QFontMetricsF(font()).horizontalAdvance(texto) * 15);
}

void FrenteGrilla::focoGrilla() { MsFlexGrid->SetFocus(); }
void FrenteGrilla::pintarGrilla(bool pintar) {
    // A grid whose host holds its painting stays so.
    if (!pintar && MsFlexGrid->updatesEnabled()) {
        MsFlexGrid->setUpdatesEnabled(false);
        // Records that the pause was made here. Only then does the later call resume painting;
        // repeated pauses set it once, so a single resume ends them all.
        sinPintar_ = true;
    } else if (pintar && sinPintar_) {
        // The cells' changes reach the view while it is not painted: it is
        // painted once, not again when their notice comes.
        MsFlexGrid->modelo()->emitirCambios();
        // Must come before painting is enabled, since enabling it schedules the repaint that has
        // to find the grid settled.
        MsFlexGrid->asentar();
        MsFlexGrid->setUpdatesEnabled(true);
        sinPintar_ = false;
    }
}

// The page goes by reference, so a directly connected handler can change it and the engine sees
// the new value.
void FrenteGrilla::paginaCargada(qint16& pagina) { emit PaginaCargada(pagina); }
