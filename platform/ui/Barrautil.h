#pragma once
// The record toolbar of the data-entry windows: eight buttons, each reporting
// its action through Accion ("NUEVO", "BORRAR", "GRABAR", "PLANILLA",
// "CONSULTAR", "REPORTE", "CERRAR", "CANCELAR"), and the same actions from the
// keys the window hands over. Every button starts disabled; a disabled button
// reports nothing, by click or by key.

#include <QString>
#include <QWidget>

class QToolButton;

class Barrautil : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool nuevoenabled READ nuevoenabled WRITE setnuevoenabled)
    Q_PROPERTY(bool borrarenabled READ borrarenabled WRITE setborrarenabled)
    Q_PROPERTY(bool grabarenabled READ grabarenabled WRITE setgrabarenabled)
    Q_PROPERTY(bool cancelarenabled READ cancelarenabled WRITE setcancelarenabled)
    Q_PROPERTY(bool cerrarenabled READ cerrarenabled WRITE setcerrarenabled)
    Q_PROPERTY(bool consultaenabled READ consultaenabled WRITE setconsultaenabled)
    Q_PROPERTY(bool planillaenabled READ planillaenabled WRITE setplanillaenabled)
    Q_PROPERTY(bool reporteenabled READ reporteenabled WRITE setreporteenabled)
    Q_PROPERTY(int StyleBar READ StyleBar WRITE setStyleBar)
public:
    explicit Barrautil(QWidget* padre = nullptr);

    bool nuevoenabled() const { return habilitado("NUEVO"); }
    void setnuevoenabled(bool v) { habilitar("NUEVO", v); }
    bool borrarenabled() const { return habilitado("BORRAR"); }
    void setborrarenabled(bool v) { habilitar("BORRAR", v); }
    bool grabarenabled() const { return habilitado("GRABAR"); }
    void setgrabarenabled(bool v) { habilitar("GRABAR", v); }
    bool cancelarenabled() const { return habilitado("CANCELAR"); }
    void setcancelarenabled(bool v) { habilitar("CANCELAR", v); }
    bool cerrarenabled() const { return habilitado("CERRAR"); }
    void setcerrarenabled(bool v) { habilitar("CERRAR", v); }
    bool consultaenabled() const { return habilitado("CONSULTAR"); }
    void setconsultaenabled(bool v) { habilitar("CONSULTAR", v); }
    bool planillaenabled() const { return habilitado("PLANILLA"); }
    void setplanillaenabled(bool v) { habilitar("PLANILLA", v); }
    bool reporteenabled() const { return habilitado("REPORTE"); }
    void setreporteenabled(bool v) { habilitar("REPORTE", v); }

    // The look: 0 raised buttons, any other value flat buttons (the default, 1).
    int StyleBar() const { return estilo_; }
    void setStyleBar(int estilo);

    // A key the window saw, as the suite's key code: F2 GRABAR, F3 NUEVO,
    // F4 BORRAR, F5 CONSULTAR, F6 PLANILLA, F7 REPORTE, Esc CANCELAR when that
    // button is enabled, else CERRAR. The action is reported only when its
    // button is enabled; any other key does nothing.
    void ProcesarTecla(int KeyCode);

    // The button of an action ("NUEVO" …), nullptr for any other text.
    QToolButton* boton(const QString& accion) const;

signals:
    void Accion(const QString& accion);

private:
    bool habilitado(const char* accion) const;
    void habilitar(const char* accion, bool v);
    void informar(const QString& accion);

    int estilo_ = 1;
};
