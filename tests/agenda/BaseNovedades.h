#pragma once
// Fixture of the event editor's tests: a copy of the demo database connected
// as the main instance, the run values the start-up leaves (user DEMO of
// business unit "   1"), and the editor loaded as the agenda tab opens it.

#include "agenda/FrmNovedades.h"
#include "platform/ui/CajaMemo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseDemo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QTest>
#include <memory>

class PruebaNovedades : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnidadNegocio = QStringLiteral("   1");
    }
    void TearDown() override {
        ventana.reset();
        PruebaDemo::TearDown();
    }
    // The editor as the agenda tab opens it: fields set, loaded, shown.
    FrmNovedades& abrir(const QString& id = QStringLiteral("0"), bool obligatorio = true,
                        const QString& codigoMant = QString()) {
        ventana = std::make_unique<FrmNovedades>();
        ventana->Id = id;
        ventana->ObligatorioMantenimiento = obligatorio;
        ventana->CodigoMant = codigoMant;
        ventana->Form_Load();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        return *ventana;
    }
    CajaTexto* caja(const char* campo) const { return ventana->caja(QString::fromLatin1(campo)); }
    QString texto(const char* campo) const { return ventana->texto(QString::fromLatin1(campo)); }
    // Types into a box (replacing its text) and presses Enter there.
    void teclear(const char* campo, const QString& valor) {
        CajaTexto* c = caja(campo);
        c->setFocus();
        c->selectAll();
        c->del();
        QTest::keyClicks(c, valor);
        QTest::keyClick(c, Qt::Key_Return);
    }
    void tecla(Qt::Key k, QWidget* en = nullptr) {
        QTest::keyClick(en ? en : QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get(), k);
    }
    // The rows of a query, each row's values joined by "|", rows by "/".
    static QString columna(const QString& sql) { return filas(sql).join(u'/'); }
    // The last message box shown: "title|text|icon".
    static QString ultimoMensaje() {
        const auto& r = Mensajes::registro();
        if (r.isEmpty()) return QString();
        return r.last().titulo + u'|' + r.last().texto + u'|' + QString::number(r.last().icono);
    }
    std::unique_ptr<FrmNovedades> ventana;
};
