// The schedule window's controls: the schedule part switched on and off, the
// frequency options, the events of the boxes, the window's key preview and the
// record toolbar's actions.

#include "agenda/FrmQz_Recurrencias.h"

#include "core/Globales.h"
#include "core/Inicio.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Planilla.h"
#include "platform/ui/Programa.h"
#include "platform/db/AccesoDatos.h"
#include "platform/vb.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>

namespace {
constexpr int kEnter = 13;
// Compared with the character a key produces, not with its key code.
constexpr int kEsc = 27;
// The right button in the numbering teclasVB::boton returns, not Qt's own value.
constexpr int kBotonDerecho = 2;

// Base is the palette role behind the text of an entry box. The other colours stay as they are
// because the box's own palette is copied, changed and set back.
void colorDeFondo(QWidget* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}
}  // namespace

// Only the focus gain of a box arrives as a signal; its loss of focus, keys and clicks come
// through eventFilter. QRadioButton::clicked is not emitted by setChecked, so options set from
// code must go through elegir. Call this once: a second call would connect every handler twice.
void FrmQz_Recurrencias::conectar() {
    connect(Barrautil1, &Barrautil::Accion, this, &FrmQz_Recurrencias::Barrautil1_Accion);
    connect(optDiaria, &QRadioButton::clicked, this, &FrmQz_Recurrencias::optDiaria_Click);
    connect(optSemanal, &QRadioButton::clicked, this, [this] { optFrecuencia_Click(QStringLiteral("semanas")); });
    connect(optMensual, &QRadioButton::clicked, this, [this] { optFrecuencia_Click(QStringLiteral("meses")); });
    connect(optAnual, &QRadioButton::clicked, this, [this] { optFrecuencia_Click(QStringLiteral("años")); });
    connect(optCada, &QRadioButton::clicked, this, &FrmQz_Recurrencias::optCada_Click);
    connect(optDiasLaborables, &QRadioButton::clicked, this, &FrmQz_Recurrencias::optDiasLaborables_Click);
    for (int i = 0; i < kCajas; ++i) {
        connect(txtfields_[i], &CajaTexto::GotFocus, this, [this, i] { txtfields_GotFocus(i); });
        // A box of several lines takes its keys and clicks in the parts of its editor.
        txtfields_[i]->installEventFilter(this);
        // Covers the inner widgets that exist at this moment; indiceDe later traces an event from
        // one of them back to its box.
        for (QWidget* parte : txtfields_[i]->findChildren<QWidget*>()) parte->installEventFilter(this);
    }
    // The options are filtered too, so that the toolbar's keys work while one of them has the
    // focus.
    for (QRadioButton* o : {optDiaria, optSemanal, optMensual, optAnual, optCada, optDiasLaborables})
        o->installEventFilter(this);
}

// ---- the schedule part ----

void FrmQz_Recurrencias::DetalleOn(bool Off) {
    // Despite its name, Off = true opens the schedule part for editing and false closes it. The
    // Cada box is not opened here, because whether it is usable depends on the option chosen; see
    // habilitarCada.
    if (Off) {
        for (int i : {kFechaInicio, kRepeticiones, kUsuariosNoFin, kUsuariosSiFin}) txtfields_[i]->setEnabled(true);
    } else {
        // Closes every box, including the three of the order number, which the loop below opens
        // again. The order of the two loops therefore matters.
        for (CajaTexto* c : txtfields_) c->setEnabled(false);
    }
    // The order number and the schedule are never open together: the number cannot be changed
    // while its schedule is being edited.
    for (int i : {kSucursal, kNumero, kLetra}) txtfields_[i]->setEnabled(!Off);
    Barrautil1->setgrabarenabled(Off);
    Barrautil1->setborrarenabled(Off);
    Barrautil1->setcancelarenabled(Off);
    Barrautil1->setnuevoenabled(false);
    Barrautil1->setcerrarenabled(!Off);
    for (QRadioButton* o : {optDiaria, optSemanal, optMensual, optAnual, optCada, optDiasLaborables}) o->setEnabled(Off);
    // Working days only make sense for a daily schedule (the load just chose the frequency).
    if (Off && !optDiaria->isChecked()) optDiasLaborables->setEnabled(false);
    for (QLabel* l : etiquetasDetalle_) l->setEnabled(Off);
    // The start date ends up closed in both states, so this has to stay below the loop that
    // enables it.
    txtfields_[kFechaInicio]->setEnabled(false);
    // When the run was started for one work order there is no other order to go back to, so
    // leaving takes the place of cancelling. This overrides the button states set above and must
    // stay last.
    if (!gParametroAdicional.isEmpty()) {
        Barrautil1->setcancelarenabled(false);
        Barrautil1->setcerrarenabled(true);
    }
}

