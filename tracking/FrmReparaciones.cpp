/*
 * Runs the window that lists the equipment under repair, narrows it by equipment code or work
 * order, and releases the selected one. An application-wide event filter feeds it: eventFilter
 * acts on F5 and F9, and eventoCaja turns the focus and keys of the two boxes into calls to their
 * handlers. Enter validates a box and ErrorValidacion decides whether the focus moves on; F5 fills
 * the box from a list and joins the same path. CmdBuscar_Click loads the grid from the boxes, and
 * CmdReparado_Click releases the grid's current row and searches again. Notices and dialogs let
 * messages run, so steps that follow them check that the window still exists.
 */
#include "tracking/FrmReparaciones.h"

#include "core/Dll_Display.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "core/MensajeError.h"
#include "grid/HijosGrilla.h"
#include "grid/QvDbGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tracking/BusquedaMantenimiento.h"
#include "tracking/CierreReparacion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using hijosGrilla::hijo;
using hijosGrilla::lugar;
using hijosGrilla::px;

namespace {

// Key codes as teclasVB::codigo gives them, which are not Qt::Key values.
constexpr int kEnter = 13, kF5 = 116, kF9 = 120;
constexpr int kAncho = 13575, kAlto = 7950;
const QString kAviso = QStringLiteral("Aviso al Operador");

// The inverse of px: Form_Resize measures in twips and converts back when it sets the geometry.
int twips(int pixeles) { return pixeles * hijosGrilla::kTwips; }

// Becomes null by itself when the window is destroyed, which is how Instancia knows to make
// another.
QPointer<FrmReparaciones> instancia;

}  // namespace

FrmReparaciones::FrmReparaciones(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmReparaciones"));
    setWindowTitle(QStringLiteral("Equipos en Reparación"));
    // Qt holds back the resize event of a widget not yet shown, so Form_Resize does not run here,
    // before the boxes and the grid exist.
    resize(px(kAncho), px(kAlto));

    Label1 = hijosGrilla::etiqueta(this, "Label1", QStringLiteral("Equipo"), lugar(120, 270, 660, 225));
    Label2 = hijosGrilla::etiqueta(this, "Label2", QStringLiteral("OT"), lugar(120, 630, 660, 225));
    Label3 = hijosGrilla::etiqueta(this, "Label3", QStringLiteral("..."), lugar(1920, 270, 4980, 225));
    // The tag is what gives a box its F5 list: "Equipo" has one, while the empty tag of "Ot" makes
    // ConsultarEquipo return at once.
    const struct {
        const char* campo;
        const char* tag;
        QRect lugar;
    } cajas[] = {{"Equipo", "V_MA_MANTENIMIENTOS", lugar(840, 240, 975, 285)}, {"Ot", "", lugar(840, 600, 1815, 285)}};
    for (int i = 0; i < 2; ++i) {
        auto* caja = new CajaTexto(this);
        caja->setObjectName(QStringLiteral("txtfields_%1").arg(i));
        caja->setDataField(QString::fromLatin1(cajas[i].campo));
        caja->setTag(QString::fromLatin1(cajas[i].tag));
        caja->setGeometry(cajas[i].lugar);
        txtfields.append(caja);
    }
    setTabOrder(txtfields[0], txtfields[1]);

    const auto boton = [this](const char* nombre, const QString& texto, int izquierda) {
        auto* b = hijo<QPushButton>(this, nombre);
        b->setText(texto);
        b->setGeometry(lugar(izquierda, 120, 1575, 735));
        return b;
    };
    CmdBuscar = boton("CmdBuscar", QStringLiteral("[F9] Buscar"), 7080);
    CmdReparado = boton("CmdReparado", QStringLiteral("Equipo Reparado"), 8760);
    CmdSalir = boton("CmdSalir", QStringLiteral("Salir"), 10440);
    connect(CmdBuscar, &QPushButton::clicked, this, &FrmReparaciones::CmdBuscar_Click);
    connect(CmdReparado, &QPushButton::clicked, this, &FrmReparaciones::CmdReparado_Click);
    connect(CmdSalir, &QPushButton::clicked, this, &FrmReparaciones::CmdSalir_Click);

    QvDbGrid1 = hijo<QvDbGrid>(this, "QvDbGrid1");
    // Only the horizontal place counts here; Form_Resize sets the top and the size.
    QvDbGrid1->move(px(120), 0);

    // Installed on the application, so the filter sees the events of every widget and eventFilter
    // must pick out its own. Qt removes the filter when this window is destroyed.
    qApp->installEventFilter(this);
    // Called once by hand so the grid is laid out before the first resize event. It uses the
    // boxes, the search button and the grid, so it must come after all of them.
    Form_Resize();
}

