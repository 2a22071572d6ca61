// Loading and paging against an embedded database: every page of a 101-row
// statement, the empty statement and the empty search, statements that are
// run unpaged, the unknown-column fallback and errors.

#include "grid/QvDbGrid.h"
#include "platform/ui/Mensajes.h"
#include "tests/grid/BaseGrilla.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <thread>
#include <sqlite3.h>

namespace {

// retenida(x): 1; off the main thread (a count's worker) only once the test
// lets it go, or after half a minute, so that a count that waits for it
// fails the test instead of hanging it. gRetenida counts the calls waiting now.
// A cancelled count may still be finishing on its worker while the
// application is destroyed: the main thread is known without asking it.
std::atomic<bool> gSoltar{true};
std::atomic<int> gRetenida{0};
const std::thread::id gPrincipal = std::this_thread::get_id();

void retenida(sqlite3_context* contexto, int, sqlite3_value**) {
    if (std::this_thread::get_id() != gPrincipal) {
        ++gRetenida;
        for (int ms = 0; !gSoltar.load() && ms < 30000; ++ms) QThread::msleep(1);
        --gRetenida;
    }
    sqlite3_result_int(contexto, 1);
}

int registrarRetenida(sqlite3* db, const char**, const sqlite3_api_routines*) {
    return sqlite3_create_function(db, "retenida", 1, SQLITE_UTF8, nullptr, &retenida, nullptr, nullptr);
}

// contada(x): 1; gContadas counts its calls off the main thread (a count's worker).
std::atomic<long> gContadas{0};

void contada(sqlite3_context* contexto, int, sqlite3_value**) {
    if (std::this_thread::get_id() != gPrincipal) ++gContadas;
    sqlite3_result_int(contexto, 1);
}

int registrarContada(sqlite3* db, const char**, const sqlite3_api_routines*) {
    return sqlite3_create_function(db, "contada", 1, SQLITE_UTF8, nullptr, &contada, nullptr, nullptr);
}

// 101 active rows A0001..A0101 and two inactive ones between them.
const char* kEsquema = R"(
CREATE TABLE T1 (CODIGO VARCHAR(10) COLLATE QVTEXTO PRIMARY KEY, Detalle NVARCHAR(40) COLLATE QVTEXTO,
  Horas DECIMAL(10,2), Fecha DATETIME COLLATE QVFECHA, Activo BIT, Notas NTEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101)
INSERT INTO T1 SELECT printf('A%04d', i), 'Equipo ' || i, i * 1.5,
  printf('2024-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28), 1, 'nota' FROM n;
INSERT INTO T1 VALUES ('A0010X', 'Baja', 1, '2024-01-01 00:00:00', 0, NULL);
INSERT INTO T1 VALUES ('A0060X', 'Baja', 1, '2024-01-01 00:00:00', 0, NULL);
)";

const QString kSql = "SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1 ORDER BY Codigo";

QStringList codigos(int desde, int hasta) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << QString::asprintf("A%04d", i);
    return r;
}

QStringList numeros(int desde, int hasta) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << QString::number(i);
    return r;
}

class CargaGrilla : public PruebaGrilla {
protected:
    const char* esquema() const override { return kEsquema; }

    QString etiqueta(QvDbGrid& g) { return g.findChild<QLabel*>("lblPaginas")->text(); }
    QComboBox* paginas(QvDbGrid& g) { return g.findChild<QComboBox*>("cboPagSelect"); }
    QStringList itemsPaginas(QvDbGrid& g) {
        QStringList r;
        for (int i = 0; i < paginas(g)->count(); ++i) r << paginas(g)->itemText(i);
        return r;
    }

    // Rows 2, 4, … carry the button-face colour in every data column, no other cell any.
    void comprobarFranjas(FlexGrid& f) {
        for (int r = 1; r < f.Rows(); ++r) {
            for (int c = 0; c < f.Cols(); ++c) {
                f.modelo()->moverA(r, c);
                const long esperado = (r % 2 == 0 && c >= 1) ? 0x8000000FL : 0;
                ASSERT_EQ(f.CellBackColor(), esperado) << "fila " << r << " columna " << c;
            }
        }
    }
};

}  // namespace

