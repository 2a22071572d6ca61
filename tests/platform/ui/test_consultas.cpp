/*
 * Drives the lookup dialog from MostrarConsulta to the chosen value against a small SQLite base,
 * then checks the SQL source behind it directly. MostrarConsulta runs a modal dialog, so a test
 * first queues a handler with Mensajes::encolarModal; the handler gets the dialog, types or
 * presses keys in it and returns its result. The order is therefore fixed: settings, handler,
 * MostrarConsulta, expectations. The fixture shares one connection, four accounts and the list of
 * texts its handlers record. The closing tests skip the dialog and ask OrigenSql for pages, for
 * the split of a final ORDER BY and for a search pattern.
 */
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Consultas.h"
#include "platform/ui/DialogoConsulta.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/OrigenSql.h"
#include "platform/Texto1252.h"
#include "platform/vb.h"
#include "tests/platform/db/BaseDePrueba.h"
#include "tests/support/Anchos.h"
#include "tests/support/Entorno.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
class Busqueda : public PruebaConCarpeta {
protected:
    void SetUp() override {
        PruebaConCarpeta::SetUp();
        crearBase(ruta("consultas.db"), "");
        acceso.setNombreServidor("sqlite");
        acceso.setNombreBase(ruta("consultas.db"));
        ASSERT_TRUE(acceso.Conectar());
        ejecutar("CREATE TABLE MA_CUENTAS (Codigo varchar(15) NOT NULL PRIMARY KEY, Descripcion varchar(100) NULL, "
                 "TIPOVISTA varchar(2) NULL, Alta datetime NULL)");
        ejecutar("INSERT INTO MA_CUENTAS VALUES ('C001', 'Ferretería Norte', 'CL', '2024-03-05 00:00:00')");
        ejecutar("INSERT INTO MA_CUENTAS VALUES ('C002', 'Panadería Sur', 'CL', NULL)");
        ejecutar("INSERT INTO MA_CUENTAS VALUES ('P001', 'Ferro 50% SA', 'PR', NULL)");
        // Type XX lies outside the CL and PR conditions used below, so its absence from a list
        // shows that the condition was applied. Its name still begins like the other "ferr"
        // matches when no condition is given.
        ejecutar("INSERT INTO MA_CUENTAS VALUES ('X001', 'Ferrocarril interno', 'XX', NULL)");
        // The callback returns a reference to the fixture's own connection, so lookups run on the
        // one opened and filled above.
        consultas.fijarConexion([this]() -> AccesoDatos& { return acceso; });
    }

    // A failed ASSERT leaves only this helper, not its caller, so later statements still run. The
    // message carries the SQL and the first connection error to tell which one failed.
    void ejecutar(const QString& sql) {
        ASSERT_TRUE(acceso.EjecutarComando(sql)) << sql.toStdString() << ": "
                                                  << acceso.Conex().Errors().Item(0).Description.toStdString();
    }

    // Queues a handler for the next lookup dialog: types `texto` in its search
    // box, then presses `tecla` there; the rows listed then are kept.
    void teclear(const QString& texto, Qt::Key tecla) {
        // Text and key are captured by value because the handler runs later, inside
        // MostrarConsulta, when this call has already returned.
        Mensajes::encolarModal([this, texto, tecla](QWidget* w) {
            auto* d = qobject_cast<DialogoConsulta*>(w);
            // ASSERT_NE cannot be used here: it returns without a value, and this lambda returns
            // an int. Hence the expectation plus the explicit exit.
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            QTest::keyClicks(d->txtBuscar(), texto);
            // The list is copied after typing and before the key, so it holds the filtered rows
            // while the dialog is still open. Column 0 is whatever the query puts first: the
            // description in some tests, the code in others.
            listadas.clear();
            const auto* m = d->lstConsulta()->model();
            for (int f = 0; f < m->rowCount(); ++f) listadas << m->index(f, 0).data().toString();
            QTest::keyClick(d->txtBuscar(), tecla);
            return d->result();
        });
    }

    // Declared before consultas and so destroyed after it, since the callback held there refers to
    // this member.
    AccesoDatos acceso;
    Consultas consultas;
    QStringList listadas;
};
}  // namespace