FrmReparaciones::~FrmReparaciones() = default;

FrmReparaciones& FrmReparaciones::Instancia() {
    if (!instancia) {
        instancia = new FrmReparaciones;
        // Set only on the shared window: closing it destroys it. One made directly with the
        // constructor stays with whoever made it.
        instancia->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *instancia;
}

void FrmReparaciones::MostrarInstancia() {
    FrmReparaciones& w = Instancia();
    w.show();
    w.raise();
    w.activateWindow();
}

void FrmReparaciones::Form_Resize() {
    // Each setting on its own: one that cannot be made (a minimised window)
    // is skipped and the others still run.
    const int alturaCajas = twips(txtfields[0]->height()) + twips(txtfields[1]->height());
    // The grid starts below the boxes: with the button at 120 and two boxes of 285, the top is 120
    // + 570 + 300 = 990 twips, a little under the second box's bottom at 885.
    const int arriba = twips(CmdBuscar->y()) + alturaCajas + 300;
    const int ancho = twips(width()) - 250, alto = twips(height()) - alturaCajas - 1000;
    QvDbGrid1->move(QvDbGrid1->x(), px(arriba));
    if (ancho > 0) QvDbGrid1->resize(px(ancho), QvDbGrid1->height());
    if (alto > 0) QvDbGrid1->resize(QvDbGrid1->width(), px(alto));
}

void FrmReparaciones::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Form_Resize();
}

// A field without a box reads as empty, the same as a box left blank.
QString FrmReparaciones::textoCaja(const QString& campo) const {
    const int i = gCamposForm().BuscarIndiceCampo(campo, txtfields);
    return i < 0 ? QString() : txtfields[i]->text().trimmed();
}

void FrmReparaciones::CmdBuscar_Click() {
    // The notice lets window messages run: a second F9 meanwhile is ignored.
    if (buscando_) return;
    buscando_ = true;
    bool cancelado = false;
    gCartel().CartelInicio(QStringLiteral("Buscando Equipos en Reparación"), false);
    gCartel().CartelMostrar(cancelado, QStringLiteral("Buscando Equipo en Reparación"), QStringLiteral("Espere por favor"),
                            QStringLiteral("..."));
    const QPointer<FrmReparaciones> vivo(this);
    try {
        const QString sql = SentenciaReparaciones(textoCaja(QStringLiteral("Equipo")), textoCaja(QStringLiteral("OT")));
        CargarEquipos(*QvDbGrid1, sql);
    } catch (...) {
        // A search that fails ends quietly; the grid keeps what it got.
    }
    // Outside the try, so the notice is closed after a failed search as well as after a good one.
    gCartel().CartelCerrar();
    // The window may have been destroyed while messages ran; the flag is a member and can only be
    // written while it lives.
    if (vivo) buscando_ = false;
}

