// bench_grid [<database file> [<runs> [QvDbGrid|QvDbGridM]]]
// The paged grid on the main search's view over the large generator's
// equipment, pages of 5000, for three searches: next service this month, over
// the whole date range, and in a two-day range (about 10,000 rows, where the
// grid's own fixed cost shows). For each, on a grid already on the screen:
// LoadQvDBGrid up to page 1 shown, and moves to page 2, to the middle page and
// to the last page, each against the best plan for the same result with the raw
// SQLite API on a connection with the program's settings: the count on the
// equipment table itself, and the faster of two page reads: walking the key's
// index after the previous page's last key, or the keys the condition's index
// finds, sorted, then each row by its key (the better one for few rows).
// Each step runs <runs> times (default 3): median (minimum–maximum) and the
// ratio of the medians. A list loaded again with nothing written takes the
// count made at its first load, on both sides: the first load is shown on
// its own ("con la cuenta"), the others apart ("la cuenta hecha"). Prints the growth of the private memory (RssAnon,
// without the mapped file). Then the extended grid QvDbGridM on the whole date
// range's statement (pages of 5000) and on the contact picker's "Select * from
// VT_PARA_MAPAS " (100,000 accounts, pages of 4000): LoadQvDBGrid, page 2, the
// middle page and the one after it, the
// last page and a re-sort of page 1, each against its best plan (the picker's:
// bench/comun/Contactos.h, its pages checked to be the grid's). The file
// (default: orv_grande.db in the temporary folder) is made with the volume
// generator only when missing. A third argument runs only that grid's part.

#include "bench/comun/Contactos.h"
#include "bench/comun/Medicion.h"
#include "bench/comun/Ventana.h"
#include "core/Globales.h"
#include "db/CrearBase.h"
#include "grid/QvDbGrid.h"
#include "gridext/QvDbGridM.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kEquipos = 1'000'000;
constexpr int kPagina = 5000;

const QString kLista = QStringLiteral(
    "Clasificacion,NombreCuenta,Localidad,UsoDiario,Codigo as NroEquipo,Matricula,Descripcion,Modelo,TipoAceite,"
    "HsActuales,FhUltimoMantenimiento,TUltMantenimiento,ProximoMp1,TipoMP1,OTReparacion,Ubicacion,Localidad,Cuenta");

struct Busqueda {
    const char* nombre;
    QDate desde, hasta;
};

// The search of the main window for next services between two days.
QString sentencia(const Busqueda& b) {
    return QStringLiteral("SELECT ") + kLista +
           QStringLiteral(" FROM VT_MANTENIMIENTOS_PRO  WHERE FHSUSPENDIDO IS NULL AND UsoDiario>0 AND ( ProximoMp1>='%1' "
                          "AND Proximomp1<='%2') ORDER BY CODIGO")
               .arg(b.desde.toString(QStringLiteral("dd/MM/yyyy")), b.hasta.toString(QStringLiteral("dd/MM/yyyy")));
}

QString condicionBase(const Busqueda& b) {
    return QStringLiteral("fhsuspendido IS NULL AND HsDiario>0 AND FhProximoMantenimiento >= '%1 00:00:00' AND "
                          "FhProximoMantenimiento <= '%2 00:00:00'")
        .arg(b.desde.toString(Qt::ISODate), b.hasta.toString(Qt::ISODate));
}

QString texto(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    QString r;
    if (sqlite3_step(st) == SQLITE_ROW) r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return r;
}

// The best plan's reads for one search: the count on the equipment table and
// each page after the last key of the page before (found beforehand).
class MejorPlan {
public:
    MejorPlan(sqlite3* db, const Busqueda& b) : db_(db), b_(b) {}

