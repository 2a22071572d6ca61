// The schedule window's controls, toolbar and lookups.

#include "platform/db/AccesoDatos.h"
#include "platform/ui/Barrautil.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Programa.h"
#include "tests/agenda/BaseRecurrencias.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {
class Controles : public PruebaRecurrencias {
protected:
    // The toolbar's enabled buttons, in a fixed order.
    QString botones() const {
        QStringList r;
        for (const char* a : {"NUEVO", "GRABAR", "BORRAR", "CANCELAR", "CONSULTAR", "PLANILLA", "REPORTE", "CERRAR"})
            if (ventana->Barrautil1->boton(a)->isEnabled()) r << a;
        return r.join(' ');
    }
    // The boxes that take input, by index.
    QList<int> habilitadas() const {
        QList<int> r;
        for (int i = 0; i < FrmQz_Recurrencias::kCajas; ++i)
            if (ventana->txtfields(i)->isEnabled()) r << i;
        return r;
    }
    void clicDerecho(CajaTexto* c) { QTest::mouseClick(c, Qt::RightButton, {}, c->rect().center()); }

    // Queues the lookup list's handling: `marcar` checks rows whose column
    // `columna` holds one of the names, `elegir` makes the row holding it
    // current; then Enter accepts, or Esc cancels when `aceptar` is false.
    void encolarLista(int columna, const QStringList& marcar, const QString& elegir, bool aceptar = true) {
        Mensajes::encolarModal([=](QWidget* w) {
            auto* d = qobject_cast<DialogoConsulta*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            QTableView* lista = d->lstConsulta();
            const QAbstractItemModel* m = lista->model();
            for (int f = 0; f < m->rowCount(); ++f) {
                const QString valor = m->index(f, columna).data().toString();
                if (marcar.contains(valor)) {
                    lista->setCurrentIndex(m->index(f, 0));
                    QTest::keyClick(lista, Qt::Key_Space);
                }
                if (valor == elegir) lista->setCurrentIndex(m->index(f, 0));
            }
            QTest::keyClick(lista, aceptar ? Qt::Key_Return : Qt::Key_Escape);
            return d->result();
        });
    }
};
using C = FrmQz_Recurrencias;
}  // namespace

TEST_F(Controles, LosBotonesYLasCajasSegunElEstado) {
    FrmQz_Recurrencias& w = abrir();
    EXPECT_EQ(botones(), "CONSULTAR CERRAR");  // the branch box has the focus and a lookup
    EXPECT_EQ(habilitadas(), (QList<int>{C::kSucursal, C::kNumero, C::kLetra}));
    EXPECT_EQ(w.lblFrecuencia->text(), "...");
    EXPECT_FALSE(w.optSemanal->isEnabled());
    cargar("1", "101", "A");
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kCada));
    EXPECT_EQ(botones(), "GRABAR BORRAR CANCELAR CONSULTAR");  // CONSULTAR follows the letter box's tag
    EXPECT_EQ(habilitadas(), (QList<int>{C::kCada, C::kRepeticiones, C::kUsuariosNoFin, C::kUsuariosSiFin}));
    QTest::keyClick(caja(C::kCada), Qt::Key_Escape);  // CANCELAR
    EXPECT_EQ(habilitadas(), (QList<int>{C::kSucursal, C::kNumero, C::kLetra}));
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kSucursal));
    EXPECT_EQ(caja(C::kUsuariosNoFin)->text(), "");
    EXPECT_EQ(w.lblDesc->text(), "");
    // CANCELAR while idle resets the idle window again.
    w.Barrautil1_Accion("CANCELAR");
    EXPECT_EQ(botones(), "CONSULTAR CERRAR");
    ventana.reset();

    // With a launch value CANCELAR is never offered and CERRAR always is.
    abrir("000100000101A");
    EXPECT_EQ(botones(), "GRABAR BORRAR CONSULTAR CERRAR");
}

TEST_F(Controles, LasOpcionesDeFrecuencia) {
    FrmQz_Recurrencias& w = abrir();
    cargar("1", "102", "A");
    QTest::mouseClick(w.optDiasLaborables, Qt::LeftButton);
    EXPECT_FALSE(caja(C::kCada)->isEnabled());
    QTest::mouseClick(w.optSemanal, Qt::LeftButton);
    EXPECT_EQ(w.lblFrecuencia->text(), "semanas");
    EXPECT_TRUE(w.optCada->isChecked());
    EXPECT_TRUE(caja(C::kCada)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kCada));
    EXPECT_FALSE(w.optDiasLaborables->isEnabled());
    QTest::mouseClick(w.optDiaria, Qt::LeftButton);
    EXPECT_EQ(w.lblFrecuencia->text(), "días");
    EXPECT_TRUE(w.optDiasLaborables->isEnabled());
}