// Returns the window to waiting for an order number: contents are emptied first, then
// DetalleOn(false) closes the schedule and opens the number boxes.
void FrmQz_Recurrencias::InicializaDetalle() {
    gCamposForm().InicializarCampos(this, 1);
    Picture1->setPixmap(QPixmap());
    // The account of an order no longer on show would mislead the user.
    lblDesc->clear();
    DetalleOn(false);
}

// ---- frequency options ----

void FrmQz_Recurrencias::optDiaria_Click() {
    lblFrecuencia->setText(QStringLiteral("días"));
    optDiasLaborables->setEnabled(true);
    // Choosing a frequency returns to the "every N" mode, which opens the Cada box and moves the
    // cursor there.
    elegir(optCada);
}

// Shared by weeks, months and years, which differ only in the word shown beside the interval.
// Working days are closed here, and the choice moves to optCada so that it does not rest on an
// option the user can no longer reach.
void FrmQz_Recurrencias::optFrecuencia_Click(const QString& unidad) {
    lblFrecuencia->setText(unidad);
    optDiasLaborables->setEnabled(false);
    elegir(optCada);
}

void FrmQz_Recurrencias::optCada_Click() {
    // elegir can call this while the options are disabled; the Cada box must then stay closed and
    // the focus where it is.
    if (!optCada->isChecked() || !optCada->isEnabled()) return;
    CajaTexto* cada = txtfields_[kCada];
    cada->setEnabled(true);
    cada->setFocus();
}

void FrmQz_Recurrencias::optDiasLaborables_Click() {
    CajaTexto* cada = txtfields_[kCada];
    // A working-days schedule has no interval, so the number is dropped and
    // AsignarCamposRecurrencia will read an empty text. Going back to optCada does not restore it.
    cada->clear();
    cada->setEnabled(false);
}

// Brings the Cada box in line with the option without moving the focus or clearing the number,
// unlike the two click handlers.
void FrmQz_Recurrencias::habilitarCada() { txtfields_[kCada]->setEnabled(!optDiasLaborables->isChecked()); }

// Chooses an option from code and runs its handler by hand, since setChecked emits no click. For
// example, elegir(optSemanal) sets the label to "semanas", closes working days and calls
// elegir(optCada), whose handler opens the interval box. The recursion ends there, as
// optCada_Click calls no further option.
void FrmQz_Recurrencias::elegir(QRadioButton* opcion) {
    opcion->setChecked(true);
    if (opcion == optDiaria) optDiaria_Click();
    else if (opcion == optSemanal) optFrecuencia_Click(QStringLiteral("semanas"));
    else if (opcion == optMensual) optFrecuencia_Click(QStringLiteral("meses"));
    else if (opcion == optAnual) optFrecuencia_Click(QStringLiteral("años"));
    else if (opcion == optCada) optCada_Click();
    else optDiasLaborables_Click();
}

// ---- box events ----

int FrmQz_Recurrencias::indiceDe(QObject* objeto) const {
    // An event may come from the box itself or from a widget inside its editor. The type is tested
    // before the cast because a filtered object need not be a widget.
    for (int i = 0; i < kCajas; ++i)
        if (txtfields_[i] == objeto ||
            (objeto->isWidgetType() && txtfields_[i]->isAncestorOf(static_cast<QWidget*>(objeto))))
            return i;
    // Tells eventFilter that the object is not part of a box, as with the frequency options.
    return -1;
}