    long contar() const {
        return texto(db_, (QStringLiteral("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE ") + condicionBase(b_)).toUtf8())
            .toLong();
    }
    QByteArray pagina(long numero) const {
        QString despues;
        if (numero > 1) {
            despues = QStringLiteral(" AND CODIGO > '%1'")
                          .arg(texto(db_, QStringLiteral("SELECT CODIGO FROM V_MA_MANTENIMIENTOS WHERE %1 ORDER BY CODIGO "
                                                         "LIMIT 1 OFFSET %2")
                                              .arg(condicionBase(b_))
                                              .arg((numero - 1) * kPagina - 1)
                                              .toUtf8()));
        }
        // Walking the key's index from that key, the condition only checked.
        QString t = sentencia(b_);
        const qsizetype donde = t.indexOf(QStringLiteral(" WHERE ")) + 7, orden = t.indexOf(QStringLiteral(" ORDER BY"));
        t = t.left(donde) + QStringLiteral("CASE WHEN ") + t.mid(donde, orden - donde) +
            QStringLiteral(" THEN 1 ELSE 0 END = 1") + despues + t.mid(orden);
        t.replace(0, 6, QStringLiteral("SELECT TOP %1").arg(kPagina));
        return reescribirTsql(t, {}).sql.toUtf8();
    }
    // The page's keys found by the condition (through its index) and sorted,
    // then each row by its key: the better plan for a list of few rows of the
    // table, which the walk above passes over to find them.
    QByteArray paginaOrdenada(long numero) const {
        const QString t = sentencia(b_);
        const qsizetype desde = t.indexOf(QStringLiteral(" FROM ")), orden = t.indexOf(QStringLiteral(" ORDER BY"));
        const QString claves = QStringLiteral("SELECT TOP %1 CODIGO AS qv_clave").arg(kPagina) + t.mid(desde, orden - desde) +
                               t.mid(orden);
        QString sql = reescribirTsql(t.left(desde) + QStringLiteral(" FROM (") + claves +
                                         QStringLiteral(") AS q CROSS JOIN VT_MANTENIMIENTOS_PRO ON "
                                                        "VT_MANTENIMIENTOS_PRO.CODIGO = q.qv_clave"),
                                     {})
                          .sql;
        const QString limite = QStringLiteral(" LIMIT %1").arg(kPagina);
        sql.replace(sql.lastIndexOf(limite), limite.size(), limite + QStringLiteral(" OFFSET %1").arg((numero - 1) * kPagina));
        return sql.toUtf8();
    }

private:
    sqlite3* db_;
    Busqueda b_;
};

// The faster of two plans for the same result.
const Tiempos& mejorDe(const Tiempos& a, const Tiempos& b) { return b.ms.empty() || a.mediana() <= b.mediana() ? a : b; }

void informar(const char* paso, const Tiempos& grilla, const Tiempos& mejor) {
    std::printf("  %-26s %-28s %-28s %.2f\n", paso, qPrintable(grilla.resumen()), qPrintable(mejor.resumen()),
                grilla.mediana() / mejor.mediana());
}

// One run of the extended grid over a statement, each step against its best
// plan: the count and page 1, page 2, the last page, and page 1 sorted again
// descending on the grid column headed `columnaOrden`.
struct CorridaExtendida {
    const char* nombre;
    QString sql, clave;
    qint32 tamano;
    QString columnaOrden;
    std::function<long()> contar;
    std::function<QByteArray(long pagina)> pagina;
    QByteArray reordenada;
    // Where set: the code and branch of each row a statement gives
    // (contactos::claves), checked against the grid's page.
    std::function<QStringList(const QByteArray&)> claves;
    // The columns that tell the rows apart, as the host names them.
    QStringList claveFilas = {};
};

// Whether a list of `paginas` pages has a middle page apart from page 2 and the last.
bool conMedio(qint32 paginas) { return (paginas + 1) / 2 > 2 && (paginas + 1) / 2 < paginas; }

// The grid page's "Codigo|Sucursal" of each row.
QStringList clavesDeLaGrilla(const QvDbGridM& g) {
    const FlexGrid& rejilla = *g.MsFlexGrid;
    const int codigo = g.IndexColGrid(QStringLiteral("Codigo"), rejilla);
    const int sucursal = g.IndexColGrid(QStringLiteral("Sucursal"), rejilla);
    QStringList r;
    for (int fila = 1; fila < rejilla.Rows(); ++fila)
        r << rejilla.TextMatrix(fila, codigo) + u'|' + rejilla.TextMatrix(fila, sucursal);
    return r;
}

