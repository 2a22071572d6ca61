/*
 * Puts up the program's boxes and modal windows, or answers for them in test mode. Each call fills
 * a Registro, runs the pre-show actions and then looks at prueba().activo: when set, the record is
 * kept and the answer comes from the queue for that kind; otherwise a Qt dialog or a local event
 * loop waits for the user. Queues, record and mode share one static state. Switching test mode on
 * or off empties the queues, so answers have to be queued after activarPrueba.
 */
#include "platform/ui/Mensajes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMap>
#include <QPointer>
#include <QQueue>
#include <QWidget>
#include <memory>

namespace {
struct EstadoPrueba {
    bool activo = false;
    Mensajes::SinRespuesta manejador;
    // Each answer, with what runs while its box would be on the screen.
    struct Respuesta {
        int valor;
        std::function<void()> mientras;
    };
    // One queue for each kind of box, so order counts only within a kind: a text queued before a
    // button answer still waits for the next InputBox.
    QQueue<Respuesta> respuestas;
    QQueue<QString> textos;
    QQueue<QString> archivos;
    QQueue<Mensajes::Manejo> modales;
    QList<Mensajes::Registro> registro;
};
EstadoPrueba& prueba() { static EstadoPrueba e; return e; }

// Keyed by the id antesDeCaja gives; ids grow, so the map's order is the order of registration.
QMap<int, std::function<void()>>& accionesPrevias() {
    static QMap<int, std::function<void()>> acciones;
    return acciones;
}

// Loops over a copy, so an action may add or remove actions while it runs; one removed meanwhile
// still runs this round.
void antesDeMostrar() {
    for (const auto& accion : QMap<int, std::function<void()>>(accionesPrevias())) accion();
}

void anotar(const Mensajes::Registro& r) { prueba().registro.append(r); }

// With no handler set this does nothing, and the caller just goes on to its closing answer.
void faltaRespuesta(const Mensajes::Registro& r) {
    if (prueba().manejador) prueba().manejador(r);
}

int respuestaBoton(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok: return Respuesta::vbOK;
    case QMessageBox::Cancel: return Respuesta::vbCancel;
    case QMessageBox::Abort: return Respuesta::vbAbort;
    case QMessageBox::Retry: return Respuesta::vbRetry;
    case QMessageBox::Ignore: return Respuesta::vbIgnore;
    case QMessageBox::Yes: return Respuesta::vbYes;
    case QMessageBox::No: return Respuesta::vbNo;
    default: return Respuesta::vbCancel;
    }
}

// The order matters: MsgBox's default button is picked by its position in this list.
QList<QMessageBox::StandardButton> botonesDe(int botones) {
    switch (botones) {
    case Estilo::vbOKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Estilo::vbAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case Estilo::vbYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Estilo::vbYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Estilo::vbRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

// The answer a box gives when it is closed without a button: Cancel where the
// box has one, else its only or first button.
int respuestaAlCerrar(int botones) {
    switch (botones) {
    case Estilo::vbOKOnly: return Respuesta::vbOK;
    case Estilo::vbAbortRetryIgnore: return Respuesta::vbAbort;
    // Closing a Yes/No box counts as No, so dismissing it never agrees to the question.
    case Estilo::vbYesNo: return Respuesta::vbNo;
    default: return Respuesta::vbCancel;
    }
}
}  // namespace

int Mensajes::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    // Style 292 (4 + 32 + 256) splits into buttons 4 (Yes/No) and icon 32 (question); the 256 is
    // read only in CajaMensaje.
    Registro r{"MsgBox", titulo, texto, estilo & 0x70, estilo & 0x0F};
    antesDeMostrar();
    if (prueba().activo) {
        anotar(r);
        if (prueba().respuestas.isEmpty()) {
            faltaRespuesta(r);
            return respuestaAlCerrar(r.botones);
        }
        // Taken off the queue by value before `mientras` runs, since that function may itself open
        // boxes, queue answers or call limpiar().
        const EstadoPrueba::Respuesta respuesta = prueba().respuestas.dequeue();
        if (respuesta.mientras) respuesta.mientras();
        return respuesta.valor;
    }
    std::unique_ptr<QMessageBox> caja(CajaMensaje(texto, estilo, titulo));
    caja->exec();
    const auto pulsado = caja->standardButton(caja->clickedButton());
    // NoButton means no standard button was clicked, so the answer is the one for closing the box.
    return pulsado == QMessageBox::NoButton ? respuestaAlCerrar(r.botones) : respuestaBoton(pulsado);
}