TEST_F(CargaGrilla, RecorreLasTresPaginasDe101Filas) {
    QvDbGrid g;
    preparar(g, kSql, 50);
    int cargas = 0;
    QObject::connect(&g, &QvDbGrid::PaginaCargada, [&](qint16&) { ++cargas; });
    g.LoadQvDBGrid();
    FlexGrid& f = *g.MsFlexGrid;

    EXPECT_TRUE(g.isEnabled());
    EXPECT_EQ(g.SQL(), kSql + "  ");
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(itemsPaginas(g), QStringList({"1", "2", "3"}));
    EXPECT_EQ(etiqueta(g), "        Página        1 de 3");
    EXPECT_EQ(cabecera(f), QStringList({"", "Nro", "Detalle", "Horas", "Fecha", "CODIGO"}));
    EXPECT_EQ(columna(f, 1), codigos(1, 50));
    EXPECT_EQ(columna(f, 5), codigos(1, 50));
    EXPECT_EQ(columna(f, 0), numeros(1, 50));
    EXPECT_EQ(f.TextMatrix(3, 2), "Equipo 3");
    EXPECT_EQ(f.TextMatrix(3, 4), "04/04/2024");  // the date as the select list converts it
    EXPECT_EQ(f.FixedCols(), 1);
    comprobarFranjas(f);
    EXPECT_EQ(cargas, 1);

    g.CargarPagina(2);
    EXPECT_EQ(etiqueta(g), "        Página        2 de 3");
    EXPECT_EQ(columna(f, 1), codigos(51, 100));
    EXPECT_EQ(columna(f, 0), numeros(51, 100));
    comprobarFranjas(f);

    g.CargarPagina(3);
    EXPECT_EQ(etiqueta(g), "        Página        3 de 3");
    EXPECT_EQ(columna(f, 1), codigos(101, 101));
    EXPECT_EQ(columna(f, 0), QStringList({"101"}));
    comprobarFranjas(f);
    EXPECT_EQ(cargas, 3);

    g.CargarPagina(4);  // beyond the last page: nothing
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(cargas, 3);

    paginas(g)->setCurrentIndex(0);  // the user picks a page in the box
    EXPECT_EQ(columna(f, 1), codigos(1, 50));
    EXPECT_EQ(cargas, 4);
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(CargaGrilla, CienFilasDanDosPaginasYUnaPaginaSeOrdenaPorSuColumna) {
    QvDbGrid g;
    preparar(g, "SELECT Codigo as Nro, Detalle FROM T1 WHERE Activo=1 AND Codigo <= 'A0100' ORDER BY Codigo", 50);
    g.LoadQvDBGrid();
    EXPECT_EQ(itemsPaginas(g), QStringList({"1", "2"}));

    // Descending on the first data column (an alias: ordered by its column).
    g.MsFlexGrid->modelo()->moverA(1, 1);
    g.ImgOrdenDesc_Click();
    EXPECT_EQ(g.OrderBy(), " Order by [Codigo] Desc ");
    EXPECT_EQ(columna(*g.MsFlexGrid, 1), [] { QStringList r = codigos(51, 100); std::reverse(r.begin(), r.end()); return r; }());
    g.MsFlexGrid->modelo()->moverA(0, 1);
    EXPECT_EQ(g.MsFlexGrid->CellBackColor(), 0xEED6EE);  // the sorted header shows the direction
    // The current column survives the striping: the next page keeps the order.
    EXPECT_EQ(g.MsFlexGrid->Col(), 1);
    g.CargarPagina(2);
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "A0050");
}

TEST_F(CargaGrilla, SentenciaSinFilasMuestraLaPaginaVacia) {
    QvDbGrid g;
    preparar(g, "SELECT Codigo as Nro,Detalle,Horas FROM T1 WHERE Activo=7 ORDER BY Codigo", 50);
    g.LoadQvDBGrid();
    FlexGrid& f = *g.MsFlexGrid;
    EXPECT_EQ(itemsPaginas(g), QStringList({"1"}));
    EXPECT_EQ(etiqueta(g), "        Página        1 de 1");
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(f.Rows(), 2);
    EXPECT_EQ(cabecera(f), QStringList({"", "Nro", "Detalle", "Horas", "CODIGO", ""}));
    for (int c = 1; c < f.Cols(); ++c) EXPECT_EQ(f.TextMatrix(1, c), "");
}

