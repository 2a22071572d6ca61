// bench_seguimiento [<database file> [<runs>]]
// The main window's maintenance search (F9, the window already on the screen)
// with every filter blank over the large generator's equipment, up to page 1 of
// 5000 rows shown and coloured, against the best plan for the same result with
// the raw SQLite API on a connection with the program's settings: the count on
// the equipment table itself, the first page read walking the key's index, and
// the classifications' colours read once. The colouring of the loaded page is
// also timed alone. Then the map hand-off of that page (every listed equipment
// added to the map's list) against the same 5000 keyed reads with one prepared
// statement, and for reference against the same rows read in statements of 500
// codes, as the hand-off reads them ahead. Each runs <runs> times (default 3):
// median (minimum–maximum) and the ratio of the medians. The file (default:
// orv_grande.db in the temporary folder) is made by the volume generator only
// when missing.

#include "bench/comun/Medicion.h"
#include "bench/comun/Ventana.h"
#include "core/Globales.h"
#include "grid/QvDbGrid.h"
#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/ReescrituraTsql.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "tracking/AvisoProgreso.h"
#include "tracking/BusquedaMantenimiento.h"
#include "tracking/FrmSeguimiento.h"
#include "tracking/MapaEquipos.h"

#include <QApplication>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kPagina = 5000;

// The search's filters with every box blank: the whole default date range.
FiltrosMantenimiento enBlanco() {
    FiltrosMantenimiento f;
    f.desde = kDesdeDefecto;
    f.hasta = kHastaDefecto;
    return f;
}

// The first page walking the key's index from its start, the search's
// condition only checked on each row.
QByteArray primeraPagina() {
    QString t = SentenciaMantenimientos(enBlanco());
    const qsizetype donde = t.indexOf(QStringLiteral(" WHERE ")) + 7, orden = t.indexOf(QStringLiteral(" ORDER BY"));
    t = t.left(donde) + QStringLiteral("CASE WHEN ") + t.mid(donde, orden - donde) +
        QStringLiteral(" THEN 1 ELSE 0 END = 1") + t.mid(orden);
    t.replace(0, 6, QStringLiteral("SELECT TOP %1").arg(kPagina));
    return reescribirTsql(t, {}).sql.toUtf8();
}

// The raw side of the hand-off: one statement, bound and stepped once per code.
long lecturasPorClave(sqlite3* db, const std::vector<QByteArray>& codigos) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT Codigo, Descripcion, Ubicacion, TPROXMANTENIMIENTO1 FROM V_MA_MANTENIMIENTOS "
                           "WHERE CODIGO = ?",
                           -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return -1;
    }
    long filas = 0;
    for (const QByteArray& c : codigos) {
        sqlite3_bind_text(st, 1, c.constData(), int(c.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) sqlite3_column_text(st, i);
            ++filas;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return filas;
}

// The same rows read in statements of 500 codes each, as the hand-off reads
// them ahead: a reference for the list's own share.
long lecturasEnLotes(sqlite3* db, const std::vector<QByteArray>& codigos) {
    long filas = 0;
    for (size_t desde = 0; desde < codigos.size(); desde += 500) {
        const size_t n = std::min<size_t>(500, codigos.size() - desde);
        QByteArray sql = "SELECT Codigo, Descripcion, Ubicacion, TPROXMANTENIMIENTO1 FROM V_MA_MANTENIMIENTOS "
                         "WHERE CODIGO IN (?";
        for (size_t i = 1; i < n; ++i) sql += ",?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return -1;
        }
        for (size_t i = 0; i < n; ++i)
            sqlite3_bind_text(st, int(i + 1), codigos[desde + i].constData(), int(codigos[desde + i].size()),
                              SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) sqlite3_column_text(st, i);
            ++filas;
        }
        sqlite3_finalize(st);
    }
    return filas;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, 1'000'000);
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);

    const QByteArray contar = "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE fhsuspendido IS NULL AND HsDiario>0 AND "
                              "FhProximoMantenimiento >= '1990-01-01 00:00:00' AND "
                              "FhProximoMantenimiento <= '2220-12-31 23:59:59'";
    const QByteArray pagina = primeraPagina();
    const QByteArray colores = "SELECT Descripcion, Color FROM TA_CLASIFICACIONES";

    // One pass over the table first, so that neither side pays for reading the file from disk.
    leerCrudo(db, "SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS");
    Tiempos busqueda, busquedaMejor, coloreo, mapa, mapaMejor, mapaLotes;
    long total = 0, enPagina = 0, leidas = 0;
    int filasGrilla = 0, enMapa = 0;
    for (int v = 0; v < vueltas; ++v) {
        FrmSeguimiento w;
        w.resize(1200, 800);
        mostrarEnPantalla(w);
        busqueda.agregar(cronometrar([&] { w.Form_KeyDown(120, 0); }));
        FlexGrid& grilla = *w.QvDbGrid1->MsFlexGrid;
        filasGrilla = grilla.Rows() - 1;
        busquedaMejor.agregar(cronometrar([&] {
            total = leerNumero(db, contar);
            enPagina = leerCrudo(db, pagina);
            leerCrudo(db, colores);
        }));
        coloreo.agregar(cronometrar([&] {
            AvisoProgreso aviso(QStringLiteral("Cargando.."));
            ColorearMantenimientos(grilla, aviso);
        }));

        const int columna = ColumnaPorEncabezado(grilla, QStringLiteral("NroEquipo"));
        std::vector<QByteArray> codigos;
        for (int fila = 1; fila < grilla.Rows(); ++fila)
            codigos.push_back(gConversor().AjustarCodigo(grilla.TextMatrix(fila, columna).trimmed(), 25).toUtf8());
        FrmMapa destino;
        // The search's page is on screen before the user asks for the map.
        QApplication::processEvents();
        mapa.agregar(cronometrar([&] {
            AvisoProgreso aviso(QStringLiteral("Generando Mapa"));
            AgregarEquiposAlMapa(grilla, destino, aviso);
        }));
        enMapa = destino.lvwDB().Filas();
        mapaMejor.agregar(cronometrar([&] { leidas = lecturasPorClave(db, codigos); }));
        mapaLotes.agregar(cronometrar([&] { lecturasEnLotes(db, codigos); }));
    }
    std::printf("Búsqueda de mantenimientos (F9, filtros en blanco): página 1 de %d filas en la grilla; mejor plan: "
                "%ld filas de conteo, %ld en la página\n",
                filasGrilla, total, enPagina);
    std::printf("Mapa: %d equipos en la lista, %ld lecturas por clave en el mejor plan\n", enMapa, leidas);
    std::printf("  %-30s %-28s %-28s %s\n", "", "programa", "mejor plan (sqlite3)", "razón");
    informarRazon("F9 hasta la página 1 coloreada", busqueda, busquedaMejor, 30);
    std::printf("  %-30s %s (meta: menos de 500 ms)\n", "coloreo de la página", qPrintable(coloreo.resumen()));
    informarRazon("paso al mapa", mapa, mapaMejor, 30);
    informarRazon("  (ref.: lecturas en lotes)", mapa, mapaLotes, 30);
    sqlite3_close(db);
    return 0;
}