void medirExtendida(sqlite3* db, const CorridaExtendida& c, int vueltas, double& memoriaMaxima) {
    Tiempos primeraCarga, primeraMejor, carga, cargaMejor, p2, p2Mejor, medio, medioMejor, siguiente, siguienteMejor,
        ultima, ultimaMejor, orden, ordenMejor;
    long filas = 0;
    qint32 paginas = 0;
    for (int v = 0; v < vueltas; ++v) {
        QvDbGridM g;
        g.resize(1200, 800);
        mostrarEnPantalla(g);
        g.setPrimaryKey(c.clave);
        g.setClaveFilas(c.claveFilas);
        g.setPageSize(c.tamano);
        g.setSQL(c.sql);
        g.setColumnas(true);
        const double ms = cronometrar([&] { g.LoadQvDBGrid(); });
        paginas = g.UltimaPagina();
        const QByteArray primera = c.pagina(1);
        // Loaded again with nothing written, the grid takes the count it made
        // before; the best plan keeps its own as well.
        const double mejorMs = cronometrar([&] {
            if (v == 0) filas = c.contar();
            leerCrudo(db, primera);
        });
        (v == 0 ? primeraCarga : carga).agregar(ms);
        (v == 0 ? primeraMejor : cargaMejor).agregar(mejorMs);
        // A plan that gives other rows than the grid shows proves nothing.
        const auto comprobar = [&](const QByteArray& sql, const char* paso) {
            if (c.claves && c.claves(sql) != clavesDeLaGrilla(g))
                std::fprintf(stderr, "%s: otras filas que la grilla\n", paso);
        };
        comprobar(primera, "página 1");
        const auto mover = [&](qint32 numero, Tiempos& grilla, Tiempos& crudo) {
            const QByteArray sql = c.pagina(numero);
            grilla.agregar(cronometrar([&] { g.CargarPagina(qint16(numero)); }));
            crudo.agregar(cronometrar([&] { leerCrudo(db, sql); }));
            comprobar(sql, numero == 2 ? "página 2" : numero == paginas ? "última página" : "página del medio");
        };
        mover(2, p2, p2Mejor);
        if (conMedio(paginas)) {
            mover((paginas + 1) / 2, medio, medioMejor);
            mover((paginas + 1) / 2 + 1, siguiente, siguienteMejor);
        }
        mover(paginas, ultima, ultimaMejor);
        g.CargarPagina(1);
        g.MsFlexGrid->setRow(1);
        g.MsFlexGrid->setCol(g.IndexColGrid(c.columnaOrden, *g.MsFlexGrid));
        orden.agregar(cronometrar([&] { g.ImgOrdenDesc_Click(); }));
        ordenMejor.agregar(cronometrar([&] { leerCrudo(db, c.reordenada); }));
        comprobar(c.reordenada, "reordenar");
        memoriaMaxima = std::max(memoriaMaxima, memoriaPrivadaMb());
    }
    std::printf("QvDbGridM, %s: %ld filas, %d páginas de %d\n", c.nombre, filas, paginas, c.tamano);
    informar("LoadQvDBGrid, con la cuenta", primeraCarga, primeraMejor);
    if (vueltas > 1) informar("otra vez, la cuenta hecha", carga, cargaMejor);
    informar("página 2", p2, p2Mejor);
    if (conMedio(paginas)) {
        informar("página del medio", medio, medioMejor);
        informar("la siguiente", siguiente, siguienteMejor);
    }
    informar("última página", ultima, ultimaMejor);
    informar("reordenar (página 1)", orden, ordenMejor);
}