TEST_F(CargaGrilla, BusquedaSinCoincidenciasNoMuestraLasFilasSinFiltrar) {
    QvDbGrid g;
    preparar(g, kSql, 50);
    g.LoadQvDBGrid();
    EstadoGrilla& e = g.motor().estado();
    e.FiltroBusqueda = " CONVERT(NVARCHAR,[Detalle]) LIKE '%no existe%'";
    e.TotalRegistros = 0;
    g.CargarPaginas();
    EXPECT_EQ(e.SqlConsulta,
              "SELECT Codigo as Nro,Detalle,Horas,Fecha FROM T1 WHERE Activo=1  and  CONVERT(NVARCHAR,[Detalle]) LIKE '%no existe%'");
    EXPECT_EQ(etiqueta(g), "        Página        1 de 1");
    EXPECT_EQ(g.MsFlexGrid->Rows(), 2);
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "");
    EXPECT_TRUE(e.FiltroBusqueda.isEmpty());  // the next count runs without it

    e.FiltroBusqueda = " CONVERT(NVARCHAR,[Detalle]) LIKE '%Equipo 10%'";  // 10, 100, 101
    e.TotalRegistros = 0;
    g.CargarPaginas();
    EXPECT_EQ(columna(*g.MsFlexGrid, 1), QStringList({"A0010", "A0100", "A0101"}));
    EXPECT_EQ(etiqueta(g), "        Página        1 de 1");
}

TEST_F(CargaGrilla, JoinGroupByYExecSeMuestranSinPaginar) {
    const struct {
        const char* sql;
        int filas;
        bool sinEleccion;
    } casos[] = {
        {"SELECT a.CODIGO, b.Detalle FROM T1 a inner join T1 b ON a.CODIGO = b.CODIGO WHERE a.Activo=1", 101, true},
        {"SELECT Activo, COUNT(*) AS Cuantos FROM T1 group by Activo", 2, true},
        // A quoted "exec " is a value: the statement is paged as any other.
        {"SELECT CODIGO, Detalle FROM T1 WHERE Detalle <> 'exec algo'", 20, false},
    };
    for (const auto& c : casos) {
        QvDbGrid g;
        preparar(g, c.sql, 20);
        g.LoadQvDBGrid();
        EXPECT_EQ(g.MsFlexGrid->Rows() - 1, c.filas) << c.sql;  // the first page: every row when unpaged
        EXPECT_EQ(g.Columnas(), !c.sinEleccion) << c.sql;
        EXPECT_EQ(g.OcultarOrdenar(), c.sinEleccion) << c.sql;
        EXPECT_EQ(g.findChild<QWidget*>("ImgOrdenAsc")->isHidden(), c.sinEleccion) << c.sql;
        EXPECT_EQ(g.findChild<QWidget*>("cmdColumnas")->isHidden(), c.sinEleccion) << c.sql;
        EXPECT_EQ(g.motor().estado().ListaCampos.isEmpty(), false) << c.sql;
    }
}

TEST_F(CargaGrilla, ColumnaDesconocidaMuestraLaSentenciaEntera) {
    // The alias of an expression expands into a column the database does not
    // know: the page cannot be built, the statement is shown whole.
    QvDbGrid g;
    preparar(g, "SELECT CONVERT(NVARCHAR, Fecha, 103) as Dia, Detalle FROM T1 WHERE Activo=1 ORDER BY Codigo", 40);
    g.LoadQvDBGrid();
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 101);
    EXPECT_EQ(cabecera(*g.MsFlexGrid).mid(1, 2), QStringList({"Dia", "Detalle"}));
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}

TEST_F(CargaGrilla, ErroresVanAlCuadroConSuRutina) {
    QvDbGrid g;
    preparar(g, "SELECT A FROM NoExiste ORDER BY A", 50);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);  // the probe: go on
    Mensajes::encolarRespuesta(Respuesta::vbAbort);   // the count: leave
    g.LoadQvDBGrid();
    const auto& r = Mensajes::registro();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].texto.startsWith("Ha ocurrido el Siguiente Error ("));
    EXPECT_EQ(r[0].titulo, "AccesoDatos Aviso al operador!!! - 2 ");  // field discovery names no routine
    EXPECT_TRUE(r[1].titulo.contains(" - CargarPaginas Aviso al operador!!! - 2 "));
    EXPECT_EQ(r[1].icono, 16);
}

