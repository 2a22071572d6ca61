// bench_selector [<database file> [<runs>]]
// "Agregar al Mapa" of the contact picker over a page of 4000 accounts: every
// row made current, its code and branch read, the account added to the map
// list, then the picker reloaded. The action's result is both the filled
// list and the reloaded page, so the best plan for the same result with the
// raw SQLite API is the 4000 rows of VT_PARA_MAPAS read in one statement for
// the list, then the reload's count and page. The adding alone (the action
// less one reload of the picker, timed apart) is also set against the one
// read of the 4000 rows. The file is made with the volume generator when
// missing (default: orv_mapas.db in the temporary folder, 40,000 equipment
// and so 4000 customers). Prints the median (fastest–slowest) of <runs> runs
// (default 3) of the whole action, of the same with the map list left
// unnumbered, of one reload of the picker and of the raw reads, and the
// ratios.

#include "bench/comun/Medicion.h"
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
#include <sqlite3.h>

namespace {
constexpr int kCuentas = 4000;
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

    const QByteArray crudo = "SELECT * FROM VT_PARA_MAPAS LIMIT 4000";
    const QByteArray contar = "SELECT COUNT(*) FROM VT_PARA_MAPAS";
    const QByteArray pagina = "SELECT * FROM VT_PARA_MAPAS ORDER BY Codigo LIMIT 4000";
    Tiempos accion, sinNumerar, recarga, base, mismoResultado, soloAgregar;
    long filas = 0;
    // The whole action (numbering on, as the map window starts) or with the
    // list left unnumbered (as the tracking window leaves it).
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
        if (mapa.lvwDB().Filas() != selector->QvDbGridM1().MsFlexGrid->Rows() - 1) {
            std::fprintf(stderr, "la lista tiene %d filas\n", mapa.lvwDB().Filas());
        }
    };
    for (int v = 0; v < vueltas; ++v) {
        base.agregar(cronometrar([&] { filas = leerCrudo(db, crudo); }));
        mismoResultado.agregar(cronometrar([&] {
            leerCrudo(db, crudo);
            leerNumero(db, contar);
            leerCrudo(db, pagina);
        }));
        agregar(true);
        agregar(false);
    }
    std::printf("%ld cuentas en la página\n", filas);
    std::printf("  %-34s %-28s %-28s %s\n", "", "programa", "mejor plan (sqlite3)", "razón");
    informarRazon("Agregar al Mapa (con la recarga)", accion, mismoResultado, 34);
    informarRazon("  la lista sin numerar", sinNumerar, mismoResultado, 34);
    informarRazon("  agregar sin la recarga", soloAgregar, base, 34);
    std::printf("  %-34s %s\n", "una recarga del selector", qPrintable(recarga.resumen()));
    sqlite3_close(db);
    return 0;
}
