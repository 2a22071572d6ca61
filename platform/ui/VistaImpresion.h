#pragma once
// The print preview of a paged document: its pages one under another, painted
// only as they come into sight, so a document of hundreds of pages opens at
// once; zoom, page orientation, and printing through the print dialog.

#include <QDialog>

class DocumentoPaginado;
class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class HojasVista;

class VistaImpresion : public QDialog {
    Q_OBJECT
public:
    // The document is laid out for the printer's page here and again whenever
    // the page changes; both outlive the preview.
    VistaImpresion(DocumentoPaginado& documento, QPrinter& impresora, QWidget* padre = nullptr);

    // The actions of the tool bar, for the keyboard and the tests.
    void imprimir();
    void acercar();
    void alejar();
    void ajustarAlAncho();
    void setHorizontal(bool horizontal);

    int paginaVisible() const;
    // A page's printable area as it prints, `puntosPorPulgada` dots to the inch.
    QImage imagenPagina(int pagina, int puntosPorPulgada) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void disponer();
    void mostrarPagina();

    DocumentoPaginado& documento_;
    QPrinter& impresora_;
    QScrollArea* desplazable_;
    HojasVista* hojas_;
    QLabel* rotuloPagina_;
    QAction* vertical_;
    QAction* horizontal_;
    bool alAncho_ = true;
};
