// The agenda tab of the main window on a copy of the demo database, its
// events replaced by a small fixture: the two lists and their filters, the
// selector, the sharing of the agenda and the openings of the event editor.

#include "agenda/FrmNovedades.h"
#include "core/Globales.h"
#include "core/InstanciaConsultas.h"
#include "grid/QvDbGrid.h"
#include "platform/ui/CajaTexto.h"
#include "platform/ui/CamposForm.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/FlexGrid.h"
#include "tests/grid/ImprimirQt.h"
#include "tests/support/Anchos.h"
#include "tests/tracking/BaseVentana.h"

#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Read once, before the tests run, so the planted rows and the expected texts share one date.
const QDate kHoy = QDate::currentDate();

// Tests plant rows with evento and vence, set the filters with cajas and prioridades, click
// cmdEjecutarNov and read the two lists back with ids and codigos. Rows planted after the click
// need another refresh to appear.
class BaseAgenda : public PruebaVentana {
protected:

    FrmSeguimiento& abrirAgenda() {
        FrmSeguimiento& w = abrir();
        w.SSTab1->setCurrentIndex(0);
        return w;
    }

    // One event; `id` is its ID, the rest as the columns take them.
    void evento(int id, const QDateTime& cuando, const QString& usuario, const QString& para, int prioridad,
                const QVariant& codigoMant = QStringLiteral("00017"), const QString& cuenta = QStringLiteral("10003"),
                const QString& tarea = QStringLiteral("   1"), const QString& estado = QStringLiteral("   1"),
                const QString& detalle = QStringLiteral("Visita")) {
        // Numero is derived from the ID, so event 1 shows 101. A null QVariant is stored as Null,
        // while one holding an empty string is not null and goes through AjustarCodigo; a test can
        // thus plant both kinds of missing equipment.
        ASSERT_TRUE(gAccesoDatos().EjecutarComando(
            "INSERT INTO MV_AGENDANOVEDADES (ID, FECHAHORA, USUARIO, PARA, PRIORIDAD, CodigoMant, CUENTA, IDTAREA, "
            "CodigoEstado, DETALLE, Numero, Unegocio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '   1')",
            {id, cuando, usuario, para, prioridad,
             codigoMant.isNull() ? codigoMant : QVariant(gConversor().AjustarCodigo(codigoMant.toString(), 25)),
             cuenta, tarea, estado, detalle, 100 + id}));
    }
    // One equipment due for a service, not suspended.
    void vence(const QString& codigo, const QDateTime& proximo, const QString& cuenta = QStringLiteral("10003"),
               const QVariant& suspendido = QVariant(QMetaType(QMetaType::QString))) {
        // The default `suspendido` is a null QVariant, stored as Null, which is what sets these
        // rows apart from the demo equipment that Agenda::SetUp suspends.
        ASSERT_TRUE(gAccesoDatos().EjecutarComando(
            "INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, Descripcion, CUENTA, FhProximoMantenimiento, fhsuspendido) "
            "VALUES (?, ?, ?, ?, ?)",
            {gConversor().AjustarCodigo(codigo, 25), "EQUIPO " + codigo, cuenta, proximo, suspendido}));
    }

    static QStringList columna(QTreeWidget* l, int c) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
        return r;
    }
    // Column 9 holds the event's ID; its width is 0 by default, but its text can still be read.
    static QStringList ids(FrmSeguimiento& w) { return columna(w.LvwNov, 9); }
    static QStringList codigos(FrmSeguimiento& w) {
        QStringList r;
        // The cell joins code and description, so the part before the first blank is the code:
        // "90001 EQUIPO 90001" gives "90001".
        for (const QString& t : columna(w.LvwNov2, 2)) r << t.section(' ', 0, 0);
        return r;
    }
    static void cajas(FrmSeguimiento& w, const QString& desde, const QString& hasta, const QString& cuenta = {},
                      const QString& tarea = {}, const QString& equipo = {}) {
        const QStringList campos = {"FechaDesde", "FechaHasta", "Cuenta", "IdTarea", "Mantenimiento"};
        const QStringList valores = {desde, hasta, cuenta, tarea, equipo};
        // All five boxes are written on every call, blank unless given, so a case does not inherit
        // the filters of the one before. The ASSERT leaves only this helper, not the calling test.
        for (int i = 0; i < campos.size(); ++i) {
            const int c = gCamposForm().BuscarIndiceCampo(campos[i], w.txtFieldsNov);
            ASSERT_GE(c, 0) << campos[i].toStdString();
            w.txtFieldsNov[c]->setText(valores[i]);
        }
    }
    static void prioridades(FrmSeguimiento& w, std::initializer_list<int> marcadas) {
        // Priority n belongs to chkPri[n - 1]. Every box is set either way: {1, 4} checks indexes
        // 0 and 3 and clears the other two, and {} clears all four.
        for (int i = 0; i < 4; ++i) w.chkPri[i]->setChecked(std::find(marcadas.begin(), marcadas.end(), i + 1) != marcadas.end());
    }
    static QString dia(const QDate& d) { return d.toString("dd/MM/yyyy"); }
};