TEST_F(Busqueda, ElTextoFiltraYEnterDevuelveLaClave) {
    // The returned column is picked by name: Codigo comes second in the SELECT, yet its value is
    // what ValorElegido gives.
    consultas.setCampoRetorno("Codigo");
    teclear("FERR", Qt::Key_Return);
    consultas.MostrarConsulta("select Descripcion, Codigo from MA_CUENTAS order by Descripcion");
    // Capitals match lower case. In description order "Ferre" precedes "Ferro", and the blank in
    // "Ferro 50%" precedes the "c" of "Ferrocarril"; Return without moving takes the first row,
    // C001.
    EXPECT_EQ(listadas, QStringList({"Ferretería Norte", "Ferro 50% SA", "Ferrocarril interno"}));
    EXPECT_EQ(consultas.ValorElegido(), "C001");

    // The arrows of the search box move through the list.
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        QTest::keyClicks(d->txtBuscar(), "ferr");
        d->show();
        ComprobarAnchos(d);
        // One step down from the first match, C001, reaches "Ferro 50% SA", hence P001 below. The
        // keypad Enter confirms just as Return does.
        QTest::keyClick(d->txtBuscar(), Qt::Key_Down);
        QTest::keyClick(d->txtBuscar(), Qt::Key_Enter);
        return d->result();
    });
    consultas.MostrarConsulta("select Descripcion, Codigo from MA_CUENTAS order by Descripcion");
    EXPECT_EQ(consultas.ValorElegido(), "P001");
}

// Two ways to end with no value: Escape while a matching row is listed, and Return when the search
// leaves no row to take.
TEST_F(Busqueda, EscYUnaListaVaciaNoEligenNada) {
    consultas.setCampoRetorno("Codigo");
    teclear("Pan", Qt::Key_Escape);
    consultas.MostrarConsulta("select Descripcion, Codigo from MA_CUENTAS");
    EXPECT_EQ(listadas, QStringList({"Panadería Sur"}));
    EXPECT_EQ(consultas.ValorElegido(), "");

    teclear("nada de esto", Qt::Key_Return);
    consultas.MostrarConsulta("select Descripcion, Codigo from MA_CUENTAS");
    EXPECT_TRUE(listadas.isEmpty());
    EXPECT_EQ(consultas.ValorElegido(), "");
}

TEST_F(Busqueda, LosComodinesTecleadosSeBuscanTalCual) {
    consultas.setCampoRetorno("Codigo");
    teclear("50%", Qt::Key_Return);
    consultas.MostrarConsulta("select Descripcion, Codigo from MA_CUENTAS");
    EXPECT_EQ(listadas, QStringList({"Ferro 50% SA"}));
    // A raw quote would close the SQL string and an underscore is LIKE's wildcard for one
    // character. No account holds the pair, so the query must run and list nothing.
    teclear("'_", Qt::Key_Return);
    consultas.MostrarConsulta("select Descripcion, Codigo from MA_CUENTAS");
    EXPECT_TRUE(listadas.isEmpty());
}

// Start-up writes "consultas.qvx"; a window asks for "CONSULTAS.QVX": both find it.
class DefinicionesBusqueda : public Busqueda, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Nombres, DefinicionesBusqueda, ::testing::Values("consultas.qvx", "CONSULTAS.QVX"));

