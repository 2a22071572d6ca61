/*
 * Keeps at most one page in memory: Navigate reads a file and builds its table, and ExecWB opens a
 * modal preview of that table on a printer of its own. A preview therefore needs an earlier
 * Navigate to a readable file, and about:blank takes the page away again.
 */
#include "platform/ui/WebBrowser.h"

#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/TablaImpresa.h"
#include "platform/ui/VistaImpresion.h"
#include "platform/vb.h"

#include <QPrinter>

namespace {
constexpr int kVistaPrevia = 7;
// One count for the whole process, shared by every WebBrowser.
int& fallosPendientes() {
    static int n = 0;
    return n;
}
}  // namespace

WebBrowser::WebBrowser(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("WebBrowser1"));
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const QString& url) {
    if (url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        pagina_.reset();
        direccion_ = url;
        return;
    }
    QString texto;
    if (!texto1252::leer(url, texto))
        throw vb::ErrorVB(53, QStringLiteral("No se encontró la página «%1».").arg(url), QStringLiteral("WebBrowser"));
    pagina_ = std::make_unique<TablaImpresa>(LeerTablaHtml(texto), font());
    // Set last, so a failed read keeps the old address along with the old page.
    direccion_ = url;
}

void WebBrowser::ExecWB(int comando, int opcion) {
    Q_UNUSED(opcion);
    if (comando != kVistaPrevia)
        throw vb::ErrorVB(vb::ErrLlamadaInvalida, QStringLiteral("Comando del navegador no disponible: %1.").arg(comando),
                          QStringLiteral("WebBrowser"));
    // A pending failure is used up even with no page loaded.
    if (fallosPendientes() > 0 || !pagina_) {
        if (fallosPendientes() > 0) --fallosPendientes();
        // The browser's own number for a command it cannot carry out now.
        throw vb::ErrorVB(-2147221248, QStringLiteral("La página todavía no está lista para la vista previa."),
                          QStringLiteral("WebBrowser"));
    }
    // The preview holds a reference to the printer, so the printer is declared first and destroyed
    // last.
    QPrinter impresora(QPrinter::HighResolution);
    VistaImpresion vista(*pagina_, impresora, window());
    Mensajes::MostrarModal(&vista);
}

void WebBrowser::fallarProximasVistas(int n) { fallosPendientes() = n; }