TEST_F(Controles, ElFocoSaltaUnaVezDeRepeticionesAlIntervalo) {
    FrmQz_Recurrencias& w = abrir();
    cargar("1", "101", "A");
    CajaTexto* cada = caja(C::kCada);
    EXPECT_EQ(QApplication::focusWidget(), cada);
    EXPECT_EQ(cada->palette().color(QPalette::Base), QColor(0, 255, 255));
    QTest::keyClick(cada, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cada);  // the first visit jumps back
    EXPECT_FALSE(w.SaltarACada);
    QTest::keyClick(cada, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kRepeticiones));
    EXPECT_EQ(cada->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(Controles, EscSinOrdenCierraElPrograma) {
    FrmQz_Recurrencias& w = abrir();
    // The character filter never sees Esc; with nothing to cancel it closes.
    EXPECT_THROW(QTest::keyClick(caja(C::kSucursal), Qt::Key_Escape), ProgramaTerminado);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Controles, NuevoYPlanillaPorLaAccion) {
    FrmQz_Recurrencias& w = abrir();
    const QStringList ordenes = filas("SELECT COUNT(*) FROM V_MV_CPTE");
    w.Barrautil1_Accion("NUEVO");
    EXPECT_TRUE(w.ModoNuevo);
    EXPECT_EQ(QApplication::focusWidget(), caja(C::kSucursal));
    cargar("1", "102", "A");
    caja(C::kCada)->setText("7");
    w.Barrautil1_Accion("GRABAR");
    EXPECT_FALSE(w.ErrorValidacion);
    EXPECT_EQ(filas("SELECT cada FROM V_QZ_RECURRENCIAS WHERE IdComprobante = '000100000102A'"), QStringList{"7"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM V_MV_CPTE"), ordenes);

    Mensajes::encolarModal([](QWidget* planilla) {
        EXPECT_EQ(planilla->windowTitle(), "Recurrencias");
        return 0;
    });
    w.Barrautil1_Accion("PLANILLA");
    EXPECT_EQ(Mensajes::pendientes(), 0);
    // The buttons stay out of reach: a disabled button reports nothing.
    EXPECT_FALSE(w.Barrautil1->nuevoenabled());
    EXPECT_FALSE(w.Barrautil1->planillaenabled());
}

TEST_F(Controles, UsuariosPorClicDerecho) {
    FrmQz_Recurrencias& w = abrir();
    cargar("1", "101", "A");
    CajaTexto* si = caja(C::kUsuariosSiFin);
    encolarLista(0, {"JUAN", "ANA"}, "ANA");
    clicDerecho(si);
    EXPECT_EQ(si->text(), "ANA;ANA;JUAN");  // appended in the order checked, a name already there again
    EXPECT_EQ(w.IndiceCampo, C::kUsuariosSiFin);

    // A cancelled list leaves the box as it was.
    CajaTexto* no = caja(C::kUsuariosNoFin);
    encolarLista(0, {"LUIS"}, "", false);
    clicDerecho(no);
    EXPECT_EQ(no->text(), "ANA;JUAN");

    // A box without a lookup does nothing.
    clicDerecho(caja(C::kCada));
    EXPECT_EQ(Mensajes::registro().size(), 2);
}

TEST_F(Controles, ListaDeOrdenes) {
    FrmQz_Recurrencias& w = abrir();
    // Cancelled: the boxes stay as they were and the letter box is still validated.
    encolarLista(1, {}, "", false);
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    clicDerecho(caja(C::kSucursal));
    EXPECT_EQ(caja(C::kNumero)->text(), "00000000");
    EXPECT_EQ(Mensajes::registro().last().texto, "El Comprobante ingresado no contiene información relacionada!!!");

    // An id of 14 characters is split by position; the 14th is dropped.
    ejecutar("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT, FINALIZADA, ANULADA) "
             "VALUES ('PR', '000100000102AZ', 'X', 0, 0)");
    encolarLista(1, {}, "000100000102AZ");
    clicDerecho(caja(C::kNumero));
    EXPECT_EQ(w.IdComprobanteActual, "000100000102A");
    EXPECT_FALSE(caja(C::kLetra)->isEnabled());
}

TEST_F(Controles, AsignarPersonalizados) {
    FrmQz_Recurrencias& w = abrir();
    FlexGrid grilla;
    grilla.setCols(2);
    grilla.setRows(5);
    const auto contenido = [&] {
        QStringList r;
        for (int f = 0; f < grilla.Rows(); ++f) r << grilla.TextMatrix(f, 0) + "=" + grilla.TextMatrix(f, 1);
        return r;
    };
    const struct {
        const char* sql;
        bool alFinal;
        QStringList esperado;
        int fijas;
    } casos[] = {
        {"SELECT 1 AS Uno, 'x' AS Dos", false, {"Campo=Valor"}, 0},
        {"SELECT ' rojo ' AS P_Color, 3 AS Otro, NULL AS p_Talle", false, {"Campo=Valor", "Color=rojo", "Talle="}, 1},
        {"SELECT 'rojo' AS P_Color", true, {"Campo=Valor", "Color="}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Recordset rs;
        gAccesoDatos().AbrirConsulta(c.sql, rs);
        if (c.alFinal) rs.MoveNext();
        grilla.setFixedRows(0);
        w.AsignarPersonalizados(&grilla, rs);
        EXPECT_EQ(contenido(), c.esperado);
        EXPECT_EQ(grilla.FixedRows(), c.fijas);
        EXPECT_EQ(grilla.ColWidth(0), 2000);
        EXPECT_EQ(grilla.ColWidth(1), 4000);
    }
}