TEST_P(DefinicionesBusqueda, UnaTablaConCondicionTomaSusColumnasDelArchivoDeDefiniciones) {
    QFile f(ruta("consultas.qvx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One record of five fields with their widths: 100 + 100 + 500 + 500 + 2 = 1202. The first
    // comes back as the dialog's title, the second is the table asked for, and the third names the
    // columns between bars, in display order.
    f.write(texto1252::registroFijo({{"CUENTAS", 100}, {"MA_CUENTAS", 100}, {"|DESCRIPCION|CODIGO|", 500},
                                     {"", 500}, {"\r\n", 2}}));
    // Closing flushes the buffered record to disk before the lookup reads the file.
    f.close();
    consultas.setArchivoConsultas(ruta(GetParam()));
    consultas.setOpcionConsultas(true);
    consultas.setCampoRetorno("CODIGO");
    QStringList columnas;
    QString titulo;
    Mensajes::encolarModal([&](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        titulo = d->windowTitle();
        const auto* m = d->lstConsulta()->model();
        for (int c = 0; c < m->columnCount(); ++c) columnas << m->headerData(c, Qt::Horizontal).toString();
        listadas.clear();
        // The definition puts DESCRIPCION first, so the codes are in column 1; teclear, which
        // records column 0, would not do here.
        for (int r = 0; r < m->rowCount(); ++r) listadas << m->index(r, 1).data().toString();
        // Row 2 of C001, C002, P001 is the third account. Return is pressed in the list itself,
        // not in the search box as elsewhere.
        d->lstConsulta()->setCurrentIndex(m->index(2, 0));
        QTest::keyClick(d->lstConsulta(), Qt::Key_Return);
        return d->result();
    });
    consultas.MostrarConsulta("MA_CUENTAS", nullptr, "", "", " TIPOVISTA ='CL' OR TIPOVISTA = 'PR'", "", 0, "");
    EXPECT_EQ(titulo, "CUENTAS");
    EXPECT_EQ(columnas, QStringList({"DESCRIPCION", "CODIGO"}));
    EXPECT_EQ(listadas, QStringList({"C001", "C002", "P001"}));
    EXPECT_EQ(consultas.ValorElegido(), "P001");
}

TEST_F(Busqueda, CondicionConComentarioFinalSobreUnaTabla) {
    consultas.setCampoRetorno("Codigo");
    teclear("", Qt::Key_Return);
    // Whatever is joined after the condition on the same line would become part of its "--"
    // remark. The column list uses the same bars as the definitions record, and leaves Codigo in
    // column 0.
    consultas.MostrarConsulta("MA_CUENTAS", nullptr, "", "|Codigo|", "TIPOVISTA = 'PR' -- proveedores", "", 0, "");
    EXPECT_EQ(listadas, QStringList({"P001"}));
    EXPECT_EQ(consultas.ValorElegido(), "P001");
}

TEST_F(Busqueda, EleccionMultipleParteDeLaAnteriorYLaConservaAlCancelar) {
    consultas.setSeleccionMultiple(true);
    consultas.setCampoSeleccion("Codigo");
    Mensajes::encolarModal([](QWidget* w) {
        auto* d = static_cast<DialogoConsulta*>(w);
        auto* lista = d->lstConsulta();
        const auto* m = lista->model();
        EXPECT_EQ(m->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);  // C002 was chosen before
        // Space toggles the current row, so each row is made current first. By code the rows are
        // C001, C002, P001, X001, numbered 0 to 3.
        lista->setCurrentIndex(m->index(1, 0));
        QTest::keyClick(lista, Qt::Key_Space);  // C002 off
        lista->setCurrentIndex(m->index(3, 0));
        QTest::keyClick(lista, Qt::Key_Space);  // X001 on
        lista->setCurrentIndex(m->index(0, 0));
        QTest::keyClick(lista, Qt::Key_Space);  // C001 on
        QTest::keyClick(lista, Qt::Key_Return);
        return d->result();
    });
    QStringList coleccion;
    // The last argument is the earlier choice, a list of codes each closed by a semicolon; those
    // rows open checked.
    consultas.MostrarConsulta("select Codigo, Descripcion from MA_CUENTAS order by Codigo", &coleccion, "", "", "",
                              "", 0, "P001;C002;");
    // The order is that of choosing, not of the rows: P001 and C002 to begin with, C002 removed,
    // then X001 and C001 added at the end.
    EXPECT_EQ(consultas.FilasElegidas(), QStringList({"P001", "X001", "C001"}));
    EXPECT_EQ(coleccion, consultas.FilasElegidas());
    // The row current when the choice was confirmed gives the single value.
    EXPECT_EQ(consultas.ValorElegido(), "C001");

    teclear("", Qt::Key_Escape);
    // Escape gives back the choice passed in this call, C002, and not the three codes still in the
    // collection from the previous one. The single value is emptied as well.
    consultas.MostrarConsulta("select Codigo, Descripcion from MA_CUENTAS", &coleccion, "", "", "", "", 0, "C002;");
    EXPECT_EQ(consultas.FilasElegidas(), QStringList({"C002"}));
    EXPECT_EQ(coleccion, QStringList({"C002"}));
    EXPECT_EQ(consultas.ValorElegido(), "");

    // The setting stays on: a caller that wants one value still gets the row it chose.
    consultas.setCampoRetorno("Descripcion");
    teclear("pana", Qt::Key_Return);
    // With only a table name the columns follow the table, so the recorded texts are codes while
    // the returned field is the description. No row is checked, so the single value comes from the
    // current row and the multiple choice stays empty.
    consultas.MostrarConsulta("MA_CUENTAS");
    EXPECT_EQ(listadas, QStringList({"C002"}));
    EXPECT_EQ(consultas.ValorElegido(), "Panadería Sur");
    EXPECT_TRUE(consultas.FilasElegidas().isEmpty());
}

TEST_F(Busqueda, UnaConsultaQueNoCorreFallaAntesDeMostrarse) {
    // No handler is queued because the error has to surface before a dialog opens; the empty
    // message log confirms that nothing was shown.
    EXPECT_THROW(consultas.MostrarConsulta("select Nada from TablaQueNoExiste"), vb::ErrorVB);
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(Busqueda, CienMilFilasSeAbrenPorPaginas) {
    ejecutar("CREATE TABLE MUCHAS (Codigo varchar(10) NOT NULL PRIMARY KEY, Nombre varchar(60) NULL)");
    // One recursive statement makes the rows 1 to 100000. Padding the code to six digits makes
    // text order equal numeric order: 99999 becomes "099999", just before "100000".
    ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
             "INSERT INTO MUCHAS SELECT printf('%06d', i), 'Cliente número ' || i FROM n");
    consultas.setCampoRetorno("Codigo");
    qint64 hastaMostrar = -1;
    // -1 is no row count, so the page checks fail if the handler never runs.
    int alAbrir = -1, trasBajar = -1;
    QElapsedTimer reloj;
    Mensajes::encolarModal([&](QWidget* w) {
        // Read before anything else, so it measures from the call of MostrarConsulta to the dialog
        // being handed over, without the paging and typing that follow.
        hastaMostrar = reloj.elapsed();
        auto* d = static_cast<DialogoConsulta*>(w);
        auto* m = d->lstConsulta()->model();
        alAbrir = m->rowCount();
        // Asks for the next page as a view does when it is scrolled to the end.
        m->fetchMore(QModelIndex());
        trasBajar = m->rowCount();
        // A single row contains these digits, the last but one by code, so Return can take it
        // without moving.
        QTest::keyClicks(d->txtBuscar(), "99999");
        QTest::keyClick(d->txtBuscar(), Qt::Key_Return);
        return d->result();
    });
    reloj.start();
    consultas.MostrarConsulta("select Nombre, Codigo from MUCHAS order by Codigo");
    EXPECT_EQ(alAbrir, ModeloConsulta::kPagina);
    EXPECT_EQ(trasBajar, 2 * ModeloConsulta::kPagina);
    EXPECT_LT(hastaMostrar, 500);
    EXPECT_EQ(consultas.ValorElegido(), "099999");
}

// A closing "--" remark of the caller's SELECT, order or condition must not
// swallow what the page statement puts after it (its limits above all).
TEST_F(Busqueda, ComentarioFinalNoTapaLosLimitesDeLaPagina) {
    OrigenSql origen(acceso, "select Codigo, TIPOVISTA from MA_CUENTAS -- todas\r\norder by Codigo -- por codigo",
                     "TIPOVISTA = 'CL' -- clientes");
    EXPECT_EQ(origen.columnas(), QStringList({"Codigo", "TIPOVISTA"}));
    // Two accounts are of type CL; getting one row back shows that the limit still applies after
    // the remarks.
    const auto primera = origen.leer(QString(), 0, 1);
    ASSERT_EQ(primera.size(), 1);
    EXPECT_EQ(primera.first().first().toString(), "C001");
    // "00" occurs in both CL codes, C001 and C002. Skipping one and taking one leaves C002, so
    // search, condition, order and offset all hold together.
    const auto segunda = origen.leer("00", 1, 1);
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_EQ(segunda.first().first().toString(), "C002");
}

// An ORDER BY is split off only when it closes the outer SELECT. Inside a subquery, a quoted text
// or a bracketed name, or as part of the word "border", it stays in the body and the order comes
// back empty.
TEST(OrigenSql, PartirElOrdenFinal) {
    const struct {
        const char* select;
        const char* cuerpo;
        const char* orden;
    } casos[] = {
        {"select a, b from T order by a", "select a, b from T", "a"},
        {"SELECT a FROM T ORDER  BY a DESC, b ", "SELECT a FROM T", "a DESC, b"},
        {"select a from T", "select a from T", ""},
        {"select a from (select top 5 a from T order by a) x", "select a from (select top 5 a from T order by a) x", ""},
        {"select a from T where b = 'order by x'", "select a from T where b = 'order by x'", ""},
        {"select [order by] from T", "select [order by] from T", ""},
        {"select border from T", "select border from T", ""},
    };
    for (const auto& c : casos) {
        QString cuerpo, orden;
        // The order comes back without its keywords and both parts without outer blanks, even with
        // two spaces between ORDER and BY.
        OrigenSql::partirOrden(c.select, cuerpo, orden);
        EXPECT_EQ(cuerpo, c.cuerpo) << c.select;
        EXPECT_EQ(orden, c.orden) << c.select;
    }
    // The text is wrapped in % to match anywhere, and %, _, [ and the backslash itself each get a
    // backslash before them. A closing bracket needs none.
    EXPECT_EQ(OrigenSql::patronContiene("50%_[a]\\"), "%50\\%\\_\\[a]\\\\%");
}