// The lookup button follows the Tag, because ConsultarCampoOT has nothing to do for a box without
// one.
void FrmQz_Recurrencias::habilitarConsulta(int index) {
    Barrautil1->setconsultaenabled(!txtfields_[index]->Tag().trimmed().isEmpty());
}

void FrmQz_Recurrencias::txtfields_GotFocus(int index) {
    // The toolbar's CONSULTAR carries no box with it, so this index is how ConsultarCampoOT knows
    // which one is meant.
    IndiceCampo = index;
    habilitarConsulta(index);
    CajaTexto* c = txtfields_[index];
    colorDeFondo(c, QColor(0, 255, 255));
    c->selectAll();
    // A one-time detour: the first arrival at the repetitions box goes on to the interval box if
    // that is open. The flag is then cleared either way, or the user could never stay in the
    // repetitions box.
    if (index == kRepeticiones && SaltarACada) {
        if (txtfields_[kCada]->isEnabled()) txtfields_[kCada]->setFocus();
        SaltarACada = false;
    }
}

void FrmQz_Recurrencias::txtfields_LostFocus(int index) { colorDeFondo(txtfields_[index], Qt::white); }

void FrmQz_Recurrencias::txtfields_KeyDown(int index, int KeyCode, int Shift) {
    Q_UNUSED(Shift);
    CajaTexto* c = txtfields_[index];
    // TeclaValida picks the keys that leave a box. Those validate it first, and ErrorValidacion
    // keeps the cursor from moving off a refused value. The lookups call this method with 13 to
    // get the same treatment.
    if (gCamposForm().TeclaValida(KeyCode)) {
        CampoValida(index, c);
        if (!ErrorValidacion) gCamposForm().NavegarCampos(KeyCode, c);
    }
    habilitarConsulta(index);
}

// Returns true when the character must not reach the box. FiltrarTecla refuses one by setting
// KeyAscii to 0; Esc skips the filter and goes through.
bool FrmQz_Recurrencias::txtfields_KeyPress(int index, int& KeyAscii) {
    if (KeyAscii == kEsc) return false;
    gCamposForm().FiltrarTecla(txtfields_[index], KeyAscii);
    return KeyAscii == 0;
}

void FrmQz_Recurrencias::txtfields_MouseDown(int index, int Button) {
    // Recorded on any button, before the lookup below reads it, since a press can come before the
    // box has gained the focus.
    IndiceCampo = index;
    if (Button != kBotonDerecho) return;
    // This runs inside an event handler, and an exception must not pass through Qt's event loop,
    // so it is shown here.
    try {
        ConsultarCampoOT();
    } catch (const vb::ErrorVB& e) {
        gConversor().MostrarError(e, QStringLiteral("ConsultarCampoOT"));
    }
}

void FrmQz_Recurrencias::Form_KeyDown(int KeyCode) { Barrautil1->ProcesarTecla(KeyCode); }

void FrmQz_Recurrencias::keyPressEvent(QKeyEvent* evento) {
    // A key a control did not take comes back here after the preview already
    // saw it; only a key with no control in focus is new.
    QWidget* foco = focusWidget();
    if (!foco || foco == this) Form_KeyDown(teclasVB::codigo(evento));
}

