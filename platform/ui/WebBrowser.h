#pragma once
// The program's stand-in for the embedded web browser of the extended grid's
// print preview: it reads a generated page (Windows-1252 HTML) as a browser
// reads its table, and opens the print preview of that table, from which the
// user prints.

#include <QWidget>
#include <memory>

class TablaImpresa;

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* padre = nullptr);
    ~WebBrowser() override;

    // "about:blank" empties the page; any other text is the path of a page file,
    // decoded from Windows-1252. Raises vb::ErrorVB(53) when the file cannot
    // be read (the page shown stays as it was).
    void Navigate(const QString& url);
    // The address last navigated to.
    QString LocationURL() const { return direccion_; }
    // The page's table as it prints; null before a page is loaded.
    TablaImpresa* pagina() const { return pagina_.get(); }

    // Command 7 (print preview), option 0: the print preview of the page
    // (a VistaImpresion), shown through Mensajes::MostrarModal. Raises
    // vb::ErrorVB when no page is loaded, and for any other command.
    void ExecWB(int comando, int opcion);

    // Test double: the next `n` preview requests fail as a request made while
    // the page is still loading does.
    static void fallarProximasVistas(int n);

private:
    QString direccion_;
    std::unique_ptr<TablaImpresa> pagina_;
};
