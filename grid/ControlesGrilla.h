#pragma once
// The controls around a grid's engine, as the engine uses them: the page and
// page-size boxes, the search-field box, the page label, the progress bar,
// the cancel button and the rest of what the front end owns. Each member acts
// at once, as a property assignment on the control would.

#include <QString>
#include <QStringList>

class ControlesGrilla {
public:
    virtual ~ControlesGrilla() = default;

    // Page box (cboPagSelect). Adding entries selects none. Selecting an entry
    // other than the selected one runs the box's click handling
    // (cboPagSelect_Click) before returning; a page that fails to load there
    // goes to the error box. An entry out of range raises error 380.
    virtual void paginasVaciar() = 0;
    virtual void paginasAgregar(const QStringList& paginas) = 0;
    virtual int paginasCantidad() const = 0;
    virtual QString paginaTexto() const = 0;
    virtual void paginaSeleccionar(int indice) = 0;
    virtual void etiquetaPaginas(const QString& texto) = 0;  // lblPaginas

    // Page-size box (CboRegistros) and search-field box (CboFiltroCampo).
    virtual QString registrosTexto() const = 0;
    virtual void registrosFijarTexto(const QString& texto) = 0;
    virtual void registrosSeleccionar(int indice) = 0;
    virtual void filtroVaciar() = 0;
    virtual void filtroAgregar(const QString& campo) = 0;
    virtual QString filtroTexto() const = 0;
    virtual void filtroSeleccionar(int indice) = 0;

    virtual void progreso(int valor) = 0;               // Pbar, 0 to 100
    virtual void cancelarVisible(bool visible) = 0;     // CmdCancel
    virtual void relojDeArena(bool activo) = 0;         // the control's mouse pointer
    virtual void panelOrden(const QString& texto) = 0;  // first panel of StatusBar1
    virtual void habilitar(bool habilitado) = 0;        // the whole control
    virtual void columnasVisible(bool visible) = 0;     // cmdColumnas
    virtual void ordenVisible(bool visible) = 0;        // ImgOrdenN, ImgOrdenAsc, ImgOrdenDesc, Toolbar2

    // Width in twips of a text in the control's font (nearest whole twip).
    virtual int anchoTexto(const QString& texto) const = 0;
    virtual void focoGrilla() = 0;                       // the inner grid takes the focus
    // While a page is put in, the inner grid is not painted (false); then it
    // is painted as it stands (true).
    virtual void pintarGrilla(bool) {}
    // Raises the control's event PaginaCargada with the current page itself.
    virtual void paginaCargada(qint16& pagina) = 0;

    // Whether anyone hears the inner grid's cell events (EnterCell, LeaveCell,
    // RowColChange, SelChange) or acts on them. When nobody does, the engine
    // may colour cells without walking the current cell over them.
    virtual bool celdasObservadas() const { return true; }

    // What a front end adds at the end of the engine's row numbering
    // (AsignarOrdinal) and of its column widths (AjustarColumnas). Failures
    // are its own to handle.
    virtual void trasNumerarFilas() {}
    virtual void trasAjustarColumnas() {}
};