void FrmReparaciones::CmdReparado_Click() {
    const FlexGrid& grilla = *QvDbGrid1->MsFlexGrid;
    const int fila = grilla.Row();
    // Row 0 holds the headers, so a current row of 0, or a grid with no second row, leaves nothing
    // to release.
    if (grilla.Rows() < 2 || grilla.Cols() < 3 || fila < 1) return;
    // The columns are found by their headers, so a user's column choice never
    // releases another equipment; without the code nothing can be released.
    const int colCodigo = ColumnaPorEncabezado(grilla, QStringLiteral("NroEquipo"));
    if (colCodigo == 0) return;
    const QString codigo = grilla.TextMatrix(fila, colCodigo).trimmed();
    if (codigo.isEmpty()) return;
    const int colOt = ColumnaPorEncabezado(grilla, QStringLiteral("OTReparacion"));
    QString ot;
    if (PasoMostrarError(QStringLiteral("CmdReparado_Click"), [&] {
            // The order comes from the grid when its column is there, and is looked up by
            // equipment only when the column is missing. An empty cell stays empty. A lookup that
            // ends in Salir stops before the question is asked.
            ot = colOt > 0 ? grilla.TextMatrix(fila, colOt).trimmed() : OtDelEquipo(codigo);
        }) == FinPaso::Salir)
        return;

    // Both values go in one arg call: with two chained calls, a "%2" inside the code would be
    // taken as a place to fill.
    const QString pregunta = QStringLiteral("¿Desea Sacar de Reparación el equipo Nro %1?\r\n"
                                            "Esto dara por finalizada la Orden de Trabajo %2\r\n"
                                            "Y tomara la fecha actual como fecha de ultimo mantenimiento del equipo.")
                                 .arg(codigo, ot);
    // Anything but Yes leaves without changes. The code and order were copied from the grid before
    // asking, so what is released is what the question named, even if the current row changes
    // meanwhile.
    if (Mensajes::MsgBox(pregunta, Estilo::vbYesNo + Estilo::vbInformation, kAviso) != Respuesta::vbYes) return;

    // An empty text means success. On an error the recalculation and the new search are skipped.
    const QString error = SacarDeReparacion(codigo, ot);
    if (!error.isEmpty()) {
        Mensajes::MsgBox(error, Estilo::vbCritical, QStringLiteral("Error"));
        return;
    }
    const QPointer<FrmReparaciones> vivo(this);
    // Runs after the release, so leaving here does not undo it; only the success message and the
    // new search are skipped.
    if (PasoMostrarError(QStringLiteral("CmdReparado_Click"), [&] { RecalcularReparado(codigo); }) == FinPaso::Salir)
        return;
    Mensajes::MsgBox(QStringLiteral("Proceso realizado correctamente!."), Estilo::vbInformation, kAviso);
    // The message box lets events run and the window may be gone by the time it returns. The
    // search reads the list again after the release.
    if (vivo) CmdBuscar_Click();
}

void FrmReparaciones::CmdSalir_Click() { close(); }

void FrmReparaciones::Form_KeyDown(int KeyCode, int) {
    if (KeyCode == kF5) ConsultarEquipo();
    else if (KeyCode == kF9) CmdBuscar_Click();
}

void FrmReparaciones::ConsultarEquipo() {
    if (!CampoActual || CampoActual->Tag().trimmed().isEmpty()) return;
    // Held in a local because CampoActual follows the focus: the chosen value must go to the box
    // where F5 was pressed.
    CajaTexto* caja = CampoActual;
    if (caja->Tag().compare(QStringLiteral("v_ma_mantenimientos"), Qt::CaseInsensitive) == 0) {
        const FinPaso fin = PasoMostrarError(QStringLiteral("ConsultarEquipo"), [&] {
            gConsultas().setCampoRetorno(QStringLiteral("Codigo"));
            gConsultas().MostrarConsulta(QStringLiteral("select descripcion,  codigo, matricula, serie, modelo from  "
                                                        "v_ma_mantenimientos order by descripcion"),
                                         nullptr, QString(), QString(), QString(), QString(), 0, QString());
            caja->setText(gConsultas().ValorElegido().trimmed());
        });
        if (fin == FinPaso::Salir) return;
    }
    // Reached also when the tag names another list: the box is then validated as it stands, as if
    // Enter had been pressed.
    const int indice = int(txtfields.indexOf(caja));
    if (indice >= 0) txtfields_KeyDown(indice, kEnter, 0);
}

void FrmReparaciones::Campo_Valida(QWidget* Texto) {
    // Cleared before any check, so a box that is not "equipo", such as the work order, passes and
    // lets the focus move on.
    ErrorValidacion = false;
    // The cast serves only to compare pointers; a widget that is not one of the boxes gives -1 and
    // is not used.
    const int indice = int(txtfields.indexOf(static_cast<CajaTexto*>(Texto)));
    if (indice < 0) return;
    CajaTexto* caja = txtfields[indice];
    if (caja->DataField().compare(QStringLiteral("equipo"), Qt::CaseInsensitive) != 0) return;
    // A database failure shows the error dialog; the box then counts as not
    // validated, so the focus stays in it.
    if (PasoMostrarError(QStringLiteral("Campo_Valida"), [&] { validar(caja); }) != FinPaso::Hecho)
        ErrorValidacion = true;
}