QMessageBox* Mensajes::CajaMensaje(const QString& texto, int estilo, const QString& titulo) {
    auto* caja = new QMessageBox;
    caja->setWindowTitle(titulo);
    caja->setText(texto);
    // The icon codes are values of one field, not separate flags: 48 is also 16 + 32, so the whole
    // field is compared.
    switch (estilo & 0x70) {
    case Estilo::vbCritical: caja->setIcon(QMessageBox::Critical); break;
    case Estilo::vbQuestion: caja->setIcon(QMessageBox::Question); break;
    case Estilo::vbExclamation: caja->setIcon(QMessageBox::Warning); break;
    case Estilo::vbInformation: caja->setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto botones = botonesDe(estilo & 0x0F);
    QMessageBox::StandardButtons todos;
    for (auto b : botones) todos |= b;
    caja->setStandardButtons(todos);
    // Qt's Spanish names these two otherwise than the boxes the users know.
    if (QAbstractButton* anular = caja->button(QMessageBox::Abort)) anular->setText(QStringLiteral("&Anular"));
    // button() gives null when the box lacks that button, so only Abort/Retry/Ignore boxes are
    // renamed.
    if (QAbstractButton* omitir = caja->button(QMessageBox::Ignore)) omitir->setText(QStringLiteral("&Omitir"));
    // 256 becomes index 1, the second button. An index past the list, such as 2 on a Yes/No box,
    // is ignored and Qt chooses the default.
    const int porDefecto = (estilo & 0x300) >> 8;
    if (porDefecto < botones.size()) caja->setDefaultButton(botones[porDefecto]);
    return caja;
}

QInputDialog* Mensajes::CajaIngreso(const QString& texto, const QString& titulo, const QString& defecto,
                                    bool oculto) {
    auto* caja = new QInputDialog;
    caja->setWindowTitle(titulo);
    caja->setLabelText(texto);
    caja->setTextValue(defecto);
    caja->setTextEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    return caja;
}

QString Mensajes::InputBox(const QString& texto, const QString& titulo, const QString& defecto, bool oculto) {
    Registro r{"InputBox", titulo, texto, 0, Estilo::vbOKCancel, oculto};
    antesDeMostrar();
    if (prueba().activo) {
        anotar(r);
        if (prueba().textos.isEmpty()) {
            faltaRespuesta(r);
            return QString();
        }
        return prueba().textos.dequeue();
    }
    std::unique_ptr<QInputDialog> caja(CajaIngreso(texto, titulo, defecto, oculto));
    // Cancelling and accepting an empty line compare equal for the caller.
    return caja->exec() == QDialog::Accepted ? caja->textValue() : QString();
}

namespace {
// Opening and saving share one queue, so test paths must be queued in the order the dialogs
// appear. The starting folder is recorded as the text.
QString dialogoArchivo(const char* tipo, const QString& titulo, const QString& carpeta, const QString& filtro,
                       bool guardar) {
    Mensajes::Registro r{tipo, titulo, carpeta, 0, 0};
    antesDeMostrar();
    if (prueba().activo) {
        anotar(r);
        if (prueba().archivos.isEmpty()) {
            faltaRespuesta(r);
            return QString();
        }
        return prueba().archivos.dequeue();
    }
    return guardar ? QFileDialog::getSaveFileName(nullptr, titulo, carpeta, filtro)
                   : QFileDialog::getOpenFileName(nullptr, titulo, carpeta, filtro);
}
}  // namespace

QString Mensajes::AbrirArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) {
    return dialogoArchivo("AbrirArchivo", titulo, carpeta, filtro, false);
}

