/*
 * Builds the recurrence window, checks what is entered in it and fills it from the database. The
 * constructor creates the widgets, wires them and leaves the window idle; an order id then comes
 * from the user or, through Form_Activate, from gParametroAdicional. The LETRA box is the turning
 * point: CampoValida composes IdComprobanteActual from the three id boxes, looks the order up and
 * has CargarOrdenTrabajo load the rest. Datosvalidos sends the boxes through the same CampoValida
 * until one fails, with Grabando telling it not to reload. ErrorValidacion carries the outcome of
 * a check, and rsComprobante is shared by lookup, loading and unloading.
 */
#include "agenda/FrmQz_Recurrencias.h"

#include "agenda/IdComprobante.h"
#include "core/EstiloFormulario.h"
#include "core/Globales.h"
#include "core/Inicio.h"
#include "core/MensajeError.h"
#include "core/PasoOpcional.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/CajaVariasLineas.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Programa.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const QString kAvisoOperador = QStringLiteral("Aviso al operador...");
const QString kSinRelacion = QStringLiteral("El Comprobante ingresado no contiene información relacionada!!!");
const QString kSinMatriculaNiSerie = QStringLiteral(" Debe informar la Matrícula o el número de Serie ");
// The text of the repetitions line; the box stands in the gap of its blanks.
const QString kPrefijoFinalizar = QStringLiteral("Finalizar después de: ");
// The label gets one blank fewer than this (33) and the box is as wide as two fewer (32), so the
// box ends one blank before "repeticiones.". Changing the count moves both together.
const int kBlancosFinalizar = 34;
// The whole numbers of the schedule: digits only, as many as an integer
// column's largest value has.
const QRegularExpression kCifras(QStringLiteral("[0-9]{0,10}"));
constexpr qint64 kMayorEntero = 2147483647;

