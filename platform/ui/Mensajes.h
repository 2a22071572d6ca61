#pragma once
// Every message box, input box, file dialog and modal window of the program goes
// through here. In tests the answers are queued in advance: a box that finds no
// queued answer reports a failure at once instead of waiting for a user, and
// every box shown is recorded for assertions.

#include <QList>
#include <QString>
#include <functional>

class QInputDialog;
class QMessageBox;
class QWidget;

// MsgBox style codes: buttons (0-5) plus an icon (16, 32, 48, 64) plus a default button.
namespace Estilo {
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton2 = 256, vbDefaultButton3 = 512;
}  // namespace Estilo

// MsgBox answer codes.
namespace Respuesta {
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;
}

class Mensajes {
public:
    // A message box; returns the answer code of the button pressed.
    static int MsgBox(const QString& texto, int estilo = Estilo::vbOKOnly, const QString& titulo = QString());
    // The message box as MsgBox shows it, not yet shown (the caller owns it).
    static QMessageBox* CajaMensaje(const QString& texto, int estilo, const QString& titulo);
    // An input box; "" when cancelled. `oculto` hides what is typed (passwords).
    static QString InputBox(const QString& texto, const QString& titulo = QString(),
                            const QString& defecto = QString(), bool oculto = false);
    // The input box as InputBox shows it, not yet shown (the caller owns it).
    static QInputDialog* CajaIngreso(const QString& texto, const QString& titulo, const QString& defecto,
                                     bool oculto);
    // File dialogs; "" when cancelled. filtro in Qt form ("Excel (*.xlsx)").
    static QString AbrirArchivo(const QString& titulo, const QString& carpeta = QString(),
                                const QString& filtro = QString());
    static QString GuardarArchivo(const QString& titulo, const QString& carpeta = QString(),
                                  const QString& filtro = QString());
    // Shows a window modally and returns when it closes; a dialog's result code,
    // 0 for a plain window.
    static int MostrarModal(QWidget* ventana);

    // Runs `accion` just before each box, dialog or modal window is shown (in
    // tests too), until quitarAntesDeCaja(id); gives id. A window that stays
    // behind the box uses it to be up to date under it.
    static int antesDeCaja(std::function<void()> accion);
    static void quitarAntesDeCaja(int id);

    // ---- test double ----
    struct Registro {
        QString tipo;    // "MsgBox", "InputBox", "AbrirArchivo", "GuardarArchivo", "Modal"
        QString titulo;
        QString texto;
        int icono = 0;   // 0, 16, 32, 48 or 64
        int botones = 0; // 0-5
        bool oculto = false;  // an input box that hides what is typed
    };
    using SinRespuesta = std::function<void(const Registro&)>;
    using Manejo = std::function<int(QWidget*)>;

    // Test mode: answers come from the queues; a missing answer calls the
    // handler (the test harness fails the test) and returns Cancel / "" / 0.
    static void activarPrueba(SinRespuesta manejador);
    static void desactivarPrueba();
    static bool enPrueba();
    static void encolarRespuesta(int respuesta);         // next MsgBox
    // Next MsgBox: `mientras` runs while it is up, then it gives `respuesta`.
    static void encolarRespuesta(int respuesta, std::function<void()> mientras);
    static void encolarTexto(const QString& texto);      // next InputBox
    static void encolarArchivo(const QString& ruta);     // next file dialog
    static void encolarModal(Manejo manejo);             // next modal window: drive it, return its code
    static const QList<Registro>& registro();
    static int pendientes();                             // answers queued and not used
    static void limpiar();                               // empties queues and record
};