// The demo's events replaced by each test's own; no equipment due but the test's.
class Agenda : public BaseAgenda {
protected:
    // The base SetUp must run first, since it connects the database these statements change. The
    // demo equipment is suspended rather than deleted, so events can still show its name, as with
    // 00017.
    void SetUp() override {
        BaseAgenda::SetUp();
        ejecutar("DELETE FROM MV_AGENDANOVEDADES");
        ejecutar("UPDATE V_MA_MANTENIMIENTOS SET fhsuspendido = '2020-01-01 00:00:00'");
    }
};
using AgendaDemo = BaseAgenda;

// Answers the next lookup with these names checked (none: confirmed empty),
// or cancels it.
void elegirUsuarios(const QStringList& nombres, bool cancelar = false, QStringList* ofrecidos = nullptr) {
    // The lambda runs later, when the dialog opens, so it copies its arguments. `ofrecidos` is
    // copied as a pointer: the caller's list must outlive the click that opens the lookup, and is
    // filled only after it.
    Mensajes::encolarModal([=](QWidget* d) {
        // The cast is unchecked, so the next modal window to open must be a DialogoConsulta. Queue
        // this just before the action that opens it.
        auto* lista = static_cast<DialogoConsulta*>(d);
        QAbstractItemModel* m = lista->lstConsulta()->model();
        if (ofrecidos) {
            for (int f = 0; f < m->rowCount(); ++f) *ofrecidos << m->index(f, 0).data().toString().trimmed();
        }
        if (cancelar) {
            QTest::keyClick(lista->lstConsulta(), Qt::Key_Escape);
            return int(QDialog::Rejected);
        }
        // The space bar turns a row's mark over: first off where not wanted, then on in the wanted order.
        const auto fila = [m](const QString& n) {
            for (int f = 0; f < m->rowCount(); ++f) {
                if (m->index(f, 0).data().toString().trimmed() == n) return f;
            }
            // A name that is not on offer gives -1 and is passed over below without a failure, so
            // tests that depend on a choice must check the stored result.
            return -1;
        };
        const auto alternar = [&](int f) {
            lista->lstConsulta()->setCurrentIndex(m->index(f, 0));
            QTest::keyClick(lista->lstConsulta(), Qt::Key_Space);
        };
        // With JUAN already marked and LUIS and JUAN wanted, this pass leaves JUAN alone and the
        // next one marks only LUIS.
        for (int f = 0; f < m->rowCount(); ++f) {
            const bool marcada = m->index(f, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            if (marcada && !nombres.contains(m->index(f, 0).data().toString().trimmed())) alternar(f);
        }
        for (const QString& n : nombres) {
            const int f = fila(n);
            // The test for Checked is needed because the space bar would clear a mark that is
            // already there.
            if (f >= 0 && m->index(f, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked) alternar(f);
        }
        QTest::keyClick(lista->lstConsulta(), Qt::Key_Return);
        return int(QDialog::Accepted);
    });
}

}  // namespace

TEST_F(Agenda, LasFechasLasPrioridadesYLasFilasSinEquipo) {
    // Events 1 and 2 sit on the first and last second of today, 3 one second before it and 4 at
    // the first instant of tomorrow, so an error of one second at either bound changes the lists.
    // 5 and 6 have Null and empty equipment and are expected in none of the cases.
    evento(1, QDateTime(kHoy, QTime(0, 0)), "DEMO", "", 1);
    evento(2, QDateTime(kHoy, QTime(23, 59, 59)), "DEMO", "", 3);
    evento(3, QDateTime(kHoy.addDays(-1), QTime(23, 59, 59)), "DEMO", "", 2);
    evento(4, QDateTime(kHoy.addDays(1), QTime(0, 0)), "DEMO", "", 4);
    evento(5, QDateTime(kHoy, QTime(10, 0)), "DEMO", "", 1, QVariant(QMetaType(QMetaType::QString)));
    evento(6, QDateTime(kHoy, QTime(11, 0)), "DEMO", "", 1, QString());
    // 90003 and 90004 lie on either side of the end of 2050: with blank dates the first is listed
    // next to today's row and the second is not. 90005 falls due today but is suspended, so no
    // case expects it.
    vence("90001", QDateTime(kHoy, QTime(10, 0)));
    vence("90002", QDateTime(kHoy.addDays(-1), QTime(23, 0)));
    vence("90003", QDateTime(QDate(2050, 12, 31), QTime(15, 0)));
    vence("90004", QDateTime(QDate(2051, 1, 1), QTime(0, 0)));
    vence("90005", QDateTime(kHoy, QTime(12, 0)), "10003", QDateTime(kHoy, QTime(0, 0)));
    FrmSeguimiento& w = abrirAgenda();

    // The expected lists are in date order, so yesterday's event 3 comes before 1 and 2. An end
    // date that is not a date sets no upper limit, which lets in event 4 and equipment 90004.
    // Marking no priority gives the same events as marking all four, while {1, 4} drops events 2
    // and 3.
    const struct {
        const char* caso;
        QString desde, hasta;
        std::initializer_list<int> marcadas;
        QStringList eventos, vencimientos;
    } casos[] = {
        {"fechas en blanco", "", "", {}, {"1", "2"}, {"90001", "90003"}},
        {"desde válida, hasta no es fecha", dia(kHoy.addDays(-1)), "32/13/2024", {}, {"3", "1", "2", "4"},
         {"90002", "90001", "90003", "90004"}},
        {"las cuatro prioridades", dia(kHoy.addDays(-1)), "32/13/2024", {1, 2, 3, 4}, {"3", "1", "2", "4"},
         {"90002", "90001", "90003", "90004"}},
        {"prioridades 1 y 4", dia(kHoy.addDays(-1)), dia(kHoy.addDays(1)), {1, 4}, {"1", "4"},
         {"90002", "90001"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cajas(w, c.desde, c.hasta);
        prioridades(w, c.marcadas);
        clic(w.cmdEjecutarNov);
        EXPECT_EQ(ids(w), c.eventos);
        EXPECT_EQ(codigos(w), c.vencimientos);
    }
    // No message box may have appeared, not even for the invalid date.
    EXPECT_EQ(Mensajes::registro().size(), 0);
}

TEST_F(Agenda, LasCeldasDeCadaLista) {
    // Event 1 has an account, a task and a status that exist, and a line break in its detail.
    // Event 2 has codes with no match for all three, to show what the cells hold then.
    evento(1, QDateTime(kHoy, QTime(9, 5, 7)), "DEMO", "JUAN", 2, "00017", "10003", "   7", "   1",
           "Primera línea\r\nSegunda línea");
    evento(2, QDateTime(kHoy, QTime(10, 0)), "DEMO", "", 3, "00017", "XXXXX", "  99", "  77");
    ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('O''Brien', 'Cuenta irlandesa')");
    evento(3, QDateTime(kHoy, QTime(11, 0)), "DEMO", "", 1, "00017", "O'Brien");
    vence("90001", QDateTime(kHoy, QTime(10, 0)));
    FrmSeguimiento& w = abrirAgenda();
    clic(w.cmdEjecutarNov);
    ASSERT_EQ(ids(w), QStringList({"1", "2", "3"}));
    const QTreeWidgetItem* f = w.LvwNov->topLevelItem(0);
    // The priority's digit follows 100 blanks, which push it out of a narrow column where only the
    // icon shows; the cell's text still carries it.
    EXPECT_EQ(f->text(0), QString(100, ' ') + "2");
    EXPECT_FALSE(f->icon(0).isNull());
    EXPECT_EQ(f->text(1), dia(kHoy) + " 09:05:07");
    EXPECT_EQ(f->text(2), "00017 BOMBA CENTRIFUGA");
    EXPECT_FALSE(f->text(3).isEmpty());
    EXPECT_FALSE(f->text(4).isEmpty());
    // The carriage return and line feed together become a single blank.
    EXPECT_EQ(f->text(5), "Primera línea Segunda línea");
    EXPECT_EQ(f->text(6), "DEMO");
    EXPECT_EQ(f->text(7), "101");
    EXPECT_TRUE(f->text(8).startsWith("   1 ")) << f->text(8).toStdString();
    // Account, task and status not found: empty names, the status its code and one blank.
    const QTreeWidgetItem* g = w.LvwNov->topLevelItem(1);
    EXPECT_EQ(g->text(3), "");
    EXPECT_EQ(g->text(4), "");
    EXPECT_EQ(g->text(8), "  77 ");
    // An account with a quote is filtered and named without an SQL error.
    EXPECT_EQ(w.LvwNov->topLevelItem(2)->text(3), "Cuenta irlandesa");
    cajas(w, "", "", "O'Brien");
    clic(w.cmdEjecutarNov);
    EXPECT_EQ(ids(w), QStringList({"3"}));

    // The O'Brien filter is removed first, because 90001 belongs to account 10003 and its row is
    // read next.
    cajas(w, "", "");
    clic(w.cmdEjecutarNov);
    const QTreeWidgetItem* v = w.LvwNov2->topLevelItem(0);
    ASSERT_NE(v, nullptr);
    // vence stores no priority; a row for equipment due shows 1 all the same.
    EXPECT_EQ(v->text(0), QString(100, ' ') + "1");
    EXPECT_EQ(v->text(1), dia(kHoy));
    EXPECT_EQ(v->text(2), "90001 EQUIPO 90001");
    EXPECT_EQ(v->text(4), "Realizar Mantenimiento");
    EXPECT_EQ(v->text(5), "EQUIPO 90001");
    for (int c = 6; c < 10; ++c) EXPECT_EQ(v->text(c), "") << c;
    EXPECT_EQ(Mensajes::registro().size(), 0);
}

// A refresh fills the rows of the last one again: each row shows the
// picture of its own priority, changed or not since.
TEST_F(Agenda, UnaFilaVueltaALlenarMuestraSuPrioridad) {
    evento(1, QDateTime(kHoy, QTime(9, 0)), "DEMO", "", 1);
    evento(2, QDateTime(kHoy, QTime(10, 0)), "DEMO", "", 2);
    evento(3, QDateTime(kHoy, QTime(11, 0)), "DEMO", "", 3);
    FrmSeguimiento& w = abrirAgenda();
    clic(w.cmdEjecutarNov);
    // Icons sharing the same data have the same cacheKey, so pictures can be compared without
    // drawing them. This holds only while the window reuses its icons between refreshes instead of
    // building new ones.
    const auto dibujos = [&] {
        QVector<qint64> r;
        for (int i = 0; i < w.LvwNov->topLevelItemCount(); ++i) r << w.LvwNov->topLevelItem(i)->icon(0).cacheKey();
        return r;
    };
    const QVector<qint64> antes = dibujos();
    ASSERT_EQ(antes.size(), 3);
    // The three pictures must differ, or the exchange below could not be noticed.
    EXPECT_EQ(QSet<qint64>(antes.begin(), antes.end()).size(), 3);

    // Events 1 and 2 swap priorities and 3 keeps its own. The rows stay in time order, so the
    // first two pictures must change places and the third must remain.
    ejecutar("UPDATE MV_AGENDANOVEDADES SET PRIORIDAD = CASE ID WHEN 1 THEN 2 WHEN 2 THEN 1 ELSE 3 END");
    clic(w.cmdEjecutarNov);
    ASSERT_EQ(ids(w), QStringList({"1", "2", "3"}));
    EXPECT_EQ(dibujos(), (QVector<qint64>{antes[1], antes[0], antes[2]}));
    EXPECT_EQ(w.LvwNov->topLevelItem(0)->text(0), QString(100, ' ') + "2");
}

TEST_F(Agenda, ElSelectorYLosFiltrosSoloTocanLaListaDeNovedades) {
    // DEMO's own agenda takes the events he made (1 and 6) and the one addressed to him (2).
    // Events 3 and 4 come from users who share with him. Event 5 is from MARTA, who does not, so
    // no case lists it.
    evento(1, QDateTime(kHoy, QTime(8, 0)), "DEMO", "", 1);
    evento(2, QDateTime(kHoy, QTime(9, 0)), "JUAN", "DEMO", 2);
    evento(3, QDateTime(kHoy, QTime(10, 0)), "JUAN", "", 3);
    evento(4, QDateTime(kHoy, QTime(11, 0)), "LUIS", "ANA", 1);
    evento(5, QDateTime(kHoy, QTime(12, 0)), "MARTA", "", 1);
    evento(6, QDateTime(kHoy, QTime(13, 0)), "DEMO", "", 3, "00123", "10001", "   2");
    vence("90001", QDateTime(kHoy, QTime(10, 0)));
    FrmSeguimiento& w = abrirAgenda();
    // The expected lists below hold only for this user.
    ASSERT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_EQ(w.cboAgendas->currentText(), "Agenda Personal");
    QStringList entradas;
    for (int i = 0; i < w.cboAgendas->count(); ++i) entradas << w.cboAgendas->itemText(i);
    EXPECT_EQ(entradas.mid(0, 3), QStringList({"Agenda Grupal", "Agenda Personal", "Todos"}));
    EXPECT_EQ(QStringList(entradas.mid(3)).size(), 3);  // JUAN, LUIS and ANA share with DEMO; MARTA does not

    // Event 6 alone has equipment 00123 and task 2, so each of those filters must leave just that
    // one. The task is typed as "2" although it is stored as "   2". With priority 3, event 3 also
    // qualifies but is not in the personal agenda.
    const struct {
        const char* agenda;
        const char* equipo;
        const char* tarea;
        std::initializer_list<int> marcadas;
        QStringList eventos;
    } casos[] = {
        {"Agenda Personal", "", "", {}, {"1", "2", "6"}},
        {"Agenda Grupal", "", "", {}, {"1", "2", "6"}},
        {"Todos", "", "", {}, {"1", "2", "3", "4", "6"}},
        {"JUAN", "", "", {}, {"2", "3"}},
        {"LUIS", "", "", {}, {"4"}},
        {"Agenda Personal", "00123", "", {}, {"6"}},
        {"Agenda Personal", "", "2", {}, {"6"}},
        {"Agenda Personal", "", "", {3}, {"6"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.agenda) + " " + c.equipo + " " + c.tarea);
        w.cboAgendas->setCurrentText(c.agenda);
        // cajas takes the task before the equipment, the reverse of their order in the table
        // above.
        cajas(w, "", "", "", c.tarea, c.equipo);
        prioridades(w, c.marcadas);
        clic(w.cmdEjecutarNov);
        EXPECT_EQ(ids(w), c.eventos);
        EXPECT_EQ(codigos(w), QStringList({"90001"}));
    }

    // Without shares, "Todos" is the user's own agenda.
    ejecutar("DELETE FROM MV_AGENDASCOMPARTIDAS");
    // The selector was filled before the shares were deleted, so it has to be loaded again; only
    // its three fixed entries remain.
    w.CargarAgendas();
    EXPECT_EQ(w.cboAgendas->count(), 3);
    EXPECT_EQ(w.cboAgendas->currentText(), "Agenda Personal");
    cajas(w, "", "");
    prioridades(w, {});
    w.cboAgendas->setCurrentText("Todos");
    clic(w.cmdEjecutarNov);
    EXPECT_EQ(ids(w), QStringList({"1", "2", "6"}));
}

TEST_F(Agenda, ColumnasPorDefectoGuardadasYOrden) {
    // Times, details and priorities give three different orders: 1, 2, 3 by time, 3, 1, 2 by
    // detail and 2, 3, 1 by priority. Each result below therefore tells which column did the
    // sorting.
    evento(1, QDateTime(kHoy, QTime(8, 0)), "DEMO", "", 3, "00017", "10003", "   1", "   1", "b");
    evento(2, QDateTime(kHoy, QTime(9, 0)), "DEMO", "", 1, "00017", "10003", "   1", "   1", "c");
    evento(3, QDateTime(kHoy, QTime(10, 0)), "DEMO", "", 2, "00017", "10003", "   1", "   1", "a");
    FrmSeguimiento& w = abrirAgenda();
    clic(w.cmdEjecutarNov);
    QHeaderView* h = w.LvwNov->header();
    ASSERT_EQ(w.LvwNov->columnCount(), 10);
    QStringList titulos;
    for (int c = 0; c < 10; ++c) titulos << w.LvwNov->headerItem()->text(c);
    EXPECT_EQ(titulos, QStringList({"", "Hora", "Mantenimiento", "Cuenta", "Tarea", "Detalle", "De", "Numero",
                                    "CodigoEstado", "ID"}));
    EXPECT_EQ(w.LvwNov2->headerItem()->text(1), "Fecha");
    // Widths are in twips, 15 to the pixel: 1200 gives 80 pixels, and 1600 gives 106.67, rounded
    // to 107.
    const int anchos[] = {300, 1200, 1500, 2000, 2000, 3500, 1500, 1000, 1000, 0};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(w.LvwNov->columnWidth(c), qRound(anchos[c] / 15.0)) << c;
    EXPECT_EQ(w.LvwNov2->columnWidth(1), qRound(1600 / 15.0));
    // Positions from 1 at the left, in their order; CodigoEstado, placed after Numero, keeps the 6th place.
    QStringList vista;
    // logicalIndex turns a place on the screen into a column number, so the titles are read as the
    // user sees them, from left to right.
    for (int v = 0; v < 10; ++v) vista << w.LvwNov->headerItem()->text(h->logicalIndex(v));
    EXPECT_EQ(vista, QStringList({"Hora", "Mantenimiento", "Cuenta", "Tarea", "Detalle", "CodigoEstado", "ID",
                                  "Numero", "", "De"}));

    // A header click sorts by that column: ascending, then descending; another header reverses again.
    const int detalle = 5;
    // The first sort calls the handler directly and the second clicks the real header, which also
    // proves that the header is connected to it. The details a, b, c belong to events 3, 1, 2.
    w.LvwNov_ColumnClick(detalle);
    EXPECT_EQ(ids(w), QStringList({"3", "1", "2"}));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(detalle) + 5, 5));
    EXPECT_EQ(ids(w), QStringList({"2", "1", "3"}));
    // The direction carries over between columns: the last sort was descending, so this one is
    // ascending, with priorities 1, 2, 3 on events 2, 3, 1.
    w.LvwNov_ColumnClick(0);
    EXPECT_EQ(ids(w), QStringList({"2", "3", "1"}));
    // A refresh keeps the order.
    clic(w.cmdEjecutarNov);
    EXPECT_EQ(ids(w), QStringList({"2", "3", "1"}));

    // The user's saved width and position show at the next refresh.
    ejecutar("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, Valor) VALUES "
             "('FrmSeguimiento', 'DEMO', 'ListView', 'LvwNov', 'Detalle', 'ColWidth', '900'), "
             "('FrmSeguimiento', 'DEMO', 'ListView', 'LvwNov', 'Detalle', 'ColPosition', '1')");
    clic(w.cmdEjecutarNov);
    // The saved 900 is in twips and gives 60 pixels; the saved position counts from 1, so it
    // becomes visual index 0.
    EXPECT_EQ(w.LvwNov->columnWidth(detalle), 900 / 15);
    EXPECT_EQ(h->visualIndex(detalle), 0);
    // exceptuado compares whole object names, so the shared exception for a Label2 under FhOcx
    // does not cover one under FhOcx1.
    ComprobarAnchos(&w, {"FhOcx1/Label2"});
}

TEST_F(Agenda, CompartirLaAgenda) {
    FrmSeguimiento& w = abrirAgenda();
    const auto compartidas = [this] {
        // Ordering by rowid returns the shares as they were inserted.
        return filas("SELECT USUARIOCOMPARTIDO FROM MV_AGENDASCOMPARTIDAS WHERE USUARIO = 'DEMO' ORDER BY rowid");
    };
    // Kept to prove at the end that saving DEMO's shares leaves the other users' rows as they
    // were.
    const QStringList otras = filas("SELECT * FROM MV_AGENDASCOMPARTIDAS WHERE USUARIO <> 'DEMO'");
    ASSERT_EQ(compartidas(), QStringList({"JUAN"}));

    // The same users, in the order chosen; neither the user nor a group is offered.
    QStringList ofrecidos;
    // The choice is queued before the click, because the click returns only once the lookup has
    // closed.
    elegirUsuarios({"LUIS", "JUAN"}, false, &ofrecidos);
    clic(w.cmdCompartir);
    EXPECT_FALSE(ofrecidos.contains("DEMO"));
    const QStringList grupos = filas("SELECT NOMBRE FROM TA_USUARIOS WHERE ESGRUPO <> 0");
    ASSERT_FALSE(grupos.isEmpty());
    for (const QString& g : grupos) EXPECT_FALSE(ofrecidos.contains(g)) << g.toStdString();
    EXPECT_EQ(compartidas().size(), 2);
    EXPECT_TRUE(compartidas().contains("LUIS") && compartidas().contains("JUAN"));

    // A cancel writes the same rows again.
    const QStringList antes = compartidas();
    elegirUsuarios({}, true);
    clic(w.cmdCompartir);
    EXPECT_EQ(compartidas(), antes);
    // The lookup is back to single choice for the window's other lookups.
    EXPECT_FALSE(gConsultas().SeleccionMultiple());

    // A database error: "Atención", the shares unchanged, no transaction left open.
    ejecutar("ALTER TABLE MV_AGENDASCOMPARTIDAS RENAME TO COMPARTIDAS_REAL");
    // SQLite can read through a view but refuses to write to one that has no triggers. The lookup
    // can therefore still load the current shares, and the error comes only when they are saved.
    ejecutar("CREATE VIEW MV_AGENDASCOMPARTIDAS AS SELECT * FROM COMPARTIDAS_REAL");
    elegirUsuarios({"ANA"});
    // Queued after the user choice, in the order the windows open: the lookup first, then the
    // error box.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    clic(w.cmdCompartir);
    // The three lookups opened so far are entries 0 to 2 of the record, so the error box is entry
    // 3.
    ASSERT_EQ(Mensajes::registro().size(), 4);
    EXPECT_EQ(Mensajes::registro()[3].titulo, "Atención");
    EXPECT_EQ(Mensajes::registro()[3].icono, Estilo::vbCritical);
    // The view goes first, because the table takes back its name.
    ejecutar("DROP VIEW MV_AGENDASCOMPARTIDAS");
    ejecutar("ALTER TABLE COMPARTIDAS_REAL RENAME TO MV_AGENDASCOMPARTIDAS");
    EXPECT_EQ(compartidas(), antes);

    // Nobody chosen removes every share of the user, and only his.
    elegirUsuarios({});
    clic(w.cmdCompartir);
    EXPECT_TRUE(compartidas().isEmpty());
    EXPECT_EQ(filas("SELECT * FROM MV_AGENDASCOMPARTIDAS WHERE USUARIO <> 'DEMO'"), otras);

    // A share made twice lists its owner twice in the selector.
    ejecutar("INSERT INTO MV_AGENDASCOMPARTIDAS VALUES ('ANA', 'DEMO')");
    w.CargarAgendas();
    int ana = 0;
    // The count starts at 3 to skip the fixed entries, and each match adds 1.
    for (int i = 3; i < w.cboAgendas->count(); ++i) ana += w.cboAgendas->itemText(i) == "ANA";
    EXPECT_EQ(ana, 2);
}

TEST_F(Agenda, AbrirElEditor) {
    evento(1, QDateTime(kHoy, QTime(9, 0)), "DEMO", "", 2);
    FrmSeguimiento& w = abrirAgenda();
    // What the editor held at the moment it opened, copied because the form is not kept after it
    // closes.
    struct Apertura {
        QString id, codigo;
        bool obligatorio = false;
    };
    QList<Apertura> aperturas;
    // Answers one opening only, so it is called again before each action that should open the
    // editor. Returning 0 closes the editor without saving.
    const auto cerrarSinGrabar = [&aperturas] {
        Mensajes::encolarModal([&aperturas](QWidget* v) {
            auto* f = qobject_cast<FrmNovedades*>(v);
            EXPECT_NE(f, nullptr);
            if (f) aperturas << Apertura{f->Id, f->CodigoMant, f->ObligatorioMantenimiento};
            return 0;
        });
    };

    // "Edit" with an empty list opens nothing.
    w.Toolbar3->findChild<QAction*>("Edit")->trigger();
    EXPECT_TRUE(aperturas.isEmpty());

    // "Nuevo" on the agenda tab: a new event, no equipment; closed without saving, the lists are refreshed.
    cerrarSinGrabar();
    w.Toolbar3->findChild<QAction*>("Nuevo")->trigger();
    ASSERT_EQ(aperturas.size(), 1);
    EXPECT_EQ(aperturas[0].id, "0");
    EXPECT_EQ(aperturas[0].codigo, "");
    EXPECT_TRUE(aperturas[0].obligatorio);
    EXPECT_EQ(ids(w), QStringList({"1"}));

    // On the maintenance tab, the grid's current equipment, trimmed; also after a column choice that moves it.
    w.SSTab1->setCurrentIndex(1);
    QvDbGrid* g = w.QvDbGrid1;
    // Loads a single equipment, 00311, whose code the query names NroEquipo. The column choice is
    // stored by GrabaCampos before the load, and row 1 is made current as the one NuevaNov will
    // read.
    const auto cargar = [g](const QString& eleccion) {
        g->setCamposSel(eleccion);
        g->GrabaCampos();
        g->setConString(gAccesoDatos().CadenaConexion());
        g->setPrimaryKey("CODIGO");
        g->setPageSize(5000);
        g->setSQL("SELECT NombreCuenta, Codigo AS NroEquipo, Modelo FROM VT_MANTENIMIENTOS_PRO WHERE Codigo = '" +
                  gConversor().AjustarCodigo("00311", 25) + "'");
        g->setColumnas(true);
        g->LoadQvDBGrid();
        g->MsFlexGrid->setRow(1);
    };
    // The choices are the default columns, NroEquipo moved to third place and NroEquipo left out.
    for (const QString& eleccion : {QString(), QStringLiteral("[Modelo], [NombreCuenta], [NroEquipo], CODIGO"),
                                    QStringLiteral("[Modelo], [NombreCuenta], CODIGO")}) {
        SCOPED_TRACE(eleccion.toStdString());
        aperturas.clear();
        cargar(eleccion);
        cerrarSinGrabar();
        w.NuevaNov();
        ASSERT_EQ(aperturas.size(), 1);
        // The code is found through the NroEquipo column wherever it stands. The last choice still
        // shows CODIGO but not NroEquipo, and the editor then opens with no equipment.
        EXPECT_EQ(aperturas[0].codigo, eleccion.contains("NroEquipo") || eleccion.isEmpty() ? "00311" : "");
    }

    // "Edit" on the selected event: its ID; two openings in a row, each from its own defaults.
    w.SSTab1->setCurrentIndex(0);
    aperturas.clear();
    // The row is looked up here, after the refreshes above, because a refresh fills the rows
    // again.
    w.LvwNov->setCurrentItem(w.LvwNov->topLevelItem(0));
    cerrarSinGrabar();
    w.Toolbar3->findChild<QAction*>("Edit")->trigger();
    cerrarSinGrabar();
    w.Toolbar3->findChild<QAction*>("Nuevo")->trigger();
    ASSERT_EQ(aperturas.size(), 2);
    EXPECT_EQ(aperturas[0].id, "1");
    // The stored code went through AjustarCodigo, which can pad it, hence the trim.
    EXPECT_EQ(aperturas[0].codigo.trimmed(), "00017");
    EXPECT_EQ(aperturas[1].id, "0");
    // Empty even though the previous opening carried 00017: nothing is left over from one editor
    // to the next.
    EXPECT_EQ(aperturas[1].codigo, "");
}

TEST_F(AgendaDemo, UnUsuarioNuevoEnLaDemo) {
    FrmSeguimiento& w = abrirAgenda();
    clic(w.cmdEjecutarNov);
    const QStringList personales = ids(w);
    EXPECT_FALSE(personales.isEmpty());
    EXPECT_GT(w.LvwNov2->topLevelItemCount(), 0);
    w.cboAgendas->setCurrentText("Todos");
    clic(w.cmdEjecutarNov);
    EXPECT_GT(ids(w).size(), personales.size());
    QHeaderView* h = w.LvwNov->header();
    // Clicks 5 pixels inside the header of column 1, the time, so the lists are checked after a
    // sort as well.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    // The size is set before the check, since the room each text has depends on it.
    w.resize(1180, 640);
    ComprobarAnchos(&w, {"FhOcx1/Label2"});
    w.grab().save("/tmp/agenda_listas.png");

    // A double click opens the event in the editor; Esc closes it and the lists are refreshed.
    // The morning's preventive visit, whose account has alerts: the editor shows them as it loads the event.
    const auto visita = w.LvwNov->findItems("Visita preventiva", Qt::MatchStartsWith, 5);
    ASSERT_EQ(visita.size(), 1);
    QTreeWidgetItem* primera = visita[0];
    // Copied before the editor opens, because the refresh on closing fills the rows again and
    // `primera` may then show another event.
    const QString id = primera->text(9);
    // This answers the alerts box, apart from the editor's own entry. If the alerts did not
    // appear, the answer would stay pending.
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    QString abierto;
    Mensajes::encolarModal([&abierto](QWidget* v) {
        auto* f = qobject_cast<FrmNovedades*>(v);
        abierto = f ? f->Id : QString();
        // Meanwhile another event of today arrives: the refresh after the close lists it.
        gAccesoDatos().EjecutarComando("INSERT INTO MV_AGENDANOVEDADES (ID, FECHAHORA, USUARIO, PRIORIDAD, CodigoMant) "
                                       "VALUES (9999, ?, 'DEMO', 1, ?)",
                                       {QDateTime(kHoy, QTime(7, 0)), gConversor().AjustarCodigo("00017", 25)});
        QTest::keyClick(v, Qt::Key_Escape);
        return 0;
    });
    // Making the row current also scrolls it into view, so the point computed below falls inside
    // the viewport wherever the sort has put the row.
    w.LvwNov->setCurrentItem(primera);
    QWidget* vp = w.LvwNov->viewport();
    const QPoint punto = w.LvwNov->visualItemRect(primera).center();
    QTest::mouseClick(vp, Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, punto);
    EXPECT_EQ(abierto, id);
    EXPECT_TRUE(ids(w).contains("9999"));

    // Cleared so that the ID from the previous opening cannot stand in for the new one.
    abierto.clear();
    Mensajes::encolarModal([&abierto](QWidget* v) {
        auto* f = qobject_cast<FrmNovedades*>(v);
        abierto = f ? f->Id : QString();
        QTest::keyClick(v, Qt::Key_Escape);
        return 0;
    });
    w.Toolbar3->findChild<QAction*>("Nuevo")->trigger();
    EXPECT_EQ(abierto, "0");
}