// The name the user reads beside a number box of the schedule; "" for the others.
QString nombreNumero(const QString& campo) {
    // A non-empty result is also what tells CampoValida to check the box as an integer, so a new
    // number box needs a case here as well as the digit validator set in construir().
    if (campo.compare(QLatin1String("Cada"), Qt::CaseInsensitive) == 0) return QStringLiteral("Cada");
    if (campo.compare(QLatin1String("Repeticiones"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Finalizar después de");
    return QString();
}

// Whether the integer column takes `valor` (trimmed; empty stores Null).
bool enteroGuardable(const QString& valor) {
    // The pattern also accepts zero digits, so unanchored it would find an empty match inside
    // "abc" and accept it. Anchoring makes the whole text count.
    static const QRegularExpression cifras(QRegularExpression::anchoredPattern(kCifras.pattern()));
    // Ten digits can still be too large: "2147483648" matches the pattern but exceeds kMayorEntero
    // by one. The comparison is made in 64 bits, where no ten-digit number overflows, and empty
    // text converts to 0 and passes.
    return cifras.match(valor).hasMatch() && valor.toLongLong() <= kMayorEntero;
}

// One row describes one box of the array; construir() turns the rows into widgets, so a box's
// field, tag, length limit, alignment and height are changed in the table and not in the layout
// code.
struct DefinicionCaja {
    // Becomes the box's DataField, the name by which CampoValida chooses its checks and caja()
    // finds the box.
    const char* campo;
    // A non-blank tag makes CampoValida call VerRelacion() after the box has passed its check.
    const char* tag;
    int maximo;  // characters, 0 without limit
    bool centrado;
    int lineas = 1;  // more than one: several lines with a vertical scroll bar
};
// The row order must match the Caja enum, because row i becomes txtfields_[i]: NUMERO is row 13
// because kNumero is 13. It is also the order in which Datosvalidos checks, so SUCURSAL and NUMERO
// are already formatted when LETRA, the last row, composes the id from them.
constexpr DefinicionCaja kDefiniciones[FrmQz_Recurrencias::kCajas] = {
    {"SUCURSAL", "COMPROBANTES", 4, false}, {"Codigo", "", 0, false},       {"Matricula", "", 0, false},
    {"Serie", "", 0, false},                {"Modelo", "", 0, false},       {"Descripcion", "", 0, false},
    {"Ubicacion", "", 0, false},            {"Caracteristicas", "", 0, false, 3},
    {"Cada", "", 0, true},                  {"Fecha_Inicio", "Fecha", 0, true},
    {"Repeticiones", "", 0, true},          {"Usuarios_No_Fin", "ta_Usuarios", 0, false, 2},
    {"Usuarios_Si_Fin", "ta_Usuarios", 0, false, 2}, {"NUMERO", "COMPROBANTES", 8, false},
    {"LETRA", "COMPROBANTES", 1, false},
};

// A label, option or frame with its text and name.
template <class Control>
Control* control(const QString& nombre, const QString& texto, QWidget* padre) {
    // The parent passed here owns the control, so the raw pointers kept by the window need no
    // delete.
    auto* c = new Control(texto, padre);
    c->setObjectName(nombre);
    return c;
}
const auto etiqueta = control<QLabel>;
const auto opcion = control<QRadioButton>;
const auto marco = control<QGroupBox>;

// Field names and frequency codes are compared without regard to case, so "LETRA" and "Letra" name
// the same box.
bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The connection's first error as a raised error: a keyed read reports its
// failures only there.
void levantarSiFallo() {
    // Only the first error is raised. With none the function simply returns, and the caller can
    // take an empty result as "not found".
    const Errores& errores = gAccesoDatos().Conex().Errors();
    if (errores.Count() > 0) throw vb::ErrorVB(errores.Item(0).NativeError, errores.Item(0).Description);
}
}  // namespace

// The order of the last three calls matters: construir() creates the widgets that the other two
// work on, and Form_Load() ends in Inicializa(), which opens a recordset and so needs the database
// connection.
FrmQz_Recurrencias::FrmQz_Recurrencias(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("frmQz_Recurrencias"));
    setWindowTitle(QStringLiteral("Recurrencias"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    construir();
    conectar();
    Form_Load();
}

// Creates all the boxes first, in index order, and then places them group by group, since the
// screen order differs from the array order. Boxes start as children of the window and move to
// their group when a layout takes them in.
void FrmQz_Recurrencias::construir() {
    auto* principal = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so the user cannot resize it and it follows its
    // contents.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    Barrautil1 = new Barrautil(this);
    principal->addWidget(Barrautil1);

    for (int i = 0; i < kCajas; ++i) {
        const int lineas = kDefiniciones[i].lineas;
        // Both kinds are handled through the same CajaTexto pointer, so the rest of the class need
        // not know which boxes have several lines.
        auto* c = lineas > 1 ? new CajaVariasLineas(lineas, this) : new CajaTexto(this);
        c->setObjectName(QStringLiteral("txtfields_%1").arg(i));
        c->setDataField(QString::fromLatin1(kDefiniciones[i].campo));
        c->setTag(QString::fromLatin1(kDefiniciones[i].tag));
        if (kDefiniciones[i].maximo) c->setMaxLength(kDefiniciones[i].maximo);
        if (kDefiniciones[i].centrado) c->setAlignment(Qt::AlignCenter);
        c->setContextMenuPolicy(Qt::NoContextMenu);
        txtfields_.append(c);
    }
    // The number boxes take digits only, typed or pasted.
    for (int i : {int(kCada), int(kRepeticiones)})
        txtfields_[i]->setValidator(new QRegularExpressionValidator(kCifras, txtfields_[i]));
    const QFontMetrics fm(font());
    // Width of the given number of zeros plus 16 pixels for frame and margins. The id boxes ask
    // for one character more than they accept, for example 5 for the 4 of SUCURSAL.
    const auto ancho = [&](int caracteres) { return fm.horizontalAdvance(QLatin1Char('0')) * caracteres + 16; };
    txtfields_[kSucursal]->setFixedWidth(ancho(5));
    txtfields_[kNumero]->setFixedWidth(ancho(9));
    txtfields_[kLetra]->setFixedWidth(ancho(2));

    auto* orden = marco(QStringLiteral("fraOrden"), QString(), this);
    auto* lOrden = new QHBoxLayout(orden);
    lOrden->addWidget(etiqueta(QStringLiteral("lblLabels"), QStringLiteral("Orden de Trabajo:"), orden));
    lOrden->addWidget(txtfields_[kSucursal]);
    lOrden->addWidget(txtfields_[kNumero]);
    lOrden->addWidget(txtfields_[kLetra]);
    lblDesc = etiqueta(QStringLiteral("lblDesc"), QString(), orden);
    lblDesc->setMinimumWidth(360);
    lOrden->addWidget(lblDesc, 1);
    principal->addWidget(orden);

    auto* equipo = marco(QStringLiteral("fraEquipo"), QString(), this);
    auto* lEquipo = new QGridLayout(equipo);
    const struct {
        const char* nombre;
        const char* texto;
        int caja;
    } kEquipo[] = {{"lblcodigo", "Código:", kCodigo},       {"lblmatricula", "Matrícula:", kMatricula},
                   {"lblserie", "Serie:", kSerie},          {"lblmodelo", "Modelo:", kModelo},
                   {"lbldes", "Descripción:", kDescripcion}, {"lblubicacion", "Ubicación:", kUbicacion},
                   {"lblcarac", "Características:", kCaracteristicas}};
    int fila = 0;
    for (const auto& e : kEquipo) {
        // The captions hold accented letters and are decoded as UTF-8, while the object names are
        // plain ASCII and Latin-1 is enough for them.
        auto* l = etiqueta(QString::fromLatin1(e.nombre), QString::fromUtf8(e.texto), equipo);
        etiquetasDetalle_ << l;
        lEquipo->addWidget(l, fila, 0);
        lEquipo->addWidget(txtfields_[e.caja], fila, 1);
        ++fila;
    }
    txtfields_[kCodigo]->setMinimumWidth(380);
    Picture1 = new QLabel(equipo);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setScaledContents(true);
    Picture1->setFixedSize(180, 180);
    Picture1->setFrameShape(QFrame::StyledPanel);
    // After the loop fila equals the number of equipment rows, 7, so the picture spans all of them
    // in the third column.
    lEquipo->addWidget(Picture1, 0, 2, fila, 1, Qt::AlignTop);
    principal->addWidget(equipo);

    auto* medio = new QHBoxLayout;
    auto* frecuencia = marco(QStringLiteral("fraFrecuencia"), QStringLiteral(" Frecuencia "), this);
    auto* lFrecuencia = new QHBoxLayout(frecuencia);
    auto* lTipos = new QVBoxLayout;
    optDiaria = opcion(QStringLiteral("optDiaria"), QStringLiteral("&Diaria"), frecuencia);
    optSemanal = opcion(QStringLiteral("optSemanal"), QStringLiteral("&Semanal"), frecuencia);
    optMensual = opcion(QStringLiteral("optMensual"), QStringLiteral("&Mensual"), frecuencia);
    optAnual = opcion(QStringLiteral("optAnual"), QStringLiteral("&Anual"), frecuencia);
    // The four frequencies and the two interval modes form separate exclusive groups, so choosing
    // a frequency does not clear the choice between optCada and optDiasLaborables.
    auto* tipos = new QButtonGroup(frecuencia);
    for (QRadioButton* o : {optDiaria, optSemanal, optMensual, optAnual}) {
        tipos->addButton(o);
        lTipos->addWidget(o);
    }
    lFrecuencia->addLayout(lTipos);
    auto* intervalo = new QFrame(frecuencia);
    intervalo->setObjectName(QStringLiteral("fraCada"));
    intervalo->setFrameShape(QFrame::StyledPanel);
    auto* lIntervalo = new QGridLayout(intervalo);
    optCada = opcion(QStringLiteral("optCada"), QStringLiteral("&Cada"), intervalo);
    optDiasLaborables = opcion(QStringLiteral("optDiasLaborables"), QStringLiteral("&Todos los días laborables"), intervalo);
    auto* modos = new QButtonGroup(intervalo);
    modos->addButton(optCada);
    modos->addButton(optDiasLaborables);
    txtfields_[kCada]->setFixedWidth(ancho(5));
    lblFrecuencia = etiqueta(QStringLiteral("lblFrecuencia"), QStringLiteral("..."), intervalo);
    lblFrecuencia->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("semanas")) + 4);
    lIntervalo->addWidget(optCada, 0, 0);
    lIntervalo->addWidget(txtfields_[kCada], 0, 1);
    lIntervalo->addWidget(lblFrecuencia, 0, 2);
    lIntervalo->addWidget(optDiasLaborables, 1, 0, 1, 3);
    lFrecuencia->addWidget(intervalo, 1);
    // Gives each group a checked option from the start. This runs before conectar(), so nothing
    // wired there reacts to these two calls.
    optDiaria->setChecked(true);
    optCada->setChecked(true);
    medio->addWidget(frecuencia);

    auto* repeticion = marco(QStringLiteral("fraIntervalo"), QStringLiteral(" Intervalo de Repetición "), this);
    auto* lRepeticion = new QGridLayout(repeticion);
    auto* lblInicio = etiqueta(QStringLiteral("lblInicio"), QStringLiteral("Inicio:"), repeticion);
    txtfields_[kFechaInicio]->setFixedWidth(ancho(12));
    lRepeticion->addWidget(lblInicio, 0, 0);
    lRepeticion->addWidget(txtfields_[kFechaInicio], 0, 1, Qt::AlignLeft);
    auto* lblFinalizar = etiqueta(QStringLiteral("lblFinalizar"),
                                  kPrefijoFinalizar + QString(kBlancosFinalizar - 1, QLatin1Char(' ')) +
                                      QStringLiteral("repeticiones."),
                                  repeticion);
    // The repetitions box sits in the blanks of the label's text.
    CajaTexto* repeticiones = txtfields_[kRepeticiones];
    // The box becomes a child of the label and is positioned by hand, outside any layout. Its
    // coordinates are therefore relative to the label, and the label needs the minimum height set
    // below or it would cut the box off.
    repeticiones->setParent(lblFinalizar);
    const int alto = repeticiones->sizeHint().height();
    lblFinalizar->setMinimumHeight(alto);
    const int x = fm.horizontalAdvance(kPrefijoFinalizar);
    repeticiones->setGeometry(x, 0, fm.horizontalAdvance(QString(kBlancosFinalizar - 2, QLatin1Char(' '))), alto);
    lRepeticion->addWidget(lblFinalizar, 1, 0, 1, 2);
    lRepeticion->setRowStretch(2, 1);
    medio->addWidget(repeticion, 1);
    principal->addLayout(medio);

    auto* aviso = marco(QStringLiteral("fraAviso"), QStringLiteral(" Aviso a Usuarios "), this);
    auto* lAviso = new QVBoxLayout(aviso);
    auto* lblUsuariosSi = etiqueta(QStringLiteral("lblUsuariosSi"),
                                   QStringLiteral("Avisar a los siguientes usuarios en caso de cumplirse la tarea:"), aviso);
    auto* lblUsuariosNo = etiqueta(QStringLiteral("lblUsuariosNo"),
                                   QStringLiteral("Avisar a los siguientes usuarios en caso de no cumplirse la tarea:"), aviso);
    lAviso->addWidget(lblUsuariosSi);
    lAviso->addWidget(txtfields_[kUsuariosSiFin]);
    lAviso->addWidget(lblUsuariosNo);
    lAviso->addWidget(txtfields_[kUsuariosNoFin]);
    principal->addWidget(aviso);

    // Completes the list of captions begun in the equipment loop. The caption of the order id and
    // lblDesc are left out, as they belong to the id part and not to the detail.
    etiquetasDetalle_ << lblFrecuencia << lblInicio << lblFinalizar << lblUsuariosNo << lblUsuariosSi;

    // Tab order: the id, the schedule, the options and the start date, then the equipment.
    QList<QWidget*> tabulacion = {txtfields_[kSucursal], txtfields_[kNumero], txtfields_[kLetra], txtfields_[kCada],
                             txtfields_[kRepeticiones], txtfields_[kUsuariosNoFin], txtfields_[kUsuariosSiFin],
                             optDiaria, optSemanal, optMensual, optAnual, optCada, optDiasLaborables,
                             txtfields_[kFechaInicio]};
    // Relies on the equipment indexes being consecutive, from kCodigo (1) to kCaracteristicas (7).
    for (int i = kCodigo; i <= kCaracteristicas; ++i) tabulacion << txtfields_[i];
    // Each pair starts with the widget that ended the previous one. Qt needs the calls in this
    // sequence, since linking the pairs in another order would break the chain.
    for (int i = 1; i < tabulacion.size(); ++i) setTabOrder(tabulacion[i - 1], tabulacion[i]);
}

// Returns null when the binder finds no box for the name. The callers here use the result
// directly, so the names they pass must stay in kDefiniciones.
CajaTexto* FrmQz_Recurrencias::caja(const QString& campo) const {
    const int i = gCamposForm().BuscarIndiceCampo(campo, txtfields_);
    return i < 0 ? nullptr : txtfields_.at(i);
}

void FrmQz_Recurrencias::Form_Load() {
    gConversor().PrepararFormulario(this, 0);
    AplicarEstiloFormulario(*this);
    gConversor().PunteroMouse(0);
    Inicializa();
}

// Clears the mode flags, then binds the boxes to the view and finally resets the detail.
// TablaActiva has to be set first, because both AbrirRecordset and AsociarTabla take it.
void FrmQz_Recurrencias::Inicializa() {
    ModoNuevo = false;
    ModoBorrar = false;
    ModoModificar = false;
    TablaActiva = QStringLiteral("v_mv_cpte");
    AbrirRecordset(TablaActiva);
    PasoMostrarError(QStringLiteral("Inicializa"), [this] {
        gCamposForm().InicializarCampos(this);
        gCamposForm().AsociarTabla(txtfields_, TablaActiva, gAccesoDatos().CadenaConexion());
    });
    InicializaDetalle();
    // False on the way back to idle; CampoValida passes true once an order has been loaded.
    DetalleOn(false);
}

// The name is joined into the statement as it is, since a table name cannot be a bound parameter;
// Inicializa passes its own fixed view name. At most one row is fetched into rsComprobante.
void FrmQz_Recurrencias::AbrirRecordset(const QString& tabla) {
    PasoMostrarError(QStringLiteral("AbrirRecordset"),
                     [&] { gAccesoDatos().AbrirConsulta(QStringLiteral("SELECT top 1 * FROM ") + tabla, rsComprobante, 2, 3); });
}

bool FrmQz_Recurrencias::event(QEvent* evento) {
    // The base class handles the event first, so Qt has finished its own activation work before
    // Form_Activate moves the selection or the focus.
    const bool r = QWidget::event(evento);
    if (evento->type() == QEvent::WindowActivate) Form_Activate();
    return r;
}

// Without a launch value, every activation just selects the text of the SUCURSAL box. With one,
// the first activation fills the id boxes and triggers the same load as a typed id.
void FrmQz_Recurrencias::Form_Activate() {
    const QString valor = gParametroAdicional.trimmed();
    if (valor.isEmpty()) {
        CajaTexto* sucursal = txtfields_[kSucursal];
        sucursal->setSelection(0, sucursal->text().trimmed().size());
        return;
    }
    // The launch value names the order once: a later activation (after a
    // dialog) must not load it again over what the user typed.
    if (activada_) return;
    // Set before the load and not after it, because a message box shown while loading can activate
    // the window again and would otherwise start a second load.
    activada_ = true;
    PasoOpcional([&] {
        const PartesComprobante p = PartirIdComprobante(gParametroAdicional);
        caja(QStringLiteral("SUCURSAL"))->setText(p.sucursal);
        caja(QStringLiteral("NUMERO"))->setText(p.numero);
        caja(QStringLiteral("LETRA"))->setText(p.letra);
    });
    // Passes key code 13 to the letter box's handler as if the user had pressed it. The three id
    // boxes must be filled by then.
    PasoOpcional([&] { txtfields_KeyDown(kLetra, 13, 0); });
    PasoOpcional([&] { habilitarCada(); });
    PasoOpcional([&] {
        CajaTexto* letra = caja(QStringLiteral("LETRA"));
        if (letra->isEnabled() && letra->isVisible()) letra->setFocus();
    });
}

// Checks one box, chosen by its DataField and not by index, and rewrites the id boxes in their
// formatted form. The result is left in ErrorValidacion; a failure also shows one message and
// returns the focus to the box. Outside a save, the LETRA box loads the order as well.
void FrmQz_Recurrencias::CampoValida(int index, CajaTexto* Texto) {
    Q_UNUSED(index);
    ErrorValidacion = false;
    QString error;
    bool fallo = false;
    try {
        const QString valor = Texto->text().trimmed();
        const QString campo = Texto->DataField();
        const QString numero = nombreNumero(campo);
        // The validator on the box limits the digits but not the value, so the upper limit is
        // enforced here, for instance against 9999999999.
        if (!numero.isEmpty() && !enteroGuardable(valor)) {
            error = QStringLiteral("\"%1\" debe ser un número entero de hasta %2.").arg(numero).arg(kMayorEntero);
            fallo = true;
        } else if (igual(campo, "LETRA")) {
            CajaTexto* sucursal = caja(QStringLiteral("SUCURSAL"));
            CajaTexto* numero = caja(QStringLiteral("NUMERO"));
            CajaTexto* letra = caja(QStringLiteral("LETRA"));
            // Must be set before the lookup and before CargarOrdenTrabajo, which reads both the
            // order and its recurrence by this member.
            IdComprobanteActual = ComponerIdComprobante(sucursal->text(), numero->text(), letra->text());
            sucursal->setText(FormatoSucursal(sucursal->text()));
            numero->setText(FormatoNumero(numero->text()));
            letra->setText(FormatoLetra(letra->text()));
            AccesoDatos& acceso = gAccesoDatos();
            // The order qualifies only if it is of type OT, has a maintenance code and is neither
            // finished nor cancelled. One that fails any of these conditions is reported in the
            // same way as an id that does not exist.
            const bool existe = acceso.ExisteRegistro(
                QStringLiteral("V_MV_CPTE"), IdComprobanteActual.trimmed(), QStringLiteral("IDCOMPROBANTE"), &rsComprobante,
                8, QStringLiteral("TC = 'OT' AND NOT CODIGOMANT IS NULL AND FINALIZADA = 0 AND ANULADA = 0"));
            if (!existe) {
                // Separates a failed read from a missing order: a connection error is thrown to
                // the catch below and shown with its own text, and otherwise the "no related
                // information" message applies.
                levantarSiFallo();
                error = kSinRelacion;
                fallo = true;
            } else if (!Grabando) {
                CargarOrdenTrabajo();
                DetalleOn(true);
            }
            // Comes after the load and DetalleOn(true), so the interval box ends up in the state
            // that the chosen mode requires.
            habilitarCada();
        } else if (igual(campo, "Sucursal")) {
            Texto->setText(FormatoSucursal(caja(QStringLiteral("SUCURSAL"))->text()));
        } else if (igual(campo, "Numero")) {
            Texto->setText(FormatoNumero(caja(QStringLiteral("NUMERO"))->text()));
        } else if (igual(campo, "Matricula") || igual(campo, "Serie")) {
            // When saving, one of the two is enough: an empty Matricula with Serie "A1" passes,
            // and only both empty stops the save.
            if (Grabando) {
                if (caja(QStringLiteral("Matricula"))->text().trimmed().isEmpty() &&
                    caja(QStringLiteral("Serie"))->text().trimmed().isEmpty())
                {
                    error = kSinMatriculaNiSerie;
                    fallo = true;
                }
            } else if (!valor.isEmpty()) {
                // The column name put into the statement is one of these two constants, while the
                // typed text travels as a bound parameter.
                const QString columna = igual(campo, "Matricula") ? QStringLiteral("Matricula") : QStringLiteral("Serie");
                Recordset rs;
                gAccesoDatos().AbrirConsulta(
                    QStringLiteral("SELECT Codigo FROM v_ma_maquinas WHERE %1 = ? AND Codigo <> ?").arg(columna),
                    {valor, gConversor().AjustarCodigo(caja(QStringLiteral("Codigo"))->text(), 25)}, rs);
                // A duplicate on another machine is only announced. fallo stays false, so the user
                // may leave the box and ErrorValidacion is not set.
                if (!rs.EOF())
                    Mensajes::MsgBox(QStringLiteral("El dato ingresado ya existe!!!"), Estilo::vbInformation,
                                     QStringLiteral("Aviso al Operador"));
            }
        }
        if (!fallo && !Texto->Tag().trimmed().isEmpty()) VerRelacion();
    } catch (const vb::ErrorVB& e) {
        // Any other failure stops a save too: the user sees what failed.
        error = e.Description;
        fallo = true;
    }
    if (!fallo) return;
    ErrorValidacion = true;
    Mensajes::MsgBox(error, Estilo::vbInformation, kAvisoOperador);
    // Done after the message is closed, so the focus ends on the faulty box, and skipped when the
    // box is disabled or hidden and could not take it.
    if (Texto->isEnabled() && Texto->isVisible()) Texto->setFocus();
}

// Meant for a save, with Grabando set; without it, the LETRA check would reload the order over the
// edits.
bool FrmQz_Recurrencias::Datosvalidos() {
    ErrorValidacion = false;
    for (int i = 0; i < kCajas; ++i) {
        CampoValida(i, txtfields_[i]);
        // Stopping at the first failure is essential, because CampoValida clears ErrorValidacion
        // on entry: an error in Cada (8) would be wiped out by a valid Fecha_Inicio (9). It also
        // limits the user to one message.
        if (ErrorValidacion) break;
    }
    return !ErrorValidacion;
}

// Reads in sequence the order, its equipment and its stored recurrence, the last two into the
// local rs. Expects IdComprobanteActual to be set, and leaves rsComprobante open on the order.
void FrmQz_Recurrencias::CargarOrdenTrabajo() {
    AccesoDatos& acceso = gAccesoDatos();
    const Conversor& conversor = gConversor();
    bool hayOrden = false;
    PasoOpcional([&] {
        acceso.AbrirConsulta(QStringLiteral("SELECT * FROM v_mv_cpte WHERE tc = 'OT' AND idcomprobante = ?"),
                             {IdComprobanteActual}, rsComprobante);
        // Assigned only after the query has succeeded, so a read that throws leaves it false.
        hayOrden = !rsComprobante.EOF();
    });
    if (!hayOrden) return;
    PasoOpcional([&] {
        lblDesc->setText(conversor.SinNulo(rsComprobante.valor(QStringLiteral("CUENTA"))) + QStringLiteral("   ") +
                         conversor.SinNulo(rsComprobante.valor(QStringLiteral("Nombre"))));
    });
    PasoOpcional([&] {
        caja(QStringLiteral("Fecha_Inicio"))->setText(conversor.SinNulo(rsComprobante.valor(QStringLiteral("FECHAESTINICIO"))));
    });
    Recordset rs;
    PasoOpcional([&] {
        // The equipment key comes from the order row, so rsComprobante must still stand on the
        // order read above.
        acceso.AbrirConsulta(QStringLiteral("SELECT * FROM v_ma_mantenimientos WHERE codigo = ?"),
                             {rsComprobante.valor(QStringLiteral("CODIGOMANT"))}, rs);
        // Leaves only this step, not the method: the recurrence is still read when the order has
        // no equipment row.
        if (rs.EOF()) return;
        ModoModificar = true;
        // Only the equipment boxes: the equipment row has a start date of its
        // own, which must not replace the order's.
        gCamposForm().CargarControles(txtfields_.mid(kCodigo, kCaracteristicas - kCodigo + 1), rs);
        // Created for the first photo and then kept for later orders.
        if (!imagen_) imagen_ = std::make_unique<ImagenCampo>();
        const QVariant foto = rs.valor(QStringLiteral("Imagen"));
        // A null photo sets an empty pixmap, so the picture of the equipment shown before does not
        // remain.
        Picture1->setPixmap(foto.isNull() ? QPixmap() : QPixmap::fromImage(imagen_->CampoAImagen(foto)));
    });
    PasoOpcional([&] {
        acceso.AbrirConsulta(QStringLiteral("SELECT * FROM v_qz_recurrencias WHERE idcomprobante = ?"),
                             {IdComprobanteActual}, rs);
        // Records that the order has no stored schedule yet. In that case the options and schedule
        // boxes are left as they are.
        SinRecurrencia = rs.EOF();
        if (SinRecurrencia) return;
        const QString frecuencia = conversor.SinNulo(rs.valor(QStringLiteral("frecuencia")));
        // D, S and M select their own option; any other text, including an empty one, falls
        // through to Anual.
        if (igual(frecuencia, "D")) elegir(optDiaria);
        else if (igual(frecuencia, "S")) elegir(optSemanal);
        else if (igual(frecuencia, "M")) elegir(optMensual);
        else elegir(optAnual);
        const QVariant laborables = rs.valor(QStringLiteral("solodiaslaborables"));
        // A null flag counts as false and leads to the interval mode.
        if (!laborables.isNull() && laborables.toBool()) {
            elegir(optDiasLaborables);
        } else {
            elegir(optCada);
            caja(QStringLiteral("Cada"))->setEnabled(true);
            // Working days combine only with the daily frequency, so a weekly "S" row, for
            // example, leaves that option disabled.
            if (!igual(frecuencia, "D")) optDiasLaborables->setEnabled(false);
        }
        // The stored values are written after the options have been chosen, so they are what
        // remains whatever the option handling does to the boxes.
        caja(QStringLiteral("Cada"))->setText(conversor.SinNulo(rs.valor(QStringLiteral("cada"))));
        caja(QStringLiteral("Repeticiones"))->setText(conversor.SinNulo(rs.valor(QStringLiteral("total_repeticiones"))));
        caja(QStringLiteral("Usuarios_No_Fin"))->setText(conversor.SinNulo(rs.valor(QStringLiteral("usuarios_no_fin"))));
        caja(QStringLiteral("Usuarios_Si_Fin"))->setText(conversor.SinNulo(rs.valor(QStringLiteral("usuarios_si_fin"))));
    });
    // Reached even when the equipment or the recurrence is missing; only the early return for an
    // order that was not read skips it.
    SaltarACada = true;
    PasoOpcional([&] { acceso.CerrarRecordset(rs); });
}

void FrmQz_Recurrencias::closeEvent(QCloseEvent* evento) {
    evento->accept();
    // Closing this window ends the whole program, because Form_Unload finishes in
    // Programa::terminar.
    Form_Unload();
}

// The recordset is closed before FinalizarSistema runs, while the rest of the system is still up,
// and the program ends last, with exit code 0.
void FrmQz_Recurrencias::Form_Unload() {
    PasoOpcional([] { gConversor().PunteroMouse(0); });
    PasoOpcional([this] { rsComprobante.Close(); });
    PasoOpcional([] { FinalizarSistema(); });
    PasoOpcional([this] { hide(); });
    Programa::terminar(0);
}