// The contact picker's statement: the map-ready accounts after the last code
// and branch of the page before, by the view's definition walking the
// accounts' key and then the branches' (the picker pages on code and branch).
QByteArray paginaContactos(sqlite3* db, long numero, qint32 tamano) {
    QString despues;
    if (numero > 1) {
        const QByteArray ultima = contactos::porSusTablas(
            QStringLiteral("ORDER BY Codigo, Sucursal LIMIT 1 OFFSET %1").arg((numero - 1) * tamano - 1));
        despues = QStringLiteral("WHERE (Codigo, Sucursal) > ('%1', '%2') ")
                      .arg(texto(db, ultima), texto(db, "SELECT Sucursal FROM (" + ultima + ")"));
    }
    return contactos::porSusTablas(despues + QStringLiteral("ORDER BY Codigo, Sucursal LIMIT %1").arg(tamano));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString ruta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("orv_grande.db"));
    if (!QFile::exists(ruta)) {
        std::printf("Generando %d equipos en %s …\n", kEquipos, qPrintable(ruta));
        orvdb::CrearVolumen(ruta, kEquipos);
    }
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirAmbos(ad, ruta);
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);
    const QString parte = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const bool paginada = parte != u"QvDbGridM", extendida = parte != u"QvDbGrid";

    const QDate hoy = QDate::currentDate();
    const QDate mes(hoy.year(), hoy.month(), 1);
    const Busqueda busquedas[] = {{"Búsqueda del mes", mes, mes.addMonths(1).addDays(-1)},
                                  {"Todo el rango de fechas", QDate(1900, 1, 1), QDate(2999, 12, 31)},
                                  {"Dos días", hoy.addDays(3), hoy.addDays(4)}};
    // One pass over the table first, so that neither side pays for reading the file from disk.
    leerCrudo(db, "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS");
    const double memoriaAntes = memoriaPrivadaMb();
    double memoriaMaxima = memoriaAntes;
    std::printf("%-28s %-28s %-28s %s\n", "", "grilla", "mejor plan (sqlite3)", "razón");
    for (const Busqueda& b : busquedas) {
        if (!paginada) break;
        const MejorPlan mejor(db, b);
        // Each best-plan step twice: walking the key's index, and sorting the keys the condition finds.
        Tiempos primeraCarga, primeraMejor, primeraMejorOrdenada, carga, cargaMejor, p2, p2Mejor, medio, medioMejor, ultima,
            ultimaMejor;
        Tiempos cargaOrdenada, p2Ordenada, medioOrdenada, ultimaOrdenada;
        long filas = 0;
        qint32 paginas = 0;
        for (int v = 0; v < vueltas; ++v) {
            QvDbGrid g;
            g.resize(1200, 800);
            mostrarEnPantalla(g);
            g.setConString(ad.CadenaConexion());
            g.setPrimaryKey(QStringLiteral("CODIGO"));
            g.setPageSize(kPagina);
            g.setSQL(sentencia(b));
            g.pColorIntercalado = true;
            g.setColumnas(true);
            const double ms = cronometrar([&] { g.LoadQvDBGrid(); });
            paginas = g.UltimaPagina();
            const QByteArray primera = mejor.pagina(1), primeraOrdenada = mejor.paginaOrdenada(1);
            // Loaded again with nothing written, the grid takes the count it
            // made before; the best plan keeps its own as well.
            const double mejorMs = cronometrar([&] {
                if (v == 0) filas = mejor.contar();
                leerCrudo(db, primera);
            });
            const double ordenadaMs = cronometrar([&] {
                if (v == 0) filas = mejor.contar();
                leerCrudo(db, primeraOrdenada);
            });
            (v == 0 ? primeraCarga : carga).agregar(ms);
            (v == 0 ? primeraMejor : cargaMejor).agregar(mejorMs);
            (v == 0 ? primeraMejorOrdenada : cargaOrdenada).agregar(ordenadaMs);
            if (paginas < 2) continue;
            const auto mover = [&](qint32 pagina, Tiempos& grilla, Tiempos& crudo, Tiempos& ordenada) {
                const QByteArray sql = mejor.pagina(pagina), sqlOrdenada = mejor.paginaOrdenada(pagina);
                grilla.agregar(cronometrar([&] { g.CargarPagina(qint16(pagina)); }));
                crudo.agregar(cronometrar([&] { leerCrudo(db, sql); }));
                ordenada.agregar(cronometrar([&] { leerCrudo(db, sqlOrdenada); }));
            };
            mover(2, p2, p2Mejor, p2Ordenada);
            // A list of few pages has no middle page of its own: page 2 again would move nothing.
            if (conMedio(paginas)) mover((paginas + 1) / 2, medio, medioMejor, medioOrdenada);
            mover(paginas, ultima, ultimaMejor, ultimaOrdenada);
            memoriaMaxima = std::max(memoriaMaxima, memoriaPrivadaMb());
        }
        std::printf("%s: %ld filas, %d páginas de %d\n", b.nombre, filas, paginas, kPagina);
        informar("LoadQvDBGrid, con la cuenta", primeraCarga, mejorDe(primeraMejor, primeraMejorOrdenada));
        if (vueltas > 1) informar("otra vez, la cuenta hecha", carga, mejorDe(cargaMejor, cargaOrdenada));
        if (paginas < 2) continue;
        informar("página 2", p2, mejorDe(p2Mejor, p2Ordenada));
        if (conMedio(paginas)) informar("página del medio", medio, mejorDe(medioMejor, medioOrdenada));
        informar("última página", ultima, mejorDe(ultimaMejor, ultimaOrdenada));
    }
    const Busqueda todo = busquedas[1];
    const MejorPlan mejorTodo(db, todo);
    QByteArray descendente = mejorTodo.pagina(1);
    descendente.replace("ORDER BY CODIGO", "ORDER BY CODIGO DESC");
    const qint32 kContactos = 4000;
    const CorridaExtendida corridas[] = {
        {todo.nombre, sentencia(todo), QStringLiteral("CODIGO"), kPagina, QStringLiteral("NroEquipo"),
         [&] { return mejorTodo.contar(); }, [&](long n) { return mejorTodo.pagina(n); }, descendente, nullptr},
        {"Select * from VT_PARA_MAPAS", QStringLiteral("Select * from VT_PARA_MAPAS "), QStringLiteral("Codigo"),
         kContactos, QStringLiteral("Codigo"),
         [&, conteo = masRapida(db, contactos::conteos(), 3)] { return leerNumero(db, conteo); },
         [&](long n) { return paginaContactos(db, n, kContactos); },
         contactos::porSusTablas(QStringLiteral("ORDER BY Codigo DESC, Sucursal DESC LIMIT %1").arg(kContactos)),
         [&](const QByteArray& sql) { return contactos::claves(db, sql); },
         {QStringLiteral("Codigo"), QStringLiteral("Sucursal")}},
    };
    if (extendida) {
        for (const CorridaExtendida& c : corridas) medirExtendida(db, c, vueltas, memoriaMaxima);
    }
    std::printf("Memoria privada: %.1f MB antes, %.1f MB como máximo con la grilla cargada (crecimiento %.1f MB)\n",
                memoriaAntes, memoriaMaxima, memoriaMaxima - memoriaAntes);
    sqlite3_close(db);
    return 0;
}
