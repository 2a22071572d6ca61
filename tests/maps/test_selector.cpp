// The contact picker over the map window: the row highlight, "Agregar al
// Mapa" with its notice and cancel, the keys ignoring case, "Salir", and the
// failures that reach the error box.

#include "core/Lbf_CtrlDisplay.h"
#include "gridext/QvDbGridM.h"
#include "maps/FrmPrincipalMapas.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/maps/BaseMapa.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {

class Selector : public PruebaMapa {
protected:
    FrmPrincipalMapas& abrir() {
        FrmPrincipalMapas::Abrir(*mapa);
        auto* p = mapa->findChild<FrmPrincipalMapas*>("FrmPrincipalMapas");
        return *p;
    }
    static void pulsar(FrmPrincipalMapas& p, const QString& clave) {
        QAction boton;
        boton.setObjectName(clave);
        emit p.QvDbGridM1->Toolbar3Click(&boton);
    }
    static long fondo(FlexGrid& f, int r, int c) {
        const QSignalBlocker bloqueo(f.modelo());
        const int fila = f.Row(), col = f.Col();
        f.modelo()->moverA(r, c);
        const long color = f.CellBackColor();
        f.modelo()->moverA(fila, col);
        return color;
    }
    // Rows of the grid in the selection colours.
    static QList<int> resaltadas(FlexGrid& f) {
        QList<int> r;
        for (int fila = 1; fila < f.Rows(); ++fila)
            if (fondo(f, fila, 1) == f.modelo()->BackColorSel() && fondo(f, fila, f.Cols() - 1) == f.modelo()->BackColorSel())
                r << fila;
        return r;
    }
    static Lbf_CtrlDisplay* cartel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Lbf_CtrlDisplay*>(w)) return v;
        return nullptr;
    }
};

}  // namespace

TEST_F(Selector, AbreConLaFilaUnoResaltadaYElResaltadoSigueALaFila) {
    FrmPrincipalMapas& p = abrir();
    EXPECT_EQ(p.windowTitle(), "Actualización de Contactos");
    FlexGrid& f = *p.QvDbGridM1->MsFlexGrid;
    ASSERT_EQ(f.Rows() - 1, 5);
    EXPECT_EQ(resaltadas(f), QList<int>({1}));
    f.modelo()->moverA(3, 2);
    EXPECT_EQ(resaltadas(f), QList<int>({3}));
    EXPECT_EQ(f.Row(), 3);
    EXPECT_EQ(f.Col(), 2);
    EXPECT_FALSE(p.QvDbGridM1->GuiaEnabled());
    EXPECT_FALSE(p.QvDbGridM1->SobreEnabled());
    EXPECT_EQ(p.IndexCol(" sucursal ", f), 2);
    EXPECT_EQ(p.IndexCol("Nada", f), f.Cols());
}

TEST_F(Selector, AgregarAlMapaCuentaCadaFilaAunSinDireccion) {
    FrmPrincipalMapas& p = abrir();
    ejecutar("DELETE FROM MA_CUENTASADIC WHERE Codigo = 'C4'");  // gone from the view after the load
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    pulsar(p, "mapa");  // any case
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, "Se agregaron al mapa 5 direcciones");
    EXPECT_EQ(Mensajes::registro()[0].titulo, "Atencion");
    EXPECT_EQ(Mensajes::registro()[0].icono, Estilo::vbInformation);
    EXPECT_EQ(claves().size(), 4);
    EXPECT_EQ(p.QvDbGridM1->MsFlexGrid->Rows() - 1, 4);  // reloaded
}

TEST_F(Selector, SinFilasCeroYCuatroMilFilasCuatroMil) {
    ejecutar("DELETE FROM MA_CUENTASADIC");
    {
        FrmPrincipalMapas& p = abrir();
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        pulsar(p, "MAPA");
        EXPECT_EQ(Mensajes::registro().at(0).texto, "Se agregaron al mapa 0 direcciones");
        EXPECT_EQ(lista().Filas(), 0);
        pulsar(p, "SALIR");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(mapa->findChild<FrmPrincipalMapas*>(), nullptr);
    Mensajes::limpiar();
    ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
             "INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA) SELECT printf('K%04d', i), 'Cuenta ' || i, 'CL' FROM n");
    ejecutar("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle, Localidad, Provincia, Pais) "
             "SELECT Codigo, '0', 'Mitre', 'La Plata', 'B', 'Argentina' FROM MA_CUENTAS WHERE Codigo LIKE 'K%'");
    FrmPrincipalMapas& p = abrir();
    ASSERT_EQ(p.QvDbGridM1->MsFlexGrid->Rows() - 1, 4000);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    pulsar(p, "MAPA");
    EXPECT_EQ(Mensajes::registro().at(0).texto, "Se agregaron al mapa 4000 direcciones");
    EXPECT_EQ(lista().Filas(), 4000);
}

TEST_F(Selector, CancelarTrasLaTerceraFilaDejaTres) {
    FrmPrincipalMapas& p = abrir();
    QObject::connect(lista().model(), &QAbstractItemModel::rowsInserted, [&] {
        if (lista().Filas() == 3) QMetaObject::invokeMethod(cartel()->CmdDisplayCancelar(), "click", Qt::QueuedConnection);
    });
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    pulsar(p, "MAPA");
    EXPECT_EQ(Mensajes::registro().at(0).texto, "Se agregaron al mapa 3 direcciones");
    EXPECT_EQ(lista().Filas(), 3);
}

TEST_F(Selector, SinSucursalVaAlCuadroComoFormLoad) {
    FrmPrincipalMapas& p = abrir();
    FlexGrid& f = *p.QvDbGridM1->MsFlexGrid;
    f.modelo()->setTextMatrix(0, p.IndexCol("Sucursal", f), "Otra");  // as a choice without the column
    Mensajes::encolarRespuesta(Respuesta::vbAbort);
    pulsar(p, "MAPA");
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_TRUE(Mensajes::registro()[0].texto.startsWith("Ha ocurrido el Siguiente Error ("));
    EXPECT_TRUE(Mensajes::registro()[0].titulo.contains("Form_Load"));
    EXPECT_EQ(lista().Filas(), 0);
}