// Returning true keeps the event from the control. One key press passes through three stages in
// order: the toolbar's preview, txtfields_KeyDown, then txtfields_KeyPress for its character.
bool FrmQz_Recurrencias::eventFilter(QObject* objeto, QEvent* evento) {
    const int indice = indiceDe(objeto);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = teclasVB::codigo(tecla);
        // The window sees every key before its controls do.
        Form_KeyDown(codigo);
        if (indice < 0) return false;
        txtfields_KeyDown(indice, codigo, teclasVB::mayusculas(tecla->modifiers()));
        // Arrows, function keys and the like produce no character, so there is nothing to filter
        // and the box handles them itself.
        if (tecla->text().isEmpty()) return false;
        int ascii = tecla->text().at(0).unicode();
        return txtfields_KeyPress(indice, ascii);
    }
    case QEvent::FocusOut:
        if (indice >= 0) txtfields_LostFocus(indice);
        return false;
    case QEvent::MouseButtonPress: {
        if (indice < 0) return false;
        const auto* raton = static_cast<QMouseEvent*>(evento);
        txtfields_MouseDown(indice, teclasVB::boton(raton->button()));
        // The right press has already served as the lookup request, so the box does not get it as
        // well; other buttons pass through to place the cursor.
        return raton->button() == Qt::RightButton;
    }
    default:
        return false;
    }
}

// ---- record toolbar ----

void FrmQz_Recurrencias::enfocarSucursal() {
    CajaTexto* sucursal = txtfields_[kSucursal];
    sucursal->setFocus();
    sucursal->selectAll();
}

// Called after a save or delete that left ErrorValidacion false. In an ordinary run it empties the
// window and waits for the next order number.
void FrmQz_Recurrencias::despuesDeGrabar() {
    if (!gParametroAdicional.isEmpty()) {
        // Started for one work order: done with it, the run ends and its exit time is written.
        FinalizarSistema();
        Programa::terminar(0);
    }
    Inicializa();
    enfocarSucursal();
}

void FrmQz_Recurrencias::Barrautil1_Accion(const QString& accion) {
    const QString a = accion.toUpper();
    if (a == QLatin1String("NUEVO")) {
        Inicializa();
        ModoBorrar = false;
        ModoModificar = false;
        // The mode is set after Inicializa so that the value given here is the one that stands.
        ModoNuevo = true;
        enfocarSucursal();
    } else if (a == QLatin1String("BORRAR")) {
        // No is the default button, so a stray Enter deletes nothing. Any answer but Yes returns
        // before the mode flags are touched.
        const int respuesta =
            Mensajes::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                             Estilo::vbYesNo + Estilo::vbExclamation + Estilo::vbDefaultButton2, QStringLiteral("Atención!"));
        if (respuesta != Respuesta::vbYes) return;
        // GrabarRecurrencia deletes only with ModoBorrar set and both other flags clear; any other
        // combination writes the schedule.
        ModoNuevo = false;
        ModoBorrar = true;
        ModoModificar = false;
        GrabarRecurrencia();
        if (!ErrorValidacion) despuesDeGrabar();
    } else if (a == QLatin1String("GRABAR")) {
        Grabando = true;
        // The destructor clears Grabando however this branch ends: refused data, a failed save or
        // an exception.
        struct Fin {
            bool& grabando;
            ~Fin() { grabando = false; }
        } fin{Grabando};
        if (Datosvalidos()) {
            GrabarRecurrencia();
            // GrabarRecurrencia returns no result; ErrorValidacion is how it reports a refusal,
            // and the window then stays loaded with the input.
            if (!ErrorValidacion) despuesDeGrabar();
        }
    } else if (a == QLatin1String("PLANILLA")) {
        try {
            gPlanilla().MostrarVista(QStringLiteral("v_qz_recurrencias"), gAccesoDatos().CadenaConexion(),
                                     QStringLiteral("Recurrencias"), QString());
        } catch (const vb::ErrorVB& e) {
            gConversor().MostrarError(e, QStringLiteral("Barrautil1_Accion"));
        }
    } else if (a == QLatin1String("CONSULTAR")) {
        try {
            ConsultarCampoOT();
        } catch (const vb::ErrorVB& e) {
            gConversor().MostrarError(e, QStringLiteral("ConsultarCampoOT"));
        }
    } else if (a == QLatin1String("CERRAR")) {
        Form_Unload();
    } else if (a == QLatin1String("CANCELAR")) {
        Inicializa();
        enfocarSucursal();
        Grabando = false;
    }
}