TEST_F(CargaGrilla, PaginaCargadaPuedeCambiarLaPaginaActual) {
    QvDbGrid g;
    preparar(g, kSql, 50);
    QObject::connect(&g, &QvDbGrid::PaginaCargada, [](qint16& pagina) { pagina = 7; });
    g.LoadQvDBGrid();
    EXPECT_EQ(g.PaginaActual(), 7);
}

TEST_F(CargaGrilla, CancelarCargaDetieneUnConteoEnCurso) {
    QvDbGrid g;
    // A view whose count takes long.
    ASSERT_TRUE(gAccesoDatos().EjecutarComando(
        "CREATE VIEW VT_LARGA AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000) "
        "SELECT i AS CODIGO, i % 7 AS Grupo FROM n"));
    preparar(g, "SELECT CODIGO, Grupo FROM VT_LARGA WHERE Grupo = 3 ORDER BY CODIGO", 50);
    auto* cancelar = g.findChild<QPushButton*>("CmdCancel");
    QTimer::singleShot(100, cancelar, [cancelar] {
        EXPECT_TRUE(cancelar->isVisible() || !cancelar->isHidden());
        cancelar->click();
    });
    QElapsedTimer reloj;
    reloj.start();
    g.LoadQvDBGrid();
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_EQ(g.motor().estado().TotalRegistros, 0);
    EXPECT_TRUE(cancelar->isHidden());
    EXPECT_EQ(g.findChild<QComboBox*>("cboPagSelect")->count(), 0);
}

TEST_F(CargaGrilla, UnConteoCanceladoNoSigueCorriendoEnSuConexion) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registrarContada));
    liberarAccesoDatos();
    ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=prueba.db; @usuario=ANA;")));
    const long filas = 10000000;
    ASSERT_TRUE(gAccesoDatos().EjecutarComando(QStringLiteral(
        "CREATE VIEW VT_CONTADA AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT i AS CODIGO, i % 7 AS Grupo FROM n WHERE contada(i) = 1").arg(filas)));
    QvDbGrid g;
    preparar(g, "SELECT CODIGO, Grupo FROM VT_CONTADA WHERE Grupo = 3 ORDER BY CODIGO", 50);
    // Cancelled once the count is under way on its worker.
    gContadas = 0;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &g, [&] {
        if (gContadas.load() < 1000) return;
        espera.stop();
        g.findChild<QPushButton*>("CmdCancel")->click();
    });
    espera.start(1);
    g.LoadQvDBGrid();
    EXPECT_EQ(g.motor().estado().TotalRegistros, 0);
    // The worker ends with the count stopped where it was, not walked to its end.
    QThreadPool::globalInstance()->waitForDone();
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&registrarContada));
    EXPECT_GE(gContadas.load(), 1000);
    EXPECT_LT(gContadas.load(), filas);
}

TEST_F(CargaGrilla, MasDe32767PaginasDesbordanLaLista) {
    crearBase(ruta("data/prueba.db"),
              "CREATE TABLE G AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32770) "
              "SELECT i AS CODIGO FROM n");
    QvDbGrid g;
    preparar(g, "SELECT CODIGO FROM G ORDER BY CODIGO", 1);
    Mensajes::encolarRespuesta(Respuesta::vbIgnore);  // go on with the pages listed
    g.LoadQvDBGrid();
    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro()[0].texto, "Ha ocurrido el Siguiente Error (6) Desbordamiento");
    EXPECT_TRUE(Mensajes::registro()[0].titulo.contains(" - CargarPaginas "));
    EXPECT_EQ(g.UltimaPagina(), 32767);
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "1");
}

namespace {

// The open descriptors of this process on a file.
int descriptores(const QString& archivo) {
    int n = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == QFileInfo(archivo).canonicalFilePath()) ++n;
    }
    return n;
}

}  // namespace

