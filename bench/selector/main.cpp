// bench_selector [<database file> [<runs>]]
// "Agregar al Mapa" of the contact picker over a page of 4000 accounts: every
// row made current, its code and branch read, the account added to the map
// list, then the picker reloaded. The action's result is both the filled
// list and the reloaded page, so the best plan for the same result with the
// raw SQLite API is the 4000 rows read in one statement for the list, then
// the reload's count and page: each read by the faster of the view's own
// statement and its definition over the base tables (bench/comun/Contactos.h),
// checked to give the rows the picker shows. The adding alone (the action
// less one reload of the picker, timed apart) is also set against the one
// read of the 4000 rows. The file is made with the volume generator when
// missing (default: orv_mapas.db in the temporary folder, 40,000 equipment
// and so 4000 customers). Prints the median (fastest–slowest) of <runs> runs
// (default 3) of the whole action, of the same with the map list left
// unnumbered, of one reload of the picker and of the raw reads, and the
// ratios. The picker's reload takes the count its opening made while the
// file is unchanged (ConteosRecientes.h); the action is also set against the
// best plan that keeps that count too: the list's rows and the page alone.
// Last, both are set against the best plan that fills the same map list:
// the page's accounts read raw, sorted and numbered once and given to the
// list in one insertion (ListaDirecta.h), its list checked to equal the
// program's, key and texts, row by row.

#include "bench/comun/Contactos.h"
#include "bench/comun/Medicion.h"
#include "bench/selector/ListaDirecta.h"
#include "core/Globales.h"
#include "gridext/QvDbGridM.h"
#include "maps/FrmMapa.h"
#include "maps/FrmPrincipalMapas.h"
#include "maps/VistaLista.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr int kCuentas = 4000;