void FrmReparaciones::validar(CajaTexto* caja) {
    const QString texto = caja->text().trimmed();
    // An empty code is valid and only resets the description.
    if (texto.isEmpty()) {
        Label3->setText(QStringLiteral("..."));
        return;
    }
    AccesoDatos& ad = gAccesoDatos();
    Recordset rs;
    if (ad.ExisteRegistro(QStringLiteral("V_MA_MANTENIMIENTOS"), gConversor().AjustarCodigo(texto, 25),
                          QStringLiteral("Codigo"), &rs, 8)) {
        Label3->setText(gConversor().SinNulo(rs.valor("Descripcion")));
        return;
    }
    // A read that could not run leaves its error in the list instead of raising.
    if (ad.Conex().Errors().Count() > 0) {
        const ErrorAdo& e = ad.Conex().Errors().Item(0);
        // Thrown so that the step in Campo_Valida shows the database's own error. This check must
        // stay ahead of the lines below, or a failed read would be reported as a code that does
        // not exist.
        throw vb::ErrorVB(e.NativeError, e.Description, QStringLiteral("Campo_Valida"));
    }
    Label3->setText(QStringLiteral("..."));
    // An unknown code ends the step normally, so the flag has to be set here for the focus to stay
    // in the box.
    ErrorValidacion = true;
    Mensajes::MsgBox(QStringLiteral("El codigo ingresado es inexistente."), Estilo::vbCritical,
                     QStringLiteral("Aviso al operador!!!"));
}

void FrmReparaciones::txtfields_GotFocus(int Index) {
    CampoActual = txtfields[Index];
    txtfields[Index]->selectAll();
}

void FrmReparaciones::txtfields_KeyDown(int Index, int KeyCode, int) {
    if (KeyCode != kEnter) return;
    Campo_Valida(txtfields[Index]);
    if (!ErrorValidacion) gCamposForm().NavegarCampos(KeyCode, txtfields[Index]);
}

void FrmReparaciones::txtfields_KeyPress(int Index, int& KeyAscii) { gCamposForm().FiltrarTecla(txtfields[Index], KeyAscii); }

// Returns true when the event is used up and the box must not see it. Focus events go on to the
// box, which still needs them for its own handling.
bool FrmReparaciones::eventoCaja(int indice, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        txtfields_GotFocus(indice);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = teclasVB::codigo(tecla);
    if (codigo == kEnter) {
        txtfields_KeyDown(indice, codigo, teclasVB::mayusculas(tecla->modifiers()));
        return true;
    }
    // Keys that type nothing, such as the arrows, go straight to the box without passing the
    // filter.
    if (tecla->text().isEmpty()) return false;
    int KeyAscii = tecla->text().at(0).unicode();
    const int tecleado = KeyAscii;
    txtfields_KeyPress(indice, KeyAscii);
    // An unchanged key is left for the box to type. A changed one is inserted here and the
    // original swallowed: if "a" (97) came back as "A" (65), "A" is inserted and the "a" never
    // arrives. A 0 drops the key.
    if (KeyAscii == tecleado) return false;
    if (KeyAscii != 0) txtfields[indice]->insert(QString(QChar(KeyAscii)));
    return true;
}

bool FrmReparaciones::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        // A key travels up from the focused control to its parents; the window
        // acts on it once, when the focused control receives it, and lets it go on.
        auto* w = static_cast<QWidget*>(objeto);
        if (w->window() == this && w == QApplication::focusWidget()) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const QPointer<FrmReparaciones> vivo(this);
            Form_KeyDown(teclasVB::codigo(tecla), teclasVB::mayusculas(tecla->modifiers()));
            // F9 or F5 may have ended with the window destroyed; no member can be touched after
            // that, so the event stops here.
            if (!vivo) return true;
        }
    }
    // The cast gives null for any object that is not a CajaTexto, which is not in the list, so the
    // index is -1 and the event passes on.
    const int indice = int(txtfields.indexOf(qobject_cast<CajaTexto*>(objeto)));
    if (indice >= 0 && eventoCaja(indice, evento)) return true;
    return QWidget::eventFilter(objeto, evento);
}