QString Mensajes::GuardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) {
    return dialogoArchivo("GuardarArchivo", titulo, carpeta, filtro, true);
}

int Mensajes::MostrarModal(QWidget* ventana) {
    Registro r{"Modal", ventana ? ventana->windowTitle() : QString(), ventana ? ventana->objectName() : QString(), 0, 0};
    antesDeMostrar();
    if (prueba().activo) {
        anotar(r);
        if (prueba().modales.isEmpty()) {
            faltaRespuesta(r);
            return 0;
        }
        // The entry leaves the queue before it is called, so a modal window opened from inside it
        // takes the next one.
        return prueba().modales.dequeue()(ventana);
    }
    if (auto* dialogo = qobject_cast<QDialog*>(ventana)) return dialogo->exec();
    // The window may be deleted while the loop runs; the pointer then turns null and the filter is
    // not removed from a dead object.
    QPointer<QWidget> guardia(ventana);
    // Modality has to be set before show(), as Qt does not apply a change to a visible window.
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->setAttribute(Qt::WA_ShowModal, true);
    ventana->show();
    QEventLoop bucle;
    // Ends when the window is hidden (closed) or destroyed.
    struct Vigia : QObject {
        QEventLoop* bucle;
        // Only watches: returning false lets the window handle the event itself.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close) bucle->quit();
            return false;
        }
    } vigia;
    vigia.bucle = &bucle;
    ventana->installEventFilter(&vigia);
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    bucle.exec();
    if (guardia) guardia->removeEventFilter(&vigia);
    return 0;
}

// Ids start at 1 and are not reused, so a caller can keep 0 for "none registered".
int Mensajes::antesDeCaja(std::function<void()> accion) {
    static int ultimo = 0;
    accionesPrevias().insert(++ultimo, std::move(accion));
    return ultimo;
}

void Mensajes::quitarAntesDeCaja(int id) { accionesPrevias().remove(id); }

// Empties first, so answers left from an earlier test cannot reach this one.
void Mensajes::activarPrueba(SinRespuesta manejador) {
    limpiar();
    prueba().activo = true;
    prueba().manejador = std::move(manejador);
}

void Mensajes::desactivarPrueba() {
    limpiar();
    prueba().activo = false;
    prueba().manejador = nullptr;
}

bool Mensajes::enPrueba() { return prueba().activo; }
void Mensajes::encolarRespuesta(int respuesta) { encolarRespuesta(respuesta, nullptr); }

void Mensajes::encolarRespuesta(int respuesta, std::function<void()> mientras) {
    prueba().respuestas.enqueue({respuesta, std::move(mientras)});
}
void Mensajes::encolarTexto(const QString& texto) { prueba().textos.enqueue(texto); }
void Mensajes::encolarArchivo(const QString& ruta) { prueba().archivos.enqueue(ruta); }
void Mensajes::encolarModal(Manejo manejo) { prueba().modales.enqueue(std::move(manejo)); }
// Refers to the live list: later boxes extend it and limpiar() empties it, so copy it to keep a
// snapshot.
const QList<Mensajes::Registro>& Mensajes::registro() { return prueba().registro; }

// Counts the four queues, not the record: two answers queued and one MsgBox shown leave 1.
int Mensajes::pendientes() {
    const auto& p = prueba();
    return int(p.respuestas.size() + p.textos.size() + p.archivos.size() + p.modales.size());
}

// Leaves the mode, the handler and the pre-show actions as they are, so a test can start afresh
// midway.
void Mensajes::limpiar() {
    auto& p = prueba();
    p.respuestas.clear();
    p.textos.clear();
    p.archivos.clear();
    p.modales.clear();
    p.registro.clear();
}