TEST_F(CargaGrilla, ElConteoVuelveASuConexionYVeCadaCambioDeDatosYDeBase) {
    const QString archivo = ruta("data/prueba.db");
    QvDbGrid g;
    preparar(g, kSql, 50);
    g.LoadQvDBGrid();
    EXPECT_EQ(g.UltimaPagina(), 3);
    const int abiertos = descriptores(archivo);

    // Rows added on the shared connection are counted, on the same connection.
    ASSERT_TRUE(gAccesoDatos().EjecutarComando(
        "INSERT INTO T1 (CODIGO, Detalle, Activo) SELECT 'B' || CODIGO, Detalle, 1 FROM T1 WHERE Activo = 1"));
    g.LoadQvDBGrid();
    EXPECT_EQ(g.UltimaPagina(), 5);
    EXPECT_EQ(descriptores(archivo), abiertos);

    // The database made again under the same name, and then another one.
    for (const QString& resto : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(archivo + resto);
    crearBase(archivo, "CREATE TABLE T1 (CODIGO VARCHAR(10) PRIMARY KEY, Detalle NVARCHAR(40), Horas DECIMAL(10,2), "
                       "Fecha DATETIME, Activo BIT); INSERT INTO T1 VALUES ('C1', 'x', 1, NULL, 1);");
    ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=prueba.db; @usuario=ANA;")));
    g.LoadQvDBGrid();
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), "C1");

    crearBase(ruta("data/otra.db"), "CREATE TABLE T1 (CODIGO VARCHAR(10) PRIMARY KEY, Detalle NVARCHAR(40), "
                                    "Horas DECIMAL(10,2), Fecha DATETIME, Activo BIT);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                                    "INSERT INTO T1 SELECT 'D' || i, 'x', 1, NULL, 1 FROM n;");
    ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=otra.db; @usuario=ANA;")));
    g.LoadQvDBGrid();
    EXPECT_EQ(g.UltimaPagina(), 2);
}

TEST_F(CargaGrilla, LasGrillasCompartenLaConexionDelConteoSinPrestarUnaOcupada) {
    const QString archivo = ruta("data/prueba.db");
    // Every connection from here on, the shared one too, knows retenida.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registrarRetenida));
    liberarAccesoDatos();
    ASSERT_TRUE(gAccesoDatos().Conectar(false, 3, QStringLiteral(" ; @server=sqlite; @dbname=prueba.db; @usuario=ANA;")));
    QvDbGrid primera;
    preparar(primera, kSql, 50);
    primera.LoadQvDBGrid();
    const int abiertos = descriptores(archivo);

    // Another grid counts on the connection the first one used.
    QvDbGrid segunda;
    preparar(segunda, kSql, 50);
    segunda.LoadQvDBGrid();
    EXPECT_EQ(segunda.UltimaPagina(), 3);
    EXPECT_EQ(descriptores(archivo), abiertos);

    // While a long count holds it, a grid loaded meanwhile counts on another
    // connection without waiting for it, and the long count can still be
    // cancelled. The long count is held by the test itself (a function that
    // waits until released), so "without waiting" needs no clock.
    ASSERT_TRUE(gAccesoDatos().EjecutarComando(
        "CREATE VIEW VT_LARGA AS SELECT Codigo AS CODIGO, 3 AS Grupo FROM T1 WHERE retenida(Codigo) = 1"));
    QvDbGrid larga, mientras;
    preparar(larga, "SELECT CODIGO, Grupo FROM VT_LARGA WHERE Grupo = 3 ORDER BY CODIGO", 50);
    preparar(mientras, kSql, 50);
    bool retenidaAlCargar = false;
    QTimer::singleShot(50, &mientras, [&] {
        mientras.LoadQvDBGrid();
        retenidaAlCargar = gRetenida.load() > 0;
        larga.findChild<QPushButton*>("CmdCancel")->click();
    });
    gSoltar.store(false);
    larga.LoadQvDBGrid();
    gSoltar.store(true);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&registrarRetenida));
    EXPECT_EQ(larga.motor().estado().TotalRegistros, 0);
    EXPECT_TRUE(retenidaAlCargar);
    EXPECT_EQ(mientras.UltimaPagina(), 3);
    EXPECT_EQ(columna(*mientras.MsFlexGrid, 1), codigos(1, 50));
    EXPECT_TRUE(Mensajes::registro().isEmpty());
}