// The plan of the lowest median among those that gave the same result as
// the program (`iguales`); none when no plan did.
std::optional<std::size_t> masRapido(const std::vector<Tiempos>& planes, const std::vector<bool>& iguales) {
    std::optional<std::size_t> r;
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (iguales[i] && (!r || planes[i].mediana() < planes[*r].mediana())) r = i;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AccesoDatos& ad = gAccesoDatos();
    sqlite3* db = abrirVolumen(ad, argc, argv, kCuentas * 10, QStringLiteral("orv_mapas.db"));
    if (!db) return 1;
    const int vueltas = vueltasPedidas(argc, argv);
    // The closing information box answers itself.
    Mensajes::activarPrueba([](const Mensajes::Registro& r) {
        std::fprintf(stderr, "caja sin respuesta: %s\n", qPrintable(r.texto));
    });

    // The page the picker shows is the view's rows as its plan walks them
    // (no order asked): the first 4000, by either statement.
    const std::vector<QByteArray> paginas = {"SELECT * FROM VT_PARA_MAPAS LIMIT 4000",
                                             contactos::porSusTablas(QStringLiteral("LIMIT %1").arg(kCuentas))};
    const std::vector<QByteArray> conteos = contactos::conteos();
    std::vector<Tiempos> lista(paginas.size()), pagina(paginas.size()), conteo(conteos.size());
    Tiempos accion, sinNumerar, recarga, soloAgregar, directa;
    QStringList enLaGrilla, enLaLista;
    long total = 0;
    const auto agregar = [&](bool numerar) {
        // As the user gets there: the map window loaded, the picker opened
        // from it and shown with its page before the button is pressed.
        FrmMapa mapa;
        mapa.noAsignaOrdinal = !numerar;
        mapa.AsegurarCargado();
        FrmPrincipalMapas::Abrir(mapa);
        auto* selector = mapa.findChild<FrmPrincipalMapas*>();
        QAction* boton = selector->QvDbGridM1().findChild<QAction*>(QStringLiteral("MAPA"));
        QApplication::processEvents();
        Mensajes::encolarRespuesta(1);
        (numerar ? accion : sinNumerar).agregar(cronometrar([&] { boton->trigger(); }));
        if (numerar) {
            recarga.agregar(cronometrar([&] { selector->CargarDatos(); }));
            soloAgregar.agregar(accion.ms.back() - recarga.ms.back());
        }
        const FlexGrid& rejilla = *selector->QvDbGridM1().MsFlexGrid;
        if (mapa.lvwDB().Filas() != rejilla.Rows() - 1) {
            std::fprintf(stderr, "la lista tiene %d filas\n", mapa.lvwDB().Filas());
        }
        if (numerar) enLaLista = lista_directa::contenido(mapa.lvwDB());
        const int codigo = selector->IndexCol(QStringLiteral("Codigo"), rejilla);
        const int sucursal = selector->IndexCol(QStringLiteral("Sucursal"), rejilla);
        enLaGrilla.clear();
        for (int fila = 1; fila < rejilla.Rows(); ++fila)
            enLaGrilla << rejilla.TextMatrix(fila, codigo) + u'|' + rejilla.TextMatrix(fila, sucursal);
        total = selector->QvDbGridM1().motor().estado().TotalRegistros;
    };
    // The faster page statement, asking for the list's columns only.
    const QByteArray paraLaLista = lista_directa::columnas(masRapida(db, paginas, 3));
    QStringList listaDirecta;
    const auto llenarDirecto = [&] {
        FrmMapa mapa;
        mapa.AsegurarCargado();
        directa.agregar(cronometrar([&] { lista_directa::llenar(db, paraLaLista, mapa.lvwDB()); }));
        listaDirecta = lista_directa::contenido(mapa.lvwDB());
    };
    for (int v = 0; v < vueltas; ++v) {
        llenarDirecto();
        for (std::size_t i = 0; i < paginas.size(); ++i) {
            lista[i].agregar(cronometrar([&] { leerCrudo(db, paginas[i]); }));
            pagina[i].agregar(cronometrar([&] { leerCrudo(db, paginas[i]); }));
        }
        for (std::size_t i = 0; i < conteos.size(); ++i) conteo[i].agregar(cronometrar([&] { leerNumero(db, conteos[i]); }));
        agregar(true);
        agregar(false);
    }
    // Every plan must give what the picker shows, or its time proves nothing:
    // one that does not is left out.
    std::vector<bool> paginasIguales, conteosIguales;
    for (const QByteArray& sql : paginas) {
        paginasIguales.push_back(contactos::claves(db, sql) == enLaGrilla);
        if (!paginasIguales.back()) std::fprintf(stderr, "otras filas que la grilla: %s\n", sql.constData());
    }
    for (const QByteArray& sql : conteos) {
        conteosIguales.push_back(leerNumero(db, sql) == total);
        if (!conteosIguales.back()) std::fprintf(stderr, "otra cuenta que la grilla: %s\n", sql.constData());
    }
    const auto masRapidaLista = masRapido(lista, paginasIguales), masRapidoConteo = masRapido(conteo, conteosIguales);
    if (!masRapidaLista || !masRapidoConteo) {
        std::fprintf(stderr, "ningún plan da el resultado de la grilla\n");
        return 1;
    }
    const std::size_t leer = *masRapidaLista, contar = *masRapidoConteo;
    if (listaDirecta != enLaLista) {
        std::fprintf(stderr, "la lista directa difiere de la del programa\n");
        return 1;
    }
    Tiempos mismoResultado, sinContar, directaYRecarga;
    for (int v = 0; v < vueltas; ++v) {
        mismoResultado.agregar(lista[leer].ms[v] + conteo[contar].ms[v] + pagina[leer].ms[v]);
        sinContar.agregar(lista[leer].ms[v] + pagina[leer].ms[v]);
        directaYRecarga.agregar(directa.ms[v] + conteo[contar].ms[v] + pagina[leer].ms[v]);
    }
    std::printf("%d cuentas en la página, %ld en la vista\n", int(enLaGrilla.size()), total);
    std::printf("mejor plan: las filas por \"%s\", la cuenta por \"%s\"\n", paginas[leer].left(60).constData(),
                conteos[contar].left(60).constData());
    std::printf("  %-34s %-28s %-28s %s\n", "", "programa", "mejor plan (sqlite3)", "razón");
    informarRazon("Agregar al Mapa (con la recarga)", accion, mismoResultado, 34);
    informarRazon("  la cuenta guardada en ambos", accion, sinContar, 34);
    informarRazon("  la lista sin numerar", sinNumerar, mismoResultado, 34);
    informarRazon("  agregar sin la recarga", soloAgregar, lista[leer], 34);
    std::printf("  %-34s %s\n", "una recarga del selector", qPrintable(recarga.resumen()));
    std::printf("frente a la lista llenada directamente (leída, ordenada y numerada una vez):\n");
    informarRazon("Agregar al Mapa (con la recarga)", accion, directaYRecarga, 34);
    informarRazon("  agregar sin la recarga", soloAgregar, directa, 34);
    sqlite3_close(db);
    return 0;
}
