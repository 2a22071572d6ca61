#include "platform/ui/WebBrowser.h"

#include "platform/Texto1252.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
constexpr int kVistaPrevia = 7;
int& fallosPendientes() {
    static int n = 0;
    return n;
}
}  // namespace

WebBrowser::WebBrowser(QWidget* padre) : QTextBrowser(padre) {
    setObjectName(QStringLiteral("WebBrowser1"));
    setOpenLinks(false);
}

void WebBrowser::Navigate(const QString& url) {
    if (url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        clear();
        direccion_ = url;
        cargada_ = false;
        return;
    }
    QString pagina;
    if (!texto1252::leer(url, pagina))
        throw vb::ErrorVB(53, QStringLiteral("No se encontró la página «%1».").arg(url), QStringLiteral("WebBrowser"));
    setHtml(pagina);
    direccion_ = url;
    cargada_ = true;
}

void WebBrowser::ExecWB(int comando, int opcion) {
    Q_UNUSED(opcion);
    if (comando != kVistaPrevia)
        throw vb::ErrorVB(vb::ErrLlamadaInvalida, QStringLiteral("Comando del navegador no disponible: %1.").arg(comando),
                          QStringLiteral("WebBrowser"));
    if (fallosPendientes() > 0 || !cargada_) {
        if (fallosPendientes() > 0) --fallosPendientes();
        // The browser's own number for a command it cannot carry out now.
        throw vb::ErrorVB(-2147221248, QStringLiteral("La página todavía no está lista para la vista previa."),
                          QStringLiteral("WebBrowser"));
    }
    QPrinter impresora(QPrinter::HighResolution);
    QPrintPreviewDialog vista(&impresora, window());
    vista.setWindowTitle(QStringLiteral("Vista previa"));
    QTextDocument* pagina = document();
    connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [pagina](QPrinter* p) { pagina->print(p); });
    Mensajes::MostrarModal(&vista);
}

void WebBrowser::fallarProximasVistas(int n) { fallosPendientes() = n; }
